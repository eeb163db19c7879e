// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/sqlitecopy.h"

#include "files/fileserror.h"
#include "store/sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace sqlitecopy {

namespace {

// A connection closed when it goes out of scope.
struct Connection {
  sqlite3* db = nullptr;
  // sqlite3_close_v2 accepts a null handle, so a connection that never opened closes harmlessly.
  ~Connection() { sqlite3_close_v2(db); }
  // Even a failed open can leave a handle in `db`, which the destructor then closes.
  bool open(const QString& path, int flags) {
    return sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) == SQLITE_OK;
  }
};

// The first column of the first row as an int, or -1 when the statement fails or yields no row.
int intPragma(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int value = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    value = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return value;
}

// The same for text; empty when nothing comes back.
QString textOf(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  QString value;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return value;
}

// Whether a failed copy failed on the side it writes: the source is only read.
bool isWriteError(int code) {
  switch (code) {
  case SQLITE_IOERR_WRITE:
  case SQLITE_IOERR_FSYNC:
  case SQLITE_IOERR_DIR_FSYNC:
  case SQLITE_IOERR_TRUNCATE:
  case SQLITE_IOERR_DELETE:
    return true;
  default:
    break;
  }
  // The low byte is the primary code, so every extended form of a full-disk, read-only or
  // cannot-open error also counts as a write error.
  const int primary = code & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN;
}

} // namespace

bool isOurTable(const QString& path, bool checkPages) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // Opening anything else with SQLite would only fail later and less clearly.
  if (file.read(16) != QByteArray("SQLite format 3\0", 16))
    return false;
  file.close();
  Connection conn;
  // Opened read-only, so checking never changes the file.
  if (!conn.open(path, SQLITE_OPEN_READONLY))
    return false;
  sqlite3_busy_timeout(conn.db, sqlitefile::BusyTimeoutMs);
  sqlitefile::guardConnection(conn.db);
  // The file must carry the program's application id and hold only plain tables.
  if (intPragma(conn.db, "PRAGMA application_id") != sqlitefile::ApplicationId ||
      !sqlitefile::holdsOnlyPlainTables(conn.db))
    return false;
  // The field list must have at least one row. A missing table fails the query and gives -1, which
  // is refused too.
  if (intPragma(conn.db, "SELECT count(*) FROM vowcraft_fields") <= 0)
    return false;
  // quick_check answers a single "ok" only when nothing is wrong; any other answer means damage.
  return !checkPages || textOf(conn.db, "PRAGMA quick_check") == QLatin1String("ok");
}

// A file that cannot be opened, or has no field table, gives an empty list.
QStringList fieldNames(const QString& path) {
  QStringList names;
  Connection conn;
  if (!conn.open(path, SQLITE_OPEN_READONLY))
    return names;
  sqlite3_busy_timeout(conn.db, sqlitefile::BusyTimeoutMs);
  sqlitefile::guardConnection(conn.db);
  const QByteArray sql =
      QStringLiteral("SELECT name FROM %1 ORDER BY position").arg(sqlitefile::MetaFields).toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(conn.db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW)
      names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  return names;
}

bool copyTable(const QString& source, const QString& target, Progress& progress,
               const QString& shownTarget) {
  const QString label = QDir::toNativeSeparators(source);
  const QString written = shownTarget.isEmpty() ? target : shownTarget;
  // The caller passes the primary code, so any form of SQLITE_FULL gives the disk-full message.
  auto writeFailure = [&](int code, const QString& reason) {
    return FilesError(code == SQLITE_FULL ? diskFullMessage(written)
                                          : writeFailedMessage(written, reason));
  };
  Connection from;
  if (!from.open(source, SQLITE_OPEN_READONLY))
    throw FilesError(QStringLiteral("%1 could not be opened.").arg(label));
  // Extended codes let isWriteError tell write-side I/O errors from read-side ones.
  sqlite3_extended_result_codes(from.db, 1);
  QFile::remove(target);
  // Made here first, so that a target that cannot be made is told as such: SQLite would
  // open, say, a folder and fail later with a reading error.
  if (QFile empty(target); !empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw FilesError(writeFailedMessage(written, empty.errorString()));
  Connection to;
  if (!to.open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
    throw writeFailure(sqlite3_errcode(to.db), QString::fromUtf8(sqlite3_errmsg(to.db)));
  sqlite3_extended_result_codes(to.db, 1);

  sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
  if (!backup)
    throw FilesError(QStringLiteral("%1 could not be copied: %2")
                         .arg(label, QString::fromUtf8(sqlite3_errmsg(to.db))));
  int rc = SQLITE_OK;
  int busyWaits = 0;
  bool stopped = false;
  while (true) {
    // 256 pages per step, so Cancel and the progress bar are looked at between steps.
    rc = sqlite3_backup_step(backup, 256);
    if (rc == SQLITE_DONE)
      break;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      // Someone is writing the file: wait as the store does, then give up.
      if (++busyWaits > sqlitefile::BusyTimeoutMs / 100)
        break;
      QThread::msleep(100);
      continue;
    }
    if (rc != SQLITE_OK)
      break;
    // The page count and remaining pages are known only after a step, so they are read here each
    // time.
    const int total = sqlite3_backup_pagecount(backup);
    if (!progress.advance(total - sqlite3_backup_remaining(backup), total)) {
      stopped = true;
      break;
    }
  }
  sqlite3_backup_finish(backup);
  // `rc` still holds the last step's code; its text names the cause in the error.
  const QString error = QString::fromUtf8(sqlite3_errstr(rc));
  // The target connection is closed before its files are removed.
  sqlite3_close_v2(to.db);
  to.db = nullptr;
  if (stopped || rc != SQLITE_DONE) {
    QFile::remove(target);
    // The rollback journal SQLite may have left beside the target is removed too.
    QFile::remove(target + QStringLiteral("-journal"));
    if (stopped)
      return false;
    if (isWriteError(rc))
      throw writeFailure(rc & 0xff, error);
    throw FilesError(QStringLiteral("%1 could not be copied: %2").arg(label, error));
  }
  return true;
}

} // namespace sqlitecopy
