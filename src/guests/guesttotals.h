// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guesttables.h"

#include <array>

class Table;

// The quick totals of the guest list: adults, children and, per event, invitations and
// replies of yes, the persons' own guests included.
struct GuestTotals {
  int adults = 0;
  int children = 0;
  std::array<int, GuestEventCount + 1> invited{}; // by event number; [0] unused
  std::array<int, GuestEventCount + 1> yes{};

  int maximumPossible() const { return adults + children; }

  // Adds the current record of the guest table.
  void addRecord(const Table& guests);

  // Counts every guest in one pass. An event filter is lifted for the count and put back;
  // the current guest is the same afterwards and bound controls stay quiet meanwhile.
  static GuestTotals count(Table& guests);
};
