// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class PrinterCanvas;

// The POSTNET barcode under a US address: the ZIP code (5 or 9 digits), optionally the two
// delivery point digits, and a check digit, each digit five bars of two heights between two
// full frame bars. The ZIP code is read from the printed address itself, so it works on
// whatever lines are printed, text typed by hand included.
class PostalBarcode {
public:
  // The line that holds the ZIP code: from the last line upward, never the first (the name),
  // the first longer than four characters; else the second line; -1 for a single line.
  static int zipLineIndex(const QStringList& lines);

  // The digits of a ZIP line read from its end: digits are kept, characters below '0' are
  // skipped, and the first character above '9' ends the reading.
  static QString zipDigits(const QString& zipLine);

  // The last two digits of the line above the ZIP line ("Apt 4" gives "04"); empty when it
  // has none.
  static QString deliveryPointDigits(const QString& line);

  static int checkDigit(const QString& digits);

  // Every digit of the code, check digit included, or empty when the ZIP code has neither
  // 5 nor 9 digits.
  static QString codeDigits(const QStringList& lines, bool includeDpbc);

  // The bars of the code, frame bars included: '1' a full bar, '0' a half bar.
  static QString bars(const QString& codeDigits);

  // The ZIP code as the ZIP line writes it: the part the reading takes, from the end of the
  // line back to the first letter ("Springfield, IL  62704-1234" gives "62704-1234").
  static QString zipAsWritten(const QString& zipLine);

  // Where the bars of a code of `barCount` bars drawn at (x, y) stand, their pen included.
  static QRect barsExtent(const PrinterCanvas& canvas, int y, int x, int barCount,
                          double gapInches);

  // Shown when the ZIP code has the wrong number of digits.
  static QString wrongDigitsMessage();
};

// Draws the barcode for the address `lines` with its first bar at x, its bars' bottom edge
// `gapInches` below y (the bottom of the printed text). Changes only the pen. A ZIP code of
// the wrong length draws nothing and returns the reason, for the caller to show; nullopt
// once the bars are drawn.
[[nodiscard]] std::optional<QString> DrawPostalBarcode(PrinterCanvas& canvas, int y, int x,
                                                       bool includeDpbc, const QStringList& lines,
                                                       double gapInches);
