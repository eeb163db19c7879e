// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/table.h"

// The table objects every screen shares: the settings record, the guest and group tables,
// and the one to-do table object that points at the current event's file.
class DataModule {
public:
  Table settings; // WedDat2.dat
  Table guests;   // GuestLst.dat
  Table groups;   // Group.dat
  Table toDo;     // Event0.dat ... Event9.dat

  // Binds every table to the data directory .
  void bindTo(const QString& directory);
  // Gives every table the program's short date format.
  void setDateFormat(const ShortDateFormat& format);
};
