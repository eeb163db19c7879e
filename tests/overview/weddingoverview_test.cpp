// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/weddingoverview.h"

#include "overviewfixture.h"

namespace {

class WeddingOverviewTest : public OverviewFixture {
protected:
  // Reads every figure from the fixture's folder, its settings record and the environment clock's
  // today.
  WeddingOverview read() { return WeddingOverview::read(m_env.path(), settings(), today()); }
};

TEST_F(WeddingOverviewTest, RepliesCountTheGuestsGuestsAndANoByEitherOfThem) {
  addCountedGuests();
  const GuestFigures figures = read().guests;
  // Only events 1 and 3 have invitations in addCountedGuests, and events without any are left out.
  ASSERT_EQ(figures.events.size(), 2) << "only events with invitations";
  EXPECT_EQ(figures.events[0].line(),
            QStringLiteral("Ceremony/Reception: 9 invited, 2 yes, 4 no, 3 awaiting"));
  // Eve is the only person invited to event 3, and she said yes to it.
  EXPECT_EQ(figures.events[1].line(),
            QStringLiteral("Engagement Party: 1 invited, 1 yes, 0 no, 0 awaiting"));
}

TEST_F(WeddingOverviewTest, MealsOfTheMainEventByMenuAndTheChildren) {
  addCountedGuests();
  // Main-event meals: menu 1 goes to Ben, Bob, Cat and Gil (only Bob is yes); menu 2 to Ann, Tom
  // and Dan (only Ann is yes, since Dan is settled as no); menu 3 to Eve, who is the one child and
  // is not yes to event 1. Sue's menu is 0, so she counts under no menu.
  EXPECT_EQ(read().guests.mealLines(),
            QStringList({"Main Menu: 4 invited, 1 yes", "Vegetarian Menu: 3 invited, 1 yes",
                         "Childs Menu: 1 invited, 0 yes", "Children: 1 invited, 0 yes"}));
}

TEST_F(WeddingOverviewTest, AMenuWithoutACaptionShowsOnlyWhenSomebodyHasIt) {
  // Ann alone chose menu 5, and menu 3's caption is cleared; captioned menus appear even when
  // nobody chose them, while an uncaptioned menu appears only when chosen, named by its number.
  addGuests({{.first = "Ann", .invited = {1}, .menu = 5}});
  setSettingsText(QStringLiteral("MenuItem3"), QString());
  const QList<MenuCount> menus = read().guests.menus;
  QStringList captions;
  for (const MenuCount& menu : menus)
    captions << menu.caption;
  EXPECT_EQ(captions, QStringList({"Main Menu", "Vegetarian Menu", "Menu 5"}));
}

TEST_F(WeddingOverviewTest, AFolderWithoutGuestsBudgetOrListsHasNothingToShow) {
  const WeddingOverview overview = read();
  EXPECT_TRUE(overview.guests.events.isEmpty());
  EXPECT_FALSE(overview.budget.exists);
  // Without a budget file, the budget lines are only the hint.
  EXPECT_EQ(overview.budgetLines("$"), QStringList{"No budget yet: set it up on the Budget page"});
  EXPECT_TRUE(overview.toDo.isEmpty());
}

TEST_F(WeddingOverviewTest, BudgetTotalsPayersAndWhatIsDueAroundToday) {
  // Planned 1000 + 500 + 0 = 1500; paid is the deposits 100 + 300 + 200 + 0 = 600; still to pay is
  // the balances 500 + 0 + 600 + 100 = 1200, leaving out the orphan's 50; over/under is 100 − 400
  // + 0 = −300, written in parentheses.
  writeBudget({{"Flowers",
                "Bride's Parents",
                1000,
                500,
                100,
                {{"Bouquet", 600, 100, -2}, {"Centerpieces", 300, 300, 5}}},
               {"Music", "Groom", 500, 700, -400, {{"DJ", 800, 200, 30}, {"Band", 100, 0, 31}}},
               {"Cake", "", 0, 0, 0, {}}},
              {{"Left over", 50, 0, 0}});
  const WeddingOverview overview = read();
  const BudgetFigures& budget = overview.budget;
  ASSERT_TRUE(budget.exists);
  EXPECT_EQ(overview.budgetLines("$"),
            QStringList({"Planned: $1,500.00", "Paid: $600.00", "Still to pay: $1,200.00",
                         "Over/Under: $(300.00)"}));
  ASSERT_EQ(budget.categories.size(), 3);
  // Music's cost is its items' totals, 800 + 100 = 900, and its paid is their deposits, 200 + 0 =
  // 200, kept in ten-thousandths as the fixture writes them.
  EXPECT_EQ(budget.categories[1].cost, 900 * 10000);
  EXPECT_EQ(budget.categories[1].paid, 200 * 10000);
  // Bride's Parents plan 1000 of 1500, rounded to 67 %, and Groom 500, 33 %; Cake has no payer and
  // gets no line.
  EXPECT_EQ(overview.payerLines("$"),
            QStringList({"Bride's Parents: $1,000.00 (67 %)", "Groom: $500.00 (33 %)"}));

  // Overdue, and due on the thirtieth day; paid off, the day after and orphans are not due.
  const ShortDateFormat& format = m_env.dateFormat();
  QStringList due;
  for (const PaymentDue& payment : budget.due)
    due << WeddingOverview::paymentLine(payment, format, "$");
  // The Bouquet's balance of 500 is two days overdue, and the DJ's 600 falls on day 30.
  // Centerpieces is paid off, the Band falls on day 31, and the orphan has no category, so none of
  // these is listed.
  EXPECT_EQ(due, QStringList({"6/11/2026  Flowers: Bouquet  $500.00, overdue",
                              "7/13/2026  Music: DJ  $600.00"}));
}

TEST_F(WeddingOverviewTest, ToDoItemsOpenOverdueOrDueInTwoWeeksFromEveryList) {
  // "Book the DJ" is done, "Buy shoes" falls on day 15 and "Undated" has no date, so only the
  // remaining three items qualify.
  writeToDo(1, {{"Order the cake", -1},
                {"Book the DJ", 0, true},
                {"Send the invitations", 14},
                {"Buy shoes", 15},
                {"Undated", std::nullopt}});
  writeToDo(0, {{"Pick up the suits", 3}});
  const QList<ToDoDue> due = read().toDo;
  QStringList lines;
  for (const ToDoDue& item : due)
    lines << WeddingOverview::toDoLine(item, m_env.dateFormat());
  EXPECT_EQ(lines, QStringList({"6/12/2026  Ceremony/Reception: Order the cake, overdue",
                                "6/16/2026  Miscellaneous: Pick up the suits",
                                "6/27/2026  Ceremony/Reception: Send the invitations"}));
  ASSERT_EQ(due.size(), 3);
  // Each item keeps the number of the event list it came from, and items from both lists are
  // merged in date order.
  EXPECT_EQ(due[1].event, 0);
  EXPECT_EQ(due[2].event, 1);
}

TEST_F(WeddingOverviewTest, CountdownToTheWeddingsDate) {
  // Before any date has been written, the countdown shows the hint instead of a count.
  EXPECT_EQ(read().countdownLine(),
            QStringLiteral("No wedding date yet: enter it on the To-Do Lists page"));
  const std::pair<int, const char*> cases[] = {{42, "42 days until the wedding"},
                                               {1, "1 day until the wedding"},
                                               {0, "The wedding is today"},
                                               {-1, "The wedding was yesterday"},
                                               {-3, "The wedding was 3 days ago"}};
  // Covers the singular, today, yesterday and the plural past wording, each after writing a fresh
  // date.
  for (const auto& [days, line] : cases) {
    setWeddingIn(days);
    EXPECT_EQ(read().countdownLine(), QString::fromUtf8(line)) << days;
  }
  // A date typed wrongly into the record is no date.
  setSettingsText(ToDoTable::dateField(1), QStringLiteral("31/31/2026x"));
  EXPECT_EQ(read().countdownLine(),
            QStringLiteral("No wedding date yet: enter it on the To-Do Lists page"));
}

} // namespace
