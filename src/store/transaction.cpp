// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/transaction.h"

#include <QtGlobal>

Transaction::Transaction(Table& table) : m_table(table) { m_table.beginTransaction(); }

Transaction::~Transaction() {
  if (m_committed)
    return;
  try {
    m_table.rollbackTransaction();
  } catch (const StoreError& error) {
    // A destructor may be running because of another error, which is the one to report.
    qWarning("%s: rolling back failed: %s", qUtf8Printable(m_table.tableName()),
             qUtf8Printable(error.message()));
  }
}

void Transaction::commit() {
  m_table.commitTransaction();
  m_committed = true;
}
