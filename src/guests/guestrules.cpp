// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestrules.h"

#include "guests/guesttables.h"
#include "store/table.h"

// Applies the guest screen's editing rules straight to a Table, with no widgets: building an
// addressee, reading numbered control names, keeping one menu ticked per family, inviting, dating
// thank-you notes, and carrying an address over to a new guest. Most of the writers call edit()
// first, so a caller can use them on a browsing record. fillNewGuestAddress instead expects the
// record to be in insert or edit already. currentHouseholdAddress and fillNewGuestAddress are
// linked through sharedAddressFields, whose order fixes the positions in HouseholdAddress::fields.
QString composeAddressee(const QString& title, const QString& firstName, const QString& lastName,
                         const QString& guest) {
  QString addressee;
  if (!title.isEmpty())
    addressee += title + QLatin1Char(' ');
  if (!firstName.isEmpty())
    addressee += firstName + QLatin1Char(' ');
  if (!lastName.isEmpty())
    addressee += lastName;
  // Blanks alone name nobody, here as everywhere else on the screen.
  if (namesAGuest(guest))
    addressee += QStringLiteral(" and Guest");
  return addressee;
}

bool namesAGuest(const QString& guest) { return !guest.trimmed().isEmpty(); }

// Only the last character is read: "GuestDBCheckBoxMenu8" gives 8, while "Box" and an empty name
// give 0.
int controlNumber(const QString& objectName) {
  if (objectName.isEmpty() || !objectName.back().isDigit())
    return 0;
  return objectName.back().digitValue();
}

void chooseMenu(Table& guests, const QString& stem, const QString& counterField, int number) {
  guests.edit();
  // Only boxes that are already ticked get written. For number 3, every other ticked box is
  // cleared, box 3 is ticked and the counter is set to 3.
  for (int n = 1; n <= GuestMenuCount; ++n)
    if (n != number && guests.asBoolean(numberedField(stem, n)))
      guests.setBoolean(numberedField(stem, n), false);
  guests.setBoolean(numberedField(stem, number), true);
  guests.setInteger(counterField, number);
}

void firstNameGiven(Table& guests) {
  guests.edit();
  guests.setBoolean(numberedField(GuestField::EventInvited, 1), true);
  // A counter of 0 means no menu has been chosen yet, so an existing choice is left alone.
  if (guests.asInteger(GuestField::FirstNMenu) == 0)
    chooseMenu(guests, GuestField::Menu, GuestField::FirstNMenu, 1);
}

void guestPresenceChanged(Table& guests, bool hasGuest) {
  guests.edit();
  if (hasGuest) {
    chooseMenu(guests, GuestField::GuestMenu, GuestField::GuestMenu, 1);
    return;
  }
  for (int n = 1; n <= GuestMenuCount; ++n)
    guests.setBoolean(numberedField(GuestField::GuestMenuChoice, n), false);
  guests.setInteger(GuestField::GuestMenu, 0);
}

void thankYouTicked(Table& guests, int event, const QDate& today) {
  const QString dateField = numberedField(GuestField::ThankDate, event);
  // A valid date means the note is already dated, so ticking again keeps that date and starts no
  // edit.
  if (guests.asDate(dateField).isValid())
    return;
  guests.edit();
  guests.setDate(dateField, today);
}

const QStringList& sharedAddressFields() {
  static const QStringList fields{GuestField::AddLine1, GuestField::AddLine2, GuestField::City,
                                  GuestField::State,    GuestField::ZipCode,  GuestField::Country,
                                  GuestField::HomePhone};
  return fields;
}

HouseholdAddress currentHouseholdAddress(const Table& guests) {
  // A record being edited counts as current even in an empty table. Otherwise every field is blank
  // but still listed, which keeps the positions aligned.
  const bool hasCurrent = guests.isEditing() || !guests.isEmpty();
  HouseholdAddress address;
  address.lastName = hasCurrent ? guests.asString(GuestField::LastN) : QString();
  for (const QString& field : sharedAddressFields())
    address.fields << (hasCurrent ? guests.asString(field) : QString());
  return address;
}

void fillNewGuestAddress(Table& guests, bool sameAddress, const HouseholdAddress& from) {
  guests.setBoolean(GuestField::NewAddress, !sameAddress);
  if (!sameAddress)
    return;
  guests.setString(GuestField::LastN, from.lastName);
  guests.setString(GuestField::Addressee, SameAddressAddressee);
  const QStringList& fields = sharedAddressFields();
  for (int i = 0; i < fields.size(); ++i)
    guests.setString(fields.at(i), from.fields.value(i));
}

bool dropBlankNewGuest(Table& guests) {
  if (!guests.isOpen() || !guests.isEditing() || !guests.asString(GuestField::FirstN).isEmpty() ||
      !guests.asString(GuestField::LastN).isEmpty())
    return false;
  guests.cancel();
  return true;
}
