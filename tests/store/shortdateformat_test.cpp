// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/shortdateformat.h"

#include <gtest/gtest.h>

namespace {

// A single pattern letter writes the number without padding, and a doubled letter pads it to two
// digits. yy writes the last two digits of the year. An invalid date formats as empty text.
TEST(ShortDateFormat, FormatsWithThePatternLetters) {
  const QDate date(2026, 3, 7);
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").format(date), "3/7/2026");
  EXPECT_EQ(ShortDateFormat("mm/dd/yyyy").format(date), "03/07/2026");
  EXPECT_EQ(ShortDateFormat("dd.mm.yyyy").format(date), "07.03.2026");
  EXPECT_EQ(ShortDateFormat("yyyy-mm-dd").format(date), "2026-03-07");
  EXPECT_EQ(ShortDateFormat("d/m/yy").format(date), "7/3/26");
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").format(QDate()), "");
}

// Parsing reads the numbers in the pattern's order whatever their width, so "2026-3-7" fits
// yyyy-mm-dd. Surrounding spaces are ignored, and a two-digit year of 26 becomes 2026.
TEST(ShortDateFormat, ParsesInThePatternsOrder) {
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").parse("3/7/2026"), QDate(2026, 3, 7));
  EXPECT_EQ(ShortDateFormat("dd.mm.yyyy").parse("07.03.2026"), QDate(2026, 3, 7));
  EXPECT_EQ(ShortDateFormat("yyyy-mm-dd").parse("2026-3-7"), QDate(2026, 3, 7));
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").parse(" 12/31/1999 "), QDate(1999, 12, 31));
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").parse("3/7/26").year(), 2026);
}

// An out-of-range month, February 30, a missing or extra part, and a month name each give an
// invalid QDate.
TEST(ShortDateFormat, RejectsWhatIsNoDate) {
  const ShortDateFormat format("m/d/yyyy");
  for (const char* text :
       {"", "abc", "13/1/2026", "2/30/2026", "3/7", "3/7/2026/1", "March 7 2026"})
    EXPECT_FALSE(format.parse(text).isValid()) << text;
}

// Any run of y becomes yyyy and M becomes m. A pattern with no year comes back unchanged, capitals
// included.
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

// Qt's M and MM become m and mm, and month names become mm. A weekday name is dropped along with
// its separator, and quoted literals lose their quotes.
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

} // namespace
