#include "shell/localeformats.h"

#include "shell/appstate.h"
#include "store/shortdateformat.h"

QString forceFourDigitYear(const QString& pattern) {
  QString copy = pattern.toLower();
  const qsizetype firstY = copy.indexOf(QLatin1Char('y'));
  if (firstY < 0)
    return pattern;
  while (!copy.contains(QLatin1String("yyyy")))
    copy.insert(firstY + 1, QLatin1Char('y'));
  return copy;
}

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
  if (locale.language() == QLocale::C)
    return QStringLiteral("m/d/yy");
  return fromQtDatePattern(locale.dateFormat(QLocale::ShortFormat));
}

void installShortDateFormat(AppState& state, const QLocale& locale) {
  const QString pattern = systemShortDatePattern(locale);
  state.savedShortDateFormat = pattern;
  ShortDateFormat::setCurrent(ShortDateFormat(forceFourDigitYear(pattern)));
}

void restoreShortDateFormat(const AppState& state) {
  const QString& saved = state.savedShortDateFormat;
  if (!saved.isEmpty())
    ShortDateFormat::setCurrent(ShortDateFormat(saved));
}

QString currencySymbol(const QLocale& locale) {
  const QString symbol = locale.currencySymbol();
  return symbol.isEmpty() ? QStringLiteral("$") : symbol;
}
