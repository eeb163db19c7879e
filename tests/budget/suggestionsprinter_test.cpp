// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/money.h"
#include "budget/suggestionsprinter.h"
#include "recordingcanvas.h"

#include <gtest/gtest.h>

namespace {
using Op = RecordingCanvas::Op;

// The result drawn on the caption's line, to its right, or nullptr.
const RecordingCanvas::Call* resultBeside(const RecordingCanvas& canvas,
                                          const RecordingCanvas::Call& caption) {
  for (const auto& call : canvas.calls())
    if (call.op == Op::Text && call.y == caption.y && call.page == caption.page &&
        call.x > caption.x)
      return &call;
  return nullptr;
}
} // namespace

TEST(SuggestionsPrinting, EveryCaptionPrintsWithItsResultInItsGroup) {
  Suggestions::Input input;
  input.total = QStringLiteral("25,000");
  input.checked[0] = false;  // "Consultant:"
  input.checked[17] = false; // "Honeymoon Travel:"
  const auto results = Suggestions::calculate(input);
  ASSERT_TRUE(results);
  SuggestionsPage page;
  page.total = input.total;
  page.checked = input.checked;
  for (int i = 0; i < Suggestions::Count; ++i)
    page.results[i] = Suggestions::display((*results)[i], "$");

  RecordingCanvas canvas;
  ASSERT_TRUE(printSuggestions(canvas, page));
  EXPECT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(canvas.pageCount(), 1);
  EXPECT_EQ(canvas.calls(Op::Begin)[0].text, "Vowcraft Budget Suggestions");

  const auto& expenses = Suggestions::expenses();
  for (int i = 0; i < Suggestions::Count; ++i) {
    const QString caption = QString::fromUtf8(expenses[i].caption);
    const auto* drawn = canvas.findText(caption);
    ASSERT_NE(drawn, nullptr) << expenses[i].caption;
    const auto* result = resultBeside(canvas, *drawn);
    ASSERT_NE(result, nullptr) << expenses[i].caption;
    EXPECT_EQ(result->text, page.results[i]) << expenses[i].caption;
    // Each expense stands under its group's title, in the same column.
    const auto* group = canvas.findText(QString::fromUtf8(expenses[i].group));
    ASSERT_NE(group, nullptr) << expenses[i].group;
    EXPECT_LT(group->y, drawn->y);
    EXPECT_LT(drawn->x - group->x, 200) << expenses[i].caption;
  }
  EXPECT_EQ(resultBeside(canvas, *canvas.findText("Consultant:"))->text, "$.00");
  EXPECT_EQ(resultBeside(canvas, *canvas.findText("Reception Catering:"))->text, "$8,207.50");
  EXPECT_EQ(resultBeside(canvas, *canvas.findText("Total amount you can spend:"))->text, "25,000");

  // A box for every expense and "Misc.:"; besides the rules under the 11 group titles, two
  // strokes tick each checked box, none the two unchecked ones.
  EXPECT_EQ(canvas.calls(Op::Rectangle).size(), Suggestions::Count + 1);
  EXPECT_EQ(canvas.calls(Op::LineTo).size(), 11 + 2 * 24);
}
