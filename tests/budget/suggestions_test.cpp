// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/money.h"
#include "budget/suggestions.h"

#include <gtest/gtest.h>

namespace {
// These are positions in the suggestion results, the same numbers the window uses in names such as
// Memo0 and CheckBox17.
enum Index { Consultant = 0, Programs = 3, Catering = 11, Honeymoon = 17, Music = 19 };

class SuggestionsTest : public ::testing::Test {
protected:
  static QString shown(const Suggestions::Input& input, int index) {
    const auto results = Suggestions::calculate(input);
    return results ? Suggestions::display((*results)[index], "$") : QStringLiteral("<none>");
  }
};

TEST_F(SuggestionsTest, SharesAddUpToTheWhole) {
  double sum = 0;
  for (const auto& expense : Suggestions::expenses())
    sum += expense.share;
  // The shares are doubles, so the test allows a tiny error.
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(SuggestionsTest, AllCheckedSplitsTheTotal) {
  // Grouping commas and a leading symbol are both accepted.
  for (const char* total : {"25,000", "$25000"}) {
    SCOPED_TRACE(total);
    Suggestions::Input input;
    input.total = QString::fromUtf8(total);
    // From 25000 the shares work out to: Consultant 2000 = 8 %, Catering 7957.50, Honeymoon 3750 =
    // 15 %, Programs 3.75, and Music 1368.75.
    EXPECT_EQ(shown(input, Consultant), "$2,000.00");
    EXPECT_EQ(shown(input, Catering), "$7,957.50");
    EXPECT_EQ(shown(input, Honeymoon), "$3,750.00");
    EXPECT_EQ(shown(input, Programs), "$3.75");
    EXPECT_EQ(shown(input, Music), "$1,368.75");
  }
}

TEST_F(SuggestionsTest, UncheckedSharesSpreadOverTheOthers) {
  Suggestions::Input input;
  input.total = "25000";
  // Consultant and Honeymoon free 8 % + 15 % = 5750. This is shared equally among the 23 expenses
  // still checked, 250 each: Catering 7957.50 + 250, Programs 3.75 + 250.
  input.checked[Consultant] = false;
  input.checked[Honeymoon] = false;
  EXPECT_EQ(shown(input, Consultant), "$.00");
  EXPECT_EQ(shown(input, Honeymoon), "$.00");
  EXPECT_EQ(shown(input, Catering), "$8,207.50");
  EXPECT_EQ(shown(input, Programs), "$253.75");
}

TEST_F(SuggestionsTest, MiscellaneousAmountIsSetAside) {
  Suggestions::Input input;
  input.total = "25000";
  input.misc = "5000";
  // The misc amount comes off the total first: 25000 - 5000 = 20000.
  EXPECT_EQ(shown(input, Consultant), "$1,600.00"); // 8 % of 20,000
  input.misc = "";
  EXPECT_EQ(shown(input, Consultant), "$2,000.00");
  // An empty or unreadable misc amount, or an unchecked misc box, leaves the full total.
  input.misc = "lots";
  EXPECT_EQ(shown(input, Consultant), "$2,000.00");
  input.misc = "5000";
  input.miscChecked = false;
  EXPECT_EQ(shown(input, Consultant), "$2,000.00");
}

TEST_F(SuggestionsTest, TotalIsCleanedOrRefused) {
  Suggestions::Input input;
  input.total = "-500 dollars";
  // The sign and trailing text are dropped: 8 % of 500 is 40.
  EXPECT_EQ(shown(input, Consultant), "$40.00");
  input.total = "2500\nsecond line 99";
  // Only the first line is read: 8 % of 2500 is 200.
  EXPECT_EQ(shown(input, Consultant), "$200.00");
  for (const char* bad : {"", "none", "1.2.3", "."}) {
    input.total = QString::fromUtf8(bad);
    EXPECT_FALSE(Suggestions::calculate(input).has_value()) << bad;
  }
  input.total = "25000";
  // With no expense checked there is nothing to share, so there is no result.
  input.checked.fill(false);
  EXPECT_FALSE(Suggestions::calculate(input).has_value());
}
} // namespace
