// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textimport.h"

#include "files/fileserror.h"
#include "files/textdecode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <iterator>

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

// The line (from 1) that position `at` of `text` lies on.
qsizetype lineAt(const QString& text, qsizetype at) {
  qsizetype line = 1;
  for (qsizetype i = 0; i < at; ++i) {
    if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
      ++line;
  }
  return line;
}

// How often the progress window hears from a split: often enough for Cancel to answer at
// once, seldom enough to cost nothing.
constexpr qsizetype ProgressStep = 64 * 1024;

} // namespace

TextSplitting splittingFor(const QString& fileName) {
  return fileName.toUpper().contains(QLatin1String(".CSV")) ? TextSplitting::Separated
                                                            : TextSplitting::QuotedFields;
}

QChar detectSeparator(const QString& text) {
  constexpr int Candidates = int(std::size(FieldSeparator::All));
  constexpr int LinesLooked = 20;
  constexpr qsizetype CharactersLooked = 64 * 1024;
  // How often each candidate stands outside quotes, line by line.
  QList<std::array<int, Candidates>> lines;
  std::array<int, Candidates> counts{};
  bool quoted = false;
  bool lineHasText = false;
  const qsizetype end = std::min(text.size(), CharactersLooked);
  for (qsizetype i = 0; i < end && lines.size() < LinesLooked; ++i) {
    const QChar c = text[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && isLineEnd(c)) {
      if (lineHasText)
        lines << counts;
      counts.fill(0);
      lineHasText = false;
      continue;
    } else if (!quoted) {
      for (int k = 0; k < Candidates; ++k)
        if (c == QChar(FieldSeparator::All[k]))
          ++counts[k];
    }
    lineHasText = true;
  }
  if (lineHasText && lines.size() < LinesLooked)
    lines << counts;

  int best = 0;
  std::pair<int, int> bestScore{0, 0};
  for (int k = 0; k < Candidates; ++k) {
    // Lines holding it, then lines holding it as often as most lines do.
    QHash<int, int> frequency;
    int holding = 0;
    for (const auto& line : std::as_const(lines)) {
      if (line[k] > 0) {
        ++holding;
        ++frequency[line[k]];
      }
    }
    int steady = 0;
    for (int n : std::as_const(frequency))
      steady = std::max(steady, n);
    const std::pair<int, int> score{holding, steady};
    if (score > bestScore) {
      bestScore = score;
      best = k;
    }
  }
  return QChar(FieldSeparator::All[best]);
}

SeparatedRecords splitSeparated(const QString& text, QChar separator, Progress* progress) {
  SeparatedRecords result;
  const qsizetype n = text.size();
  const QChar* data = text.constData();
  qsizetype i = 0;
  qsizetype reported = 0;
  // False once the user asked to stop.
  const auto goOn = [&](qsizetype at) {
    if (!progress || at - reported < ProgressStep)
      return true;
    reported = at;
    result.cancelled = !progress->advance(at, n);
    return !result.cancelled;
  };
  // Every step moves `i` past what it looked at, so each character is looked at once.
  while (i < n) {
    if (!goOn(i))
      return result;
    if (isLineEnd(data[i])) {
      i = skipLineEnd(text, i);
      continue; // an empty line is no record
    }
    if (result.records.size() >= ImportRecordLimit) {
      result.passed = SeparatedRecords::Limit::Records;
      result.passedLine = lineAt(text, i);
      return result;
    }
    const qsizetype recordStart = i;
    QStringList fields;
    while (true) {
      if (fields.size() >= ImportFieldLimit) {
        result.passed = SeparatedRecords::Limit::Fields;
        result.passedLine = lineAt(text, recordStart);
        return result;
      }
      if (data[i] == u'"') {
        // Quoted: ends at a quote before a separator or the line's end; "" is one quote.
        const qsizetype open = i;
        QString field;
        qsizetype j = i + 1;
        qsizetype run = j; // start of the text not yet taken into the field
        bool closed = false;
        while (j < n) {
          if (!goOn(j))
            return result; // a field may run over many lines
          if (data[j] == u'"') {
            if (j + 1 < n && data[j + 1] == u'"') {
              field.append(data + run, j + 1 - run);
              j += 2;
              run = j;
              continue;
            }
            if (j + 1 >= n || data[j + 1] == separator || isLineEnd(data[j + 1])) {
              closed = true;
              break;
            }
          }
          ++j;
        }
        field.append(data + run, j - run);
        if (!closed) {
          // Nothing closes it: it runs to the end of the file, which closes it.
          while (!field.isEmpty() && isLineEnd(field.back()))
            field.chop(1);
          fields << field;
          result.unclosedQuoteLine = lineAt(text, open);
          i = n;
          break;
        }
        fields << field;
        i = j + 1;
      } else {
        qsizetype j = i;
        while (j < n && data[j] != separator && !isLineEnd(data[j]))
          ++j;
        fields << text.mid(i, j - i);
        i = j;
      }
      if (i < n && data[i] == separator) {
        ++i;
        if (i >= n || isLineEnd(data[i])) {
          if (fields.size() >= ImportFieldLimit) {
            result.passed = SeparatedRecords::Limit::Fields;
            result.passedLine = lineAt(text, recordStart);
            return result;
          }
          fields << QString(); // a trailing separator ends with an empty field
          break;
        }
        continue;
      }
      break; // the line's end
    }
    result.records << fields;
    i = skipLineEnd(text, i);
  }
  return result;
}

QStringList splitQuotedFields(const QString& line, QChar separator) {
  constexpr int MaxFields = ImportFieldLimit; // the rest of a longer line is left out
  const QString closer = QStringLiteral("\"") + separator;
  QStringList fields;
  qsizetype rest = 0;
  while (fields.size() < MaxFields) {
    const qsizetype open = line.indexOf(u'"', rest);
    if (open < 0)
      break;
    const qsizetype start = open + 1;
    const qsizetype closeSeparator = line.indexOf(closer, start);
    if (closeSeparator >= 0) {
      fields << line.mid(start, closeSeparator - start);
      rest = closeSeparator + 2;
      continue;
    }
    const qsizetype close = line.indexOf(u'"', start);
    fields << (close >= 0 ? line.mid(start, close - start) : line.mid(start));
    break;
  }
  return fields;
}

namespace {

// The records of a text with quoted fields, line by line.
SeparatedRecords splitQuotedLines(const QString& text, QChar separator, Progress& progress) {
  SeparatedRecords result;
  const qsizetype n = text.size();
  qsizetype reported = 0;
  for (qsizetype i = 0; i < n;) {
    qsizetype end = i;
    while (end < n && !isLineEnd(text[end]))
      ++end;
    const QString line = text.mid(i, end - i);
    if (!line.trimmed().isEmpty()) {
      if (result.records.size() >= ImportRecordLimit) {
        result.passed = SeparatedRecords::Limit::Records;
        result.passedLine = lineAt(text, i);
        return result;
      }
      result.records << splitQuotedFields(line, separator);
    }
    i = skipLineEnd(text, end);
    if (i - reported >= ProgressStep) {
      reported = i;
      if (!progress.advance(i, n)) {
        result.cancelled = true;
        return result;
      }
    }
  }
  return result;
}

} // namespace

TextImportFile::TextImportFile(const QString& path) {
  NoProgress quiet;
  load(path, quiet);
}

std::unique_ptr<TextImportFile> TextImportFile::read(const QString& path, Progress& progress) {
  std::unique_ptr<TextImportFile> file(new TextImportFile);
  if (!file->load(path, progress))
    return nullptr;
  return file;
}

namespace {

// One stage of a longer run: its steps count as the share from `from` to `to` (of 1000).
class Stage : public Progress {
public:
  Stage(Progress& outer, qint64 from, qint64 to) : m_outer(outer), m_from(from), m_to(to) {}
  bool advance(qint64 done, qint64 total) override {
    const qint64 share = total > 0 ? (m_to - m_from) * done / total : 0;
    return m_outer.advance(m_from + share, 1000);
  }

private:
  Progress& m_outer;
  qint64 m_from, m_to;
};

} // namespace

bool TextImportFile::load(const QString& path, Progress& progress) {
  const QString label = QDir::toNativeSeparators(path);
  m_label = label;
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("The file %1 could not be read.").arg(label));
  const qint64 size = file.size();
  if (size > SizeLimit)
    throw FilesError(QStringLiteral("The file %1 is too large to be an address list.").arg(label));
  // Reading the bytes takes about as long as splitting them, on a slow disk longer.
  Stage reading(progress, 0, 500);
  QByteArray bytes;
  bytes.reserve(size);
  constexpr qint64 Chunk = 1024 * 1024;
  while (!file.atEnd()) {
    // No larger than what is left: a read takes room for all it asks for.
    const QByteArray chunk = file.read(std::clamp(size - bytes.size(), qint64(4096), Chunk));
    if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
      throw FilesError(QStringLiteral("The file %1 could not be read.").arg(label));
    if (chunk.isEmpty())
      break;
    bytes += chunk;
    if (!reading.advance(bytes.size(), size))
      return false;
  }
  m_text = decodeText(bytes);
  bytes = QByteArray();
  m_splitting = splittingFor(QFileInfo(path).fileName());
  Stage splitting(progress, 500, 1000);
  return setSeparator(detectSeparator(m_text), splitting);
}

bool TextImportFile::setSeparator(QChar separator, Progress& progress) {
  SeparatedRecords split = m_splitting == TextSplitting::Separated
                               ? splitSeparated(m_text, separator, &progress)
                               : splitQuotedLines(m_text, separator, progress);
  if (split.passed == SeparatedRecords::Limit::Records)
    throw FilesError(QStringLiteral("The file %1 holds more than %2 records (line %3 is past "
                                    "them), more than one import takes. Split it into smaller "
                                    "files and import each.")
                         .arg(m_label)
                         .arg(ImportRecordLimit)
                         .arg(split.passedLine));
  if (split.passed == SeparatedRecords::Limit::Fields)
    throw FilesError(QStringLiteral("Line %1 of the file %2 holds more than %3 fields, more "
                                    "than an address list has. Remove the columns that are not "
                                    "needed (in a spreadsheet) and import it again.")
                         .arg(split.passedLine)
                         .arg(m_label)
                         .arg(ImportFieldLimit));
  // Cancel pressed as the split ends still counts.
  if (split.cancelled || !progress.advance(1, 1))
    return false;
  m_separator = separator;
  m_records = std::move(split.records);
  m_unclosedQuoteLine = split.unclosedQuoteLine;
  return true;
}
