// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/datafolderidentity.h"

#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QUuid>

namespace {

constexpr int IdentityLength = 36; // a UUID without braces

// The record ID is an auto-increment field. The identity is a text field just wide enough for a
// UUID without braces.
FieldDefs identityFields() {
  return {{DataFolderField::RecordId, FieldType::AutoInc, 0},
          {DataFolderField::FolderId, FieldType::Text, IdentityLength}};
}

// A braced UUID has 38 characters and is refused by the length check before parsing.
bool isIdentity(const QString& text) {
  return text.size() == IdentityLength && !QUuid::fromString(text).isNull();
}

} // namespace

// A missing file is created empty. A file without the FolderID field stops with a StoreError.
// Otherwise the lowest-numbered record is read.
QString dataFolderIdentity(const QString& directory) {
  Table table;
  table.setDatabaseName(directory);
  table.setTableName(DataFolderFileName);
  if (!table.exists())
    table.createTable(identityFields());
  table.open();
  if (!table.hasField(DataFolderField::FolderId))
    throw StoreError(QStringLiteral("%1 is not the data folder's identity file.\n\nMove it out of "
                                    "the data folder; Vowcraft then makes a new one.")
                         .arg(QDir::toNativeSeparators(table.filePath())));
  table.setOrderByFields(DataFolderField::RecordId);
  table.first();
  QString identity = table.asString(DataFolderField::FolderId).trimmed();
  // A blank or unparsable value gets a fresh UUID. It is appended as a new record when the table
  // is empty, and otherwise written over the first record.
  if (!isIdentity(identity)) {
    identity = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (table.isEmpty())
      table.append();
    else
      table.edit();
    table.setString(DataFolderField::FolderId, identity);
    table.post();
  }
  table.close();
  return identity;
}
