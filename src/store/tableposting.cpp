// SPDX-License-Identifier: GPL-3.0-or-later
// Editing, posting and deleting records, and transactions.
#include "store/table.h"

#include "store/tableimpl.h"

#include <algorithm>

using namespace sqlitefile;

void Table::Impl::requireWritable() const {
  requireOpen();
  if (conn->readOnly)
    throw StoreError(
        QStringLiteral("%1 is read-only, so it cannot be changed.").arg(fileLabel(path())));
}

// A new record that was never changed is cancelled. An edit is always posted, and post writes
// nothing when no field was set.
void Table::Impl::checkBrowse() {
  if (state == State::Insert && !modified)
    self->cancel();
  else if (isEditingState())
    self->post();
}

// --- Editing ------------------------------------------------------------------------------

Table::State Table::state() const { return d->state; }
bool Table::isEditing() const { return d->isEditingState(); }
bool Table::isModified() const { return d->modified; }

void Table::edit() {
  d->requireOpen();
  // Calling edit while already editing does nothing.
  if (d->isEditingState())
    return;
  d->requireWritable();
  d->noticeOtherWriters();
  // When the current record is gone, an empty set turns the edit into an append, and a non-empty
  // set throws.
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
  // The link field is set to the master's value, so the new record belongs to the master's current
  // record.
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

  // Example: when fields 0, 2 and 9 of 10 are set, written holds two bytes, 0x05 and 0x02.
  QList<int> changed;
  // The fields this post writes, one bit each: the key of its statement's text.
  QByteArray written(d->fields.size() / 8 + 1, '\0');
  changed.reserve(d->fields.size());
  for (int i = 0; i < d->fields.size(); ++i) {
    // RecordID is never written. Fields whose buffer slot holds no value are left as stored.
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
    // The statement text is built once for each set of written fields and kept under its bit key.
    if (sql.isEmpty())
      sql = changed.isEmpty()
                ? QLatin1String("INSERT INTO ") + DataTable + QLatin1String(" DEFAULT VALUES")
                : QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                      .arg(DataTable, columnNames().join(u','),
                           QStringList(changed.size(), QStringLiteral("?")).join(u','));
    // The row statements are reset before the write.
    d->releaseRow();
    Statement s(*d->conn, sql);
    bindChanged(s);
    s.step(QStringLiteral("written"));
    // The new record becomes current, and the set is rebuilt when it is next needed.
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
    // RecordID is bound after the field values, at the parameter number that bindChanged returns.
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
  // A new record may be the master of detail records, so its details are refreshed.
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
  // Cancelling an insert shows the previous record again, so afterScroll fires.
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
  // An edit is discarded, not posted, before the delete.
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
  // The position is taken before its id is erased.
  const int at = std::max(d->pos, 0);
  if (d->pos >= 0 && d->pos < int(d->ids.size()))
    d->ids.erase(d->ids.begin() + d->pos);
  d->currentId = 0;
  // Moves to the record that took the deleted one's place, or to the new last record. Example:
  // deleting position 4 of 5 leaves 4 records and moves to position 3. force lets details follow.
  d->moveToPosition(std::min(at, int(d->ids.size()) - 1), true);
}

// --- Transactions -----------------------------------------------------------------------

void Table::beginTransaction() {
  // Transactions nest by count, and only the outermost call begins one. BEGIN IMMEDIATE takes the
  // write lock at once. If it fails, the count is restored before the error is raised.
  d->requireWritable();
  if (d->conn->transactionDepth++ == 0 &&
      sqlite3_exec(d->conn->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    --d->conn->transactionDepth;
    failSql(d->conn->db, d->path(), QStringLiteral("written"));
  }
}

void Table::commitTransaction() {
  d->requireOpen();
  // A pending edit is posted first. An inner commit only lowers the count, and a commit with no
  // open transaction does nothing.
  d->checkBrowse();
  if (d->conn->transactionDepth == 0 || --d->conn->transactionDepth > 0)
    return;
  d->releaseRow();
  if (sqlite3_exec(d->conn->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    failSql(d->conn->db, d->path(), QStringLiteral("written"));
}

void Table::rollbackTransaction() {
  d->requireOpen();
  // Rolls back every nesting level at once.
  cancel();
  if (d->conn->transactionDepth == 0)
    return;
  d->conn->transactionDepth = 0;
  d->releaseRow();
  sqlite3_exec(d->conn->db, "ROLLBACK", nullptr, nullptr, nullptr);
  // Bumping the generation makes every table on the connection read its set and row again.
  d->bumpGeneration();
  d->idsValid = false;
  d->moveFirst();
}
