// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/appstate.h"
#include "shell/localeformats.h"
#include "store/shortdateformat.h"

#include "printers.h"

#include <gtest/gtest.h>

namespace {

// No pattern is saved before the first call; for German the locale's two-digit-year "dd.mm.yy" is
// kept in the state, while the format returned for the run widens it to "dd.mm.yyyy", so 5 June
// 2027 prints as "05.06.2027".
TEST(LocaleDatePattern, TheStartUsesTheLocaleAndSavesItsPatternForTheEnd) {
  AppState state;
  EXPECT_FALSE(savedShortDateFormat(state).has_value());
  const ShortDateFormat german =
      saveSystemShortDateFormat(state, QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(state.savedShortDateFormat, QStringLiteral("dd.mm.yy"));
  EXPECT_EQ(german.pattern(), QStringLiteral("dd.mm.yyyy"));
  EXPECT_EQ(german.format(QDate(2027, 6, 5)), QStringLiteral("05.06.2027"));
  EXPECT_EQ(savedShortDateFormat(state)->pattern(), QStringLiteral("dd.mm.yy"));

  // No convention of its own: the US one.
  EXPECT_EQ(saveSystemShortDateFormat(state, QLocale::c()).pattern(), QStringLiteral("m/d/yyyy"));
  // The C locale gives "$" and the United Kingdom "£".
  EXPECT_EQ(currencySymbol(QLocale::c()), QStringLiteral("$"));
  EXPECT_EQ(currencySymbol(QLocale(QLocale::English, QLocale::UnitedKingdom)), QStringLiteral("£"));
}

} // namespace
