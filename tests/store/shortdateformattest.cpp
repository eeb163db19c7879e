/*
 * Checks ShortDateFormat both ways. format writes a QDate using the pattern's letters: m, d and yy
 * unpadded or short, mm and dd padded to two digits, and an invalid date gives "". parse reads the
 * numbers in the pattern's order, trims spaces and takes unpadded numbers. Text that is no real
 * date comes back as an invalid QDate.
 */
#include "store/shortdateformat.h"

#include <gtest/gtest.h>

TEST(ShortDateFormat, FormatsWithThePatternLetters) {
  const QDate date(2026, 3, 7);
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").format(date), "3/7/2026");
  EXPECT_EQ(ShortDateFormat("mm/dd/yyyy").format(date), "03/07/2026");
  EXPECT_EQ(ShortDateFormat("dd.mm.yyyy").format(date), "07.03.2026");
  EXPECT_EQ(ShortDateFormat("yyyy-mm-dd").format(date), "2026-03-07");
  EXPECT_EQ(ShortDateFormat("d/m/yy").format(date), "7/3/26");
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").format(QDate()), "");
}

TEST(ShortDateFormat, ParsesInThePatternsOrder) {
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").parse("3/7/2026"), QDate(2026, 3, 7));
  EXPECT_EQ(ShortDateFormat("dd.mm.yyyy").parse("07.03.2026"), QDate(2026, 3, 7));
  EXPECT_EQ(ShortDateFormat("yyyy-mm-dd").parse("2026-3-7"), QDate(2026, 3, 7));
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").parse(" 12/31/1999 "), QDate(1999, 12, 31));
  // A two-digit year still parses under a yyyy pattern, and 26 comes back as 2026.
  EXPECT_EQ(ShortDateFormat("m/d/yyyy").parse("3/7/26").year(), 2026);
}

TEST(ShortDateFormat, RejectsWhatIsNoDate) {
  const ShortDateFormat format("m/d/yyyy");
  for (const char* text :
       {"", "abc", "13/1/2026", "2/30/2026", "3/7", "3/7/2026/1", "March 7 2026"})
    EXPECT_FALSE(format.parse(text).isValid()) << text;
}
