// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class ShortDateFormat;
class Table;

// What a table could not take when the program ended without anyone to ask (an ending
// signal): the record being edited, kept beside the table's file as "<file>.recovery" so
// that the next start can offer it back. A file an earlier run left, not yet put back, is
// never replaced: the next is "<file>.2.recovery", and so on.
class RecoveryFile {
public:
  static QString suffix() { return QStringLiteral(".recovery"); }
  static QString pathFor(const QString& tablePath) { return tablePath + suffix(); }

  // Keeps the record `table` is editing (every field the table can still read, and all
  // that was typed), into `replacing` when given (this run's own earlier file), otherwise
  // into a free name. Returns the file written; throws std::runtime_error naming it when
  // it cannot be written.
  static QString keep(const Table& table, const QDateTime& now,
                      const QString& replacing = QString());

  // The recovery files of a folder, oldest first. One that cannot be read is listed with
  // its problem().
  static QList<RecoveryFile> findIn(const QString& directory);

  QString path() const { return m_path; }
  QString tableFile() const { return m_tableFile; } // in the same folder
  QDateTime written() const { return m_written; }
  bool isNewRecord() const { return m_recordId <= 0; }
  QString problem() const { return m_problem; } // empty when it reads

  // The first few values of the record, for the question that offers it back.
  QString summary() const;

  // Writes the record into its table (over the record it was, or as a new one when that is
  // gone or it was new) and removes the file. Throws StoreError when the table refuses;
  // the file stays then.
  void putBack() const;
  // Removes the file.
  bool discard() const;

private:
  struct Value {
    QString field;
    QVariant value; // text as kept; invalid for no value
  };

  QString m_path;
  QString m_tableFile;
  QDateTime m_written;
  qint64 m_recordId = 0;
  QList<Value> m_values;
  QString m_problem;
};
