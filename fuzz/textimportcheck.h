// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/fileserror.h"
#include "files/textdecode.h"
#include "files/textimport.h"
#include "fuzzinput.h"

namespace fuzzinput {

namespace detail {

// A record as a spreadsheet writes it: every field quoted, quotes doubled.
inline QString quotedLine(const QStringList& fields, QChar separator) {
  QStringList quoted;
  for (QString field : fields)
    quoted << u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
  return quoted.join(separator);
}

} // namespace detail

// The text import from any bytes, read from a file of each kind (".csv": separated, any
// other name: quoted fields) and split again with every separator; and records written as
// a spreadsheet writes them split back to the same records.
inline QString checkTextImport(QByteArrayView data, const QString& folder) {
  for (const QString& name : {QStringLiteral("guests.csv"), QStringLiteral("guests.txt")}) {
    const QString path = QDir(folder).filePath(name);
    if (!writeFile(path, data))
      return QStringLiteral("the input could not be written");
    try {
      TextImportFile file(path);
      for (QChar separator : FieldSeparator::All) {
        NoProgress quiet;
        if (!file.setSeparator(separator, quiet))
          return QStringLiteral("a split stopped that nobody stopped");
        for (int record = 0; record < file.recordCount(); ++record)
          for (const QString& field : file.fields(record))
            cleanFieldText(field, record % 2 == 0);
      }
    } catch (const FilesError& error) {
      if (!error.message().contains(QDir::toNativeSeparators(path)))
        return QStringLiteral("the message does not name the file: ") + error.message();
    }
  }

  const QString text = decodeText(data.toByteArray());
  for (QChar separator : FieldSeparator::All) {
    const SeparatedRecords split = splitSeparated(text, separator);
    QString written;
    for (const QStringList& record : split.records)
      written += detail::quotedLine(record, separator) + QStringLiteral("\r\n");
    const SeparatedRecords again = splitSeparated(written, separator);
    if (again.records != split.records)
      return QStringLiteral("records written with quotes split back different");
    if (again.unclosedQuoteLine != 0)
      return QStringLiteral("records written with quotes leave a quote open");
  }
  return {};
}

} // namespace fuzzinput
