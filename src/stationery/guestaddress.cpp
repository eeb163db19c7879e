// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/guestaddress.h"

#include "shell/guestfields.h"
#include "store/table.h"

GuestAddress GuestAddress::fromRecord(const Table& guests) {
  GuestAddress address;
  address.firstName = guests.asString(GuestField::FirstN);
  address.lastName = guests.asString(GuestField::LastN);
  address.title = guests.asString(GuestField::Title);
  address.addressee = guests.asString(GuestField::Addressee);
  address.addressLine1 = guests.asString(GuestField::AddLine1);
  address.addressLine2 = guests.asString(GuestField::AddLine2);
  address.city = guests.asString(GuestField::City);
  address.state = guests.asString(GuestField::State);
  address.zipCode = guests.asString(GuestField::ZipCode);
  address.country = guests.asString(GuestField::Country);
  return address;
}

QString GuestAddress::name() const { return firstName + QLatin1Char(' ') + lastName; }

QString GuestAddress::titlePrefix() const {
  return title.isEmpty() ? QString() : title + QLatin1Char(' ');
}

QString GuestAddress::addressBlock() const {
  QString block;
  const auto add = [&block](const QString& separator, const QString& part) {
    if (!part.isEmpty())
      block += separator + part;
  };
  const QString lineBreak = QStringLiteral("\n");
  add(lineBreak, addressLine1);
  add(lineBreak, addressLine2);
  add(lineBreak, city);
  add(QStringLiteral(", "), state);
  add(QStringLiteral("  "), zipCode);
  add(lineBreak, country);
  return block;
}

QString GuestAddress::firstLine(Choice choice) const {
  if (choice.onlyAddressee)
    return addressee;
  if (choice.useTitle)
    return titlePrefix() + name();
  return name();
}

QString GuestAddress::labelText(Choice choice, bool placeCard) const {
  return placeCard ? firstLine(choice) : firstLine(choice) + addressBlock();
}
