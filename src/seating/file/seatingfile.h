// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Seating.dat: the plan, two options of the screen and the trees' font as lines of text.
// Eight header lines, then the left tree's nodes, "---", and the right tree's nodes; every
// line ends in CR LF. A node line is "level state image text". This is the one reader and
// writer of the file: the seating page, the place cards and restore's check all use it.

inline const QString SeatingFileName = QStringLiteral("Seating.dat");

// What a file may hold. A larger file, or one of more lines, is refused whole with a message
// naming it; a plan of a thousand guests takes some 50 kB in 1,100 lines. A name (of a
// table, a person or the font) keeps its first 256 characters.
inline constexpr qint64 SeatingFileSizeLimit = qint64(16) * 1024 * 1024;
inline constexpr int SeatingFileLineLimit = 100000;
inline constexpr int SeatingTextLimit = 256;

// The trees' font sizes a file may set; anything else is read as the default.
inline constexpr int MinimumSeatingFontSize = 6;
inline constexpr int MaximumSeatingFontSize = 72;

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

// What a read found besides the plan.
struct SeatingFileRead {
  // Empty when the whole file was read. Otherwise why the read stopped, in words, naming the
  // file and the line; the contents then hold what came before that line.
  QString error;
  // A value of the file that was replaced by its default (a font size out of range), naming
  // the file; the plan itself is whole.
  QString notice;

  bool isComplete() const { return error.isEmpty(); }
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

// Reads into `contents` line by line, stopping at the first line that does not hold what it
// should (see SeatingFileRead). `path` names the file in the messages.
SeatingFileRead parseSeatingFile(const QByteArray& bytes, const QString& path,
                                 SeatingFileContents& contents);
// The same from the file; a file that cannot be opened is an error too.
SeatingFileRead readSeatingFile(const QString& path, SeatingFileContents& contents);
