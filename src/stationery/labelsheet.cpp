// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/labelsheet.h"

#include "print/printercanvas.h"
#include "print/printnotes.h"
#include "stationery/stationeryprint.h"

#include <algorithm>
#include <cmath>

namespace LabelSheet {

int normalized(int count) { return count <= 0 ? 1 : count; }

std::optional<int> labelCount(int columns, int rows) {
  const int c = normalized(columns), r = normalized(rows);
  // Each factor is checked before the product is formed, so 65536 x 65536 cannot wrap.
  if (c > MaxLabels || r > MaxLabels || c * r > MaxLabels)
    return std::nullopt;
  return c * r;
}

QString tooManyLabelsMessage() {
  return QStringLiteral(
      "Maximum Label Count of 36 Exceeded.\n\nPlease Change # of Rows and/or # of Columns.");
}

QPoint cellOf(int label, int columns) {
  const int c = normalized(columns);
  return {label % c, label / c};
}

QSize fittedLabelSize(int pageWidth, int sheetAreaHeight, int columns, int rows, int yyHeight) {
  const int c = normalized(columns), r = normalized(rows);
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
  // Whatever a box holds, the size stays one a widget can take (a page at most).
  const auto pixels = [](double inches, double dpi) {
    return std::isfinite(inches) ? int(qBound(0.0, inches, 100.0) * dpi) : 0;
  };
  return {pixels(widthInches, dpiX), pixels(heightInches, dpiY)};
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

QFont placeCardDetailFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  return font;
}

// Lines wrapped at a width in the canvas's current font; a word wider than the width is
// broken after a hyphen or where it must be, so no line is wider than the width.
QStringList linesWithin(const PrinterCanvas& canvas, const QString& text, int width) {
  QStringList lines;
  for (const QString& line : canvas.wrapLines(width, text)) {
    QString rest = line;
    while (canvas.textWidth(rest) > width && rest.size() > 1) {
      qsizetype fits = 1;
      while (fits < rest.size() && canvas.textWidth(rest.left(fits + 1)) <= width)
        ++fits;
      // A double name breaks after its hyphen when the part before it fits.
      const qsizetype hyphen = rest.left(fits).lastIndexOf(QLatin1Char('-'));
      if (hyphen > 0)
        fits = hyphen + 1;
      lines << rest.left(fits);
      rest = rest.mid(fits);
    }
    lines << rest;
  }
  return lines;
}

} // namespace

PlaceCardLayout layOutPlaceCard(PrinterCanvas& canvas, const QString& text, const QFont& font,
                                const QRect& card) {
  const QStringList hardLines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
  canvas.setFont(font);
  const int nameHeight = canvas.textHeight(QStringLiteral("JYyj"));
  QList<PlaceCardLine> lines;
  for (const QString& line : linesWithin(canvas, hardLines.first(), card.width()))
    lines.append({line, false, 0, 0});
  canvas.setFont(placeCardDetailFont());
  const int detailHeight = canvas.textHeight(QStringLiteral("JYyj"));
  for (qsizetype i = 1; i < hardLines.size(); ++i)
    for (const QString& line : linesWithin(canvas, hardLines[i], card.width()))
      lines.append({line, true, 0, 0});
  const int nameLines = int(std::count_if(lines.cbegin(), lines.cend(),
                                          [](const PlaceCardLine& l) { return !l.detail; }));
  const int detailLines = int(lines.size()) - nameLines;

  // The further lines start 1.2 name lines below the name's top, two of their own lines
  // down, as they always have; a name too large for that pushes them below it instead.
  const int gap = detailLines == 0 ? 0
                                   : qMax(2 * detailHeight + int(1.2 * nameHeight) - 2 * nameHeight,
                                          int(0.2 * nameHeight));
  const int block = nameLines * nameHeight + gap + detailLines * detailHeight;
  // The name starts one line below the card's top, unless the card needs that room.
  const int lead = qBound(0, card.height() - block, nameHeight);

  PlaceCardLayout layout;
  int y = card.top() + lead;
  for (int i = 0; i < lines.size(); ++i) {
    PlaceCardLine& line = lines[i];
    if (i == nameLines)
      y += gap;
    const int height = line.detail ? detailHeight : nameHeight;
    if (y + height > card.top() + card.height()) {
      layout.cut = true;
      break;
    }
    canvas.setFont(line.detail ? placeCardDetailFont() : font);
    line.x = card.left() + (card.width() - canvas.textWidth(line.text)) / 2;
    line.y = y;
    layout.lines.append(line);
    y += height;
  }
  return layout;
}

void drawSheet(PrinterCanvas& canvas, const Print& sheet, PrintNotes& notes) {
  const int columns = normalized(sheet.columns);
  const int count = labelCount(sheet.columns, sheet.rows).value_or(0);
  const int dpiX = canvas.dotsPerInchX(), dpiY = canvas.dotsPerInchY();
  const int labelWidth = int(dpiX * sheet.widthInches);
  const int labelHeight = int(dpiY * sheet.heightInches);
  const double pitchX =
      sheet.horizontalPitchInches > 0 ? sheet.horizontalPitchInches : sheet.widthInches;
  const double pitchY =
      sheet.verticalPitchInches > 0 ? sheet.verticalPitchInches : sheet.heightInches;

  canvas.setFont(sheet.font, sheet.color);
  const int h = canvas.textHeight(QStringLiteral("JYyj"));
  const double leftPx = sheet.leftInches * dpiX;
  const double topPx = sheet.topInches * dpiY;
  int colX = 0, rowY = 0, position = 0;

  for (int k = 0; k < count && k < sheet.labels.size(); ++k) {
    const QRect label(int(colX + leftPx), int(rowY + topPx), labelWidth, labelHeight);
    if (sheet.placeCards) {
      if (sheet.labels[k].isEmpty())
        continue;
      const PlaceCardLayout card = layOutPlaceCard(canvas, sheet.labels[k], sheet.font, label);
      for (const PlaceCardLine& line : card.lines) {
        if (line.detail)
          canvas.setFont(placeCardDetailFont(), sheet.color);
        else
          canvas.setFont(sheet.font, sheet.color);
        canvas.textOut(line.x, line.y, line.text);
      }
      if (card.cut)
        notes.cutPlaceCards << sheet.labels[k].section(QLatin1Char('\n'), 0, 0).trimmed();
    } else {
      canvas.setFont(sheet.font, sheet.color);
      const QStringList lines = printedLines(canvas, sheet.labels[k], labelWidth);
      if (lines.isEmpty())
        continue;
      int dx = 0;
      for (int i = 0; i < lines.size(); ++i) {
        dx = int((double(dpiX) * sheet.widthInches - canvas.textWidth(lines[i])) * 0.5);
        canvas.textOut(int(colX + dx + leftPx), int((i + 1) * h + topPx + rowY), lines[i]);
      }
      // The lines print on as they are, but the user hears of a label they run out of.
      if ((lines.size() + 1) * h > labelHeight)
        notes.overfullLabels << lines.first().trimmed();
      if (sheet.barcode)
        StationeryPrint::drawBarcode(canvas, int((lines.size() + 1) * h + topPx + rowY),
                                     int(colX + dx + leftPx), sheet.deliveryPoint, lines, 0.25,
                                     {label, BarcodeProblem::OutsideLabel}, notes);
    }
    colX = int(dpiX * pitchX + colX);
    if (++position == columns) {
      position = 0;
      colX = 0;
      rowY = int(dpiY * pitchY + rowY);
    }
  }
}

QRect labelOutline(const PrinterCanvas& canvas, const Print& sheet, int label) {
  const int dpiX = canvas.dotsPerInchX(), dpiY = canvas.dotsPerInchY();
  const double pitchX =
      sheet.horizontalPitchInches > 0 ? sheet.horizontalPitchInches : sheet.widthInches;
  const double pitchY =
      sheet.verticalPitchInches > 0 ? sheet.verticalPitchInches : sheet.heightInches;
  const QPoint cell = cellOf(label, sheet.columns);
  return {int((sheet.leftInches + cell.x() * pitchX) * dpiX),
          int((sheet.topInches + cell.y() * pitchY) * dpiY), int(dpiX * sheet.widthInches),
          int(dpiY * sheet.heightInches)};
}

void drawSheetPicture(PrinterCanvas& canvas, const Print& sheet) {
  canvas.setPen(qMax(1, canvas.dotsPerInchX() / 100), QColor(0xa0, 0xa0, 0xa0));
  canvas.setBrushColor(QColor());
  const int count = labelCount(sheet.columns, sheet.rows).value_or(0);
  for (int k = 0; k < count; ++k) {
    const QRect r = labelOutline(canvas, sheet, k);
    canvas.rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  }
  PrintNotes notes; // the picture shows what is left out by its absence
  drawSheet(canvas, sheet, notes);
}

bool printSheet(PrinterCanvas& canvas, const Print& sheet, PrintNotes& notes) {
  canvas.setOrientation(sheet.landscape ? PrinterCanvas::Orientation::Landscape
                                        : PrinterCanvas::Orientation::Portrait);
  if (!canvas.beginDocument(QStringLiteral("Vowcraft")))
    return false;
  drawSheet(canvas, sheet, notes);
  canvas.endDocument();
  return true;
}

} // namespace LabelSheet
