// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/guestaddress.h"

#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/table.h"

// Reads the table's current record, the one its bound controls show.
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

// Reads the record at position without moving the current record. QList::value gives an empty
// QVariant for an index it does not hold, so a field that cannot be found reads as an empty
// string.
GuestAddress GuestAddress::at(const Table& guests, int position) {
  const QVariantList record = guests.recordAt(position);
  const auto text = [&](const QString& field) {
    return record.value(guests.fieldIndex(field)).toString();
  };
  using namespace GuestField;
  GuestAddress address;
  address.firstName = text(FirstN);
  address.lastName = text(LastN);
  address.title = text(Title);
  address.addressee = text(Addressee);
  address.addressLine1 = text(AddLine1);
  address.addressLine2 = text(AddLine2);
  address.city = text(City);
  address.state = text(State);
  address.zipCode = text(ZipCode);
  address.country = text(Country);
  return address;
}

QList<GuestAddress> GuestAddress::readAll(const Table& guests) {
  QList<GuestAddress> all;
  // A closed table gives an empty list.
  if (!guests.isOpen())
    return all;
  for (int position = 0; position < guests.recordCount(); ++position)
    all << at(guests, position);
  return all;
}

QList<GuestAddress> GuestAddress::takeNext(Table& guests, int count) {
  QList<GuestAddress> taken;
  // Gives an empty list for a closed or empty table, or for a count below 1.
  if (!guests.isOpen() || guests.isEmpty() || count < 1)
    return taken;
  // The bound controls follow once, to the last guest taken.
  const FrozenControls frozen(guests);
  // Unless the table is on record 1, the current record is skipped first, so each call carries on
  // after the last guest taken. From record 1 with count 3, it takes records 1, 2 and 3; the next
  // call then takes 4, 5 and 6.
  if (guests.recordNumber() != 1)
    guests.next();
  while (true) {
    taken << fromRecord(guests);
    if (taken.size() == count)
      break;
    const int before = guests.recordNumber();
    guests.next();
    // next() on the last record leaves the record number as it was, so the list can end with fewer
    // than count guests.
    if (guests.recordNumber() == before)
      break; // the end of the list
  }
  return taken;
}

QString GuestAddress::name() const { return firstName + QLatin1Char(' ') + lastName; }

QString GuestAddress::titlePrefix() const {
  return title.isEmpty() ? QString() : title + QLatin1Char(' ');
}

// An empty part is left out along with its separator. The block starts with a newline, so it can
// follow the first line directly: city Leeds, no state and zip LS1 give "\nLeeds  LS1".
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
  // onlyAddressee takes priority over useTitle.
  if (choice.onlyAddressee)
    return addressee;
  if (choice.useTitle)
    return titlePrefix() + name();
  return name();
}

QString GuestAddress::labelText(Choice choice, bool placeCard) const {
  // A place card shows only the name line.
  return placeCard ? firstLine(choice) : firstLine(choice) + addressBlock();
}

QString GuestAddress::envelopeText(Choice choice, bool innerEnvelope) const {
  return innerEnvelope ? firstLine(choice) : firstLine(choice) + addressBlock();
}

QString GuestAddress::replySenderText(Choice choice) const {
  return firstLine(choice) + addressBlock();
}

QString GuestAddress::replyCardText(Choice choice, const QString& cardText,
                                    bool lineFeedAfterName) const {
  // The card text follows the name on a new line or after a single space.
  return firstLine(choice) + (lineFeedAfterName ? QStringLiteral("\n") : QStringLiteral(" ")) +
         cardText;
}
