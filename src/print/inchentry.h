// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Inches typed into the margin boxes of the stationery pages: fractions written like 6-1/2,
// the 0.125-inch nudges of the small buttons beside each box, and the shortest decimal
// form every such value is written back in.
namespace InchEntry {

constexpr double NudgeStep = 0.125;

// Shown when a fraction has no dash; the box then holds "0".
QString dashMissingMessage();
// Shown when a part of a fraction is not a whole number or the denominator is 0.
QString invalidEntryMessage(const QString& text);

struct Fraction {
  enum class Outcome {
    Unchanged,   // no "/": the text stays as typed
    Converted,   // text holds the value
    DashMissing, // text is "0"
    Invalid      // text stays as typed
  };
  Outcome outcome = Outcome::Unchanged;
  QString text;
};

// Whole number, last dash, numerator, slash, denominator; the value is computed in single
// precision: "6-1/2" is 6.5, "0-1/3" is 0.333333343267441, and a negative whole number
// makes the whole value negative ("-1-1/2" is -1.5, "-0-1/2" is -0.5).
Fraction convertFraction(const QString& text);

// Up to 15 significant digits, no exponent, no trailing zeros: 6.5, 0.333333343267441, -1.
QString shortestDecimal(double value);

// The number a box holds; a box that does not hold a number counts as 0.
double valueOf(const QString& text);

// What a box measures when a print reads it.
enum class Measure {
  Margin, // from the printable area's edge: may be negative, not beyond the page either way
  Size    // a label's width or height: above 0, at most the page
};

// A box read when a print begins, for a page whose longer side is `pageInches`: a decimal
// number of inches that lies on the page. Text that is no number, "nan", "inf" and numbers
// beyond the page (1e308, which no pixel count can hold) give nothing, so the print stops
// before its document begins.
std::optional<double> readMeasure(const QString& text, Measure measure, double pageInches);
// Why a box was refused: "'x' is not a valid number", and for a number off the page, the
// range a measure may take.
QString invalidNumberMessage(const QString& text, Measure measure, double pageInches);

// The box's value moved by one step up (+0.125) or down, in shortest decimal form.
QString nudge(const QString& text, bool up);

} // namespace InchEntry
