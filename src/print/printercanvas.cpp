// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printercanvas.h"

QStringList wrapWords(const QString& text, int width,
                      const std::function<int(const QString&)>& measure) {
  QStringList lines;
  const QStringList paragraphs =
      QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    // Splitting on single spaces and skipping empty parts merges runs of spaces. The \r\n change
    // above leaves no \r at a line's end.
    const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString line;
    for (const QString& word : words) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // The first word of a line is always taken, so a word wider than the width stands alone. At
      // width 100, if "aa bb" measures 90 and "aa bb cc" 140, then "aa bb" is one line and "cc"
      // starts the next.
      if (line.isEmpty() || measure(candidate) <= width) {
        line = candidate;
      } else {
        lines << line;
        line = word;
      }
    }
    lines << line; // an empty paragraph still takes its line
  }
  return lines;
}

QPointF PrinterCanvas::printableAreaOffsetInches(Orientation) const { return {}; }

QPageSize PrinterCanvas::paperSize() const {
  // The page's inches; the qMax keeps a zero resolution from dividing by zero.
  const double across = double(pageWidth()) / qMax(1, dotsPerInchX());
  const double down = double(pageHeight()) / qMax(1, dotsPerInchY());
  // The shorter side goes across, so the paper is portrait whatever the orientation: 4800 by 6600
  // pixels at 600 dpi gives 8 by 11 inches.
  return QPageSize(QSizeF(qMin(across, down), qMax(across, down)), QPageSize::Inch, QString(),
                   QPageSize::ExactMatch);
}

void PrinterCanvas::setPaperSize(const QPageSize&) {}

QStringList PrinterCanvas::wrapLines(int width, const QString& text) const {
  return wrapWords(text, width, [this](const QString& t) { return textWidth(t); });
}

int PrinterCanvas::measureWrapped(const QRect& rect, const QString& text) const {
  if (text.isEmpty())
    return 0;
  // The height of "Yy" is the same line pitch drawWrapped steps by, so the measured height matches
  // what is drawn.
  return int(wrapLines(rect.width(), text).size()) * textHeight(QStringLiteral("Yy"));
}

void PrinterCanvas::drawWrapped(const QRect& rect, const QString& text) {
  if (text.isEmpty())
    return;
  const int pitch = textHeight(QStringLiteral("Yy"));
  int y = rect.top();
  for (const QString& line : wrapLines(rect.width(), text)) {
    textOut(rect.left(), y, line);
    y += pitch;
  }
}
