/*
 * Turns inch values typed into margin boxes from "whole-numerator/denominator" form into decimal
 * text, reporting a missing dash or unreadable parts. It also moves a box's value by a step. Each
 * function returns text, and the caller decides what the box shows.
 */
#include "printing/inchentry.h"

namespace InchEntry {

Result convertFraction(const QString& text) {
  // Example: "6-1/2" has its slash at 3 and its dash at 1, giving whole 6, numerator 1 and
  // denominator 2, so it converts to "6.5". Text with no slash, such as "6.5", stays unchanged.
  const int slash = int(text.indexOf(QLatin1Char('/')));
  if (slash < 0)
    return {Result::Kind::Unchanged, text};
  const int dash = int(text.lastIndexOf(QLatin1Char('-')));
  if (dash < 0)
    return {Result::Kind::DashMissing, QStringLiteral("0")};
  bool wholeOk = false, numeratorOk = false, denominatorOk = false;
  // A dash after the slash leaves no numerator: the parts do not read.
  const int whole = text.left(dash).trimmed().toInt(&wholeOk);
  const int numerator =
      dash < slash ? text.mid(dash + 1, slash - dash - 1).trimmed().toInt(&numeratorOk) : 0;
  const int denominator = text.mid(slash + 1).trimmed().toInt(&denominatorOk);
  // An empty whole part is allowed and counts as 0, so "-1/2" gives 0.5. Any other whole part that
  // does not read makes the entry invalid.
  const bool emptyWhole = text.left(dash).trimmed().isEmpty();
  if ((!wholeOk && !emptyWhole) || !numeratorOk || !denominatorOk || denominator == 0)
    return {Result::Kind::Invalid, text};
  // Single precision shows in the result: "0-1/3" gives "0.333333343267441".
  const float value = float(whole) + float(numerator) / float(denominator);
  return {Result::Kind::Converted, decimalText(double(value))};
}

QString dashMissingMessage() {
  return QStringLiteral("Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number");
}

QString invalidEntryMessage(const QString& text) {
  return QStringLiteral("'%1' is not a valid entry.").arg(text);
}

QString decimalText(double value) { return QString::number(value, 'g', 15); }

// Example: "abc" nudged by 0.125 gives "0.125".
QString nudged(const QString& text, double step) {
  bool ok = false;
  double value = text.trimmed().toDouble(&ok);
  if (!ok)
    value = 0;
  return decimalText(value + step);
}

} // namespace InchEntry
