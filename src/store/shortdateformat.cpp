// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/shortdateformat.h"

#include <QRegularExpression>

namespace {

// The order in which day, month and year appear in the pattern, e.g. "mdy".
QString fieldOrder(const QString& pattern) {
  QString order;
  for (const QChar c : pattern.toLower()) {
    if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
      order += c;
  }
  // If any of the three letters is missing, the order falls back to month-day-year. So dd.mm.yyyy
  // gives dmy, but mm/yyyy gives mdy.
  return order.size() == 3 ? order : QStringLiteral("mdy");
}

} // namespace

ShortDateFormat::ShortDateFormat(QString pattern) : m_pattern(std::move(pattern)) {}

// Walks the pattern in runs of one letter, ignoring case. Day and month are unpadded for a single
// letter and zero-padded to two digits otherwise. A year run of three or more letters gives four
// digits; a shorter run gives the last two. Other characters are copied, and an invalid date gives
// an empty string.
QString ShortDateFormat::format(const QDate& date) const {
  if (!date.isValid())
    return QString();
  QString out;
  const QString& p = m_pattern;
  for (int i = 0; i < p.size();) {
    const QChar c = p.at(i).toLower();
    int run = 1;
    while (i + run < p.size() && p.at(i + run).toLower() == c)
      ++run;
    if (c == u'd') {
      out += run >= 2 ? QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))
                      : QString::number(date.day());
    } else if (c == u'm') {
      out += run >= 2 ? QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
                      : QString::number(date.month());
    } else if (c == u'y') {
      out += run >= 3 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                      : QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
    } else {
      out += p.mid(i, run);
    }
    i += run;
  }
  return out;
}

// Takes exactly three digit runs from the text, whatever separates them, and assigns them in the
// pattern's field order. A day or month that is out of range leaves the QDate invalid.
QDate ShortDateFormat::parse(const QString& text) const {
  static const QRegularExpression numbers(QStringLiteral("\\d+"));
  QList<QString> parts;
  for (auto it = numbers.globalMatch(text.trimmed()); it.hasNext();)
    parts << it.next().captured();
  if (parts.size() != 3)
    return QDate();
  // Anything but digits and separators (letters) makes it no date.
  for (const QChar c : text.trimmed())
    if (c.isLetter())
      return QDate();

  const QString order = fieldOrder(m_pattern);
  int day = 0, month = 0, year = 0;
  for (int i = 0; i < 3; ++i) {
    const int value = parts[i].toInt();
    switch (order.at(i).unicode()) {
    case 'd':
      day = value;
      break;
    case 'm':
      month = value;
      break;
    default:
      year = value;
      // A year of one or two digits is placed in the current century, then moved into the window
      // from 49 years back to 50 years ahead. If the current year is 2030, 81 gives 1981 and 80
      // gives 2080.
      if (parts[i].size() <= 2) {
        // A two-digit year lands within fifty years of the current one.
        const int thisYear = QDate::currentDate().year();
        const int century = thisYear - thisYear % 100;
        year += century;
        if (year > thisYear + 50)
          year -= 100;
        else if (year <= thisYear - 50)
          year += 100;
      }
      break;
    }
  }
  return QDate(year, month, day);
}

// Always widens the year to four digits, so formatting never produces a two-digit year.
ShortDateFormat ShortDateFormat::forLocale(const QLocale& locale) {
  return ShortDateFormat(forceFourDigitYear(systemShortDatePattern(locale)));
}

ShortDateFormat ShortDateFormat::system() { return forLocale(QLocale::system()); }

// A pattern with a y is lower-cased, and its first year run is widened until yyyy appears, so
// m/d/yy becomes m/d/yyyy. A pattern with no y comes back unchanged.
QString forceFourDigitYear(const QString& pattern) {
  QString copy = pattern.toLower();
  const qsizetype firstY = copy.indexOf(QLatin1Char('y'));
  if (firstY < 0)
    return pattern;
  while (!copy.contains(QLatin1String("yyyy")))
    copy.insert(firstY + 1, QLatin1Char('y'));
  return copy;
}

// Rewrites a Qt date pattern in this class's lower-case letters. Quoted text is unquoted, day
// names are dropped, month names become mm, and year runs become yy or yyyy. So dddd, d MMMM yyyy
// gives d mm yyyy.
QString fromQtDatePattern(const QString& qtPattern) {
  QString result;
  for (qsizetype i = 0; i < qtPattern.size();) {
    const QChar c = qtPattern[i];
    if (c == QLatin1Char('\'')) {
      // Quoted literal text; '' is an apostrophe.
      const qsizetype end = qtPattern.indexOf(QLatin1Char('\''), i + 1);
      if (end == i + 1)
        result += QLatin1Char('\'');
      else
        result += qtPattern.mid(i + 1, (end < 0 ? qtPattern.size() : end) - i - 1);
      i = end < 0 ? qtPattern.size() : end + 1;
      continue;
    }
    qsizetype run = 1;
    while (i + run < qtPattern.size() && qtPattern[i + run] == c)
      ++run;
    if (c == QLatin1Char('d')) {
      if (run <= 2)
        result += QString(run, QLatin1Char('d'));
      else if (i + run < qtPattern.size() && !qtPattern[i + run].isLetter())
        ++run; // a dropped day name takes its separator with it
    } else if (c == QLatin1Char('M')) {
      result += QString(qMin<qsizetype>(run, 2), QLatin1Char('m'));
    } else if (c == QLatin1Char('y')) {
      result += QString(run <= 2 ? 2 : 4, QLatin1Char('y'));
    } else {
      result += QString(run, c);
    }
    i += run;
  }
  return result.trimmed();
}

QString systemShortDatePattern(const QLocale& locale) {
  // The C locale gets the fixed pattern m/d/yy, which forLocale then widens to m/d/yyyy.
  if (locale.language() == QLocale::C)
    return QStringLiteral("m/d/yy");
  return fromQtDatePattern(locale.dateFormat(QLocale::ShortFormat));
}
