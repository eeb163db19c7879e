// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprinters.h"
#include "recordingcanvas.h"
#include "seating/seatingprinter.h"
#include "seatingfixture.h"
#include "shell/clock.h"
#include "store/shortdateformat.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

// Fixture for every printer test: each test starts from a fixed clock, a fixed date format and a
// three-table plan, and prints into a fresh recording canvas whose calls the assertions then read
// back.
class SeatingPrinterTest : public ::testing::Test {
protected:
  // The fixed time makes the header date 6/13/2026 under the m/d/yyyy format. Tables 0 and 2 sit
  // in the left tree and table 1 in the right, so printing the left tree first gives the table
  // order 0, 2, 1.
  void SetUp() override {
    m_clock.setNow(QDateTime(QDate(2026, 6, 13), QTime(10, 0)));
    m_plan.tree(PlanSide::Left) = treeOf({{"Table # 0", "Ann", "Bob"}, {"Table # 2", "Cy"}});
    m_plan.tree(PlanSide::Right) = treeOf({{"Table # 1", "Dee"}});
  }

  // Texts drawn, with the page each went on.
  QStringList texts(const RecordingCanvas& canvas) const {
    // Each entry reads page|text, e.g. "1|Ann", so one list comparison checks both what was drawn
    // and on which page it went.
    QStringList result;
    for (const auto& call : canvas.calls(Op::Text))
      result << QStringLiteral("%1|%2").arg(call.page).arg(call.text);
    return result;
  }

  Clock m_clock;
  ShortDateFormat m_dateFormat{QStringLiteral("m/d/yyyy")};
  SeatingPlan m_plan;
  RecordingCanvas m_canvas;
};

// Empty options mean no icons and no page per table, so both trees run on together on the single
// page of one document.
TEST_F(SeatingPrinterTest, BothTreesInOneDocumentEachTableAfterABlankLine) {
  ASSERT_TRUE(printSeatingPlan(m_canvas, m_clock, m_dateFormat, m_plan, {}));
  EXPECT_EQ(m_canvas.documentCount(), 1);
  EXPECT_EQ(m_canvas.calls(Op::Begin).first().text, "Vowcraft - Seating-Tree");
  const auto drawn = m_canvas.calls(Op::Text);
  // One header line plus seven: three table headings and four people.
  ASSERT_EQ(drawn.size(), 8);
  EXPECT_TRUE(drawn[0].text.startsWith("Vowcraft - Seating 6/13/2026"));
  // 600 dpi, 10 pt: M = 300, S = 20, L = 5 + 83 = 88.
  const int M = 300, L = 88;
  // Each table heading carries the count of its people in brackets.
  const QStringList order{"Table # 0 (2 seated)", "Ann", "Bob", "Table # 2 (1 seated)", "Cy",
                          "Table # 1 (1 seated)", "Dee"};
  // Table headings are indented two margins and their people three.
  const int xs[] = {2 * M, 3 * M, 3 * M, 2 * M, 3 * M, 2 * M, 3 * M};
  const int ys[] = {M + 2 * L, M + 3 * L, M + 4 * L, M + 6 * L, M + 7 * L, M + 9 * L, M + 10 * L};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(drawn[i + 1].text, order[i]);
    EXPECT_EQ(drawn[i + 1].x, xs[i]) << i;
    EXPECT_EQ(drawn[i + 1].y, ys[i]) << i;
  }
  EXPECT_EQ(drawn[0].font.family(), "MS Sans Serif");
}

// Options {true, true} turn on icons and one page per table. The fixture's nodes have no icons, so
// only texts are drawn. Three pages of header, heading and people give 4 + 3 + 3 = 10 texts.
TEST_F(SeatingPrinterTest, OnePagePerTableStartsEveryLaterTableOnAPageWithItsHeader) {
  ASSERT_TRUE(printSeatingPlan(m_canvas, m_clock, m_dateFormat, m_plan, {true, true}));
  EXPECT_EQ(m_canvas.pageCount(), 3);
  const QStringList drawn = texts(m_canvas);
  ASSERT_EQ(drawn.size(), 10);
  EXPECT_EQ(drawn.mid(1, 3), QStringList({"1|Table # 0 (2 seated)", "1|Ann", "1|Bob"}));
  // Later pages carry a shorter header, without " - Seating", that ends with the page number.
  EXPECT_TRUE(drawn[4].startsWith("2|Vowcraft 6/13/2026")) << drawn[4].toStdString();
  EXPECT_TRUE(drawn[4].endsWith("  page 2"));
  EXPECT_EQ(drawn.mid(5, 2), QStringList({"2|Table # 2 (1 seated)", "2|Cy"}));
  // The right tree's first table gets a page of its own too.
  EXPECT_TRUE(drawn[7].endsWith("  page 3"));
  EXPECT_EQ(drawn.mid(8), QStringList({"3|Table # 1 (1 seated)", "3|Dee"}));
}

// Ann and Cy each have a state and an image icon, giving four pictures; Bob's zeros draw none.
TEST_F(SeatingPrinterTest, IconsPrintLeftOfTheTextAndNothingForIndexZeroOrMinusOne) {
  m_plan.tree(PlanSide::Left)[0].people[0] =
      SeatNode{QStringLiteral("Ann"), StateAttendant, ImageVegetarian};
  m_plan.tree(PlanSide::Left)[0].people[1] = SeatNode{QStringLiteral("Bob"), 0, 0};
  m_plan.tree(PlanSide::Left)[1].people[0] = SeatNode{QStringLiteral("Cy"), StateHappy, ImageHappy};
  ASSERT_TRUE(printSeatingPlan(m_canvas, m_clock, m_dateFormat, m_plan, {true, false}));
  const auto pictures = m_canvas.calls(Op::Picture);
  ASSERT_EQ(pictures.size(), 4);
  const int M = 300, S = 20;
  // A person's text starts at 3M = 900. The state icon goes one margin left of it, at 600, and is
  // S = 20 wide; the image icon goes half a margin left, at 750.
  EXPECT_EQ(pictures[0].x, 3 * M - M);
  EXPECT_EQ(pictures[0].x2 - pictures[0].x, S);
  EXPECT_EQ(pictures[1].x, 3 * M - M / 2);
  EXPECT_EQ(pictures[0].y, 300 + 3 * 88);
  EXPECT_EQ(pictures[0].text, "32x32");

  RecordingCanvas plain;
  // Without the icons option, the same icon indexes draw nothing.
  printSeatingPlan(plain, m_clock, m_dateFormat, m_plan, {false, false});
  EXPECT_TRUE(plain.calls(Op::Picture).isEmpty());
}

TEST_F(SeatingPrinterTest, AStopEndsTheWholePrintout) {
  // The stop callback answers no three times and then yes.
  int asked = 0;
  ASSERT_TRUE(
      printSeatingPlan(m_canvas, m_clock, m_dateFormat, m_plan, {}, [&] { return ++asked > 3; }));
  // A stopped printout still reports success and ends its document exactly once.
  EXPECT_EQ(m_canvas.calls(Op::End).size(), 1);
  const QStringList drawn = texts(m_canvas);
  // Only the header and the first three lines are drawn before the stop.
  EXPECT_EQ(drawn.mid(1), QStringList({"1|Table # 0 (2 seated)", "1|Ann", "1|Bob"}));
}

// Sweeps the size of the first table, so the second table's heading lands on each line position
// near the first page's foot, and checks how every split is printed.
TEST_F(SeatingPrinterTest, ATableRunningOverAPageBreakRepeatsItsNameAboveItsPeople) {
  // A first table of `before` people moves the second table's heading down the page, until
  // it would be the page's last line.
  for (int before = 55; before <= 80; ++before) {
    SCOPED_TRACE(before);
    SeatingPlan plan;
    plan.tree(PlanSide::Left) = {SeatTable{SeatNode{QStringLiteral("Head")}, {}},
                                 SeatTable{SeatNode{QStringLiteral("Long")}, {}}};
    for (int i = 0; i < before; ++i)
      plan.tree(PlanSide::Left)[0].people.append(SeatNode{QStringLiteral("H%1").arg(i)});
    for (int i = 0; i < 100; ++i)
      plan.tree(PlanSide::Left)[1].people.append(SeatNode{QStringLiteral("L%1").arg(i)});
    RecordingCanvas canvas;
    ASSERT_TRUE(printSeatingPlan(canvas, m_clock, m_dateFormat, plan, {}));
    const auto drawn = canvas.calls(Op::Text);
    QString table;
    int tablePage = 0;
    int people = 0;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
      const QString& text = drawn[i].text;
      if (text.startsWith(QLatin1String("Vowcraft")))
        continue;
      // The variable table keeps the first four letters, "Head" or "Long", which is the prefix the
      // continuation line must repeat.
      if (text == QStringLiteral("Head (%1 seated)").arg(before) || text == "Long (100 seated)") {
        table = text.left(4);
        // A heading is never a page's last line.
        ASSERT_LT(i + 1, drawn.size());
        EXPECT_EQ(drawn[i + 1].page, drawn[i].page) << text.toStdString();
      } else if (text.endsWith(QLatin1String(" (continued)"))) {
        EXPECT_EQ(text, table + " (continued)");
        EXPECT_NE(drawn[i].page, tablePage) << "only on a new page";
        EXPECT_EQ(drawn[i + 1].page, drawn[i].page);
        EXPECT_EQ(drawn[i].y, 300 + 2 * 88) << "the page's first line under its header";
      } else {
        ++people;
        // Every person is on the page of the last line naming their table.
        EXPECT_EQ(drawn[i].page, tablePage) << text.toStdString();
        // People are named H<n> or L<n>, so their first letter shows which table they belong to.
        EXPECT_EQ(text.left(1), table.left(1));
        continue;
      }
      // A heading and a continuation line both set the page that the people after them must be on.
      tablePage = drawn[i].page;
    }
    // No person is dropped or repeated across the page breaks.
    EXPECT_EQ(people, before + 100);
  }
}

} // namespace
