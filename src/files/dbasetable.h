// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h"

#include <QFile>
#include <QList>
#include <QString>

// A dBase or FoxPro table (.dbf) read for the import: its character fields, record by
// record. The header is checked against the file: a record count beyond the file's end is
// cut to what the file holds, and a header or record length that cannot be right, or more
// records than ImportRecordLimit, is refused with a message naming the file. Records are read
// one at a time: a header of at most 64 kB, records of at most 64 kB.
class DbaseTable : public ImportSource {
public:
  struct Field {
    QString name;
    char type = 'C';
    int offset = 0; // in the record, after the deletion mark
    int length = 0;
  };

  // Throws FilesError naming the file.
  explicit DbaseTable(const QString& path);

  int recordCount() const override { return m_recordCount; }
  int declaredRecordCount() const { return m_declaredCount; }
  int headerLength() const { return m_headerLength; }
  int recordLength() const { return m_recordLength; }
  const QList<Field>& characterFields() const { return m_characterFields; }

  // The texts of the character fields, blanks trimmed.
  QStringList fields(int record) override;
  bool isDeleted(int record) override;

private:
  QByteArray readRecord(int record);

  QFile m_file;
  QString m_label;
  int m_declaredCount = 0;
  int m_recordCount = 0;
  int m_headerLength = 0;
  int m_recordLength = 0;
  QList<Field> m_characterFields;
  int m_cachedIndex = -1;
  QByteArray m_cached;
};
