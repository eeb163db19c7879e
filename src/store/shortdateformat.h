#pragma once

#include <QDate>
#include <QString>

// The program's short date format, written with the pattern letters d, dd, m, mm, yy and
// yyyy (m is the month) and any separators, e.g. "m/d/yyyy" or "dd.mm.yyyy".
// Every date the program shows, parses or writes into a filter goes through current().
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

  static const ShortDateFormat& current();
  static void setCurrent(const ShortDateFormat& format);

private:
  QString m_pattern;
};
