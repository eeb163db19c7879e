// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/inchentry.h"
#include "qtprinters.h"

#include <gtest/gtest.h>
#include <optional>

using Outcome = InchEntry::Fraction::Outcome;

TEST(InchEntry, FractionsBecomeDecimalsInSinglePrecision) {
  // Each case gives the typed entry, the outcome expected and the text convertFraction returns.
  const struct {
    const char* typed;
    Outcome outcome;
    const char* text;
  } cases[] = {
      {"6-1/2", Outcome::Converted, "6.5"},
      {"0-1/2", Outcome::Converted, "0.5"},
      {"0-1/3", Outcome::Converted, "0.333333343267441"},
      {"-1-1/2", Outcome::Converted, "-1.5"}, // the sign belongs to the whole entry
      {"-0-1/2", Outcome::Converted, "-0.5"},
      {"2-3/4", Outcome::Converted, "2.75"},
      {"1.25", Outcome::Unchanged, "1.25"},
      {"abc", Outcome::Unchanged, "abc"},
      {"6 1/2", Outcome::DashMissing, "0"},
      {"6-a/2", Outcome::Invalid, "6-a/2"},
      {"6-1/0", Outcome::Invalid, "6-1/0"},
      {"-1/2", Outcome::Invalid, "-1/2"},
      {"1/2-3", Outcome::Invalid, "1/2-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // With 0-1/3 the fraction is computed in single precision, so the float value of a third
    // appears in the double's digits; with -1-1/2 the sign negates the whole 1.5; a missing dash
    // gives "0"; and a fraction without a whole part, a zero denominator or a letter leaves the
    // entry unchanged but marked invalid.
    const InchEntry::Fraction result = InchEntry::convertFraction(QString::fromLatin1(c.typed));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.text, QString::fromLatin1(c.text));
  }
  // The message shown for the dash-missing outcome, with both forms of example.
  EXPECT_EQ(InchEntry::dashMissingMessage(),
            QStringLiteral("Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number"));
}

TEST(InchEntry, NudgesStepAnEighthInShortestForm) {
  // 0.1 plus an eighth is 0.225; an empty or unreadable entry counts as 0, so it steps to 0.125 or
  // −0.125.
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("0.1"), true), QStringLiteral("0.225"));
  EXPECT_EQ(InchEntry::nudge(QString(), true), QStringLiteral("0.125"));
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("junk"), false), QStringLiteral("-0.125"));
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("0.125"), false), QStringLiteral("0"));
  // −1 plus an eighth is −0.875, and 0.125 minus an eighth gives "0" with no trailing digits.
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("-1"), true), QStringLiteral("-0.875"));
  // Very small values are still written in plain decimal form, without an exponent.
  EXPECT_EQ(InchEntry::shortestDecimal(1e-7), QStringLiteral("0.0000001"));
}

TEST(InchEntry, APrintReadsOnlyMeasuresThatLieOnThePage) {
  using InchEntry::Measure;
  // Each case gives the typed entry, whether it is a margin or a size, and the value expected on
  // an 11-inch page, or none.
  const struct {
    const char* typed;
    Measure measure;
    std::optional<double> value;
  } cases[] = {
      {"1.25", Measure::Margin, 1.25},
      {" -1 ", Measure::Margin, -1.0},
      {"10.99", Measure::Margin, 10.99},
      {"11", Measure::Margin, std::nullopt},
      {"-11", Measure::Margin, std::nullopt},
      {"1e308", Measure::Margin, std::nullopt},
      {"nan", Measure::Margin, std::nullopt},
      {"inf", Measure::Margin, std::nullopt},
      {"-inf", Measure::Margin, std::nullopt},
      {"two", Measure::Margin, std::nullopt},
      {"", Measure::Margin, std::nullopt},
      {"2.625", Measure::Size, 2.625},
      {"11", Measure::Size, 11.0},
      {"0", Measure::Size, std::nullopt},
      {"-1", Measure::Size, std::nullopt},
      {"11.01", Measure::Size, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A margin must be finite and strictly less than 11 either way, so 10.99 passes while 11, −11,
    // 1e308, nan and the infinities do not; a size must be above 0 and may reach 11. Surrounding
    // spaces are ignored.
    EXPECT_EQ(InchEntry::readMeasure(QString::fromLatin1(c.typed), c.measure, 11), c.value);
  }
  // nan gets only the first sentence, while 1e308, a number that lies off the page, also gets the
  // margin's range line.
  EXPECT_EQ(InchEntry::invalidNumberMessage("nan", Measure::Margin, 11),
            QStringLiteral("'nan' is not a valid number"));
  EXPECT_EQ(InchEntry::invalidNumberMessage("1e308", Measure::Margin, 11),
            QStringLiteral("'1e308' is not a valid number\n\nA margin must lie on the page: less "
                           "than 11 inches either way."));
}
