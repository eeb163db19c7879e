// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recoveryfile.h"

#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Keys of the JSON object that keep writes and findIn reads. Both sides must use the same
// spelling, or files already on disk stop being recognised.
const QString TableKey = QStringLiteral("table");
const QString WrittenKey = QStringLiteral("written");
const QString RecordKey = QStringLiteral("recordId");
const QString FieldsKey = QStringLiteral("fields");
const QString NameKey = QStringLiteral("name");
const QString ValueKey = QStringLiteral("value");

// A larger file is not one of ours.
constexpr qint64 MaximumSize = 16 * 1024 * 1024;

// Every value as text, so nothing is rounded on the way: dates ISO, flags "true"/"false".
QJsonValue keptValue(const QVariant& value) {
  // Invalid and null values become JSON null, which findIn turns back into an invalid QVariant,
  // meaning no value.
  if (!value.isValid() || value.isNull())
    return QJsonValue::Null;
  if (value.typeId() == QMetaType::QDate)
    return value.toDate().toString(Qt::ISODate);
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  // 17 significant digits let a double read back as the same value. For example, 0.1 is kept as
  // "0.10000000000000001".
  if (value.typeId() == QMetaType::Double)
    return QString::number(value.toDouble(), 'g', 17);
  // Everything else, integers and currency included, is kept as its toString text.
  return value.toString();
}

void writeValue(Table& table, const FieldDef& field, const QVariant& kept) {
  // An invalid variant clears the field. findIn produces one for a null or any non-string JSON
  // value.
  if (!kept.isValid()) {
    table.setNull(field.name);
    return;
  }
  const QString text = kept.toString();
  switch (field.type) {
  case FieldType::Text:
  case FieldType::Memo:
    table.setString(field.name, text);
    break;
  case FieldType::Integer:
  case FieldType::AutoInc:
    // Text that is not a number gives 0 through toLongLong, here and for Currency.
    table.setInteger(field.name, text.toLongLong());
    break;
  case FieldType::Currency:
    table.setCurrency(field.name, text.toLongLong());
    break;
  case FieldType::Float:
    table.setFloat(field.name, text.toDouble());
    break;
  case FieldType::Boolean:
    // Only the exact text "true" sets the flag; anything else clears it.
    table.setBoolean(field.name, text == QStringLiteral("true"));
    break;
  case FieldType::Date:
    // Text that is not an ISO date gives an invalid QDate.
    table.setDate(field.name, QDate::fromString(text, Qt::ISODate));
    break;
  }
}

} // namespace

QString RecoveryFile::keep(const Table& table, const QDateTime& now, const QString& replacing) {
  QJsonArray fields;
  // Ensures a record with many unreadable fields logs the failure once, not once per field.
  bool unreadLogged = false;
  for (const FieldDef& field : table.fieldDefs()) {
    if (field.type == FieldType::AutoInc)
      continue; // the store's own numbering
    QVariant value;
    try {
      value = table.value(field.name);
    } catch (const StoreError& error) {
      // A file that failed in the middle of a write may not even be read until it is mended;
      // what was typed is read from the record being edited all the same, and a field left
      // out keeps what the table holds when the record is put back.
      if (!std::exchange(unreadLogged, true))
        logIgnoredError(table.tableName(), "reading the fields nobody changed", error);
      continue;
    }
    fields.append(QJsonObject{{NameKey, field.name}, {ValueKey, keptValue(value)}});
  }
  const QJsonObject record{
      {TableKey, table.tableName()},
      {WrittenKey, now.toString(Qt::ISODate)},
      {RecordKey, table.state() == Table::State::Insert ? 0 : table.recordId()},
      {FieldsKey, fields},
  };
  QString path = replacing.isEmpty() ? pathFor(table.filePath()) : replacing;
  for (int number = 2; replacing.isEmpty() && QFileInfo::exists(path); ++number)
    path = table.filePath() + QStringLiteral(".%1").arg(number) + suffix();
  // QSaveFile only replaces the target on commit, so a failed write leaves an older file at `path`
  // as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record).toJson()) < 0 ||
      !file.commit())
    throw std::runtime_error(QStringLiteral("The recovery file %1 could not be written: %2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString())
                                 .toStdString());
  return path;
}

QList<RecoveryFile> RecoveryFile::findIn(const QString& directory) {
  QList<RecoveryFile> found;
  // QDir::Time sorts newest first and Reversed flips it, giving oldest first. Hidden files are
  // listed too.
  const QFileInfoList files = QDir(directory).entryInfoList(
      {QStringLiteral("*") + suffix()}, QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
  for (const QFileInfo& info : files) {
    RecoveryFile kept;
    kept.m_path = info.absoluteFilePath();
    kept.m_tableFile = info.fileName().section(u'.', 0, 1); // "GuestLst.dat" until read
    kept.m_written = info.lastModified();
    QFile file(kept.m_path);
    QJsonParseError error{};
    QJsonDocument document;
    // The checks run in order and the first problem found is kept. A file with a problem is still
    // appended, so the caller can show it.
    if (info.size() > MaximumSize)
      kept.m_problem = QStringLiteral("it is too large to be one of Vowcraft's");
    else if (!file.open(QIODevice::ReadOnly))
      kept.m_problem = file.errorString();
    else if (document = QJsonDocument::fromJson(file.readAll(), &error); !document.isObject())
      kept.m_problem = QStringLiteral("it is damaged");
    if (kept.m_problem.isEmpty()) {
      const QJsonObject record = document.object();
      // The table is a file of the same folder: a name that leads elsewhere, or one the
      // file's own name does not begin with, was not written by us.
      const QString table = record.value(TableKey).toString();
      // Example: GuestLst.dat.2.recovery naming table "GuestLst.dat" passes. One naming
      // "../x.dat", or a table its file name does not start with, is marked damaged.
      if (table.isEmpty() || table.contains(u'/') || table.contains(u'\\') ||
          table.startsWith(u'.') || !info.fileName().startsWith(table + u'.'))
        kept.m_problem = QStringLiteral("it is damaged");
      else
        kept.m_tableFile = table;
      const QDateTime written =
          QDateTime::fromString(record.value(WrittenKey).toString(), Qt::ISODate);
      // The time written inside the file is preferred. The file's modification time stays when
      // that time is missing or unreadable.
      if (written.isValid())
        kept.m_written = written;
      // The id and values are still read when the table name was judged damaged.
      kept.m_recordId = record.value(RecordKey).toInteger();
      for (const auto& entry : record.value(FieldsKey).toArray()) {
        const QJsonObject field = entry.toObject();
        const QJsonValue value = field.value(ValueKey);
        // Only string values are kept; null or any other JSON type becomes an invalid QVariant.
        kept.m_values.append({field.value(NameKey).toString(),
                              value.isString() ? QVariant(value.toString()) : QVariant()});
      }
    }
    found.append(kept);
  }
  return found;
}

QString RecoveryFile::summary() const {
  QStringList shown;
  for (const Value& value : m_values) {
    const QString text = value.value.toString().simplified();
    // Skips empty texts, "true", "false" and "0", so the summary shows fields that say something.
    // At most four lines are kept, each value cut to 60 characters.
    if (text.isEmpty() || text == QStringLiteral("false") || text == QStringLiteral("true") ||
        text == QStringLiteral("0"))
      continue;
    shown << QStringLiteral("%1: %2").arg(value.field, text.left(60));
    if (shown.size() == 4)
      break;
  }
  return shown.join(u'\n');
}

void RecoveryFile::putBack() const {
  // A table of its own, opened on the folder the recovery file lies in and closed again at the
  // end.
  Table table;
  const QFileInfo info(m_path);
  table.setDatabaseName(info.absolutePath());
  table.setTableName(m_tableFile);
  table.open();
  // An id of 0 or less, or one no longer found under RecordID, appends a new record instead of
  // editing.
  if (m_recordId > 0 &&
      table.locate(QStringLiteral("RecordID"), QVariant::fromValue(m_recordId), false))
    table.edit();
  else
    table.append();
  try {
    // Fields the table no longer has, and AutoInc fields, are skipped.
    for (const Value& value : m_values)
      if (table.hasField(value.field) && table.fieldDef(value.field).type != FieldType::AutoInc)
        writeValue(table, table.fieldDef(value.field), value.value);
    table.post();
  } catch (...) {
    // On any failure the edit is cancelled and the exception passed on. The file is removed only
    // after a successful post and close.
    table.cancel();
    throw;
  }
  table.close();
  QFile::remove(m_path);
}

bool RecoveryFile::discard() const { return QFile::remove(m_path); }
