// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// A short date format, written with the pattern letters d, dd, m, mm, yy and yyyy (m is the
// month) and any separators, e.g. "m/d/yyyy" or "dd.mm.yyyy". A plain value: every table
// carries the one it shows, parses and filters dates with, and the program hands its own
// format to the tables it makes.
class ShortDateFormat {
public:
  explicit ShortDateFormat(QString pattern = QStringLiteral("m/d/yyyy"));

  const QString& pattern() const { return m_pattern; }

  // The empty text for an invalid date.
  QString format(const QDate& date) const;

  // Accepts the pattern's order of day, month and year with any non-digit separators and
  // one- or two-digit days and months; a two-digit year falls in the century around today.
  // Returns an invalid date when the text is not a date.
  QDate parse(const QString& text) const;

  // The locale's short date pattern with its year forced to four digits.
  static ShortDateFormat forLocale(const QLocale& locale);
  // forLocale() of the system's locale: what a table shows until it is given another.
  static ShortDateFormat system();

  bool operator==(const ShortDateFormat& other) const = default;

private:
  QString m_pattern;
};

// Forces four-digit years: with any "y" in the pattern, a lower-case copy gets a "y"
// after its first "y" until "yyyy" occurs. A pattern without "y" is returned as it is.
QString forceFourDigitYear(const QString& pattern);

// Rewrites a Qt date pattern ("M/d/yy", "dd.MM.yyyy") in the program's pattern letters
// (d, dd, m, mm, yy, yyyy; m is the month). Names of days are dropped and names of
// months become numbers, since dates are typed as digits.
QString fromQtDatePattern(const QString& qtPattern);

// The locale's short date pattern in the program's letters, before forcing the year.
// The C locale has no real convention; it gets the US one.
QString systemShortDatePattern(const QLocale& locale = QLocale::system());
