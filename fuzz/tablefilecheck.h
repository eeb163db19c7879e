// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzzinput.h"
#include "store/table.h"

namespace fuzzinput {

// A table file from any bytes, opened as the program opens a table it finds in the data
// folder or a restore brings in: refused with the store's message naming it, or opened,
// every record read, one record added and posted, and closed, with nothing but StoreErrors.
inline QString checkTableFile(QByteArrayView data, const QString& folder) {
  const QString name = QStringLiteral("Table.dat");
  QDir dir(folder);
  // A journal left by an earlier input would be played back into this one.
  for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden))
    dir.remove(file);
  if (!writeFile(dir.filePath(name), data))
    return QStringLiteral("the input could not be written");
  Table table;
  table.setDatabaseName(folder);
  table.setTableName(name);
  try {
    table.open();
    int seen = 0;
    for (table.first(); !table.eof(); table.next(), ++seen)
      for (const FieldDef& field : table.fieldDefs())
        table.asString(field.name);
    if (table.recordCount() < 0)
      return QStringLiteral("a negative record count");
    if (table.recordCount() > 0)
      table.recordAt(table.recordCount() - 1);
    table.append();
    for (const FieldDef& field : table.fieldDefs())
      if (field.type == FieldType::Text || field.type == FieldType::Memo)
        table.setString(field.name, QStringLiteral("x"));
    table.post();
    table.close();
  } catch (const StoreError& error) {
    if (!error.message().contains(QDir::toNativeSeparators(dir.filePath(name))))
      return QStringLiteral("the message does not name the file: ") + error.message();
  }
  return {};
}

} // namespace fuzzinput
