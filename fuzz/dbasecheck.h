// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/dbasetable.h"
#include "files/fileserror.h"
#include "fuzzinput.h"

namespace fuzzinput {

// A dBase or FoxPro table from any bytes: refused with a message naming it, or every record
// gives one text for each character field.
inline QString checkDbaseTable(QByteArrayView data, const QString& folder) {
  const QString path = QDir(folder).filePath(QStringLiteral("guests.dbf"));
  if (!writeFile(path, data))
    return QStringLiteral("the input could not be written");
  try {
    DbaseTable table(path);
    if (table.recordCount() <= 0 || table.recordCount() > table.declaredRecordCount())
      return QStringLiteral("the record count does not fit the header");
    for (const DbaseTable::Field& field : table.characterFields())
      if (field.offset < 1 || field.offset + field.length > table.recordLength())
        return QStringLiteral("a field lies outside the record");
    for (int record = 0; record < table.recordCount(); ++record) {
      table.isDeleted(record);
      if (table.fields(record).size() != table.characterFields().size())
        return QStringLiteral("a record lacks fields");
    }
    if (!table.fields(table.recordCount()).isEmpty() || !table.fields(-1).isEmpty())
      return QStringLiteral("a record past the end has fields");
  } catch (const FilesError& error) {
    if (!error.message().contains(QDir::toNativeSeparators(path)))
      return QStringLiteral("the message does not name the file: ") + error.message();
  }
  return {};
}

} // namespace fuzzinput
