// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h"
#include "files/progress.h"
#include "files/vcardreader.h"

#include <QList>
#include <QSet>
#include <QString>

struct AppState;
class Table;

// Guests from the cards of an address book: what each card becomes, which cards the guest
// list already holds, and the import of the cards the user keeps.

// The guest fields a card fills.
struct ContactGuest {
  QString title; // the name's prefix: "Dr.", "Mrs."
  QString first;
  QString last;
  QString addLine1;
  QString addLine2;
  QString city;
  QString state;
  QString zip;
  QString country;
  QString phone;

  bool operator==(const ContactGuest&) const = default;
};

// N gives the first and last name (without N: FN split at its last blank, or ORG as the last
// name); the card's address gives the street's first line to AddLine1 and its further lines,
// the extended address and the post office box to AddLine2; TEL gives the phone. Control
// characters are dropped, as from any file taken in.
ContactGuest contactGuest(const VCard::Card& card);

// The guest as the guest list would store it: each field cut to its size in `guests`.
ContactGuest fittedToGuestList(ContactGuest guest, const Table& guests);

// Text compared without case and accents: "Zoë Müller" and "ZOE MULLER" are the same.
QString comparisonKey(const QString& text);

// How a card stands to the guests already there.
enum class ContactMatch {
  New,
  InList,        // a guest of the list has the same first and last name, or address and ZIP
  EarlierInFile, // an earlier card of the file does
};

// The duplicate rule: two people are the same when their first and last names are the same,
// or their first address lines (one given) and ZIP codes are, compared by comparisonKey.
class DuplicateRule {
public:
  // Takes in every guest of the file `guests` works on, whatever its filter.
  explicit DuplicateRule(const Table& guests);
  DuplicateRule() = default;

  bool matches(const ContactGuest& guest) const;
  void add(const ContactGuest& guest);

private:
  QSet<QString> m_names;
  QSet<QString> m_addresses;
};

// The match of each contact against the guest list and the contacts before it.
QList<ContactMatch> matchContacts(const Table& guests, const QList<ContactGuest>& contacts);

// Adds `contacts` as new guests as the text import adds its records: the new-guest defaults,
// the fields of the card, menu 1, the addressee "first last", its own address, and the
// invitation to event 1 when there is a last name. An empty guest being edited is dropped
// first, and an empty guest first in last-name order afterwards. All of it is one
// transaction; a Cancel leaves the guest list as it was. `state` is the program's.
ImportOutcome importContacts(Table& guests, AppState& state, const QList<ContactGuest>& contacts,
                             Progress& progress);
