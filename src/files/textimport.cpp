// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textimport.h"

#include "files/fileserror.h"
#include "files/textdecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// Past one line end (CR LF, LF or CR) at `i`.
qsizetype skipLineEnd(const QString& text, qsizetype i) {
  if (i < text.size() && text[i] == u'\r')
    ++i;
  if (i < text.size() && text[i] == u'\n')
    ++i;
  return i;
}

} // namespace

TextSplitting splittingFor(const QString& fileName) {
  return fileName.toUpper().contains(QLatin1String(".CSV")) ? TextSplitting::CommaSeparated
                                                            : TextSplitting::QuotedFields;
}

QList<QStringList> splitCommaSeparated(const QString& text) {
  QList<QStringList> records;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    if (isLineEnd(text[i])) {
      i = skipLineEnd(text, i);
      continue; // an empty line is no record
    }
    QStringList fields;
    while (true) {
      QString field;
      if (text[i] == u'"') {
        // Quoted: ends at a quote before a comma or the line's end; "" is one quote.
        const qsizetype start = i + 1;
        qsizetype j = start;
        bool closed = false;
        while (j < n) {
          if (text[j] == u'"') {
            if (j + 1 < n && text[j + 1] == u'"') {
              field += u'"';
              j += 2;
              continue;
            }
            if (j + 1 >= n || text[j + 1] == u',' || isLineEnd(text[j + 1])) {
              closed = true;
              break;
            }
          }
          field += text[j++];
        }
        if (!closed) {
          // No quote closes it: the field ends at the next quote of its line (or the line's
          // end) and is the record's last.
          qsizetype end = start;
          while (end < n && !isLineEnd(text[end]) && text[end] != u'"')
            ++end;
          fields << text.mid(start, end - start);
          while (end < n && !isLineEnd(text[end]))
            ++end;
          i = end;
          break;
        }
        fields << field;
        i = j + 1;
      } else {
        qsizetype j = i;
        while (j < n && text[j] != u',' && !isLineEnd(text[j]))
          ++j;
        fields << text.mid(i, j - i);
        i = j;
      }
      if (i < n && text[i] == u',') {
        ++i;
        if (i >= n || isLineEnd(text[i])) {
          fields << QString(); // a trailing comma ends with an empty field
          break;
        }
        continue;
      }
      break; // the line's end
    }
    records << fields;
    i = skipLineEnd(text, i);
  }
  return records;
}

QStringList splitQuotedFields(const QString& line) {
  constexpr int MaxFields = 255;
  QStringList fields;
  qsizetype rest = 0;
  while (fields.size() < MaxFields) {
    const qsizetype open = line.indexOf(u'"', rest);
    if (open < 0)
      break;
    const qsizetype start = open + 1;
    const qsizetype closeComma = line.indexOf(QLatin1String("\","), start);
    if (closeComma >= 0) {
      fields << line.mid(start, closeComma - start);
      rest = closeComma + 2;
      continue;
    }
    const qsizetype close = line.indexOf(u'"', start);
    fields << (close >= 0 ? line.mid(start, close - start) : line.mid(start));
    break;
  }
  return fields;
}

TextImportFile::TextImportFile(const QString& path) {
  const QString label = QDir::toNativeSeparators(path);
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("The file %1 could not be read.").arg(label));
  if (file.size() > SizeLimit)
    throw FilesError(QStringLiteral("The file %1 is too large to be an address list.").arg(label));
  const QString text = decodeText(file.readAll());
  if (splittingFor(QFileInfo(path).fileName()) == TextSplitting::CommaSeparated) {
    m_records = splitCommaSeparated(text);
    return;
  }
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    if (!line.trimmed().isEmpty())
      m_records << splitQuotedFields(line);
  }
}
