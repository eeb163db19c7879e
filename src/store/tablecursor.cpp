// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor: the order, the master link, the record set it walks and the current row.
#include "store/table.h"

#include "store/tableimpl.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

using namespace sqlitefile;

// Builds orderFields from orderRequest. An index name takes that index's fields. A field list
// takes the fields of the first index that begins with them, compared case-insensitively. Each
// name goes through require and is stored in the field's own spelling. RecordID is skipped
// wherever it appears and appended once at the end, so records that tie on every other field are
// ordered by id. Example: asking for "lastn" with an index on LastN,FirstN gives
// LastN,FirstN,RecordID.
void Table::Impl::resolveOrder() {
  orderFields.clear();
  // A closed table keeps an empty order; it is resolved again once the table is open.
  if (state == State::Inactive)
    return;
  QStringList wanted;
  if (orderIsIndexName) {
    for (const IndexDef& ix : std::as_const(indexes))
      if (ix.name.compare(orderRequest, Qt::CaseInsensitive) == 0)
        wanted = splitFields(ix.fields);
    // An empty index name, as a master link without a detail index sets it, raises nothing and
    // leaves the order at RecordID alone.
    if (wanted.isEmpty() && !orderRequest.isEmpty())
      throw StoreError(
          QStringLiteral("The table %1 has no index %2.").arg(fileLabel(path()), orderRequest));
  } else {
    const QStringList asked = splitFields(orderRequest);
    wanted = asked;
    // The index that begins with the asked fields gives the order, all its fields included.
    for (const IndexDef& ix : std::as_const(indexes)) {
      const QStringList ixFields = splitFields(ix.fields);
      // An index with fewer fields than were asked for cannot begin with all of them.
      if (ixFields.size() < asked.size())
        continue;
      bool begins = true;
      for (int i = 0; i < asked.size() && begins; ++i)
        begins = ixFields[i].compare(asked[i], Qt::CaseInsensitive) == 0;
      // An empty request adopts no index, so the order is RecordID alone.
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
  // The detail field is the first order field, the leading field of the detail index, which
  // whereClause compares with the master's value; with no other order field, RecordID itself is
  // compared.
  if (master)
    detailField = orderFields.size() > 1 ? orderFields.first() : RecordIdField;
}

QString Table::Impl::orderClause() const {
  QStringList parts;
  for (const QString& f : orderFields)
    parts << sqlIdentifier(f);
  return QLatin1String(" ORDER BY ") + parts.join(u',');
}

// The value a detail set is filtered by, converted the way locate converts values it compares with
// stored ones: dates as ISO text and booleans as 0 or 1. A closed master, a master with no current
// record, a master that is inserting, and a null master value all give -1.
QVariant Table::Impl::masterValue() const {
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

// Rebuilds the full list of ids only when it is invalid, which includes every time any table on
// the connection has written since this one last looked. The list uses the same WHERE and ORDER BY
// as every other read of the set.
void Table::Impl::ensureIds() {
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
  // Keeps the current record if it is still in the rebuilt set.
  locateCurrentInIds();
}

// When the current record has left the set, the record now at its old position becomes current. A
// position past the end is clamped to the last record, and -1 is clamped to 0. Example: pos 7 in a
// set that shrank to 5 records gives pos 4. rowReady is cleared so that record's values are read.
// No scroll events are fired here.
void Table::Impl::locateCurrentInIds() {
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

// Resetting each reader to its default sets columns to 0, so ensureRow prepares the statement
// again before its next use.
void Table::Impl::finalizeRows() {
  for (RowReader& r : rows) {
    if (r.stmt)
      sqlite3_finalize(r.stmt);
    r = RowReader();
  }
  rowReady = false;
}

// Prepared as persistent because the statement is kept and stepped for many records. columns
// records how many fields it selects, so ensureRow prepares it again once rowColumns has grown.
void Table::Impl::prepareRow(RowReader& reader) {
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

// The cached answer holds while rowReady is set and no write has bumped the connection's
// generation since the row was read. Otherwise the inactive statement is bound to currentId and
// stepped before the active one is reset, and the two then swap. SQLITE_DONE means the record is
// gone, so false is returned. A current id of 0 steps nothing and also gives false.
bool Table::Impl::ensureRow() {
  noticeOtherWriters();
  if (rowReady && rowGeneration == conn->generation)
    return rowFound;
  RowReader& next = rows[1 - activeRow];
  // A statement may still sit on a row from two moves ago, and it must be reset before it can be
  // bound again.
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
  // The statements keep their position, and so the read lock, only until the event loop runs.
  releaseWhenIdle();
  return rowFound;
}

// At most one timer is pending at a time. Without a QCoreApplication there is no event loop, so
// the lock is released only where releaseRow is called directly, as in post, deleteRecord and the
// transaction calls. The timer's context is self, so Qt drops the callback if the table is
// destroyed first.
void Table::Impl::releaseWhenIdle() {
  if (releaseScheduled || !QCoreApplication::instance())
    return;
  releaseScheduled = true;
  QTimer::singleShot(0, self, [this] {
    releaseScheduled = false;
    releaseRow();
  });
}

// Resets the statements but does not finalize them, so their prepared text is reused. Clearing
// rowReady makes the next read step again.
void Table::Impl::releaseRow() {
  for (RowReader& r : rows)
    if (r.stmt)
      sqlite3_reset(r.stmt);
  rowReady = false;
}

// QPointer skips detail tables that have already been destroyed.
void Table::Impl::notifyDetails() {
  for (const QPointer<Table>& detail : details)
    if (detail && detail->isOpen())
      detail->d->followMaster();
}

// A pending edit is posted, or an untouched new record dropped, before the set changes under it.
// force makes the move count as a change, so this table's own details follow in turn.
void Table::Impl::followMaster() {
  if (isEditingState())
    postOrCancelQuietly();
  idsValid = false;
  pos = -1;
  currentId = 0;
  moveToPosition(0, true);
}

// With pos at -1, the next call that needs the position rebuilds the list and finds the current
// record in it. No scroll events are fired.
void Table::Impl::reorder() {
  idsValid = false;
  pos = -1;
  notify();
}

// The position is clamped into the set. Example: with 3 records, 5 gives position 2 and -4 gives
// 0. force skips beforeScroll and treats the move as a change even when the record stays the same.
void Table::Impl::moveToPosition(int position, bool force) {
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

// Clearing rowReady makes the next field read fetch the new record. Details follow only when the
// record actually changed.
void Table::Impl::finishMove(bool changed) {
  rowReady = false;
  if (changed)
    notifyDetails();
  if (events.afterScroll)
    events.afterScroll(*self);
  notify();
}

// The position is known only while the list is valid. Otherwise it stays -1 until a caller needs
// it.
void Table::Impl::moveToId(qint64 id) {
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

// With a valid list the first id is already known. Otherwise a LIMIT 1 query finds it without
// reading the whole set.
void Table::Impl::moveFirst() {
  noticeOtherWriters();
  if (idsValid) {
    moveToPosition(0);
    // moveToPosition clears bof, and standing on the first record sets it again.
    bof = true;
    return;
  }
  QVariantList params;
  const QString sql = QLatin1String("SELECT RecordID FROM ") + DataTable + whereClause(params) +
                      orderClause() + QLatin1String(" LIMIT 1");
  Statement s(*conn, sql);
  s.bindAll(params);
  // beforeScroll fires only after the query has been prepared, so a query that fails raises before
  // any event.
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
    // An empty result proves the set is empty, so an empty list is recorded as valid.
    idsValid = true;
    ids.clear();
  }
  finishMove(before != currentId);
}

// --- Order ----------------------------------------------------------------------------------

void Table::setOrderByFields(const QString& fields) {
  // A pending edit is posted before the order changes. On a closed table the request is only
  // stored.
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
  // An empty name counts as an empty field list, which orders by RecordID alone.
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
  // Unregisters from the previous master first, so a table is never on two masters' detail lists.
  if (d->master) {
    auto& list = d->master->d->details;
    // Removes this table by QPointer equality.
    list.erase(std::remove(list.begin(), list.end(), QPointer<Table>(this)), list.end());
  }
  d->master = master;
  d->masterField = masterField;
  // Cleared here and set again by resolveOrder once the table is open.
  d->detailField.clear();
  if (master) {
    // With a master, the order becomes the detail index. A null master only removes the link and
    // keeps the order request as it was.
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
  // At the last record eof is set without a move, so no scroll events fire.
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

// On an empty set the position is -1, which takes the empty branch of moveToPosition.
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
  // The target is clamped by moveToPosition. Example: pos 2 and a distance of -10 give position 0.
  const int target = d->pos + distance;
  d->moveToPosition(target);
}

void Table::moveTo(int position) {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  // Asking for the current position returns without any scroll events.
  if (!d->ids.empty() && position == d->pos)
    return;
  d->moveToPosition(position);
  d->bof = d->eof = false;
}

// A table with no current record reports both ends.
bool Table::eof() const { return !isOpen() || d->eof || d->currentId == 0; }
bool Table::bof() const { return !isOpen() || d->bof || d->currentId == 0; }

bool Table::isEmpty() const {
  if (!isOpen())
    return true;
  // A record being inserted counts as a record even before it is posted.
  if (d->state == State::Insert)
    return false;
  return recordCount() == 0;
}

int Table::recordCount() const {
  if (!isOpen())
    return 0;
  d->noticeOtherWriters();
  // Uses the list when it is already built. Otherwise count(*) counts the set without reading
  // every id.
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
  // Positions are 0-based inside the cursor, and record numbers are 1-based.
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
  // Positions are 0-based. Any position outside the set gives 0, the id that means no record.
  if (position < 0 || position >= int(d->ids.size()))
    return 0;
  return d->ids[position];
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
  // A bookmarked record that was deleted, or that the filter or master link now hides, gives false
  // and leaves the cursor where it was.
  if (it == d->ids.end())
    return false;
  d->moveToPosition(int(it - d->ids.begin()));
  d->bof = d->eof = false;
  return true;
}
