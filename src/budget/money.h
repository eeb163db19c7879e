// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Amounts of money as a signed 64-bit count of ten-thousandths, the way the store keeps
// currency fields. Sums and differences stay exact; only the display rounds to cents.
class Money {
public:
  static constexpr qint64 Scale = 10000;

  // Grid cells: "###,###.00  ;(###,###.00) ": two blanks after a positive or zero amount,
  // a negative one in parentheses followed by one blank. Zero shows as ".00  ".
  static QString cellText(qint64 amount);
  // Printed amounts: "###,###.00 ;(###,###.00)", one blank after a positive or zero amount,
  // a negative one in parentheses without it.
  static QString printText(qint64 amount);
  // Footers: the currency symbol, then the printed form.
  static QString footerText(qint64 amount, const QString& currencySymbol);
  // "###,###.00" with a leading minus for negatives (the suggestions).
  static QString plainText(qint64 amount);
  // What an amount cell shows while it is edited: "######.00".
  static QString editText(qint64 amount);
  // Every digit kept, "-1234.5678": what the store is given to write.
  static QString storeText(qint64 amount);

  // Reads what a user typed: digits with an optional sign, thousands separators, the currency
  // symbol and at most four decimals; "(250.00)" is negative. The empty text is no value.
  static std::optional<qint64> parse(const QString& text, const QString& currencySymbol);

  // The amount rounded to whole units, halves to even (the warning colours use it).
  static qint64 roundToWholeHalfEven(qint64 amount);

private:
  // "1,234.56" for the absolute amount rounded to cents (halves away from zero).
  static QString groupedDigits(qint64 amount);
};
