// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/invitationrules.h"

#include <cmath>

namespace {

// Splits on LF and drops a trailing CR, so CR LF and LF files give the same lines; empty text
// gives no lines at all.
QStringList fileLines(const QString& fileText) {
  QStringList lines = fileText.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast(); // the file's last line break ends a line; it opens no blank one
  return lines;
}

bool isBlank(const QString& line) { return line.trimmed().isEmpty(); }

} // namespace

// Example: a 5 x 14 inch card in 2 sections, text 1200 pixels high at 600 dpi: section 7,
// landscape since 7 > 5, gap (4200 - 1200) * 0.5 / 600 = 2.5, top 7 - 0.35 + 2.5 = 9.15. Unfolded,
// section stays 0, so the top is the gap less 0.35.
InvitationRules::AutoMargins InvitationRules::autoSetMargins(float width, float height,
                                                             int sections, int textHeight,
                                                             int dotsPerInchY) {
  AutoMargins result;
  float section = 0.0f;
  if (sections >= 2) {
    section = height / float(sections);
    result.landscape = section > width;
  } else {
    result.landscape = width > height;
  }
  // A resolution of 0 or less is taken as 1, so the divisions below never divide by zero.
  const float dpi = float(qMax(1, dotsPerInchY));
  float gap = ((sections >= 2 ? section : height) * dpi - float(textHeight)) * 0.5f / dpi;
  gap = std::trunc(gap * 8.0f * 100.0f) * 0.125f * 0.01f; // a multiple of 1/800 inch
  const float top = section - 0.35f + gap;
  result.top = formatTopMargin(top);
  result.left = result.landscape ? QStringLiteral("-1") : QStringLiteral("0");
  return result;
}

QString InvitationRules::formatTopMargin(float inches) {
  QString text = QString::number(double(inches), 'f', 3);
  while (text.endsWith(QLatin1Char('0')))
    text.chop(1);
  if (text.endsWith(QLatin1Char('.')))
    text.chop(1);
  // A small negative value rounds to "-0.000", strips to "-0" and is written as 0.
  if (text == QLatin1String("-0") || text.isEmpty())
    text = QStringLiteral("0");
  return text;
}

int InvitationRules::lineCount(const QString& plainText) {
  // Starts at 1: text with no break, even empty text, counts as one line.
  int lines = 1;
  for (QChar c : plainText)
    if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      ++lines;
  return lines;
}

int InvitationRules::blankLineCount(const QString& fileText) {
  int count = 0;
  for (const QString& line : fileLines(fileText))
    if (isBlank(line))
      ++count;
  return count;
}

QString InvitationRules::sampleBlock(const QString& fileText, int position) {
  const QStringList lines = fileLines(fileText);
  qsizetype i = 0;
  // The increment runs after each blank is counted, so i stops on the line just after the
  // position-th blank; a position past the last blank leaves i at the end and the block empty.
  for (int blanks = 0; blanks < position && i < lines.size(); ++i)
    if (isBlank(lines[i]))
      ++blanks;
  QString block;
  // Two blank lines in a row give an empty block for the position between them.
  for (; i < lines.size() && !isBlank(lines[i]); ++i)
    block += lines[i] + QStringLiteral("\r\n");
  return block;
}
