// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/postalbarcode.h"

#include "print/printercanvas.h"

namespace {

// POSTNET: five bars a digit, two of them full.
const char* const DigitBars[10] = {"11000", "00011", "00101", "00110", "01001",
                                   "01010", "01100", "10001", "10010", "10100"};

// The bars' measures on a canvas, each truncated toward zero to whole pixels.
struct BarGeometry {
  // Pixel measures: the step between bars, the two bar heights, the line width, and the y all bars
  // rise from.
  int pitch, halfBar, fullBar, penWidth, bottom;
};

BarGeometry geometryOn(const PrinterCanvas& canvas, int y, double gapInches) {
  // At 600 dpi: pitch int(29.4) = 29, half bar 30, full bar 75, pen 12, and the bottom lies 600 ×
  // gapInches below y.
  return {int(canvas.dotsPerInchX() * 0.049), int(canvas.dotsPerInchY() * 0.05),
          int(canvas.dotsPerInchY() * 0.125), int(canvas.dotsPerInchX() * 0.02),
          int(y + canvas.dotsPerInchY() * gapInches)};
}

} // namespace

int PostalBarcode::zipLineIndex(const QStringList& lines) {
  if (lines.size() < 2)
    return -1;
  for (int i = int(lines.size()) - 1; i >= 1; --i)
    if (lines[i].size() > 4)
      return i;
  return 1;
}

// "Springfield, IL  62704-1234" read backward keeps 4, 3, 2, 1, skips the '-' and spaces, and
// stops at 'L', giving "627041234".
QString PostalBarcode::zipDigits(const QString& zipLine) {
  QString digits;
  for (int i = int(zipLine.size()) - 1; i >= 0; --i) {
    const QChar c = zipLine.at(i);
    if (c > u'9')
      break;
    if (c >= u'0')
      digits.prepend(c);
  }
  return digits;
}

QString PostalBarcode::deliveryPointDigits(const QString& line) {
  QString digits;
  // Non-digits are skipped until two digits are found: "12 Main St" gives "12", "Apt 4" gives "4",
  // and the step below pads that to "04".
  for (int i = int(line.size()) - 1; i >= 0 && digits.size() < 2; --i)
    if (line.at(i) >= u'0' && line.at(i) <= u'9')
      digits.prepend(line.at(i));
  if (digits.size() == 1)
    digits.prepend(u'0');
  return digits;
}

int PostalBarcode::checkDigit(const QString& digits) {
  int sum = 0;
  for (const QChar c : digits)
    sum += c.digitValue();
  // Brings the sum up to a multiple of ten: 62704 sums to 19, giving 1. The outer modulo turns a
  // sum already ending in 0 into 0, not 10.
  return (10 - sum % 10) % 10;
}

QString PostalBarcode::codeDigits(const QStringList& lines, bool includeDpbc) {
  const int zipLine = zipLineIndex(lines);
  if (zipLine < 0)
    return QString();
  QString digits = zipDigits(lines[zipLine]);
  if (digits.size() != 5 && digits.size() != 9)
    return QString();
  if (includeDpbc && zipLine > 0)
    digits += deliveryPointDigits(lines[zipLine - 1]);
  // The check digit covers the delivery point digits too when they are added, so "62704" becomes
  // "627041".
  return digits + QString::number(checkDigit(digits));
}

QString PostalBarcode::bars(const QString& codeDigits) {
  QString out = QStringLiteral("1");
  for (const QChar c : codeDigits)
    out += QLatin1String(DigitBars[c.digitValue()]);
  // Five bars a digit between two frame bars: six digits give 32 bars.
  return out + u'1';
}

QString PostalBarcode::zipAsWritten(const QString& zipLine) {
  qsizetype start = zipLine.size();
  // The same rule that ends zipDigits: the first character above '9' stops the scan. Trimming
  // drops the spaces before the code.
  while (start > 0 && zipLine.at(start - 1) <= u'9')
    --start;
  return zipLine.mid(start).trimmed();
}

QRect PostalBarcode::barsExtent(const PrinterCanvas& canvas, int y, int x, int barCount,
                                double gapInches) {
  const BarGeometry g = geometryOn(canvas, y, gapInches);
  // A pen line is as wide as the pen, centred on it, and ends in square caps.
  const int half = (qMax(1, g.penWidth) + 1) / 2;
  // A count of 0 would step to the left of x, so it is held at the first bar.
  const int lastBar = x + qMax(0, barCount - 1) * g.pitch;
  return QRect(QPoint(x - half, g.bottom - g.fullBar - half),
               QPoint(lastBar + half, g.bottom + half));
}

QString PostalBarcode::wrongDigitsMessage() {
  return QStringLiteral("Problem With Zip Code.\nWrong Number of Digits. No Zip Printed");
}

std::optional<QString> DrawPostalBarcode(PrinterCanvas& canvas, int y, int x, bool includeDpbc,
                                         const QStringList& lines, double gapInches) {
  const QString digits = PostalBarcode::codeDigits(lines, includeDpbc);
  if (digits.isEmpty())
    return PostalBarcode::wrongDigitsMessage();
  const BarGeometry g = geometryOn(canvas, y, gapInches);
  canvas.setPen(g.penWidth, Qt::black);
  int barX = x;
  for (const QChar bar : PostalBarcode::bars(digits)) {
    canvas.moveTo(barX, g.bottom);
    // Every bar rises from the same bottom edge, full or half height by its bar character.
    canvas.lineTo(barX, g.bottom - (bar == u'1' ? g.fullBar : g.halfBar));
    barX += g.pitch;
  }
  return std::nullopt;
}
