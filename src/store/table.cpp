// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table.h"

#include "store/filter.h"
#include "store/shortdateformat.h"
#include "store/sqlitefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

using namespace sqlitefile;

namespace {

QString readOnlyMessage(const QString& path) {
  return QStringLiteral("%1 is read-only, so it cannot be changed.").arg(fileLabel(path));
}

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

// A statement that reads the current row.
struct RowReader {
  sqlite3_stmt* stmt = nullptr;
  int columns = 0; // columns selected, RecordID first
};

} // namespace

// ------------------------------------------------------------------------------------------

struct Table::Impl {
  Table* self = nullptr;

  // Binding and structure.
  QString directory;
  QString fileName;
  std::shared_ptr<Connection> conn;
  FieldDefs fields;
  IndexDefs indexes;
  QHash<QString, int> fieldLookup; // exact spellings seen so far, and lower case
  QString columnList;              // "RecordID","LastN",...
  // Each field as an SQL identifier, and the texts of inserts by the fields they write.
  QStringList quotedNames;
  QHash<QByteArray, QString> insertStatements;
  int recordIdIndex = -1;

  // Order, filter, master link.
  QString orderRequest; // as the caller gave it ("LastN" or an index name)
  bool orderIsIndexName = false;
  QStringList orderFields; // resolved, RecordID last
  QString filterText;
  FilterExpression filterExpression;
  bool filtered = false;
  bool caseInsensitive = false;
  ShortDateFormat dateFormat = ShortDateFormat::system();
  QPointer<Table> master;
  QString masterField;
  QString detailField;
  std::vector<QPointer<Table>> details;

  // Cursor.
  State state = State::Inactive;
  std::vector<qint64> ids; // the records in order, when known
  bool idsValid = false;
  int pos = -1;         // index into ids; -1 when unknown or none
  qint64 currentId = 0; // 0 when there is no current record
  bool eof = true;
  bool bof = true;
  quint64 seenGeneration = 0;

  // The current row, read lazily from a statement kept on it.
  RowReader rows[2];
  int activeRow = 0;
  std::vector<int> rowSlot; // by field: column in the row statements, or -1
  QStringList rowColumns;   // what the row statements select, in the order fields were asked
  bool rowReady = false;
  bool releaseScheduled = false;
  bool rowFound = false;
  quint64 rowGeneration = 0;

  // Edit buffer: pending values by field index.
  std::vector<std::optional<QVariant>> buffer;
  bool modified = false;

  int controlsDisabled = 0;
  bool pendingNotify = false;
  Events events;

  // --- helpers ------------------------------------------------------------------------

  QString path() const { return QDir(directory).filePath(fileName); }

  void requireOpen() const {
    if (state == State::Inactive)
      throw StoreError(QStringLiteral("The table %1 is not open.").arg(fileLabel(path())));
  }

  // A read-only file refuses a change when it begins, not when it is posted, so nothing
  // typed waits for a save that cannot happen.
  void requireWritable() const {
    requireOpen();
    if (conn->readOnly)
      throw StoreError(readOnlyMessage(path()));
  }

  int lookup(const QString& name) const {
    auto it = fieldLookup.constFind(name);
    if (it != fieldLookup.constEnd())
      return *it;
    auto lower = fieldLookup.constFind(name.toLower());
    if (lower == fieldLookup.constEnd())
      return -1;
    const_cast<QHash<QString, int>&>(fieldLookup).insert(name, *lower);
    return *lower;
  }

  int require(const QString& name) const {
    requireOpen();
    const int index = lookup(name);
    if (index < 0)
      throw StoreError(
          QStringLiteral("The table %1 has no field %2.").arg(fileLabel(path()), name));
    return index;
  }

  void loadStructure() {
    fields.clear();
    indexes.clear();
    fieldLookup.clear();
    {
      Statement s(
          *conn,
          QStringLiteral("SELECT name, type, size FROM %1 ORDER BY position").arg(MetaFields));
      while (s.step(QStringLiteral("read"))) {
        FieldDef f;
        f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        const auto type = typeFromName(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1))));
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
        ix.fields =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)));
        ix.primary = sqlite3_column_int(s.get(), 2) != 0;
        ix.unique = sqlite3_column_int(s.get(), 3) != 0;
        indexes << ix;
      }
    }
    if (fields.isEmpty())
      throw StoreError(
          QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path())));
    QStringList columns;
    for (int i = 0; i < fields.size(); ++i) {
      // Two fields of one name would have two types for one column.
      if (fieldLookup.contains(fields[i].name.toLower()))
        throw StoreError(
            QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path())));
      fieldLookup.insert(fields[i].name, i);
      fieldLookup.insert(fields[i].name.toLower(), i);
      columns << sqlIdentifier(fields[i].name);
    }
    columnList = columns.join(u',');
    quotedNames = columns;
    insertStatements.clear();
    recordIdIndex = lookup(RecordIdField);
    buffer.assign(fields.size(), std::nullopt);
  }

  // --- order, filter and the record set ------------------------------------------------

  void resolveOrder() {
    orderFields.clear();
    if (state == State::Inactive)
      return;
    QStringList wanted;
    if (orderIsIndexName) {
      for (const IndexDef& ix : std::as_const(indexes))
        if (ix.name.compare(orderRequest, Qt::CaseInsensitive) == 0)
          wanted = splitFields(ix.fields);
      if (wanted.isEmpty() && !orderRequest.isEmpty())
        throw StoreError(
            QStringLiteral("The table %1 has no index %2.").arg(fileLabel(path()), orderRequest));
    } else {
      const QStringList asked = splitFields(orderRequest);
      wanted = asked;
      // The index that begins with the asked fields gives the order, all its fields included.
      for (const IndexDef& ix : std::as_const(indexes)) {
        const QStringList ixFields = splitFields(ix.fields);
        if (ixFields.size() < asked.size())
          continue;
        bool begins = true;
        for (int i = 0; i < asked.size() && begins; ++i)
          begins = ixFields[i].compare(asked[i], Qt::CaseInsensitive) == 0;
        if (begins && !asked.isEmpty()) {
          wanted = ixFields;
          break;
        }
      }
    }
    for (const QString& f : std::as_const(wanted)) {
      const int index = require(f);
      if (fields[index].name.compare(RecordIdField, Qt::CaseInsensitive) != 0)
        orderFields << fields[index].name;
    }
    orderFields << RecordIdField;
    if (master)
      detailField = orderFields.size() > 1 ? orderFields.first() : RecordIdField;
  }

  QString orderClause() const {
    QStringList parts;
    for (const QString& f : orderFields)
      parts << sqlIdentifier(f);
    return QLatin1String(" ORDER BY ") + parts.join(u',');
  }

  // The WHERE clause of the visible record set, with its parameters.
  QString whereClause(QVariantList& params, const FilterExpression* extra = nullptr) const {
    QStringList parts;
    if (filtered && !filterExpression.isEmpty()) {
      const auto sql = filterExpression.compile(fields, caseInsensitive, dateFormat);
      parts << sql.where;
      params << sql.params;
    }
    if (extra && !extra->isEmpty()) {
      const auto sql = extra->compile(fields, caseInsensitive, dateFormat);
      parts << sql.where;
      params << sql.params;
    }
    if (master) {
      parts << sqlIdentifier(detailField) + QLatin1String(" = ?");
      params << masterValue();
    }
    return parts.isEmpty() ? QString()
                           : QLatin1String(" WHERE ") + parts.join(QLatin1String(" AND "));
  }

  QVariant masterValue() const {
    if (!master || !master->isOpen() || master->d->currentId == 0 ||
        master->d->state == State::Insert)
      return QVariant(qint64(-1)); // no master record: no details
    const QVariant v = master->value(masterField);
    if (v.typeId() == QMetaType::QDate)
      return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Bool)
      return qint64(v.toBool() ? 1 : 0);
    return v.isValid() ? v : QVariant(qint64(-1));
  }

  void noticeOtherWriters() {
    if (conn && conn->generation != seenGeneration) {
      seenGeneration = conn->generation;
      idsValid = false;
      rowReady = false;
    }
  }

  void ensureIds() {
    noticeOtherWriters();
    if (idsValid)
      return;
    QVariantList params;
    const QString sql =
        QLatin1String("SELECT RecordID FROM ") + DataTable + whereClause(params) + orderClause();
    Statement s(*conn, sql);
    s.bindAll(params);
    ids.clear();
    while (s.step(QStringLiteral("read")))
      ids.push_back(sqlite3_column_int64(s.get(), 0));
    idsValid = true;
    locateCurrentInIds();
  }

  // After the set was rebuilt: the current record's position, or the nearest one.
  void locateCurrentInIds() {
    if (ids.empty()) {
      pos = -1;
      currentId = 0;
      return;
    }
    const auto it = std::find(ids.begin(), ids.end(), currentId);
    if (it != ids.end()) {
      pos = int(it - ids.begin());
      return;
    }
    pos = std::clamp(pos, 0, int(ids.size()) - 1);
    currentId = ids[pos];
    rowReady = false;
  }

  // --- the current row ----------------------------------------------------------------

  // The current row is read through one of two statements that take turns: the next record
  // is stepped before the previous statement is reset, so a walk over many records stays
  // in one read transaction instead of taking the file's lock again for every record.
  // The statements select only the fields this cursor has been asked for, so a walk for a
  // few fields does not decode every column of every row. A field read for the first time
  // is read alone and joins the statements from the next record on.
  void finalizeRows() {
    for (RowReader& r : rows) {
      if (r.stmt)
        sqlite3_finalize(r.stmt);
      r = RowReader();
    }
    rowReady = false;
  }

  void prepareRow(RowReader& reader) {
    if (reader.stmt)
      sqlite3_finalize(reader.stmt);
    reader.stmt = nullptr;
    const QByteArray sql =
        (QLatin1String("SELECT ") + rowColumns.join(u',') + QLatin1String(" FROM ") + DataTable +
         QLatin1String(" WHERE RecordID = ?"))
            .toUtf8();
    if (sqlite3_prepare_v3(conn->db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &reader.stmt, nullptr) != SQLITE_OK)
      failSql(conn->db, path(), QStringLiteral("read"));
    reader.columns = int(rowColumns.size());
  }

  // Positions a row statement on the current record, re-reading after any write.
  bool ensureRow() {
    noticeOtherWriters();
    if (rowReady && rowGeneration == conn->generation)
      return rowFound;
    RowReader& next = rows[1 - activeRow];
    sqlite3_reset(next.stmt);
    if (next.columns != int(rowColumns.size()))
      prepareRow(next);
    rowFound = false;
    if (currentId != 0) {
      sqlite3_bind_int64(next.stmt, 1, currentId);
      const int rc = sqlite3_step(next.stmt);
      if (rc == SQLITE_ROW)
        rowFound = true;
      else if (rc != SQLITE_DONE)
        failSql(conn->db, path(), QStringLiteral("read"));
    }
    sqlite3_reset(rows[activeRow].stmt);
    activeRow = 1 - activeRow;
    rowReady = true;
    rowGeneration = conn->generation;
    releaseWhenIdle();
    return rowFound;
  }

  // A row statement on a record keeps the file's read lock. Once the program is back in its
  // event loop the lock goes, so other programs (and restoring a backup) can write the file.
  void releaseWhenIdle() {
    if (releaseScheduled || !QCoreApplication::instance())
      return;
    releaseScheduled = true;
    QTimer::singleShot(0, self, [this] {
      releaseScheduled = false;
      releaseRow();
    });
  }

  void releaseRow() {
    for (RowReader& r : rows)
      if (r.stmt)
        sqlite3_reset(r.stmt);
    rowReady = false;
  }

  QVariant read(int index) {
    if (state == State::Edit || state == State::Insert) {
      if (buffer[index])
        return *buffer[index];
      if (state == State::Insert)
        return QVariant();
    }
    if (!ensureRow())
      return QVariant();
    const int slot = rowSlot[index];
    const RowReader& reader = rows[activeRow];
    if (slot > 0 && slot < reader.columns)
      return readColumn(reader.stmt, slot, fields[index].type);
    if (slot < 0) {
      rowSlot[index] = int(rowColumns.size());
      rowColumns << sqlIdentifier(fields[index].name);
    }
    Statement single(*conn, QStringLiteral("SELECT %1 FROM %2 WHERE RecordID = ?")
                                .arg(sqlIdentifier(fields[index].name), DataTable));
    sqlite3_bind_int64(single.get(), 1, currentId);
    if (!single.step(QStringLiteral("read")))
      return QVariant();
    return readColumn(single.get(), 0, fields[index].type);
  }

  // --- moving ------------------------------------------------------------------------

  void notify() {
    if (controlsDisabled > 0) {
      pendingNotify = true;
      return;
    }
    Q_EMIT self->recordChanged();
  }

  void notifyDetails() {
    for (const QPointer<Table>& detail : details)
      if (detail && detail->isOpen())
        detail->d->followMaster();
  }

  void followMaster() {
    if (isEditingState())
      postOrCancelQuietly();
    idsValid = false;
    pos = -1;
    currentId = 0;
    moveToPosition(0, true);
  }

  // The current record stays; its new position is found when someone asks for it.
  void reorder() {
    idsValid = false;
    pos = -1;
    notify();
  }

  bool isEditingState() const { return state == State::Edit || state == State::Insert; }

  void postOrCancelQuietly() { checkBrowse(); }

  // Leaving a record posts what was changed; a new record nobody changed is dropped
  // rather than written as a blank one.
  void checkBrowse() {
    if (state == State::Insert && !modified)
      self->cancel();
    else if (isEditingState())
      self->post();
  }

  // Moves to the record at `position` of the (rebuilt) set; fires the scroll events.
  void moveToPosition(int position, bool force = false) {
    ensureIds();
    const qint64 before = currentId;
    if (events.beforeScroll && !force)
      events.beforeScroll(*self);
    if (ids.empty()) {
      pos = -1;
      currentId = 0;
      eof = bof = true;
    } else {
      pos = std::clamp(position, 0, int(ids.size()) - 1);
      currentId = ids[pos];
      bof = eof = false;
    }
    finishMove(before != currentId || force);
  }

  void finishMove(bool changed) {
    rowReady = false;
    if (changed)
      notifyDetails();
    if (events.afterScroll)
      events.afterScroll(*self);
    notify();
  }

  // Sets the current record found by a query, without necessarily knowing its position.
  void moveToId(qint64 id) {
    if (events.beforeScroll)
      events.beforeScroll(*self);
    const qint64 before = currentId;
    currentId = id;
    eof = bof = false;
    if (idsValid) {
      const auto it = std::find(ids.begin(), ids.end(), id);
      pos = it == ids.end() ? -1 : int(it - ids.begin());
    } else {
      pos = -1;
    }
    finishMove(before != currentId);
  }

  // First record of the set, by a query that needs no full list of the set.
  void moveFirst() {
    noticeOtherWriters();
    if (idsValid) {
      moveToPosition(0);
      bof = true;
      return;
    }
    QVariantList params;
    const QString sql = QLatin1String("SELECT RecordID FROM ") + DataTable + whereClause(params) +
                        orderClause() + QLatin1String(" LIMIT 1");
    Statement s(*conn, sql);
    s.bindAll(params);
    if (events.beforeScroll)
      events.beforeScroll(*self);
    const qint64 before = currentId;
    if (s.step(QStringLiteral("read"))) {
      currentId = sqlite3_column_int64(s.get(), 0);
      pos = 0;
      bof = true;
      eof = false;
    } else {
      currentId = 0;
      pos = -1;
      bof = eof = true;
      idsValid = true;
      ids.clear();
    }
    finishMove(before != currentId);
  }

  // Records of the visible set that `expression` admits, as a lookup.
  QSet<qint64> matchingIds(const FilterExpression& expression) {
    QVariantList params;
    const QString sql =
        QLatin1String("SELECT RecordID FROM ") + DataTable + whereClause(params, &expression);
    Statement s(*conn, sql);
    s.bindAll(params);
    QSet<qint64> found;
    while (s.step(QStringLiteral("read")))
      found.insert(sqlite3_column_int64(s.get(), 0));
    return found;
  }

  void bumpGeneration() {
    ++conn->generation;
    seenGeneration = conn->generation;
  }

  void resetBuffer() {
    std::fill(buffer.begin(), buffer.end(), std::nullopt);
    modified = false;
  }

  void setState(State s) {
    if (state == s)
      return;
    state = s;
    Q_EMIT self->stateChanged(s);
  }

  void write(int index, const QVariant& value) {
    if (!isEditingState())
      throw StoreError(
          QStringLiteral("Cannot change the field %1 of %2: the record is not being edited.")
              .arg(fields[index].name, fileLabel(path())));
    buffer[index] = value;
    modified = true;
    if (controlsDisabled == 0)
      Q_EMIT self->fieldChanged(fields[index].name);
  }
};

// ------------------------------------------------------------------------------------------

Table::Table(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) { d->self = this; }

Table::~Table() {
  if (d->master) {
    auto& list = d->master->d->details;
    list.erase(std::remove(list.begin(), list.end(), QPointer<Table>(this)), list.end());
  }
  d->finalizeRows();
}

void Table::setDatabaseName(const QString& directory) {
  if (isOpen())
    close();
  d->directory = directory;
}

void Table::setTableName(const QString& fileName) {
  if (isOpen())
    close();
  d->fileName = fileName;
}

QString Table::databaseName() const { return d->directory; }
QString Table::tableName() const { return d->fileName; }
QString Table::filePath() const { return d->path(); }
void Table::setExclusive(bool) {}

bool Table::exists() const { return QFileInfo(d->path()).isFile(); }

void Table::setDateFormat(const ShortDateFormat& format) { d->dateFormat = format; }

const ShortDateFormat& Table::dateFormat() const { return d->dateFormat; }

void Table::createTable(const FieldDefs& requested, const IndexDefs& indexes) {
  if (isOpen())
    close();
  const QString path = d->path();
  if (connections().value(QFileInfo(path).absoluteFilePath()).lock())
    throw StoreError(
        QStringLiteral("%1 is open and cannot be created again.").arg(fileLabel(path)));
  if (QFileInfo(path).isDir())
    throw StoreError(folderInTheWayMessage(path));

  FieldDefs fields = requested;
  const bool hasRecordId = std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) {
    return f.name.compare(RecordIdField, Qt::CaseInsensitive) == 0;
  });
  if (!hasRecordId)
    fields.prepend({RecordIdField, FieldType::AutoInc, 0});
  QStringList seen;
  for (const FieldDef& f : fields) {
    if (f.name.isEmpty() || seen.contains(f.name.toLower()))
      throw StoreError(
          QStringLiteral("Cannot create %1: the field name \"%2\" is empty or repeated.")
              .arg(fileLabel(path), f.name));
    seen << f.name.toLower();
  }

  // Build the new file beside the old one and swap it in, so a failure leaves the old file.
  const QString temp = path + QStringLiteral(".new");
  QFile::remove(temp);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temp.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    throw StoreError(QStringLiteral("Cannot create %1: %2").arg(fileLabel(path), message));
  }

  QStringList columns;
  for (const FieldDef& f : fields) {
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
  bool ok = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK;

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
        bindValue(stmt, 1, i);
        bindValue(stmt, 2, fields[i].name);
        bindValue(stmt, 3, fieldTypeName(fields[i].type));
        bindValue(stmt, 4, fields[i].size);
      },
      int(fields.size()));
  IndexDefs allIndexes = indexes;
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
  if (ok)
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error) == SQLITE_OK;
  const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_free(error);
  sqlite3_close_v2(db);
  if (!ok) {
    QFile::remove(temp);
    throw StoreError(QStringLiteral("Cannot create %1: %2").arg(fileLabel(path), message));
  }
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

  const QString key = QFileInfo(path).absoluteFilePath();
  std::shared_ptr<Connection> conn = connections().value(key).lock();
  if (!conn) {
    conn = std::make_shared<Connection>();
    conn->path = path;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &conn->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
      failSql(conn->db, path, QStringLiteral("opened"));
    // SQLite falls back to reading a file it may not write; the table says so from here on.
    conn->readOnly = sqlite3_db_readonly(conn->db, "main") == 1 || refusesWriting(path);
    sqlite3_busy_timeout(conn->db, BusyTimeoutMs);
    sqlite3_create_collation_v2(conn->db, IgnoreCaseCollation, SQLITE_UTF8, nullptr,
                                compareIgnoringCase, nullptr);
    sqlite3_exec(conn->db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    guardConnection(conn->db);
    {
      Statement s(*conn, QStringLiteral("PRAGMA application_id"));
      if (!s.step(QStringLiteral("opened")) || sqlite3_column_int(s.get(), 0) != ApplicationId ||
          !holdsOnlyPlainTables(conn->db))
        throw StoreError(
            QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path)));
    }
    connections().insert(key, conn);
  }
  d->conn = conn;
  d->state = State::Browse; // structure reads need an open table
  try {
    d->loadStructure();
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
  d->seenGeneration = conn->generation;
  d->idsValid = false;
  d->currentId = 0;
  d->pos = -1;
  Q_EMIT stateChanged(State::Browse);
  d->moveFirst();
}

void Table::close() {
  if (!isOpen())
    return;
  if (d->isEditingState()) {
    try {
      d->checkBrowse();
    } catch (...) {
      cancel();
      d->setState(State::Inactive);
      throw;
    }
  }
  d->finalizeRows();
  d->conn.reset();
  d->ids.clear();
  d->idsValid = false;
  d->currentId = 0;
  d->pos = -1;
  d->rowReady = false;
  d->eof = d->bof = true;
  d->setState(State::Inactive);
  d->notify();
}

bool Table::isOpen() const { return d->state != State::Inactive; }

bool Table::isReadOnly() const { return d->conn && d->conn->readOnly; }

const FieldDefs& Table::fieldDefs() const { return d->fields; }
const IndexDefs& Table::indexDefs() const { return d->indexes; }
int Table::fieldCount() const { return int(d->fields.size()); }
int Table::fieldIndex(const QString& name) const { return d->lookup(name); }
bool Table::hasField(const QString& name) const { return d->lookup(name) >= 0; }
const FieldDef& Table::fieldDef(const QString& name) const { return d->fields[d->require(name)]; }

// --- Order ----------------------------------------------------------------------------------

void Table::setOrderByFields(const QString& fields) {
  if (isOpen())
    d->checkBrowse();
  d->orderRequest = fields;
  d->orderIsIndexName = false;
  if (!isOpen())
    return;
  d->resolveOrder();
  d->reorder();
}

void Table::setIndexName(const QString& indexName) {
  if (isOpen())
    d->checkBrowse();
  d->orderRequest = indexName;
  d->orderIsIndexName = !indexName.isEmpty();
  if (!isOpen())
    return;
  d->resolveOrder();
  d->reorder();
}

QString Table::indexName() const { return d->orderIsIndexName ? d->orderRequest : QString(); }
QStringList Table::orderFields() const { return d->orderFields; }

void Table::setMasterLink(Table* master, const QString& masterField,
                          const QString& detailIndexName) {
  if (d->master) {
    auto& list = d->master->d->details;
    list.erase(std::remove(list.begin(), list.end(), QPointer<Table>(this)), list.end());
  }
  d->master = master;
  d->masterField = masterField;
  d->detailField.clear();
  if (master) {
    master->d->details.push_back(this);
    d->orderRequest = detailIndexName;
    d->orderIsIndexName = true;
  }
  if (!isOpen())
    return;
  d->checkBrowse();
  d->resolveOrder();
  d->followMaster();
}

// --- Navigation ---------------------------------------------------------------------------

void Table::first() {
  d->requireOpen();
  d->checkBrowse();
  d->moveFirst();
}

void Table::next() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  if (d->ids.empty() || d->pos >= int(d->ids.size()) - 1) {
    d->eof = true;
    return;
  }
  d->moveToPosition(d->pos + 1);
  d->bof = false;
  d->eof = false;
}

void Table::prior() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  if (d->ids.empty() || d->pos <= 0) {
    d->bof = true;
    return;
  }
  d->moveToPosition(d->pos - 1);
  d->bof = false;
  d->eof = false;
}

void Table::last() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  d->moveToPosition(int(d->ids.size()) - 1);
  d->eof = true;
}

void Table::moveBy(int distance) {
  if (distance == 0)
    return;
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  const int target = d->pos + distance;
  d->moveToPosition(target);
}

void Table::moveTo(int position) {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  if (!d->ids.empty() && position == d->pos)
    return;
  d->moveToPosition(position);
  d->bof = d->eof = false;
}

bool Table::eof() const { return !isOpen() || d->eof || d->currentId == 0; }
bool Table::bof() const { return !isOpen() || d->bof || d->currentId == 0; }

bool Table::isEmpty() const {
  if (!isOpen())
    return true;
  if (d->state == State::Insert)
    return false;
  return recordCount() == 0;
}

int Table::recordCount() const {
  if (!isOpen())
    return 0;
  d->noticeOtherWriters();
  if (d->idsValid)
    return int(d->ids.size());
  QVariantList params;
  const QString sql = QLatin1String("SELECT count(*) FROM ") + DataTable + d->whereClause(params);
  Statement s(*d->conn, sql);
  s.bindAll(params);
  s.step(QStringLiteral("read"));
  return sqlite3_column_int(s.get(), 0);
}

int Table::recordNumber() const {
  if (!isOpen() || d->currentId == 0 || d->state == State::Insert)
    return 0;
  if (d->pos < 0 || !d->idsValid)
    d->ensureIds();
  return d->pos + 1;
}

qint64 Table::recordId() const {
  if (!isOpen() || d->state == State::Insert)
    return 0;
  return d->currentId;
}

qint64 Table::recordIdAt(int position) const {
  d->requireOpen();
  d->ensureIds();
  if (position < 0 || position >= int(d->ids.size()))
    return 0;
  return d->ids[position];
}

QVariantList Table::recordAt(int position) const {
  QVariantList values;
  const qint64 id = recordIdAt(position);
  if (id == 0)
    return values;
  // The current record under edit shows its pending values.
  if (id == d->currentId && d->state == State::Edit) {
    for (int i = 0; i < d->fields.size(); ++i)
      values << d->read(i);
    return values;
  }
  Statement s(*d->conn, QLatin1String("SELECT ") + d->columnList + QLatin1String(" FROM ") +
                            DataTable + QLatin1String(" WHERE RecordID = ?"));
  sqlite3_bind_int64(s.get(), 1, id);
  if (!s.step(QStringLiteral("read")))
    return values;
  for (int i = 0; i < d->fields.size(); ++i)
    values << readColumn(s.get(), i, d->fields[i].type);
  return values;
}

// --- Reading ------------------------------------------------------------------------------

QVariant Table::value(const QString& field) const { return d->read(d->require(field)); }

bool Table::isNull(const QString& field) const {
  const QVariant v = value(field);
  return !v.isValid() || v.isNull();
}

QString Table::asString(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return QString();
  switch (d->fields[index].type) {
  case FieldType::Date:
    return d->dateFormat.format(v.toDate());
  case FieldType::Boolean:
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  case FieldType::Currency: {
    const qint64 amount = v.toLongLong();
    const qint64 whole = amount / 10000;
    const qint64 fraction = std::abs(amount % 10000);
    QString text = QString::number(std::abs(whole));
    if (fraction != 0) {
      QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
      while (digits.endsWith(u'0'))
        digits.chop(1);
      text += u'.' + digits;
    }
    return amount < 0 ? u'-' + text : text;
  }
  case FieldType::Float:
    return QString::number(v.toDouble(), 'g', 15);
  default:
    return v.toString();
  }
}

int Table::asInteger(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return 0;
  switch (d->fields[index].type) {
  case FieldType::Text:
  case FieldType::Memo: {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok && !v.toString().trimmed().isEmpty())
      throw StoreError(QStringLiteral("'%1' is not a valid integer for the field %2.")
                           .arg(v.toString(), d->fields[index].name));
    return n;
  }
  case FieldType::Float:
    return int(v.toDouble());
  case FieldType::Currency:
    return int(v.toLongLong() / 10000);
  case FieldType::Boolean:
    return v.toBool() ? 1 : 0;
  case FieldType::Date:
    return 0;
  default:
    return int(v.toLongLong());
  }
}

double Table::asFloat(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return 0.0;
  switch (d->fields[index].type) {
  case FieldType::Currency:
    return double(v.toLongLong()) / 10000.0;
  case FieldType::Text:
  case FieldType::Memo: {
    const QVariant converted =
        convertText({d->fields[index].name, FieldType::Float, 0}, v.toString(), d->dateFormat);
    return converted.toDouble();
  }
  case FieldType::Date:
    return 0.0;
  default:
    return v.toDouble();
  }
}

bool Table::asBoolean(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return false;
  if (d->fields[index].type == FieldType::Text || d->fields[index].type == FieldType::Memo)
    return convertText({d->fields[index].name, FieldType::Boolean, 0}, v.toString(), d->dateFormat)
        .toBool();
  return v.toBool();
}

QDate Table::asDate(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return QDate();
  if (d->fields[index].type == FieldType::Date)
    return v.toDate();
  if (d->fields[index].type == FieldType::Text)
    return convertText({d->fields[index].name, FieldType::Date, 0}, v.toString(), d->dateFormat)
        .toDate();
  return QDate();
}

qint64 Table::asCurrency(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return 0;
  switch (d->fields[index].type) {
  case FieldType::Currency:
    return v.toLongLong();
  case FieldType::Float:
    return qRound64(v.toDouble() * 10000.0);
  case FieldType::Integer:
  case FieldType::AutoInc:
    return v.toLongLong() * 10000;
  case FieldType::Text:
  case FieldType::Memo:
    return convertText({d->fields[index].name, FieldType::Currency, 0}, v.toString(), d->dateFormat)
        .toLongLong();
  default:
    return 0;
  }
}

// --- Writing ------------------------------------------------------------------------------

void Table::setString(const QString& field, const QString& text) {
  const int index = d->require(field);
  d->write(index, convertText(d->fields[index], text, d->dateFormat));
}

void Table::setInteger(const QString& field, qint64 number) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Text:
  case FieldType::Memo:
    d->write(index, convertText(f, QString::number(number), d->dateFormat));
    break;
  case FieldType::Float:
    d->write(index, double(number));
    break;
  case FieldType::Currency:
    d->write(index, number * 10000);
    break;
  case FieldType::Boolean:
    d->write(index, number != 0);
    break;
  case FieldType::Date:
    throw StoreError(
        QStringLiteral("%1 is not a valid date for the field %2.").arg(number).arg(f.name));
  default:
    d->write(index, convertText(f, QString::number(number), d->dateFormat));
    break;
  }
}

void Table::setFloat(const QString& field, double number) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Float:
    d->write(index, number);
    break;
  case FieldType::Currency:
    d->write(index, qRound64(number * 10000.0));
    break;
  case FieldType::Integer:
  case FieldType::AutoInc:
    d->write(index, qint64(number));
    break;
  case FieldType::Boolean:
    d->write(index, number != 0.0);
    break;
  case FieldType::Text:
  case FieldType::Memo:
    d->write(index, convertText(f, QString::number(number, 'g', 15), d->dateFormat));
    break;
  case FieldType::Date:
    throw StoreError(
        QStringLiteral("%1 is not a valid date for the field %2.").arg(number).arg(f.name));
  }
}

void Table::setBoolean(const QString& field, bool flag) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Text:
  case FieldType::Memo:
    d->write(index, convertText(f, flag ? QStringLiteral("True") : QStringLiteral("False"),
                                d->dateFormat));
    break;
  case FieldType::Date:
    throw StoreError(QStringLiteral("A flag is not a valid date for the field %1.").arg(f.name));
  case FieldType::Float:
    d->write(index, flag ? 1.0 : 0.0);
    break;
  case FieldType::Boolean:
    d->write(index, flag);
    break;
  default:
    d->write(index, qint64(flag ? 1 : 0));
    break;
  }
}

void Table::setDate(const QString& field, const QDate& date) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  if (f.type == FieldType::Date)
    d->write(index, date.isValid() ? QVariant(date) : QVariant());
  else if (f.type == FieldType::Text || f.type == FieldType::Memo)
    d->write(index, convertText(f, d->dateFormat.format(date), d->dateFormat));
  else
    throw StoreError(QStringLiteral("The field %1 does not hold a date.").arg(f.name));
}

void Table::setCurrency(const QString& field, qint64 tenThousandths) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Currency:
    d->write(index, tenThousandths);
    break;
  case FieldType::Float:
    d->write(index, double(tenThousandths) / 10000.0);
    break;
  default:
    setFloat(field, double(tenThousandths) / 10000.0);
    break;
  }
}

void Table::setNull(const QString& field) { d->write(d->require(field), QVariant()); }

void Table::setValue(const QString& field, const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    setNull(field);
    return;
  }
  switch (value.typeId()) {
  case QMetaType::Bool:
    setBoolean(field, value.toBool());
    break;
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    setInteger(field, value.toLongLong());
    break;
  case QMetaType::Double:
  case QMetaType::Float:
    setFloat(field, value.toDouble());
    break;
  case QMetaType::QDate:
    setDate(field, value.toDate());
    break;
  case QMetaType::QDateTime:
    setDate(field, value.toDateTime().date());
    break;
  default:
    setString(field, value.toString());
    break;
  }
}

// --- Editing ------------------------------------------------------------------------------

Table::State Table::state() const { return d->state; }
bool Table::isEditing() const { return d->isEditingState(); }
bool Table::isModified() const { return d->modified; }

void Table::edit() {
  d->requireOpen();
  if (d->isEditingState())
    return;
  d->requireWritable();
  d->noticeOtherWriters();
  if (d->currentId == 0 || !d->ensureRow()) {
    if (recordCount() == 0) {
      append();
      return;
    }
    throw StoreError(
        QStringLiteral("The current record of %1 no longer exists.").arg(fileLabel(d->path())));
  }
  d->resetBuffer();
  d->setState(State::Edit);
  if (d->events.afterEdit)
    d->events.afterEdit(*this);
}

void Table::append() {
  d->requireWritable();
  d->checkBrowse();
  if (d->events.beforeScroll)
    d->events.beforeScroll(*this);
  d->resetBuffer();
  d->setState(State::Insert);
  if (d->master) {
    const int index = d->lookup(d->detailField);
    if (index >= 0)
      d->buffer[index] = d->masterValue();
  }
  if (d->events.newRecord)
    d->events.newRecord(*this);
  if (d->events.afterInsert)
    d->events.afterInsert(*this);
  d->modified = false; // defaults are no change by the user
  if (d->events.afterScroll)
    d->events.afterScroll(*this);
  d->notify();
}

void Table::insert() { append(); }

void Table::post() {
  d->requireOpen();
  if (!d->isEditingState())
    return;
  if (d->events.beforePost)
    d->events.beforePost(*this);

  QList<int> changed;
  // The fields this post writes, one bit each: the key of its statement's text.
  QByteArray written(d->fields.size() / 8 + 1, '\0');
  changed.reserve(d->fields.size());
  for (int i = 0; i < d->fields.size(); ++i) {
    if (!d->buffer[i] || i == d->recordIdIndex)
      continue;
    changed << i;
    written[i / 8] = char(written[i / 8] | (1 << (i % 8)));
  }
  // Values go to SQLite straight from the edit buffer; returns the next parameter number.
  auto bindChanged = [&](const Statement& s) {
    int parameter = 1;
    for (int i : std::as_const(changed))
      bindValue(s.get(), parameter++, *d->buffer[i]);
    return parameter;
  };
  auto columnNames = [&] {
    QStringList columns;
    for (int i : std::as_const(changed))
      columns << d->quotedNames[i];
    return columns;
  };

  const bool inserting = d->state == State::Insert;
  if (inserting) {
    // Bulk additions post the same fields record after record: build that text once.
    QString& sql = d->insertStatements[written];
    if (sql.isEmpty())
      sql = changed.isEmpty()
                ? QLatin1String("INSERT INTO ") + DataTable + QLatin1String(" DEFAULT VALUES")
                : QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                      .arg(DataTable, columnNames().join(u','),
                           QStringList(changed.size(), QStringLiteral("?")).join(u','));
    d->releaseRow();
    Statement s(*d->conn, sql);
    bindChanged(s);
    s.step(QStringLiteral("written"));
    d->currentId = sqlite3_last_insert_rowid(d->conn->db);
    d->bumpGeneration();
    d->idsValid = false;
  } else if (!changed.isEmpty()) {
    QStringList sets;
    for (const QString& c : columnNames())
      sets << c + QLatin1String(" = ?");
    d->releaseRow();
    Statement s(
        *d->conn,
        QStringLiteral("UPDATE %1 SET %2 WHERE RecordID = ?").arg(DataTable, sets.join(u',')));
    sqlite3_bind_int64(s.get(), bindChanged(s), d->currentId);
    s.step(QStringLiteral("written"));
    d->bumpGeneration();
    // The record may have moved in the order or left the filter: only then rebuild.
    bool affectsSet = false;
    for (int i : std::as_const(changed)) {
      const QString& name = d->fields[i].name;
      affectsSet = affectsSet || d->orderFields.contains(name, Qt::CaseInsensitive) ||
                   (d->filtered && d->filterText.contains(name, Qt::CaseInsensitive)) ||
                   name.compare(d->detailField, Qt::CaseInsensitive) == 0;
    }
    if (affectsSet)
      d->idsValid = false;
  }
  d->rowReady = false;
  d->resetBuffer();
  d->setState(State::Browse);
  d->eof = d->bof = false;
  if (inserting)
    d->notifyDetails();
  if (d->events.afterPost)
    d->events.afterPost(*this);
  d->notify();
}

void Table::cancel() {
  if (!d->isEditingState())
    return;
  const bool inserting = d->state == State::Insert;
  d->resetBuffer();
  d->setState(State::Browse);
  if (inserting && d->events.afterScroll)
    d->events.afterScroll(*this);
  d->notify();
}

void Table::deleteRecord() {
  d->requireOpen();
  if (d->state == State::Insert) {
    cancel();
    return;
  }
  if (d->state == State::Edit)
    cancel();
  d->requireWritable();
  d->ensureIds();
  if (d->currentId == 0)
    throw StoreError(
        QStringLiteral("There is no record to delete in %1.").arg(fileLabel(d->path())));
  if (d->events.beforeDelete)
    d->events.beforeDelete(*this);
  if (d->events.beforeScroll)
    d->events.beforeScroll(*this);
  d->releaseRow();
  {
    Statement s(*d->conn,
                QLatin1String("DELETE FROM ") + DataTable + QLatin1String(" WHERE RecordID = ?"));
    sqlite3_bind_int64(s.get(), 1, d->currentId);
    s.step(QStringLiteral("written"));
  }
  d->bumpGeneration();
  const int at = std::max(d->pos, 0);
  if (d->pos >= 0 && d->pos < int(d->ids.size()))
    d->ids.erase(d->ids.begin() + d->pos);
  d->currentId = 0;
  d->moveToPosition(std::min(at, int(d->ids.size()) - 1), true);
}

// --- Transactions -----------------------------------------------------------------------

void Table::beginTransaction() {
  d->requireWritable();
  if (d->conn->transactionDepth++ == 0 &&
      sqlite3_exec(d->conn->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    --d->conn->transactionDepth;
    failSql(d->conn->db, d->path(), QStringLiteral("written"));
  }
}

void Table::commitTransaction() {
  d->requireOpen();
  d->checkBrowse();
  if (d->conn->transactionDepth == 0 || --d->conn->transactionDepth > 0)
    return;
  d->releaseRow();
  if (sqlite3_exec(d->conn->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    failSql(d->conn->db, d->path(), QStringLiteral("written"));
}

void Table::rollbackTransaction() {
  d->requireOpen();
  cancel();
  if (d->conn->transactionDepth == 0)
    return;
  d->conn->transactionDepth = 0;
  d->releaseRow();
  sqlite3_exec(d->conn->db, "ROLLBACK", nullptr, nullptr, nullptr);
  d->bumpGeneration();
  d->idsValid = false;
  d->moveFirst();
}

// --- Bookmarks ----------------------------------------------------------------------------

Table::Bookmark Table::bookmark() const { return Bookmark{recordId()}; }

bool Table::gotoBookmark(const Bookmark& mark) {
  d->requireOpen();
  d->checkBrowse();
  if (!mark.isValid())
    return false;
  d->ensureIds();
  const auto it = std::find(d->ids.begin(), d->ids.end(), mark.recordId);
  if (it == d->ids.end())
    return false;
  d->moveToPosition(int(it - d->ids.begin()));
  d->bof = d->eof = false;
  return true;
}

// --- Bound controls -----------------------------------------------------------------------

void Table::disableControls() { ++d->controlsDisabled; }

void Table::enableControls() {
  if (d->controlsDisabled == 0)
    return;
  if (--d->controlsDisabled == 0) {
    d->pendingNotify = false;
    Q_EMIT recordChanged();
  }
}

bool Table::controlsDisabled() const { return d->controlsDisabled > 0; }

// --- Filter -------------------------------------------------------------------------------

void Table::setFilter(const QString& text) {
  FilterExpression parsed = FilterExpression::parse(text);
  if (isOpen() && !parsed.isEmpty())
    parsed.compile(d->fields, d->caseInsensitive,
                   d->dateFormat); // unknown fields and bad values fail here
  if (isOpen())
    d->checkBrowse();
  d->filterText = text;
  d->filterExpression = std::move(parsed);
  if (isOpen() && d->filtered) {
    d->idsValid = false;
    d->pos = -1;
    d->moveFirst();
  }
}

QString Table::filter() const { return d->filterText; }

void Table::setFiltered(bool filtered) {
  if (d->filtered == filtered)
    return;
  if (isOpen())
    d->checkBrowse();
  d->filtered = filtered;
  if (isOpen()) {
    d->idsValid = false;
    d->pos = -1;
    d->moveFirst();
  }
}

bool Table::filtered() const { return d->filtered; }

void Table::setCaseInsensitive(bool caseInsensitive) {
  if (d->caseInsensitive == caseInsensitive)
    return;
  d->caseInsensitive = caseInsensitive;
  if (isOpen() && d->filtered) {
    d->checkBrowse();
    d->idsValid = false;
    d->moveFirst();
  }
}

bool Table::caseInsensitive() const { return d->caseInsensitive; }

bool Table::findFirst() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  const QSet<qint64> found = d->matchingIds(d->filterExpression);
  for (int i = 0; i < int(d->ids.size()); ++i) {
    if (found.contains(d->ids[i])) {
      d->moveToPosition(i);
      d->bof = d->eof = false;
      return true;
    }
  }
  return false;
}

bool Table::findNext() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  const QSet<qint64> found = d->matchingIds(d->filterExpression);
  for (int i = d->pos + 1; i < int(d->ids.size()); ++i) {
    if (found.contains(d->ids[i])) {
      d->moveToPosition(i);
      d->bof = d->eof = false;
      return true;
    }
  }
  return false;
}

bool Table::locate(const QString& field, const QVariant& value, bool ignoreCase) {
  d->requireOpen();
  const int index = d->require(field);
  d->checkBrowse();
  d->noticeOtherWriters();
  const FieldDef& f = d->fields[index];
  const bool isText = f.type == FieldType::Text || f.type == FieldType::Memo;

  QVariantList params;
  QString where = d->whereClause(params);
  where += where.isEmpty() ? QLatin1String(" WHERE ") : QLatin1String(" AND ");
  if (isText) {
    where += QStringLiteral("IFNULL(%1,'') = ?").arg(sqlIdentifier(f.name));
    if (ignoreCase)
      where += QLatin1String(" COLLATE ") + QLatin1String(IgnoreCaseCollation);
    params << value.toString();
  } else {
    QVariant stored = value.typeId() == QMetaType::QString
                          ? convertText(f, value.toString(), d->dateFormat)
                          : value;
    if (!stored.isValid()) {
      where += sqlIdentifier(f.name) + QLatin1String(" IS NULL");
    } else {
      if (stored.typeId() == QMetaType::QDate)
        stored = stored.toDate().toString(Qt::ISODate);
      else if (stored.typeId() == QMetaType::Bool)
        stored = qint64(stored.toBool() ? 1 : 0);
      where += sqlIdentifier(f.name) + QLatin1String(" = ?");
      params << stored;
    }
  }
  Statement s(*d->conn, QLatin1String("SELECT RecordID FROM ") + DataTable + where +
                            d->orderClause() + QLatin1String(" LIMIT 1"));
  s.bindAll(params);
  if (!s.step(QStringLiteral("read")))
    return false;
  const qint64 id = sqlite3_column_int64(s.get(), 0);
  d->moveToId(id);
  return true;
}

Table::Events& Table::events() { return d->events; }

QString filterQuote(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QLatin1String("''"));
  return u'\'' + quoted + u'\'';
}
