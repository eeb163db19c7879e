// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class Progress;

// Reads the contacts of a vCard file (.vcf) as phones, GNOME Contacts, Thunderbird, Apple's
// and web mail's address books export them: vCard 2.1, 3.0 and 4.0, folded lines, quoted-
// printable values with their CHARSET (2.1), escaped \\ \, \; \n, grouped properties
// (item1.ADR), any number of cards a file, UTF-8 or a declared character set.
//
// Input from outside is never trusted: the reader makes one pass over the bytes, keeps only
// the properties it uses (a photo is stepped over, whatever its size), bounds the file, the
// length of a value it keeps and the number of cards, and ends bad input with a clear message
// and the cards read so far. A card inside a card (a 2.1 AGENT) is stepped over; nothing
// nests.
namespace VCard {

struct Address {
  QString poBox;
  QString extended; // apartment, suite, c/o
  QString street;   // may hold several lines
  QString locality; // city
  QString region;   // state, province
  QString postalCode;
  QString country;
};

struct Card {
  int line = 0;    // where BEGIN:VCARD stands, from 1
  QString version; // as the card says: "2.1", "3.0", "4.0", or empty
  QString formattedName;
  // The components of N.
  QString familyName;
  QString givenName;
  QString additionalNames;
  QString prefix;
  QString suffix;
  QString organization;           // the first component of ORG
  std::optional<Address> address; // the preferred ADR, or the first
  QString phone;                  // the preferred TEL, or the first that is no fax or pager
};

struct Limits {
  qint64 fileBytes = qint64(64) * 1024 * 1024;
  qsizetype valueBytes = 16 * 1024; // a name, address or phone, unfolded
  int cards = 20000;
};

struct ReadResult {
  QList<Card> cards;
  bool complete = true;   // false: `cards` holds what was read before the fault
  bool cancelled = false; // the user stopped it
  QString error;          // why reading stopped early, in words for the user
};

// Reads `bytes` (the file `fileName`, named in messages). `progress`, when given, hears how
// far the reading is and may stop it.
ReadResult read(QByteArrayView bytes, const QString& fileName, Progress* progress = nullptr,
                const Limits& limits = {});

// Reads the file at `path`. Throws FilesError naming the file when it cannot be read or is
// larger than the limit.
ReadResult readFile(const QString& path, Progress* progress = nullptr, const Limits& limits = {});

} // namespace VCard
