#include "shell/appstate.h"
#include "shell/localeformats.h"
#include "store/shortdateformat.h"

#include "printers.h"

#include <gtest/gtest.h>

namespace {

TEST(FourDigitYear, ForcesTheYearAndLowersTheCaseOnlyWhenThereIsAYear) {
  const struct {
    const char* system;
    const char* expected;
  } cases[] = {
      {"M/d/yy", "m/d/yyyy"}, {"dd.MM.yyyy", "dd.mm.yyyy"},
      {"dd-MM", "dd-MM"}, // no year: left exactly as it was
      {"y/M/d", "yyyy/m/d"},  {"d/M/yyy", "d/m/yyyy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(forceFourDigitYear(QString::fromLatin1(c.system)), QString::fromLatin1(c.expected))
        << c.system;
}

TEST(LocaleDatePattern, QtPatternsBecomeTheProgramsLetters) {
  const struct {
    const char* qt;
    const char* expected;
  } cases[] = {
      {"M/d/yy", "m/d/yy"},
      {"dd.MM.yyyy", "dd.mm.yyyy"},
      {"yyyy. MM. dd.", "yyyy. mm. dd."},
      {"dddd, d MMM yyyy", "d mm yyyy"}, // names become numbers or go
      {"d 'de' MMMM 'de' yyyy", "d de mm de yyyy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fromQtDatePattern(QString::fromLatin1(c.qt)), QString::fromLatin1(c.expected))
        << c.qt;
}

TEST(LocaleDatePattern, InstallingUsesTheLocaleAndRestoringPutsItBack) {
  AppState state;
  installShortDateFormat(state, QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(state.savedShortDateFormat, QStringLiteral("dd.mm.yy"));
  EXPECT_EQ(ShortDateFormat::current().pattern(), QStringLiteral("dd.mm.yyyy"));
  EXPECT_EQ(ShortDateFormat::current().format(QDate(2027, 6, 5)), QStringLiteral("05.06.2027"));
  restoreShortDateFormat(state);
  EXPECT_EQ(ShortDateFormat::current().pattern(), QStringLiteral("dd.mm.yy"));

  installShortDateFormat(state, QLocale::c()); // no convention of its own: the US one
  EXPECT_EQ(ShortDateFormat::current().pattern(), QStringLiteral("m/d/yyyy"));
  EXPECT_EQ(currencySymbol(QLocale::c()), QStringLiteral("$"));
  EXPECT_EQ(currencySymbol(QLocale(QLocale::English, QLocale::UnitedKingdom)), QStringLiteral("£"));
}

} // namespace
