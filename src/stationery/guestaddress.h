// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
};
