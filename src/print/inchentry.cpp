// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inchentry.h"

#include <cmath>

QString InchEntry::dashMissingMessage() {
  return QStringLiteral("Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number");
}

QString InchEntry::invalidEntryMessage(const QString& text) {
  return QStringLiteral("\"%1\" is not a valid entry.\n\nWrite fractions with whole numbers, "
                        "e.g., 6-1/2 or 0-1/2 when no whole number.")
      .arg(text);
}

InchEntry::Fraction InchEntry::convertFraction(const QString& text) {
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  if (slash < 0)
    return {Fraction::Outcome::Unchanged, text};
  // The last dash splits the whole number from the fraction, so a leading minus stays with the
  // whole part: in "-1-1/2" the dash at index 2 leaves "-1" as the whole and "1/2" as the
  // fraction.
  const qsizetype dash = text.lastIndexOf(QLatin1Char('-'));
  if (dash < 0)
    return {Fraction::Outcome::DashMissing, QStringLiteral("0")};
  bool wholeOk = false, numeratorOk = false, denominatorOk = false;
  const int whole = text.left(dash).trimmed().toInt(&wholeOk);
  const int numerator = text.mid(dash + 1, slash - dash - 1).trimmed().toInt(&numeratorOk);
  const int denominator = text.mid(slash + 1).trimmed().toInt(&denominatorOk);
  // A dash after the slash, as in "1/2-3", is refused, as is any part that does not read as an
  // integer, such as "6-a/2", or a zero denominator.
  if (dash > slash || !wholeOk || !numeratorOk || !denominatorOk || denominator == 0)
    return {Fraction::Outcome::Invalid, text};
  // The sign of a mixed number belongs to all of it: -1-1/2 is minus one and a half.
  const bool negative = text.left(dash).trimmed().startsWith(QLatin1Char('-'));
  const float fraction = float(numerator) / float(denominator);
  // The fraction is subtracted when the whole part is negative: "-1-1/2" gives -1 - 0.5 = -1.5.
  // For "-0-1/2", toInt yields 0, but the minus sign is still seen, so the result is 0 - 0.5 =
  // -0.5.
  const float value = negative ? float(whole) - fraction : float(whole) + fraction;
  return {Fraction::Outcome::Converted, shortestDecimal(double(value))};
}

// Non-finite values become "0". Format 'g' at 15 digits already drops trailing zeros, so only
// exponent forms need rewriting: 1e-7 gives "1e-07", which becomes "0.000000100000000" and is
// trimmed to "0.0000001".
QString InchEntry::shortestDecimal(double value) {
  if (!std::isfinite(value))
    return QStringLiteral("0");
  QString text = QString::number(value, 'g', 15);
  if (text.contains(QLatin1Char('e'))) {
    // Very small or large values: plain digits, trailing zeros dropped.
    text = QString::number(value, 'f', 15);
    if (text.contains(QLatin1Char('.'))) {
      while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
      if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    }
  }
  // A tiny negative value rewritten in fixed form trims to "-0" (for example -1e-20), as does
  // negative zero itself; both show as "0".
  if (text == QLatin1String("-0"))
    text = QStringLiteral("0");
  return text;
}

// Surrounding spaces are ignored. Text such as "abc" or "inf" reads as 0.
double InchEntry::valueOf(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// For example, "6.5" nudged up gives "6.625", and an empty box nudged down gives "-0.125".
QString InchEntry::nudge(const QString& text, bool up) {
  return shortestDecimal(valueOf(text) + (up ? NudgeStep : -NudgeStep));
}

std::optional<double> InchEntry::readMeasure(const QString& text, Measure measure,
                                             double pageInches) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value))
    return std::nullopt;
  // For an 11-inch page, a margin of 11 is refused but -2 is accepted, while a size of 11 is
  // accepted but 0 is refused.
  const bool onPage =
      measure == Measure::Margin ? std::abs(value) < pageInches : value > 0 && value <= pageInches;
  if (!onPage)
    return std::nullopt;
  return value;
}

QString InchEntry::invalidNumberMessage(const QString& text, Measure measure, double pageInches) {
  QString message = QStringLiteral("'%1' is not a valid number").arg(text);
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // Only text that reads as a finite number gets the range sentence; "abc" and "inf" get the first
  // sentence alone.
  if (ok && std::isfinite(value)) {
    // The page length is rounded down to hundredths, so the stated bound never exceeds the real
    // one: 11.693 is shown as 11.69.
    const QString page = shortestDecimal(std::floor(pageInches * 100) / 100);
    message += measure == Measure::Margin
                   ? QStringLiteral("\n\nA margin must lie on the page: less than %1 inches "
                                    "either way.")
                         .arg(page)
                   : QStringLiteral("\n\nA label's width and height must be more than 0 and "
                                    "at most %1 inches, the size of the page.")
                         .arg(page);
  }
  return message;
}
