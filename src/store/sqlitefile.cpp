// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/sqlitefile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <sys/statvfs.h>
#include <unistd.h>

namespace sqlitefile {

// Compares text ignoring case; ASCII takes a fast path, anything else goes through Qt.
int compareIgnoringCase(void*, int lengthA, const void* a, int lengthB, const void* b) {
  // Works on the raw UTF-8 bytes SQLite hands in: the lengths are byte counts and the texts are
  // not zero-terminated.
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  const int n = std::min(lengthA, lengthB);
  for (int i = 0; i < n; ++i) {
    unsigned char ca = pa[i], cb = pb[i];
    // A byte with its high bit set in either text means non-ASCII UTF-8. Both whole texts are then
    // decoded and compared by Qt, including the prefix already matched.
    if ((ca | cb) & 0x80) {
      const QString sa = QString::fromUtf8(reinterpret_cast<const char*>(a), lengthA);
      const QString sb = QString::fromUtf8(reinterpret_cast<const char*>(b), lengthB);
      return sa.compare(sb, Qt::CaseInsensitive);
    }
    // ASCII letters fold to lower case by adding 32 ('A', 65, becomes 'a', 97), so "Smith" and
    // "SMITH" compare equal byte by byte.
    if (ca >= 'A' && ca <= 'Z')
      ca += 32;
    if (cb >= 'A' && cb <= 'Z')
      cb += 32;
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  // When one text is a prefix of the other, the shorter sorts first: "ab" before "abc".
  return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

// Cached statements are finalized before the close, so sqlite3_close_v2 finds none left open on
// the connection.
Connection::~Connection() {
  for (sqlite3_stmt* s : std::as_const(statements))
    sqlite3_finalize(s);
  sqlite3_close_v2(db);
}

// Each of these settings holds for this connection only, so every new connection on a file needs
// the call.
void guardConnection(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // Any value longer than ValueSizeLimit bytes fails with SQLITE_TOOBIG, which failSql reports in
  // megabytes.
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, ValueSizeLimit);
  sqlite3_exec(db, "PRAGMA cell_size_check = ON; PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
}

bool holdsOnlyPlainTables(sqlite3* db) {
  // The table list is what SQLite made of the schema, whatever its text pretends.
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare or step counts as not plain, as does any entry in main whose type is not
  // 'table'. When prepare fails, stmt stays null and the finalize below does nothing.
  bool plain = sqlite3_prepare_v2(db,
                                  "SELECT count(*) FROM pragma_table_list "
                                  "WHERE schema = 'main' AND type <> 'table'",
                                  -1, &stmt, nullptr) == SQLITE_OK &&
               sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
  sqlite3_finalize(stmt);
  return plain;
}

// The static is built on first use. Its entries are weak, so a lookup may find an expired
// connection once every table object on that file has let go of it.
QHash<QString, std::weak_ptr<Connection>>& connections() {
  static QHash<QString, std::weak_ptr<Connection>> all;
  return all;
}

QString fileLabel(const QString& path) { return QDir::toNativeSeparators(path); }

QString failureReason(sqlite3* db, const QString& path) {
  const int code = sqlite3_errcode(db);
  // SQLITE_READONLY_DIRECTORY means no journal could be created beside the file, so the folder is
  // named rather than the file.
  if (code == SQLITE_READONLY)
    return sqlite3_extended_errcode(db) == SQLITE_READONLY_DIRECTORY
               ? QStringLiteral("its folder is read-only")
               : QStringLiteral("the file is read-only");
  if (code == SQLITE_FULL)
    return QStringLiteral("the disk is full");
  // The system's error is often not the one that failed by the time SQLite gives up (a
  // clean-up after it fails too), so the file and its folder are looked at as they are now.
  const int error = sqlite3_system_errno(db);
  if (error == ENOSPC || error == EDQUOT)
    return QStringLiteral("the disk is full");
  if (error == EROFS)
    return QStringLiteral("the disk is read-only");
  // Checks run from the least to the most general: SQLite's codes first, then the system error,
  // then the file and folder as they stand now.
  const QByteArray file = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // The file must exist for a missing write permission to count; a file that is not there yet is
  // judged by its folder.
  if (!file.isEmpty() && ::access(file.constData(), F_OK) == 0 &&
      ::access(file.constData(), W_OK) != 0)
    return QStringLiteral("the file is read-only");
  if (!folder.isEmpty() && ::access(folder.constData(), W_OK) != 0)
    return QStringLiteral("its folder is read-only");
  // Less than 16 KiB available counts as full: 3 free blocks of 4096 bytes give 12288, which is
  // below 16384. An f_blocks of zero skips the test.
  if (struct statvfs disk{}; ::statvfs(folder.constData(), &disk) == 0 && disk.f_blocks > 0 &&
                             quint64(disk.f_bavail) * disk.f_frsize < 16 * 1024)
    return QStringLiteral("the disk is full");
  // Permission errors reach here only after the file, folder and free-space checks found nothing
  // to report.
  if (error == EACCES || error == EPERM)
    return QStringLiteral("Vowcraft may not write there");
  return QString::fromUtf8(sqlite3_errmsg(db));
}

// A busy or locked file is reported as in use. TOOBIG gives ValueSizeLimit in whole megabytes, 128
// for 128 * 1024 * 1024. Only the final case asks failureReason why.
[[noreturn]] void failSql(sqlite3* db, const QString& path, const QString& what) {
  const int code = sqlite3_errcode(db);
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    throw StoreError(QStringLiteral("%1 is in use by another program and could not be %2.")
                         .arg(fileLabel(path), what));
  if (code == SQLITE_TOOBIG)
    throw StoreError(QStringLiteral("%1 could not be %2: it holds a value larger than %3 MB, "
                                    "more than a Vowcraft table holds.")
                         .arg(fileLabel(path), what)
                         .arg(ValueSizeLimit / (1024 * 1024)));
  // Here the file itself is at fault, so the message leaves out `what`.
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
    throw StoreError(
        QStringLiteral("%1 is damaged or is not a Vowcraft table.").arg(fileLabel(path)));
  throw StoreError(QStringLiteral("%1 could not be %2: %3.")
                       .arg(fileLabel(path), what, failureReason(db, path)));
}

// Statements are cached by their SQL text, so a second Statement with the same text gets the same
// handle. The cache owns the handle, and ~Connection finalizes it.
Statement::Statement(Connection& conn, const QString& sql) : m_conn(conn) {
  auto it = conn.statements.constFind(sql);
  if (it != conn.statements.constEnd()) {
    m_stmt = *it;
    return;
  }
  const QByteArray utf8 = sql.toUtf8();
  // A prepare failure throws as a failed read, and nothing is cached.
  if (sqlite3_prepare_v3(conn.db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                         &m_stmt, nullptr) != SQLITE_OK)
    failSql(conn.db, conn.path, QStringLiteral("read"));
  conn.statements.insert(sql, m_stmt);
}

// Reset and cleared rather than finalized: the cached handle goes back with no row in progress and
// no old bindings.
Statement::~Statement() {
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
}

// Any code other than ROW or DONE throws through failSql, which never returns.
bool Statement::step(const QString& what) {
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW)
    return true;
  if (rc == SQLITE_DONE)
    return false;
  failSql(m_conn.db, m_conn.path, what);
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
  // An invalid or null variant binds NULL, whatever its type.
  if (!value.isValid() || value.isNull()) {
    sqlite3_bind_null(stmt, index);
    return;
  }
  switch (value.typeId()) {
  case QMetaType::Bool:
    sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
    break;
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    sqlite3_bind_int64(stmt, index, value.toLongLong());
    break;
  case QMetaType::Double:
  case QMetaType::Float:
    sqlite3_bind_double(stmt, index, value.toDouble());
    break;
  case QMetaType::QDate: {
    // Dates bind as ISO yyyy-MM-dd text, which sorts as text in date order. SQLITE_TRANSIENT makes
    // SQLite copy the bytes before the QByteArray goes at the end of the block.
    const QByteArray iso = value.toDate().toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
    break;
  }
  default: {
    // Any other type binds as the variant's text.
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    break;
  }
  }
}

void Statement::bindAll(const QVariantList& values, int first) {
  for (int i = 0; i < values.size(); ++i)
    bindValue(m_stmt, first + i, values[i]);
}

QVariant readColumn(sqlite3_stmt* stmt, int col, FieldType type) {
  // SQL NULL reads as an invalid QVariant for every field type. Otherwise the value is read by the
  // field's declared type, not by how SQLite stored it.
  const int storage = sqlite3_column_type(stmt, col);
  if (storage == SQLITE_NULL)
    return QVariant();
  switch (type) {
  case FieldType::Boolean:
    return sqlite3_column_int64(stmt, col) != 0;
  case FieldType::Integer:
  case FieldType::AutoInc:
  case FieldType::Currency:
    return qint64(sqlite3_column_int64(stmt, col));
  case FieldType::Float:
    return sqlite3_column_double(stmt, col);
  case FieldType::Date: {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    // Text that is not a valid ISO date reads as no value.
    return date.isValid() ? QVariant(date) : QVariant();
  }
  case FieldType::Text:
  case FieldType::Memo: {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    // sqlite3_column_bytes follows sqlite3_column_text, so the length is that of the UTF-8 text
    // just fetched.
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, col));
  }
  }
  return QVariant();
}

QString sqlType(FieldType type) {
  switch (type) {
  case FieldType::Integer:
  case FieldType::Boolean:
  case FieldType::Currency:
  case FieldType::AutoInc:
    return QStringLiteral("INTEGER");
  case FieldType::Float:
    return QStringLiteral("REAL");
  // Date, Text and Memo fall here and store as TEXT, matching how bindValue writes dates.
  default:
    return QStringLiteral("TEXT");
  }
}

std::optional<FieldType> typeFromName(const QString& name) {
  // Only the exact name fieldTypeName gives matches; any other name, including one that differs in
  // case, yields nullopt.
  for (FieldType t : {FieldType::Text, FieldType::Integer, FieldType::Boolean, FieldType::Float,
                      FieldType::Currency, FieldType::Date, FieldType::Memo, FieldType::AutoInc})
    if (fieldTypeName(t) == name)
      return t;
  return std::nullopt;
}

QStringList splitFields(const QString& fields) {
  QStringList out;
  // Empty parts are dropped before trimming, so a part of spaces alone stays as an empty name: "A;
  // ;B" gives {A, "", B}.
  for (const QString& part : fields.split(u';', Qt::SkipEmptyParts))
    out << part.trimmed();
  return out;
}

} // namespace sqlitefile
