// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/listpager.h"
#include "recordingcanvas.h"
#include "seating/caterersheet.h"
#include "seatingfixture.h"
#include "shell/clock.h"
#include "store/shortdateformat.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

// An RSVP'd guest in no group with the given first menu. Menu 0 is the one counted under "No
// choice".
SeatingGuest guestOf(qint64 id, const QString& first, const QString& last, int menu) {
  SeatingGuest g;
  g.recordId = id;
  g.firstName = first;
  g.lastName = last;
  g.group = NoGroupName;
  g.firstMenu = menu;
  g.rsvp = true;
  return g;
}

// Ann (menu 1) brings Al (menu 2) and her child Kit (menu 3); Cy chose 2, Dee nothing, and the
// band member was typed into the plan with the main menu.
class CatererSheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    SeatingGuest ann = guestOf(1, "Ann", "Able", 1);
    // Ann's guest Al has accepted with menu 2, which the counts below credit to table 1.
    ann.guest = "Al Able";
    ann.guestRsvp = true;
    ann.guestMenu = 2;
    SeatingGuest kit = guestOf(2, "Kit", "Able", 3);
    kit.isAKid = true;
    m_guests = {ann, kit, guestOf(3, "Cy", "Cole", 2), guestOf(4, "Dee", "Dunn", 0)};
    // Table 1 seats Ann, Al and Kit. Table 2 seats Cy, Dee and a band member with no guest record,
    // named with the main menu.
    m_plan.tree(PlanSide::Left) =
        treeOf({{"Table # 1", "Ann Able - Main Menu", "Al Able", "Kit Able"}});
    m_plan.tree(PlanSide::Right) =
        treeOf({{"Table # 2", "Cy Cole", "Dee Dunn", "Band Member - Main Menu"}});
    m_options = plainOptions();
    // Table 2 has no entry of its own and takes this 8 as its seats; table 1 takes its 10 from the
    // entry passed in read.
    m_options.maxPerTable = 8;
    // A fixed time, so the printed heading carries 6/13/2026 in the m/d/yyyy format.
    m_clock.setNow(QDateTime(QDate(2026, 6, 13), QTime(10, 0)));
  }

  // Reads the sheet from the fixture's state on each call, so a test may change the plan and read
  // again.
  CatererSheet read() const {
    return readCatererSheet(m_plan, m_guests, m_options, TestMenus,
                            {tableWithSeats("Table # 1", 10)});
  }

  // The texts drawn on the line of `text`, left to right.
  QStringList lineOf(const QString& text) const {
    // Finds the drawn text, then collects every text drawn on its page at the same y and orders
    // them by x. An absent text gives an empty list.
    const RecordingCanvas::Call* call = m_canvas.findText(text);
    if (!call)
      return {};
    QList<RecordingCanvas::Call> line;
    for (const auto& drawn : m_canvas.calls(Op::Text))
      if (drawn.page == call->page && drawn.y == call->y)
        line.append(drawn);
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList texts;
    for (const auto& drawn : line)
      texts << drawn.text;
    return texts;
  }

  QList<SeatingGuest> m_guests;
  SeatingPlan m_plan;
  SeatingOptions m_options;
  Clock m_clock;
  ShortDateFormat m_dateFormat{QStringLiteral("m/d/yyyy")};
  PrintStop m_printStop;
  RecordingCanvas m_canvas;
};

TEST_F(CatererSheetTest, CountsHeadsChildrenAndEveryMenuPerTable) {
  const CatererSheet sheet = read();
  ASSERT_EQ(sheet.tables.size(), 2);
  const CatererTable& first = sheet.tables[0];
  EXPECT_EQ(first.name, "Table # 1");
  EXPECT_EQ(first.seats, 10);
  EXPECT_EQ(first.counts.people, 3);
  EXPECT_EQ(first.counts.children, 1);
  // Entry 0 counts no choice and entries 1 to 8 the numbered menus. Ann's 1, Al's 2 and Kit's 3
  // give one each.
  EXPECT_EQ(first.counts.menus, QList<int>({0, 1, 1, 1, 0, 0, 0, 0, 0}));
  const CatererTable& second = sheet.tables[1];
  EXPECT_EQ(second.seats, 8);
  EXPECT_EQ(second.counts.people, 3);
  EXPECT_EQ(second.counts.children, 0);
  // Cy's 2, Dee's 0 and the band member's main menu, counted as menu 1, give one each.
  EXPECT_EQ(second.counts.menus, QList<int>({1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(sheet.totals.people, 6);
  EXPECT_EQ(sheet.totals.children, 1);
  EXPECT_EQ(sheet.totals.menus, QList<int>({1, 2, 2, 1, 0, 0, 0, 0, 0}));
  // Here the shown menus are those with a nonzero total, with no choice after the numbered ones.
  EXPECT_EQ(sheet.shownMenus(), QList<int>({1, 2, 3, 0}));
  EXPECT_EQ(sheet.menuHeading(0), "No choice");
  EXPECT_EQ(sheet.menuHeading(5), "Menu 5");

  // Tables come by number, whichever tree they are in.
  m_plan.tree(PlanSide::Left).append(SeatTable{SeatNode{"Table # 10"}, {}});
  QStringList names;
  for (const CatererTable& table : read().tables)
    names << table.name;
  EXPECT_EQ(names, QStringList({"Table # 1", "Table # 2", "Table # 10"}));
}

TEST_F(CatererSheetTest, PrintsARowPerTableAndTheTotals) {
  ASSERT_TRUE(drawCatererSheet(m_canvas, read(), {m_clock, m_dateFormat, m_printStop}));
  EXPECT_EQ(m_canvas.documentCount(), 1);
  EXPECT_EQ(m_canvas.calls(Op::Begin).first().text, "Vowcraft - Caterer's Sheet");
  EXPECT_TRUE(m_canvas.textStrings().first().startsWith("Vowcraft - Caterer's Sheet 6/13/2026"));
  // Headings in order: table, seats, guests, children, then each shown menu's heading.
  EXPECT_EQ(lineOf("Guests"), QStringList({"Table", "Seats", "Guests", "Children", "Main Menu",
                                           "Vegetarian Menu", "Childs Menu", "No choice"}));
  EXPECT_EQ(lineOf("Table # 1"), QStringList({"Table # 1", "10", "3", "1", "1", "1", "1", "0"}));
  EXPECT_EQ(lineOf("Table # 2"), QStringList({"Table # 2", "8", "3", "0", "1", "1", "0", "1"}));
  // The totals row has no seats column, so its numbers start under Guests.
  EXPECT_EQ(lineOf("Totals"), QStringList({"Totals", "6", "1", "2", "2", "1", "1"}));
  // Numbers stand right-aligned under their headings.
  const auto rightEdge = [&](const QString& text, int page, int y) {
    for (const auto& call : m_canvas.calls(Op::Text))
      if (call.text == text && call.page == page && call.y == y)
        return call.x + m_canvas.textWidth(text);
    return -1;
  };
  const RecordingCanvas::Call* heading = m_canvas.findText("Guests");
  const RecordingCanvas::Call* total = m_canvas.findText("Totals");
  ASSERT_TRUE(heading && total);
  // The heading and the total under it end at the same x.
  EXPECT_EQ(rightEdge("Guests", 1, heading->y), rightEdge("6", 1, total->y));
}

TEST_F(CatererSheetTest, ALongPlanRepeatsTheHeadingsOnEveryPage) {
  SeatTree tree;
  // 400 tables of one Cy Cole each, enough to run onto more than one page.
  for (int t = 1; t <= 400; ++t)
    tree.append(SeatTable{SeatNode{QStringLiteral("Table # %1").arg(t)}, {SeatNode{"Cy Cole"}}});
  m_plan.tree(PlanSide::Left) = tree;
  m_plan.tree(PlanSide::Right).clear();
  const CatererSheet sheet = read();
  EXPECT_EQ(sheet.totals.people, 400); // one record, one node each: the rest are unlisted
  ASSERT_TRUE(drawCatererSheet(m_canvas, sheet, {m_clock, m_dateFormat, m_printStop}));
  ASSERT_GE(m_canvas.pageCount(), 2);
  int headingPages = 0;
  // A page adds one if it drew a "Children" heading, so the sum must equal the page count.
  for (const auto& call : m_canvas.calls(Op::Text))
    headingPages += call.text == "Children" ? 1 : 0;
  EXPECT_EQ(headingPages, m_canvas.pageCount());
  // Only one of the 400 nodes is credited to Cy's record and menu 2; the other 399 count under no
  // choice.
  EXPECT_EQ(lineOf("Totals"), QStringList({"Totals", "400", "0", "0", "1", "0", "399"}));
}

} // namespace
