// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h"
#include "files/progress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Text files of guests made by other programs: one record a line, in one of two ways.
//
// A file whose name holds ".CSV" is separated: a field is either bare text up to the next
// separator, or quoted, and then ends at a quote followed by a separator or the line's end; a
// doubled quote inside it is one quote and a quoted field may run over line breaks (as
// spreadsheets and our own export write). A quote that nothing closes runs to the end of the
// file. Any other file has quoted fields: each field is the text between a quote and the
// next quote followed by a separator (or the last quote), whatever lies between the fields.
//
// The separator is a comma, a semicolon (what spreadsheets write where the comma is the
// decimal mark) or a tab.
enum class TextSplitting { Separated, QuotedFields };

TextSplitting splittingFor(const QString& fileName);

namespace FieldSeparator {
inline constexpr char16_t Comma = u',';
inline constexpr char16_t Semicolon = u';';
inline constexpr char16_t Tab = u'\t';
inline constexpr char16_t All[] = {Comma, Semicolon, Tab};
} // namespace FieldSeparator

// The separator the first lines of `text` use: the one found outside quotes on most lines,
// in the same number on most of them; a comma when none is found.
QChar detectSeparator(const QString& text);

// The records of a whole separated text. Empty lines are no records.
struct SeparatedRecords {
  QList<QStringList> records;
  // The line (from 1) where a quote opens that nothing closes, 0 when every quote closes.
  qsizetype unclosedQuoteLine = 0;
  bool cancelled = false; // the user stopped it; the records are incomplete
  // Where the split stopped at a limit (the records are then incomplete): the line (from 1)
  // of the record past ImportRecordLimit, or of a record of more than ImportFieldLimit fields.
  enum class Limit { None, Records, Fields };
  Limit passed = Limit::None;
  qsizetype passedLine = 0;
};
SeparatedRecords splitSeparated(const QString& text, QChar separator = FieldSeparator::Comma,
                                Progress* progress = nullptr);
QStringList splitQuotedFields(const QString& line, QChar separator = FieldSeparator::Comma);

// A text file read whole, as records of fields.
class TextImportFile : public ImportSource {
public:
  // Larger files are refused; no address list comes near it.
  static constexpr qint64 SizeLimit = qint64(64) * 1024 * 1024;

  // Reads the file and splits it with the separator its first lines use. Null when the user
  // stopped it. Throws FilesError naming the file when it cannot be read, is too large or
  // passes a limit of its records.
  static std::unique_ptr<TextImportFile> read(const QString& path, Progress& progress);
  // The same, without a way to stop it.
  explicit TextImportFile(const QString& path);

  int recordCount() const override { return int(m_records.size()); }
  QStringList fields(int record) override { return m_records.value(record); }

  TextSplitting splitting() const { return m_splitting; }
  QChar separator() const { return m_separator; }
  // Splits the text again with another separator. False when the user stopped it; the
  // records are then as they were. Throws FilesError naming the file when the split passes
  // a limit (ImportRecordLimit, ImportFieldLimit), the records staying as they were.
  bool setSeparator(QChar separator, Progress& progress);
  // See SeparatedRecords.
  qsizetype unclosedQuoteLine() const { return m_unclosedQuoteLine; }

private:
  TextImportFile() = default;
  bool load(const QString& path, Progress& progress);

  QString m_label; // the file, for messages
  QString m_text;
  TextSplitting m_splitting = TextSplitting::Separated;
  QChar m_separator = FieldSeparator::Comma;
  QList<QStringList> m_records;
  qsizetype m_unclosedQuoteLine = 0;
};
