#include "store/shortdateformat.h"

#include <QRegularExpression>

namespace {

ShortDateFormat& currentFormat() {
  static ShortDateFormat format;
  return format;
}

// The order in which day, month and year appear in the pattern, e.g. "mdy".
QString fieldOrder(const QString& pattern) {
  QString order;
  for (const QChar c : pattern.toLower()) {
    if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
      order += c;
  }
  return order.size() == 3 ? order : QStringLiteral("mdy");
}

} // namespace

ShortDateFormat::ShortDateFormat(QString pattern) : m_pattern(std::move(pattern)) {}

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

const ShortDateFormat& ShortDateFormat::current() { return currentFormat(); }

void ShortDateFormat::setCurrent(const ShortDateFormat& format) { currentFormat() = format; }
