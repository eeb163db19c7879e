// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/postalbarcode.h"
#include "qtprinters.h"
#include "recordingcanvas.h"

#include <gtest/gtest.h>

namespace {

// One address case: the printed lines, whether delivery-point digits are wanted, and the digits
// expected.
struct ZipCase {
  QStringList lines;
  bool includeDpbc;
  const char* digits; // the code's digits, check digit last; "" when nothing is drawn
};

TEST(PostalBarcode, ReadsTheZipCodeFromThePrintedAddress) {
  // Each code is the ZIP digits followed by a check digit that brings their sum to a multiple of
  // ten: 6+2+7+0+4 = 19 gives 1, and 62704-1234 sums to 29, which also gives 1.
  const ZipCase cases[] = {
      {{"Ann Adams", "12 Elm St", "Springfield, IL 62704"}, false, "627041"},
      {{"Ann Adams", "12 Elm St", "Springfield, IL 62704-1234"}, false, "6270412341"},
      {{"Ann Adams", "1 Main", "Nowhere 00000"}, false, "000000"},
      // A short last line (USA) is passed over; the city line above it holds the code.
      {{"Ann Adams", "12 Elm St", "Springfield, IL 62704", "USA"}, false, "627041"},
      // A longer one (Canada) is taken and yields no digits.
      {{"Ann Adams", "12 Elm St", "Springfield, IL 62704", "Canada"}, false, ""},
      {{"Ann Adams", "24 Sussex Dr", "Ottawa ON K1A 0B1"}, false, ""},
      // Delivery point digits: the last two of the line above; one digit gets a 0 before it.
      {{"Ann Adams", "Apt 4", "Springfield, IL 62704"}, true, "62704047"},
      {{"Ann Adams", "Suite 1215", "Springfield, IL 62704"}, true, "62704155"},
      {{"Ann Adams", "Elm Street", "Springfield, IL 62704"}, true, "627041"},
      {{"Ann Adams"}, false, ""},
      {{}, false, ""},
  };
  for (const ZipCase& c : cases)
    EXPECT_EQ(PostalBarcode::codeDigits(c.lines, c.includeDpbc), QString::fromLatin1(c.digits))
        << c.lines.join(" / ").toStdString();
}

TEST(PostalBarcode, BarCountsFollowTheDigits) {
  // Each digit takes five bars and the code has one framing bar at each end, so n digits give 5n +
  // 2 bars: 6 give 32, 10 give 52, 12 give 62 and 8 give 42.
  EXPECT_EQ(PostalBarcode::bars("627041").size(), 32);
  EXPECT_EQ(PostalBarcode::bars("6270412341").size(), 52);
  EXPECT_EQ(PostalBarcode::bars("627041234047").size(), 62);
  EXPECT_EQ(PostalBarcode::bars("62704047").size(), 42);
  // A lone 1 is written as the framing bar, 00011, and the closing framing bar, where 1 is a full
  // bar and 0 a half bar.
  EXPECT_EQ(PostalBarcode::bars("1"), "1000111");
  // 62704 sums to 19, so 1 brings it to 20; 00000 already sums to 0.
  EXPECT_EQ(PostalBarcode::checkDigit("62704"), 1);
  EXPECT_EQ(PostalBarcode::checkDigit("00000"), 0);
}

TEST(PostalBarcode, DrawsBarsOnTheCanvasFromTheirCommonBottomEdge) {
  RecordingCanvas canvas; // 600 dots per inch
  // A null return means no problem was reported; the last argument, in inches, is added below the
  // given y to place the bars' common bottom edge.
  ASSERT_EQ(DrawPostalBarcode(canvas, 1000, 200, false,
                              {"Ann Adams", "12 Elm St", "Springfield, IL 62704"}, 0.25),
            std::nullopt);
  const auto lines = canvas.calls(RecordingCanvas::Op::LineTo);
  ASSERT_EQ(lines.size(), 32);
  // At 600 dots per inch the bars are int(29.4) = 29 dots apart, their bottom lies at 1000 + 150 =
  // 1150, a full bar is 75 dots tall and a half bar 30.
  const int pitch = int(600 * 0.049), bottom = int(1000 + 600 * 0.25);
  const int full = int(600 * 0.125), half = int(600 * 0.05);
  const QString bars = PostalBarcode::bars("627041");
  for (int i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].x, 200 + i * pitch);
    EXPECT_EQ(lines[i].x2, lines[i].x);
    EXPECT_EQ(lines[i].y, bottom);
    // Every bar is a vertical line drawn upward from the bottom edge, its height chosen by that
    // bar's 1 or 0.
    EXPECT_EQ(lines[i].y2, bottom - (bars[i] == u'1' ? full : half)) << i;
  }
  // The last pen set is 0.02 inch wide, 12 dots at this resolution.
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::Pen).last().width, int(600 * 0.02));
}

TEST(PostalBarcode, AWrongZipCodeReturnsTheReasonAndDrawsNothing) {
  RecordingCanvas canvas;
  // The Canadian code yields no digits, so the reason comes back as a message instead of null.
  EXPECT_EQ(DrawPostalBarcode(canvas, 1000, 200, false,
                              {"Ann Adams", "24 Sussex Dr", "Ottawa ON K1A 0B1"}, 0.5),
            QString("Problem With Zip Code.\nWrong Number of Digits. No Zip Printed"));
  // Neither bars nor a pen change reach the canvas when the code is refused.
  EXPECT_TRUE(canvas.calls(RecordingCanvas::Op::LineTo).isEmpty());
  EXPECT_TRUE(canvas.calls(RecordingCanvas::Op::Pen).isEmpty());
}

} // namespace
