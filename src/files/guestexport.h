// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Table;

// The guest list as comma-separated text that spreadsheet programs open directly: per guest
// one line of nine quoted fields (first and last name, two address lines, city, state, zip
// code, country, phone), CR LF, no header. A quote inside a field is doubled, so a value
// holding a quote, a comma or a line break stays one field. UTF-8 with a byte-order mark, so
// accented names come out right.

inline const QString ExportCompleteMessage = QStringLiteral("Export Complete");
inline const QString DefaultExportFileName = QStringLiteral("VOWCRAFT.CSV");

QStringList exportedFields();
QByteArray exportLine(const Table& guests);

// Writes every guest of `guests`, in its current order, to `path` (replaced whole, or left
// as it was on failure). Leaves the table on its first guest. Returns the number of lines;
// throws FilesError naming the file.
int exportGuests(Table& guests, const QString& path);
