// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/fileserror.h"
#include "files/mergearchive.h"
#include "fuzzinput.h"
#include "store/table.h"

#include <QFileInfo>

namespace fuzzinput {

// Merge.zip from any bytes, opened from memory as the merge opens it: refused with a message
// naming the archive, or unpacked into the one table file and then read as the merge reads
// it, record by record. Nothing else is ever written.
inline QString checkMergeArchive(QByteArrayView data, const QString& folder) {
  const QString label = QStringLiteral("Merge.zip");
  QDir dir(folder);
  const QString target = dir.filePath(mergearchive::MergeTableName);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
    dir.remove(name);
  try {
    mergearchive::extractGuestTable(data.toByteArray(), label, target);
  } catch (const FilesError& error) {
    if (!error.message().contains(label))
      return QStringLiteral("the message does not name the archive: ") + error.message();
    if (!dir.entryList(QDir::Files | QDir::Hidden).isEmpty())
      return QStringLiteral("a refused archive left a file behind");
    return {};
  }
  if (dir.entryList(QDir::Files | QDir::Hidden) != QStringList{mergearchive::MergeTableName})
    return QStringLiteral("unpacking wrote another file than the merge table");
  Table merge;
  merge.setDatabaseName(folder);
  merge.setTableName(mergearchive::MergeTableName);
  try {
    merge.open();
    for (merge.first(); !merge.eof(); merge.next())
      for (const FieldDef& field : merge.fieldDefs())
        merge.value(field.name);
    merge.close();
  } catch (const StoreError&) {
    // A damaged record stops the merge with the store's message; nothing is added.
  }
  return {};
}

} // namespace fuzzinput
