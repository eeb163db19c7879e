// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/table.h"

// Many posts as one commit: begins a transaction on the table and rolls it back when the
// scope ends without commit(), so a failed bulk write leaves nothing half made on disk.
class Transaction {
public:
  explicit Transaction(Table& table);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  bool committed() const { return m_committed; }

private:
  Table& m_table;
  bool m_committed = false;
};
