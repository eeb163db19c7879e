// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/file/seatingfile.h"

#include "store/textdecoding.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr int HeaderLines = 8;
// Only a line that is exactly "---", not trimmed, switches the reader to the right tree. A node
// line cannot match it, because a node line always begins with a number.
const QByteArray Separator = QByteArrayLiteral("---");

QString fileLabel(const QString& path) { return QDir::toNativeSeparators(path); }

// Every line gets CR LF, the last one too, so the file always ends with a line end.
void appendLine(QByteArray& out, const QString& text) {
  out += text.toUtf8();
  out += "\r\n";
}

// Writes each table as a level 0 line followed by its people at level 1. For example, a table
// named "Table # 1" with state -1 and image 0 becomes "0 -1 0 Table # 1".
void appendNodes(QByteArray& out, const SeatTree& tree) {
  const auto line = [&](int level, const SeatNode& node) {
    // A line break inside a text would split the node in two when read back.
    QString text = node.text;
    // Both CR and LF become spaces, because the reader splits on LF and chops a trailing CR.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    appendLine(out,
               QStringLiteral("%1 %2 %3 %4").arg(level).arg(node.state).arg(node.image).arg(text));
  };
  for (const SeatTable& table : tree) {
    line(0, table.node);
    for (const SeatNode& person : table.people)
      line(1, person);
  }
}

// A line that does not hold what it should: its number and what it should hold, in words.
struct LineError {
  int line;
  QString expected;
};

// What each header line holds, for the messages.
QString headerMeaning(int line) {
  switch (line) {
  case 1:
    return QStringLiteral("the \"Use Icons\" option as 1 or 0");
  case 2:
    return QStringLiteral("the \"w/Only RSVP\" option as 1 or 0");
  case 3:
    return QStringLiteral("the font name of the trees");
  case 4:
    return QStringLiteral("the font size of the trees as a whole number");
  case 5:
    return QStringLiteral("1 or 0 for a bold font");
  case 6:
    return QStringLiteral("1 or 0 for an italic font");
  case 7:
    return QStringLiteral("the number of tables and people as a whole number");
  default:
    return QStringLiteral("a whole number");
  }
}

const QString NodeMeaning = QStringLiteral(
    "a table or a person: three whole numbers (level and two picture numbers) and a name");

// A word that is not a whole number throws LineError. parseSeatingFile catches it and turns it
// into the read's error, so the read stops at that line.
int wholeNumber(const QString& text, int line, const QString& expected) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok)
    throw LineError{line, expected};
  return value;
}

// The limit is shown in whole megabytes, which is 16 for the 16 MB limit.
QString tooLarge(const QString& path) {
  return QStringLiteral("The seating plan %1 is larger than %2 MB, far more than any seating "
                        "plan; it was not read.")
      .arg(fileLabel(path))
      .arg(SeatingFileSizeLimit / (1024 * 1024));
}

QString damaged(const QString& path, const QString& what) {
  return QStringLiteral("The seating plan %1 is damaged: %2.").arg(fileLabel(path), what);
}

} // namespace

QByteArray seatingFileBytes(const SeatingFileContents& contents) {
  QByteArray out;
  const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  appendLine(out, flag(contents.useIcons));
  appendLine(out, flag(contents.onlyRsvp));
  appendLine(out, contents.font.name);
  appendLine(out, QString::number(contents.font.pointSize));
  appendLine(out, flag(contents.font.bold));
  appendLine(out, flag(contents.font.italic));
  appendLine(out, QString::number(contents.plan.nodeCount()));
  appendLine(out, QString::number(contents.keptNumber));
  appendNodes(out, contents.plan.tree(PlanSide::Left));
  appendLine(out, QString::fromLatin1(Separator));
  appendNodes(out, contents.plan.tree(PlanSide::Right));
  return out;
}

void writeSeatingFile(const QString& path, const SeatingFileContents& contents) {
  const QByteArray bytes = seatingFileBytes(contents);
  QSaveFile file(path);
  // When open or write fails, commit is never reached, and an uncommitted QSaveFile throws away
  // its temporary file. The old plan is therefore left in place. The error text comes from the
  // QSaveFile.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw SeatingFileError(QStringLiteral("The seating plan could not be saved to %1: %2")
                               .arg(fileLabel(path), file.errorString()));
}

// The early checks return before anything is written to `contents`. After them, `contents` is
// filled as the lines are read, so a read that stops keeps the header values and nodes read up to
// the bad line.
SeatingFileRead parseSeatingFile(const QByteArray& bytes, const QString& path,
                                 SeatingFileContents& contents) {
  SeatingFileRead read;
  if (bytes.isEmpty()) {
    read.error = QStringLiteral("The seating plan %1 is empty.").arg(fileLabel(path));
    return read;
  }
  if (bytes.size() > SeatingFileSizeLimit) {
    read.error = tooLarge(path);
    return read;
  }
  const QString text = decodeText(bytes);
  // A NUL character in the decoded text means the file is binary, so it is refused before any
  // splitting.
  if (text.contains(QChar(0))) {
    read.error = QStringLiteral("%1 is not a seating plan: it does not hold lines of text.")
                     .arg(fileLabel(path));
    return read;
  }
  // Counted before the lines are made: a file of line ends only would take gigabytes.
  const auto tooManyLines = [&] {
    read.error = QStringLiteral("The seating plan %1 has more than %2 lines, far more than any "
                                "seating plan; it was not read.")
                     .arg(fileLabel(path))
                     .arg(SeatingFileLineLimit);
    return read;
  };
  // Counting LF characters first stops a file of nothing but line ends from being split into a
  // huge list.
  if (text.count(QLatin1Char('\n')) > SeatingFileLineLimit)
    return tooManyLines();
  // Splitting on LF and then chopping a trailing CR reads files with CR LF endings and with bare
  // LF endings alike.
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  // A final line end leaves one empty item after the split. For example, "a\r\nb\r\n" gives
  // ["a\r", "b\r", ""], and after chopping and removal it gives ["a", "b"].
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast(); // after the last line's end
  // The list can still be over the limit here. For example, exactly SeatingFileLineLimit LFs
  // followed by a last line with no line end gives one line more than the limit.
  if (lines.size() > SeatingFileLineLimit)
    return tooManyLines();

  try {
    // Header lines are numbered from 1. A line the file does not reach throws with a number above
    // lines.size(), and the catch uses that to report a file that ended too early.
    const auto header = [&](int number) {
      if (number > lines.size())
        throw LineError{number, headerMeaning(number)};
      return lines[number - 1].trimmed();
    };
    const auto headerNumber = [&](int number) {
      return wholeNumber(header(number), number, headerMeaning(number));
    };
    // Any whole number other than 1 reads as off; a 2, for example, gives false. A word that is
    // not a number stops the read.
    contents.useIcons = headerNumber(1) == 1;
    contents.onlyRsvp = headerNumber(2) == 1;
    contents.font.name = header(3).left(SeatingTextLimit);
    const int pointSize = headerNumber(4);
    // A size out of range does not stop the read. The default size from SeatingFont() is used, and
    // the notice says so.
    if (pointSize < MinimumSeatingFontSize || pointSize > MaximumSeatingFontSize) {
      contents.font.pointSize = SeatingFont().pointSize;
      read.notice = QStringLiteral("The seating plan %1 asks for a font size of %2 points for "
                                   "the trees, but only sizes from %3 to %4 points can be shown. "
                                   "The trees use %5 points, and the next save keeps that size.")
                        .arg(fileLabel(path))
                        .arg(pointSize)
                        .arg(MinimumSeatingFontSize)
                        .arg(MaximumSeatingFontSize)
                        .arg(contents.font.pointSize);
    } else {
      contents.font.pointSize = pointSize;
    }
    contents.font.bold = headerNumber(5) == 1;
    contents.font.italic = headerNumber(6) == 1;
    headerNumber(7); // the node count has no further use
    contents.keptNumber = headerNumber(8);

    PlanSide side = PlanSide::Left;
    // `number` is the 1-based line number used in messages; `index` walks the zero-based list.
    for (int index = HeaderLines; index < lines.size(); ++index) {
      const QString& line = lines[index];
      const int number = index + 1;
      if (line == QLatin1String(Separator)) {
        side = PlanSide::Right;
        continue;
      }
      // Blank lines, including lines of only spaces, are skipped wherever they appear.
      if (line.trimmed().isEmpty())
        continue;
      // Three numbers, each up to the next blank, then the text: a long line is not split
      // into all its words.
      qsizetype at = 0;
      // Each call takes the text up to the next single space and moves `at` past it. For example,
      // "1 5 7 Jane Doe - Fish" gives level 1, state 5, image 7 and text "Jane Doe - Fish". Two
      // spaces in a row give an empty word, which stops the read. A line with no space left makes
      // the rest of the line the word and leaves the text empty.
      const auto nextNumber = [&] {
        const qsizetype blank = line.indexOf(QLatin1Char(' '), at);
        const QString word = line.mid(at, blank < 0 ? -1 : blank - at);
        at = blank < 0 ? line.size() : blank + 1;
        return wholeNumber(word, number, NodeMeaning);
      };
      const int level = nextNumber();
      SeatNode node;
      node.state = nextNumber();
      node.image = nextNumber();
      node.text = line.mid(at, SeatingTextLimit);
      // An icon number out of range does not stop the read. The state falls back to -1 and the
      // image to 0, which show nothing.
      if (node.state < -1 || node.state >= StateIconCount)
        node.state = -1;
      if (node.image < 0 || node.image >= ImageIconCount)
        node.image = 0;
      SeatTree& tree = contents.plan.tree(side);
      // Level 0 starts a table. Any other level, negative ones included, adds a person to the last
      // table of the current tree.
      if (level == 0) {
        tree.append(SeatTable{node, {}});
      } else {
        // The right tree starts empty after the separator, so a person line straight after "---"
        // is refused as well.
        if (tree.isEmpty()) {
          read.error =
              damaged(path, QStringLiteral("line %1 holds a person before any table").arg(number));
          return read;
        }
        tree.last().people.append(node); // deeper levels are people too
      }
    }
  } catch (const LineError& error) {
    // Only header lines can throw with a number past the end. Node lines always have a number
    // within lines.size(), so they always get the "should hold" message.
    read.error = damaged(
        path, error.line > lines.size()
                  ? QStringLiteral("it ends before line %1, which should hold %2")
                        .arg(error.line)
                        .arg(error.expected)
                  : QStringLiteral("line %1 should hold %2").arg(error.line).arg(error.expected));
  }
  return read;
}

SeatingFileRead readSeatingFile(const QString& path, SeatingFileContents& contents) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SeatingFileRead read;
    read.error = QStringLiteral("The seating plan %1 could not be opened: %2.")
                     .arg(fileLabel(path), file.errorString());
    return read;
  }
  // The size is checked before readAll, so an oversized file is never loaded into memory.
  // parseSeatingFile checks the size again on the bytes.
  if (file.size() > SeatingFileSizeLimit) {
    SeatingFileRead read;
    read.error = tooLarge(path);
    return read;
  }
  return parseSeatingFile(file.readAll(), path, contents);
}
