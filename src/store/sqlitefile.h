// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"
#include "store/storeerror.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <memory>
#include <optional>

// The SQLite plumbing under the table store: how a table file is laid out, the connection
// shared by every table object on one file, and statements borrowed from its cache.
namespace sqlitefile {

// Marks our files: "VWCF". A database without it is not one of our tables.
inline constexpr int ApplicationId = 0x56574346;
inline constexpr int FormatVersion = 1;
inline constexpr int BusyTimeoutMs = 1500; // fifteen tries, 100 ms apart

// The tables inside every file: its field list, its index list and its records.
inline const QString MetaFields = QStringLiteral("vowcraft_fields");
inline const QString MetaIndexes = QStringLiteral("vowcraft_indexes");
inline const QString DataTable = QStringLiteral("data");
inline const QString RecordIdField = QStringLiteral("RecordID");

// The collation behind case-insensitive filters and locates (registered as
// IgnoreCaseCollation on every connection).
int compareIgnoringCase(void*, int lengthA, const void* a, int lengthB, const void* b);

// One SQLite connection per file, shared by every table object on it, so that one cursor's
// open read never blocks another's write. `generation` counts writes, so cursors notice
// changes made through their neighbours.
struct Connection {
  sqlite3* db = nullptr;
  QString path;
  quint64 generation = 0;
  int transactionDepth = 0;
  bool readOnly = false; // the file, or the folder its journal goes in, cannot be written
  QHash<QString, sqlite3_stmt*> statements;

  ~Connection();
};

// The largest single value a table file may hold: a card text with its pictures takes a few
// megabytes. A larger one is neither read nor written.
inline constexpr int ValueSizeLimit = 128 * 1024 * 1024;

// Readies a new connection for a file that may come from anywhere (a restore, a merge, a copy
// by hand): SQLite's defensive mode, no triggers or views and no functions with side effects
// run from the file's schema (ours has only tables and indexes), values of at most
// ValueSizeLimit, and every page checked as it is read.
void guardConnection(sqlite3* db);
// Whether the file holds only plain tables (and their indexes), as ours do.
bool holdsOnlyPlainTables(sqlite3* db);

// The open connections by absolute file path.
QHash<QString, std::weak_ptr<Connection>>& connections();

QString fileLabel(const QString& path);

// Why the last call on `db` (on the file at `path`) failed, in the user's words: "the disk
// is full", "the file is read-only", or SQLite's own message.
QString failureReason(sqlite3* db, const QString& path);
// Throws the StoreError that fits SQLite's last error on `db`; `what` completes
// "... could not be <what>: <reason>."
[[noreturn]] void failSql(sqlite3* db, const QString& path, const QString& what);

// A prepared statement borrowed from the connection's cache; reset when it goes.
class Statement {
public:
  Statement(Connection& conn, const QString& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return m_stmt; }
  void bindAll(const QVariantList& values, int first = 1);
  bool step(const QString& what); // true on a row, false when done

private:
  Connection& m_conn;
  sqlite3_stmt* m_stmt = nullptr;
};

// Values as SQLite keeps them: dates as ISO text, booleans as 0/1, no value as NULL.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
// Column `col` of the statement's current row, typed as the field's type.
QVariant readColumn(sqlite3_stmt* stmt, int col, FieldType type);

QString sqlType(FieldType type);
std::optional<FieldType> typeFromName(const QString& name);
QStringList splitFields(const QString& fields); // "LastN;FirstN" -> {LastN, FirstN}

} // namespace sqlitefile
