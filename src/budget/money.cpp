// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/money.h"

namespace {
qint64 absCents(qint64 amount) {
  const qint64 magnitude = amount < 0 ? -amount : amount;
  // Rounds to cents, halves away from zero: with Scale 10000 it adds 50 and divides by 100. So
  // 12345 (1.2345) gives 123 cents and 12350 gives 124.
  return (magnitude + Money::Scale / 200) / (Money::Scale / 100);
}
} // namespace

QString Money::groupedDigits(qint64 amount) {
  const qint64 cents = absCents(amount);
  const qint64 units = cents / 100;
  QString whole;
  // A whole part of zero is left empty, so 0.05 reads ".05" and zero reads ".00".
  if (units > 0) {
    const QString digits = QString::number(units);
    for (int i = 0; i < digits.size(); ++i) {
      // A comma goes before each digit that starts a group of three counted from the right. For
      // 1234567 that is before the 2 and the 5, giving "1,234,567".
      if (i > 0 && (digits.size() - i) % 3 == 0)
        whole += QLatin1Char(',');
      whole += digits.at(i);
    }
  }
  return whole + QStringLiteral(".%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString Money::cellText(qint64 amount) {
  // The test is on the rounded cents, so an amount that rounds to zero, such as -40 (−0.004),
  // shows with no parentheses.
  if (amount < 0 && absCents(amount) > 0)
    return QStringLiteral("(%1) ").arg(groupedDigits(amount));
  return groupedDigits(amount) + QStringLiteral("  ");
}

QString Money::printText(qint64 amount) {
  if (amount < 0 && absCents(amount) > 0)
    return QStringLiteral("(%1)").arg(groupedDigits(amount));
  return groupedDigits(amount) + QLatin1Char(' ');
}

QString Money::footerText(qint64 amount, const QString& currencySymbol) {
  return currencySymbol + printText(amount);
}

QString Money::plainText(qint64 amount) {
  const bool negative = amount < 0 && absCents(amount) > 0;
  return (negative ? QStringLiteral("-") : QString()) + groupedDigits(amount);
}

QString Money::storeText(qint64 amount) {
  const qint64 magnitude = amount < 0 ? -amount : amount;
  // No rounding here: -12345 gives "-1.2345" and 50 gives "0.0050".
  return QStringLiteral("%1%2.%3")
      .arg(amount < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / Scale)
      .arg(magnitude % Scale, 4, 10, QLatin1Char('0'));
}

QString Money::editText(qint64 amount) {
  // Rounded like the display but not grouped: 1234567890 gives "123456.79".
  const qint64 cents = absCents(amount);
  const bool negative = amount < 0 && cents > 0;
  return QStringLiteral("%1%2.%3")
      .arg(negative ? QStringLiteral("-") : QString())
      .arg(cents / 100)
      .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> Money::parse(const QString& text, const QString& currencySymbol) {
  QString t = text.trimmed();
  if (!currencySymbol.isEmpty())
    t.remove(currencySymbol);
  t.remove(QLatin1Char(','));
  t.remove(QLatin1Char(' '));
  bool negative = false;
  // Example: " $(1,250.5) " loses its spaces, symbol and comma, and the parentheses make it
  // negative, so it parses to -12505000. A sign inside the parentheses flips it again, so "(-5)"
  // is positive.
  if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
    negative = true;
    t = t.mid(1, t.size() - 2);
  }
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
    negative = negative != (t.front() == QLatin1Char('-'));
    t.remove(0, 1);
  }
  if (t.isEmpty())
    return std::nullopt;
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? t : t.left(point);
  const QString fraction = point < 0 ? QString() : t.mid(point + 1);
  // A lone "." gives no value. More than four decimals or more than fourteen whole digits is
  // refused, which keeps whole × Scale within 64 bits.
  if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > 4 || whole.size() > 14)
    return std::nullopt;
  for (const QChar c : whole + fraction)
    if (!c.isDigit() || c.unicode() > '9')
      return std::nullopt;
  qint64 value = whole.isEmpty() ? 0 : whole.toLongLong() * Scale;
  if (!fraction.isEmpty())
    value += QString(fraction).leftJustified(4, QLatin1Char('0')).toLongLong();
  return negative ? -value : value;
}

qint64 Money::roundToWholeHalfEven(qint64 amount) {
  qint64 whole = amount / Scale;
  qint64 rest = amount % Scale; // same sign as amount
  // Floors the division so that rest lies in 0 to Scale − 1. For example, -25000 (−2.5) gives
  // whole -3 and rest 5000.
  if (rest < 0) {
    whole -= 1;
    rest += Scale;
  }
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 goes from -3 up
  // to -2.
  if (rest * 2 > Scale || (rest * 2 == Scale && whole % 2 != 0))
    whole += 1;
  return whole;
}
