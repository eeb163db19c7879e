// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/labelsheet.h"

#include "printing/postalbarcode.h"
#include "printing/printercanvas.h"
#include "printing/stationeryprint.h"

namespace LabelSheet {

// Example: 0 or -2 columns count as 1.
int normalized(int count) { return count <= 0 ? 1 : count; }

std::optional<int> labelCount(int columns, int rows) {
  // Example: 4 columns by 10 rows makes 40, over 36, so no count is returned; 0 columns by 5 rows
  // gives 5.
  const int count = normalized(columns) * normalized(rows);
  if (count > MaxLabels)
    return std::nullopt;
  return count;
}

QString tooManyLabelsMessage() {
  return QStringLiteral(
      "Maximum Label Count of 36 Exceeded.\n\nPlease Change # of Rows and/or # of Columns.");
}

QPoint cellOf(int label, int columns) {
  // Example: label 7 on a 3-column sheet stands in column 1, row 2.
  const int c = normalized(columns);
  return {label % c, label / c};
}

QSize fittedLabelSize(int pageWidth, int sheetAreaHeight, int columns, int rows, int yyHeight) {
  const int c = normalized(columns), r = normalized(rows);
  // Example: page width 600, area height 400, 3 columns, 4 rows and yyHeight 20. That gives hs
  // 420, width int((600 - 1.5 - 9) / 3) = 196 and height (420 - 24 - 16) / 4 = 95. Since 100 > 95,
  // the height becomes 100 and the width 196 - 16 / 3 = 191.
  const int hs = sheetAreaHeight + 20;
  int width = int((pageWidth - 0.5 * c - 9) / c);
  int height = (hs - 6 * r - 16) / r;
  if (5 * yyHeight > height) {
    height = 5 * yyHeight;
    width -= 16 / c; // room for the scroll bar the sheet now needs
  }
  return {width, height};
}

QSize trueLabelSize(double widthInches, double heightInches, double dpiX, double dpiY) {
  // Any fraction of a pixel is dropped.
  return {int(widthInches * dpiX), int(heightInches * dpiY)};
}

QRect labelRect(int label, int columns, QSize labelSize) {
  const QPoint cell = cellOf(label, columns);
  return {cell.x() * labelSize.width(), cell.y() * labelSize.height(), labelSize.width(),
          labelSize.height()};
}

QStringList printedLines(const PrinterCanvas& canvas, const QString& text, int widthPixels) {
  if (text.isEmpty())
    return {};
  QStringList lines;
  // Carriage returns are removed, so text with CRLF line ends splits on LF alone. A line that is
  // too wide is broken by the canvas's `wrapLines`.
  for (const QString& hardLine : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
    // A line that fits keeps its spacing (two blanks before the ZIP code).
    if (canvas.textWidth(hardLine) <= widthPixels)
      lines << hardLine;
    else
      lines += canvas.wrapLines(widthPixels, hardLine);
  }
  return lines;
}

namespace {

// Place cards print their second and later lines in this smaller font.
QFont placeCardDetailFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  return font;
}

} // namespace

void drawSheet(PrinterCanvas& canvas, const Print& sheet,
               const std::function<void(const QString&)>& notify) {
  // Label widths and positions are in printer dots, from the canvas's dots per inch.
  const int columns = normalized(sheet.columns);
  const int count = columns * normalized(sheet.rows);
  const int dpiX = canvas.dotsPerInchX(), dpiY = canvas.dotsPerInchY();
  const int labelWidth = int(dpiX * sheet.widthInches);

  canvas.setFont(sheet.font, sheet.color);
  // `h` is the line height of the sheet font, measured on letters that rise and fall.
  int h = canvas.textHeight(QStringLiteral("JYyj"));
  const double leftPx = sheet.leftInches * dpiX;
  const double topPx = sheet.topInches * dpiY;
  // `colX` and `rowY` are the dot offsets of the current cell, and `position` is its column.
  // `extra` is the gap that sets a place card's detail lines below its first line.
  int colX = 0, rowY = 0, extra = 0, position = 0;

  // Stops at the sheet's label count or at the end of the texts, whichever comes first.
  for (int k = 0; k < count && k < sheet.labels.size(); ++k) {
    // A place card starts in the sheet font again, since the card before it ended in the detail
    // font.
    if (sheet.placeCards)
      canvas.setFont(sheet.font, sheet.color);
    const QStringList lines = printedLines(canvas, sheet.labels[k], labelWidth);
    if (lines.isEmpty())
      continue;
    int dx = 0;
    for (int i = 0; i < lines.size(); ++i) {
      if (sheet.placeCards && i == 0) {
        canvas.setFont(sheet.font, sheet.color);
        h = canvas.textHeight(QStringLiteral("JYyj"));
        extra = 0;
      } else if (sheet.placeCards && i == 1) {
        canvas.setFont(placeCardDetailFont(), sheet.color);
        extra = int(1.2 * h);
        h = canvas.textHeight(QStringLiteral("JYyj"));
      }
      // Each line is centred in the label width; a line wider than the label gets a negative
      // offset.
      dx = int((double(dpiX) * sheet.widthInches - canvas.textWidth(lines[i])) * 0.5);
      canvas.textOut(int(colX + dx + leftPx), int((i + 1) * h + topPx + rowY + extra), lines[i]);
    }
    // The barcode goes one line below the text, at the offset of the last line drawn.
    if (!sheet.placeCards && sheet.barcode)
      StationeryPrint::drawBarcode(canvas, int((lines.size() + 1) * h + topPx + rowY),
                                   int(colX + dx + leftPx), sheet.deliveryPoint, lines, 0.25,
                                   notify);
    // The column moves on by one label width, and after `columns` labels placed it returns to 0
    // and the row moves down one label height.
    colX = int(dpiX * sheet.widthInches + colX);
    if (++position == columns) {
      position = 0;
      colX = 0;
      rowY = int(dpiY * sheet.heightInches + rowY);
    }
  }
}

bool printSheet(PrinterCanvas& canvas, const Print& sheet,
                const std::function<void(const QString&)>& notify) {
  // The orientation is set before the document begins.
  canvas.setOrientation(sheet.landscape ? PrinterCanvas::Orientation::Landscape
                                        : PrinterCanvas::Orientation::Portrait);
  if (!canvas.beginDocument(QStringLiteral("Vowcraft")))
    return false;
  drawSheet(canvas, sheet, notify);
  canvas.endDocument();
  return true;
}

} // namespace LabelSheet
