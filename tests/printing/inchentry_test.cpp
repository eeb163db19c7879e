// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/inchentry.h"
#include "printing/invitationrules.h"
#include "qtprinters.h"

#include <gtest/gtest.h>
#include <optional>

using Outcome = InchEntry::Fraction::Outcome;

// Tests the helpers behind the inch entry boxes and the invitation layout: fraction conversion and
// its outcomes, eighth-inch nudges, reading a margin or size against the page, the error texts,
// automatic margins that centre text in a printed section, and splitting a sample file into blocks
// between blank lines. Each case table runs under SCOPED_TRACE, so a failure names the input.
TEST(InchEntry, FractionsBecomeDecimalsInSinglePrecision) {
  const struct {
    const char* typed;
    Outcome outcome;
    // The text the box holds afterwards: the decimal on conversion, the input as typed when
    // unchanged or invalid, and 0 when the dash is missing.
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
    // 0-1/3 shows single precision at work: the float nearest 1/3, printed to 15 significant
    // digits, is 0.333333343267441.
    const InchEntry::Fraction result = InchEntry::convertFraction(QString::fromLatin1(c.typed));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.text, QString::fromLatin1(c.text));
  }
  EXPECT_EQ(InchEntry::dashMissingMessage(),
            QStringLiteral("Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number"));
}

TEST(InchEntry, NudgesStepAnEighthInShortestForm) {
  // Each nudge adds or subtracts 0.125 and drops trailing zeros: 0.1 + 0.125 = 0.225, 0.125 -
  // 0.125 = 0 and -1 + 0.125 = -0.875, while an empty or unreadable entry counts as 0.
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("0.1"), true), QStringLiteral("0.225"));
  EXPECT_EQ(InchEntry::nudge(QString(), true), QStringLiteral("0.125"));
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("junk"), false), QStringLiteral("-0.125"));
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("0.125"), false), QStringLiteral("0"));
  EXPECT_EQ(InchEntry::nudge(QStringLiteral("-1"), true), QStringLiteral("-0.875"));
  EXPECT_EQ(InchEntry::shortestDecimal(1e-7), QStringLiteral("0.0000001"));
}

TEST(InchEntry, APrintReadsOnlyMeasuresThatLieOnThePage) {
  using InchEntry::Measure;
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
    // With an 11-inch page, a margin must lie strictly between -11 and 11 and a size must be above
    // 0 and at most 11; empty, non-numeric, NaN and infinite entries give no value.
    EXPECT_EQ(InchEntry::readMeasure(QString::fromLatin1(c.typed), c.measure, 11), c.value);
  }
  // NaN gets only the first sentence, while a number outside the range also gets the page rule.
  EXPECT_EQ(InchEntry::invalidNumberMessage("nan", Measure::Margin, 11),
            QStringLiteral("'nan' is not a valid number"));
  EXPECT_EQ(InchEntry::invalidNumberMessage("1e308", Measure::Margin, 11),
            QStringLiteral("'1e308' is not a valid number\n\nA margin must lie on the page: less "
                           "than 11 inches either way."));
}

TEST(InvitationRules, AutoMarginsCentreTheTextInThePrintedSection) {
  // 600 dpi and 20 lines of 100 pixels: 2000 pixels = 3.333 inches of text.
  const struct {
    const char* name;
    float width, height;
    int sections;
    const char* top;
    const char* left;
    bool landscape;
  } cases[] = {
      // 4.5 - 0.35 + (4.5 * 600 - 2000) * 0.5 / 600, cut to 1/800 inch.
      {"6 x 9 folded in 2", 6, 9, 2, "4.733", "0", false},
      {"9 x 6 flat", 9, 6, 1, "0.982", "-1", true},
      {"5 x 14 folded in 2", 5, 14, 2, "8.483", "-1", true},
      {"flat portrait", 5, 7, 0, "1.482", "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For 6 x 9 folded in 2, each section is 4.5 inches: (2700 - 2000) * 0.5 / 600 = 0.583, plus
    // 4.5 - 0.35, gives 4.733. Zero sections takes the whole 7-inch height: 1.833 - 0.35 = 1.483,
    // cut to 1.482.
    const InvitationRules::AutoMargins m =
        InvitationRules::autoSetMargins(c.width, c.height, c.sections, 2000, 600);
    EXPECT_EQ(m.top, QString::fromLatin1(c.top));
    EXPECT_EQ(m.left, QString::fromLatin1(c.left));
    EXPECT_EQ(m.landscape, c.landscape);
  }
  EXPECT_EQ(InvitationRules::formatTopMargin(-0.35f), QStringLiteral("-0.35"));
  EXPECT_EQ(InvitationRules::formatTopMargin(0.0004f), QStringLiteral("0"));
}

TEST(InvitationRules, SamplesAreBlocksBetweenBlankLines) {
  const QString file = QStringLiteral("One\r\nTwo\r\n  \r\nThree\n\nFour\nFive\n");
  // A line of spaces alone counts as blank, and both CRLF and LF end a line, so this file holds
  // two blank lines and three blocks.
  EXPECT_EQ(InvitationRules::blankLineCount(file), 2);
  // Every line of a returned block ends in CRLF, whatever the file used, and an index past the
  // last block gives an empty string.
  EXPECT_EQ(InvitationRules::sampleBlock(file, 0), QStringLiteral("One\r\nTwo\r\n"));
  EXPECT_EQ(InvitationRules::sampleBlock(file, 1), QStringLiteral("Three\r\n"));
  EXPECT_EQ(InvitationRules::sampleBlock(file, 2), QStringLiteral("Four\r\nFive\r\n"));
  EXPECT_EQ(InvitationRules::sampleBlock(file, 9), QString());
  EXPECT_EQ(InvitationRules::lineCount(QStringLiteral("a\nb\u2028c")), 3);
  // Files of older programs are Windows-1252; a UTF-8 byte-order mark is dropped.
  EXPECT_EQ(InvitationRules::decodeTextFile("Zo\xeb \x93hi\x94"), QStringLiteral("Zoë “hi”"));
  EXPECT_EQ(InvitationRules::decodeTextFile("\xef\xbb\xbfZo\xc3\xab"), QStringLiteral("Zoë"));
}
