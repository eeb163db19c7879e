// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingplan.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Seating.dat: the plan, two options of the screen and the trees' font as lines of text.
// Eight header lines, then the left tree's nodes, "---", and the right tree's nodes; every
// line ends in CR LF. A node line is "level state image text".

inline const QString SeatingFileName = QStringLiteral("Seating.dat");

struct SeatingFont {
  QString name = QStringLiteral("MS Sans Serif");
  int pointSize = 8;
  bool bold = false;
  bool italic = false;

  bool operator==(const SeatingFont&) const = default;
};

struct SeatingFileContents {
  bool useIcons = true;
  bool onlyRsvp = true;
  SeatingFont font;
  int keptNumber = 0; // line 8: read, kept, and written back unchanged
  SeatingPlan plan;

  bool operator==(const SeatingFileContents&) const = default;
};

class SeatingFileError : public std::runtime_error {
public:
  explicit SeatingFileError(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  QString message() const { return m_message; }

private:
  QString m_message;
};

// The file's bytes: UTF-8 text, CR LF after every line.
QByteArray seatingFileBytes(const SeatingFileContents& contents);

// Replaces the file through a temporary file in the same folder, so a failed save leaves the
// old plan whole. Throws SeatingFileError naming the file.
void writeSeatingFile(const QString& path, const SeatingFileContents& contents);

// Reads into `contents` line by line. On a line that does not hold the whole number it
// should, stops there and returns a message naming the file and the line; what was read
// before it stays in `contents`. Returns the empty text when the whole file was read.
QString parseSeatingFile(const QByteArray& bytes, const QString& path,
                         SeatingFileContents& contents);
// The same from the file; a file that cannot be opened gives a message too.
QString readSeatingFile(const QString& path, SeatingFileContents& contents);

// Text of a file: UTF-8 (a byte-order mark skipped), or Windows-1252 when not valid UTF-8.
QString decodeSeatingText(const QByteArray& bytes);
