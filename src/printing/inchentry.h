#pragma once

#include <QString>

// Inches as typed into the margin boxes: fractions such as "6-1/2" and the 0.125-inch
// nudges of the small buttons beside each box.
namespace InchEntry {

struct Result {
  enum class Kind {
    Unchanged,   // no fraction: the text stays as typed
    Converted,   // `text` holds the decimal value
    DashMissing, // the box becomes "0" and keeps the focus
    Invalid      // a part is not a whole number, or the denominator is zero
  };
  Kind kind = Kind::Unchanged;
  QString text;
};

// Whole number, last "-", numerator, "/", denominator; the fraction is always added, so
// "-1-1/2" is -0.5. Computed in single precision, as the stored settings always were.
Result convertFraction(const QString& text);

QString dashMissingMessage();
QString invalidEntryMessage(const QString& text);

// Shortest decimal form, up to 15 significant digits.
QString decimalText(double value);

// The box's value moved by `step` inches; text that is no number counts as 0.
QString nudged(const QString& text, double step);

constexpr double NudgeStep = 0.125;

} // namespace InchEntry
