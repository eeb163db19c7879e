// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/money.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 units(qint64 whole) { return whole * Money::Scale; }

TEST(Money, DisplayFormatsOfCellsAndFooters) {
  struct Case {
    qint64 amount;
    const char* cell;
    const char* footer;
  };
  const Case cases[] = {
      {units(1000), "1,000.00  ", "$1,000.00 "},
      {-units(250), "(250.00) ", "$(250.00)"},
      {0, ".00  ", "$.00 "},
      {5000, ".50  ", "$.50 "},
      {units(1234567) + 1200, "1,234,567.12  ", "$1,234,567.12 "},
      {125, ".01  ", "$.01 "}, // half a cent rounds away from zero
      {-49, ".00  ", "$.00 "}, // a negative that shows as zero is not bracketed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(Money::cellText(c.amount), QString::fromUtf8(c.cell));
    EXPECT_EQ(Money::footerText(c.amount, "$"), QString::fromUtf8(c.footer));
  }
  EXPECT_EQ(Money::editText(units(1200) + 5000), QStringLiteral("1200.50"));
  EXPECT_EQ(Money::plainText(-units(1500)), QStringLiteral("-1,500.00"));
}

TEST(Money, ManySmallAmountsSumExactly) {
  // 0.10 has no exact binary form: ten thousand of them drift as doubles, not here.
  const qint64 dime = *Money::parse(QStringLiteral("0.10"), "$");
  qint64 sum = 0;
  double drifting = 0;
  for (int i = 0; i < 10000; ++i) {
    sum += dime;
    drifting += 0.10;
  }
  EXPECT_EQ(sum, units(1000));
  EXPECT_NE(drifting, 1000.0);
  EXPECT_EQ(Money::footerText(sum, "$"), "$1,000.00 ");
}

TEST(Money, ParsesWhatUsersType) {
  EXPECT_EQ(Money::parse("1200", "$"), units(1200));
  EXPECT_EQ(Money::parse(" $1,200.50 ", "$"), units(1200) + 5000);
  EXPECT_EQ(Money::parse("(250.00)", "$"), -units(250));
  EXPECT_EQ(Money::parse("-0.0001", "$"), -1);
  EXPECT_EQ(Money::parse(".5", "$"), 5000);
  for (const char* bad : {"", "abc", "1.2.3", "12.34567", "1e5", "."})
    EXPECT_FALSE(Money::parse(QString::fromUtf8(bad), "$").has_value()) << bad;
  // The symbol is the one the budget was given: another is no amount.
  EXPECT_EQ(Money::parse("€1,200.50", "€"), units(1200) + 5000);
  EXPECT_FALSE(Money::parse("$5", "€").has_value());
}

TEST(Money, RoundsToWholeHalvesToEven) {
  EXPECT_EQ(Money::roundToWholeHalfEven(5000), 0); // 0.50
  EXPECT_EQ(Money::roundToWholeHalfEven(5001), 1);
  EXPECT_EQ(Money::roundToWholeHalfEven(15000), 2); // 1.50
  EXPECT_EQ(Money::roundToWholeHalfEven(-5000), 0);
  EXPECT_EQ(Money::roundToWholeHalfEven(-15000), -2);
}
} // namespace
