#pragma once

#include <QLocale>
#include <QString>

struct AppState;

// The program's date and money conventions, taken from the system locale at start.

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

// Saves the locale's pattern in the state and makes its four-digit form the program's
// short date format; restoreShortDateFormat() puts the saved pattern back.
void installShortDateFormat(AppState& state, const QLocale& locale = QLocale::system());
void restoreShortDateFormat(const AppState& state);

// The locale's currency symbol ("$" where the locale has none).
QString currencySymbol(const QLocale& locale = QLocale::system());
