// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/table.h"

// Suspends a table's bound controls for a scope, so grids and editors do not follow every
// record a loop visits; they catch up once when the scope ends, however it ends.
class FrozenControls {
public:
  explicit FrozenControls(Table& table) : m_table(table) { m_table.disableControls(); }
  ~FrozenControls() { m_table.enableControls(); }
  FrozenControls(const FrozenControls&) = delete;
  FrozenControls& operator=(const FrozenControls&) = delete;

private:
  Table& m_table;
};
