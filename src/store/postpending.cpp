// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/postpending.h"

#include "store/storeerror.h"
#include "store/table.h"

#include <QByteArray>

// A closed table, or one that is not in edit, counts as success. Only StoreError is caught, so any
// other exception from post() reaches the caller.
bool postPending(Table& table, const char* why) {
  if (!table.isOpen() || !table.isEditing())
    return true;
  try {
    table.post();
    return true;
  } catch (const StoreError& error) {
    logIgnoredError(table.tableName(), QByteArray("post ").append(why).constData(), error);
    return false;
  }
}
