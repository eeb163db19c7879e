// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/localeformats.h"

#include "shell/appstate.h"

ShortDateFormat saveSystemShortDateFormat(AppState& state, const QLocale& locale) {
  // The destructor of MainWindow reads this saved pattern and puts it back through setDateFormat.
  state.savedShortDateFormat = systemShortDatePattern(locale);
  // The returned format comes from the locale itself, not from the pattern string saved just
  // above.
  return ShortDateFormat::forLocale(locale);
}

std::optional<ShortDateFormat> savedShortDateFormat(const AppState& state) {
  if (state.savedShortDateFormat.isEmpty())
    return std::nullopt;
  return ShortDateFormat(state.savedShortDateFormat);
}

QString currencySymbol(const QLocale& locale) {
  const QString symbol = locale.currencySymbol();
  // Falls back to "$" when the locale has no symbol.
  return symbol.isEmpty() ? QStringLiteral("$") : symbol;
}
