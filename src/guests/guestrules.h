// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Table;

// The editing rules of the guest screen, kept apart from its widgets so that each can be
// checked on a table alone. The screen calls them from its handlers.

inline const QString ShowAllRecordsItem = QStringLiteral("Show All Records");
inline const QString NeedShowAllToAddMessage =
    QStringLiteral("Need \"Show All Records\" To Add Record - Will Now \"Show All Records\"");
inline const QString ReceptionCaptionNotice =
    QStringLiteral("Notice: Reports needs this to include \"Reception\" in caption");
inline const QString SameAddressAddressee = QStringLiteral("n/a");

// Title, first and last name joined by blanks, then " and Guest" when the person brings one:
// "Mr. John Smith and Guest".
QString composeAddressee(const QString& title, const QString& firstName, const QString& lastName,
                         const QString& guest);

// True when the text, blanks trimmed, names somebody.
bool namesAGuest(const QString& guest);

// The number a control of a numbered family carries at the end of its name
// ("DBCheckBox63" gives 3, "GuestDBCheckBoxMenu8" gives 8); 0 when there is none.
int controlNumber(const QString& objectName);

// Ticks menu box `number` of a family (stem "Menu" with counter "FirstNMenu", or "GuestMenu"
// with counter "GuestMenu") and clears the others, so exactly one is ticked. Starts an edit.
void chooseMenu(Table& guests, const QString& stem, const QString& counterField, int number);

// A first name was given: invite to event 1 and, when no menu is chosen yet, choose menu 1.
// A menu already chosen stays, so counter and boxes keep agreeing.
void firstNameGiven(Table& guests);

// The text of `Guest` now names somebody (true) or nobody (false): a new guest starts on
// menu 1; without one every guest menu is cleared. Starts an edit.
void guestPresenceChanged(Table& guests, bool hasGuest);

// "Thank-You Note Sent" ticked for event n: date the note today unless already dated.
void thankYouTicked(Table& guests, int event, const QDate& today);

// The address fields a same-address guest copies from the current guest.
const QStringList& sharedAddressFields();

// The current guest's last name and address, which a guest added at the same address copies;
// blanks when there is no current guest.
struct HouseholdAddress {
  QString lastName;
  QStringList fields; // the values of sharedAddressFields(), in that order
};
HouseholdAddress currentHouseholdAddress(const Table& guests);

// Fills in the guest being added (in insert or edit state): a new address, or the address
// `from` with "n/a" as its addressee (the one envelope goes to the first guest there).
void fillNewGuestAddress(Table& guests, bool sameAddress, const HouseholdAddress& from);

// An edit of a guest with neither first nor last name is cancelled rather than posted, so a
// blank new guest is dropped instead of saved as an empty record; true when cancelled.
bool dropBlankNewGuest(Table& guests);
