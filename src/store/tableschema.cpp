// SPDX-License-Identifier: GPL-3.0-or-later
// Creating and opening a table file, and the field definitions read from it.
#include "store/table.h"

#include "store/tableimpl.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

using namespace sqlitefile;

namespace {

QString folderInTheWayMessage(const QString& path) {
  return QStringLiteral("%1 is a folder, not a Vowcraft table. Move or rename that folder so "
                        "that Vowcraft can keep its table there.")
      .arg(fileLabel(path));
}

// Whether the file or the folder its journal is written in refuses writing. The permission
// bits do not say it for the superuser; access() also sees read-only disks and immutable
// files.
bool refusesWriting(const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  return ::access(file.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK) != 0;
}

} // namespace

// Exact spelling first, then the lowercase key; a hit by lowercase caches the caller's spelling,
// e.g. "NAME" for a field "Name" misses, finds "name", and is inserted so the next lookup hits at
// once. Unknown names give -1.
int Table::Impl::lookup(const QString& name) const {
  auto it = fieldLookup.constFind(name);
  if (it != fieldLookup.constEnd())
    return *it;
  auto lower = fieldLookup.constFind(name.toLower());
  if (lower == fieldLookup.constEnd())
    return -1;
  // The cache entry is the only change lookup makes, which is why the const map is cast.
  const_cast<QHash<QString, int>&>(fieldLookup).insert(name, *lower);
  return *lower;
}

int Table::Impl::require(const QString& name) const {
  // The open check comes first, so a closed table reports that rather than a missing field.
  requireOpen();
  const int index = lookup(name);
  if (index < 0)
    throw StoreError(QStringLiteral("The table %1 has no field %2.").arg(fileLabel(path()), name));
  return index;
}

// Rebuilds the field list, index list and name lookup from the file's two meta tables, and every
// cache derived from them.
void Table::Impl::loadStructure() {
  fields.clear();
  indexes.clear();
  fieldLookup.clear();
  {
    Statement s(
        *conn, QStringLiteral("SELECT name, type, size FROM %1 ORDER BY position").arg(MetaFields));
    while (s.step(QStringLiteral("read"))) {
      FieldDef f;
      f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
      const auto type = typeFromName(
          QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1))));
      // An unknown type name or an empty field name marks the file as damaged.
      if (!type || f.name.isEmpty())
        throw StoreError(
            QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path())));
      f.type = *type;
      f.size = sqlite3_column_int(s.get(), 2);
      fields << f;
    }
  }
  {
    Statement s(*conn, QStringLiteral(
                           "SELECT name, fields, is_primary, is_unique FROM %1 ORDER BY position")
                           .arg(MetaIndexes));
    while (s.step(QStringLiteral("read"))) {
      IndexDef ix;
      ix.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
      ix.fields = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
      ix.primary = sqlite3_column_int(s.get(), 2) != 0;
      ix.unique = sqlite3_column_int(s.get(), 3) != 0;
      indexes << ix;
    }
  }
  // A file whose field table is empty is refused the same way.
  if (fields.isEmpty())
    throw StoreError(
        QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path())));
  QStringList columns;
  for (int i = 0; i < fields.size(); ++i) {
    // Two fields of one name would have two types for one column.
    if (fieldLookup.contains(fields[i].name.toLower()))
      throw StoreError(
          QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path())));
    // Each field is found by its exact name and by its lowercase one; the contains check above
    // uses the lowercase key, so "Name" followed by "NAME" throws.
    fieldLookup.insert(fields[i].name, i);
    fieldLookup.insert(fields[i].name.toLower(), i);
    columns << sqlIdentifier(fields[i].name);
  }
  // Quoted, comma-joined names for selecting whole rows.
  columnList = columns.join(u',');
  quotedNames = columns;
  // Cleared along with the rest of the structure-derived state.
  insertStatements.clear();
  // Found case-insensitively; -1 when the file has no RecordID field.
  recordIdIndex = lookup(RecordIdField);
  // One unset pending slot per field.
  buffer.assign(fields.size(), std::nullopt);
}

void Table::createTable(const FieldDefs& requested, const IndexDefs& indexes) {
  if (isOpen())
    close();
  const QString path = d->path();
  // connections() holds weak pointers keyed by absolute path; a live one means another table is
  // using the file, and replacing it under that connection is refused.
  if (connections().value(QFileInfo(path).absoluteFilePath()).lock())
    throw StoreError(
        QStringLiteral("%1 is open and cannot be created again.").arg(fileLabel(path)));
  if (QFileInfo(path).isDir())
    throw StoreError(folderInTheWayMessage(path));

  FieldDefs fields = requested;
  // RecordID is matched case-insensitively; when absent it is added as the first field, an
  // AutoInc.
  const bool hasRecordId = std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) {
    return f.name.compare(RecordIdField, Qt::CaseInsensitive) == 0;
  });
  if (!hasRecordId)
    fields.prepend({RecordIdField, FieldType::AutoInc, 0});
  QStringList seen;
  for (const FieldDef& f : fields) {
    // Names are compared lowercased, so an empty or case-insensitively repeated name fails before
    // anything touches the disk.
    if (f.name.isEmpty() || seen.contains(f.name.toLower()))
      throw StoreError(
          QStringLiteral("Cannot create %1: the field name \"%2\" is empty or repeated.")
              .arg(fileLabel(path), f.name));
    seen << f.name.toLower();
  }

  // Build the new file beside the old one and swap it in, so a failure leaves the old file.
  const QString temp = path + QStringLiteral(".new");
  // A leftover file from an earlier failed attempt would otherwise be opened and extended.
  QFile::remove(temp);
  sqlite3* db = nullptr;
  // SQLite usually returns a handle even when opening fails, so its message is read and it is
  // closed before throwing.
  if (sqlite3_open_v2(temp.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    throw StoreError(QStringLiteral("Cannot create %1: %2").arg(fileLabel(path), message));
  }

  QStringList columns;
  for (const FieldDef& f : fields) {
    // RecordID becomes SQLite's INTEGER PRIMARY KEY AUTOINCREMENT, so ids are assigned by SQLite
    // and ids of deleted rows are not handed out again.
    if (f.name.compare(RecordIdField, Qt::CaseInsensitive) == 0)
      columns << sqlIdentifier(f.name) + QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
    else
      columns << sqlIdentifier(f.name) + u' ' + sqlType(f.type);
  }
  QString script = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2; BEGIN;")
                       .arg(ApplicationId)
                       .arg(FormatVersion);
  script += QStringLiteral("CREATE TABLE %1(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "type TEXT NOT NULL, size INTEGER NOT NULL);")
                .arg(MetaFields);
  script += QStringLiteral("CREATE TABLE %1(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "fields TEXT NOT NULL, is_primary INTEGER, is_unique INTEGER);")
                .arg(MetaIndexes);
  script += QStringLiteral("CREATE TABLE %1(%2);").arg(DataTable, columns.join(u','));
  // Index names are numbered over the non-primary indexes only: [primary, A, B] gives ix1 and ix2.
  int ixNumber = 0;
  for (const IndexDef& ix : indexes) {
    if (ix.primary)
      continue; // the primary index is RecordID's own
    QStringList cols;
    for (const QString& f : splitFields(ix.fields))
      cols << sqlIdentifier(f);
    script += QStringLiteral("CREATE %1INDEX ix%2 ON %3(%4);")
                  .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString())
                  .arg(++ixNumber)
                  .arg(DataTable, cols.join(u','));
  }
  char* error = nullptr;
  // Runs the whole multi-statement script at once; on failure error receives SQLite's message.
  bool ok = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;

  // Prepares one insert, then binds, steps and resets it per row; it does nothing when an earlier
  // step already failed and stops at the first row that does not finish with SQLITE_DONE.
  auto insertRows = [&](const QString& sql, auto&& bindRow, int count) {
    sqlite3_stmt* stmt = nullptr;
    if (!ok || sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
      ok = false;
      return;
    }
    for (int i = 0; i < count && ok; ++i) {
      bindRow(stmt, i);
      ok = sqlite3_step(stmt) == SQLITE_DONE;
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
  };
  insertRows(
      QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?)").arg(MetaFields),
      [&](sqlite3_stmt* stmt, int i) {
        // The list index goes into position, so loadStructure's ORDER BY position gives back this
        // order.
        bindValue(stmt, 1, i);
        bindValue(stmt, 2, fields[i].name);
        bindValue(stmt, 3, fieldTypeName(fields[i].type));
        bindValue(stmt, 4, fields[i].size);
      },
      int(fields.size()));
  IndexDefs allIndexes = indexes;
  // Without a primary index in the request, one over RecordID with an empty name is recorded
  // first; it is never created with SQL because RecordID's primary key already serves it.
  if (std::none_of(allIndexes.begin(), allIndexes.end(),
                   [](const IndexDef& ix) { return ix.primary; }))
    allIndexes.prepend({QString(), RecordIdField, true, true});
  insertRows(
      QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?)").arg(MetaIndexes),
      [&](sqlite3_stmt* stmt, int i) {
        bindValue(stmt, 1, i);
        bindValue(stmt, 2, allIndexes[i].name);
        bindValue(stmt, 3, allIndexes[i].fields);
        bindValue(stmt, 4, allIndexes[i].primary);
        bindValue(stmt, 5, allIndexes[i].unique);
      },
      int(allIndexes.size()));
  // COMMIT is tried only when every earlier step succeeded.
  if (ok)
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error) == SQLITE_OK;
  // Prefers the message sqlite3_exec returned, else the connection's last error; both are read
  // before the connection closes.
  const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_free(error);
  sqlite3_close_v2(db);
  if (!ok) {
    QFile::remove(temp);
    throw StoreError(QStringLiteral("Cannot create %1: %2").arg(fileLabel(path), message));
  }
  // QFile::rename does not overwrite an existing file, so the old one is removed first.
  QFile::remove(path);
  if (!QFile::rename(temp, path)) {
    QFile::remove(temp);
    throw StoreError(QStringLiteral("Cannot create %1.").arg(fileLabel(path)));
  }
}

void Table::open() {
  if (isOpen())
    return;
  const QString path = d->path();
  if (QFileInfo(path).isDir())
    throw StoreError(folderInTheWayMessage(path));
  if (!QFileInfo(path).isFile())
    throw StoreError(QStringLiteral("The file %1 does not exist.").arg(fileLabel(path)));

  // Tables opening the same absolute path share one connection; the map holds it weakly, so it
  // lives only while some table keeps it.
  const QString key = QFileInfo(path).absoluteFilePath();
  std::shared_ptr<Connection> conn = connections().value(key).lock();
  if (!conn) {
    conn = std::make_shared<Connection>();
    conn->path = path;
    // Opened without SQLITE_OPEN_CREATE, so a file vanished since the check above is not created
    // empty.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &conn->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
      failSql(conn->db, path, QStringLiteral("opened"));
    // SQLite falls back to reading a file it may not write; the table says so from here on.
    conn->readOnly = sqlite3_db_readonly(conn->db, "main") == 1 || refusesWriting(path);
    // Waits up to BusyTimeoutMs for locks held by other connections before a statement fails as
    // busy.
    sqlite3_busy_timeout(conn->db, BusyTimeoutMs);
    // SQLite collations belong to one connection, so each new connection registers it.
    sqlite3_create_collation_v2(conn->db, IgnoreCaseCollation, SQLITE_UTF8, nullptr,
                                compareIgnoringCase, nullptr);
    sqlite3_exec(conn->db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    guardConnection(conn->db);
    {
      Statement s(*conn, QStringLiteral("PRAGMA application_id"));
      // Only a file with this program's application_id that holds only plain tables is accepted;
      // on refusal the new connection never enters the shared map.
      if (!s.step(QStringLiteral("opened")) || sqlite3_column_int(s.get(), 0) != ApplicationId ||
          !holdsOnlyPlainTables(conn->db))
        throw StoreError(
            QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path)));
    }
    // Registered only after every check passed.
    connections().insert(key, conn);
  }
  d->conn = conn;
  d->state = State::Browse; // structure reads need an open table
  // If the structure cannot be loaded, the table goes back to Inactive and lets go of the
  // connection before the error propagates.
  try {
    d->loadStructure();
    // Every field starts without a row slot, and rowColumns starts with RecordID alone, which is
    // why read treats slot 0 as taken.
    d->rowSlot.assign(d->fields.size(), -1);
    d->rowColumns = QStringList{RecordIdField};
    d->prepareRow(d->rows[0]);
    d->prepareRow(d->rows[1]);
    d->resolveOrder();
  } catch (...) {
    d->state = State::Inactive;
    d->conn.reset();
    throw;
  }
  // The connection's generation is recorded and the id list marked stale, so it is rebuilt before
  // positions are used.
  d->seenGeneration = conn->generation;
  d->idsValid = false;
  d->currentId = 0;
  d->pos = -1;
  Q_EMIT stateChanged(State::Browse);
  // Listeners hear Browse before the move to the first record.
  d->moveFirst();
}

void Table::close() {
  if (!isOpen())
    return;
  // A pending edit is settled first; if that throws, the edit is cancelled and the table set
  // Inactive before the error propagates.
  if (d->isEditingState()) {
    try {
      d->checkBrowse();
    } catch (...) {
      cancel();
      d->setState(State::Inactive);
      throw;
    }
  }
  // Row statements belong to the connection, so they are finalized before this table's reference
  // to it is dropped.
  d->finalizeRows();
  d->conn.reset();
  d->ids.clear();
  d->idsValid = false;
  d->currentId = 0;
  d->pos = -1;
  d->rowReady = false;
  // Both ends are set, as for an empty table.
  d->eof = d->bof = true;
  d->setState(State::Inactive);
  d->notify();
}

// Every state but Inactive counts as open.
bool Table::isOpen() const { return d->state != State::Inactive; }

// A closed table has no connection and reports false.
bool Table::isReadOnly() const { return d->conn && d->conn->readOnly; }

const FieldDefs& Table::fieldDefs() const { return d->fields; }
const IndexDefs& Table::indexDefs() const { return d->indexes; }
int Table::fieldCount() const { return int(d->fields.size()); }
// Unknown names give -1 here without throwing, unlike fieldDef, which requires the field.
int Table::fieldIndex(const QString& name) const { return d->lookup(name); }
bool Table::hasField(const QString& name) const { return d->lookup(name) >= 0; }
const FieldDef& Table::fieldDef(const QString& name) const { return d->fields[d->require(name)]; }
