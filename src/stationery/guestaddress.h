// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class Table;

// The name line and address block that labels, envelopes and reply cards print for one
// guest record.
struct GuestAddress {
  QString firstName;
  QString lastName;
  QString title;
  QString addressee;
  QString addressLine1;
  QString addressLine2;
  QString city;
  QString state;
  QString zipCode;
  QString country;

  // Reads the current record of the guest table.
  static GuestAddress fromRecord(const Table& guests);
  // Reads the guest at a position of the table's order without moving the cursor.
  static GuestAddress at(const Table& guests, int position);
  // Every guest the table admits, in its order; the cursor stays where it is, so nothing
  // that moves it while a run prints changes the paper.
  static QList<GuestAddress> readAll(const Table& guests);
  // The next guests for a sheet of labels: from the guest after the current one (from the
  // first when the cursor is on it), at most `count`, ending at the end of the list. The
  // cursor stays on the last guest taken, so the next sheet goes on from there.
  static QList<GuestAddress> takeNext(Table& guests, int count);

  // "First Last".
  QString name() const;
  // The title with one blank after it, or nothing.
  QString titlePrefix() const;
  // Starts with a line break; city, state and ZIP code share one line.
  QString addressBlock() const;

  // Which name leads the text: the addressee wins over the title.
  struct Choice {
    bool onlyAddressee = false;
    bool useTitle = false;
  };
  QString firstLine(Choice choice) const;

  // What a label receives: the first line and the address block, or the first line alone on
  // a place card.
  QString labelText(Choice choice, bool placeCard) const;
  // What an envelope receives: the first line and the address block; an inner envelope goes
  // inside the outer one and carries the first line alone.
  QString envelopeText(Choice choice, bool innerEnvelope) const;
  // The guest as the sender of a reply envelope: the first line and the address block.
  QString replySenderText(Choice choice) const;
  // A reply card: the first line, then the card's own text after a blank, or on the next
  // line when the card asks for a line feed after the name.
  QString replyCardText(Choice choice, const QString& cardText, bool lineFeedAfterName) const;
};
