// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/shortdateformat.h"

#include <QLocale>
#include <QString>
#include <optional>

struct AppState;

// The program's date and money conventions, taken from the system locale at start. The
// pattern conversions themselves live with ShortDateFormat in the store.

// Saves the locale's own pattern in the state, to be put back at exit, and returns the
// program's short date format made from it (four-digit years).
ShortDateFormat saveSystemShortDateFormat(AppState& state,
                                          const QLocale& locale = QLocale::system());
// The pattern saved at start; nothing when none was saved.
std::optional<ShortDateFormat> savedShortDateFormat(const AppState& state);

// The locale's currency symbol ("$" where the locale has none).
QString currencySymbol(const QLocale& locale = QLocale::system());
