// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/tablemodel.h"

#include <array>

// The guest grid of the guest list and the printing screen: last name, first name and formal
// address of every guest in the table's order and filter, the current guest white on blue.
class GuestGridModel : public TableModel {
  Q_OBJECT

public:
  enum Column { LastName, FirstName, Addressee };
  static constexpr int ColumnCount = 3;

  // Design pixels of each column, by Column.
  using ColumnWidths = std::array<int, ColumnCount>;

  GuestGridModel(Dialogs& dialogs, Table& guests, const QString& addresseeTitle,
                 const ColumnWidths& widths, QObject* parent = nullptr);

  // The colours of a cell: white on blue on the current guest's row, the grid's own elsewhere.
  static CellColors cellColors(bool isCurrent);
};
