// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h"

#include <QList>
#include <QString>
#include <QStringList>

// Text files of guests made by other programs: one record a line, in one of two ways.
//
// A file whose name holds ".CSV" is comma-separated: a field is either bare text up to the
// next comma, or quoted, and then ends at a quote followed by a comma or the line's end; a
// doubled quote inside it is one quote and a quoted field may run over line breaks (as
// spreadsheets and our own export write). Any other file has quoted fields: each field is the
// text between a quote and the next quote followed by a comma (or the last quote), whatever
// lies between the fields.
enum class TextSplitting { CommaSeparated, QuotedFields };

TextSplitting splittingFor(const QString& fileName);

// The records of a whole text, split the chosen way. Empty lines are no records.
QList<QStringList> splitCommaSeparated(const QString& text);
QStringList splitQuotedFields(const QString& line);

// A text file read whole, as records of fields.
class TextImportFile : public ImportSource {
public:
  // Larger files are refused; no address list comes near it.
  static constexpr qint64 SizeLimit = qint64(64) * 1024 * 1024;

  // Throws FilesError naming the file when it cannot be read or is too large.
  explicit TextImportFile(const QString& path);

  int recordCount() const override { return int(m_records.size()); }
  QStringList fields(int record) override { return m_records.value(record); }

private:
  QList<QStringList> m_records;
};
