#pragma once

#include "store/table.h"

// The posts of one merge or import as one commit: rolled back unless commit() is reached, so
// a failure or a Cancel leaves the table as it was before the run.
class WriteBatch {
public:
  explicit WriteBatch(Table& table) : m_table(table) { m_table.beginTransaction(); }
  ~WriteBatch() {
    if (m_done)
      return;
    try {
      m_table.rollbackTransaction();
    } catch (...) {
      // The table went away; SQLite dropped the open transaction with it.
    }
  }
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  void commit() {
    m_table.commitTransaction();
    m_done = true;
  }

private:
  Table& m_table;
  bool m_done = false;
};
