// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todolibrary.h"

#include <gtest/gtest.h>

namespace {
// Checks defaultToDoItems(event, date, today, caption) for the size, texts and dates of each
// event's list. There are 127 items for the wedding (event 1), 15 for another event with its
// caption spliced into the texts, and 29 for the miscellaneous list (event 0). For the wedding,
// the first 100 items are spread between a start date and three days before the wedding. The
// remaining 27 sit at fixed offsets from the wedding day.
const QDate kToday(2026, 3, 1);

// Keeps only the first 100 items, the evenly spread part of the wedding list.
QList<QDate> spreadDates(const QList<ToDoItem>& items) {
  QList<QDate> dates;
  for (int i = 0; i < 100; ++i)
    dates.append(items[i].date);
  return dates;
}
} // namespace

// 300 days away, the spread runs from D-210 to D-3, which is 207 days over 99 gaps, an average of
// about 2.09. So each gap rounds to 2 or 3 days.
TEST(DefaultToDoLibrary, FarWeddingSpreadsOverItsLastSevenMonths) {
  const QDate wedding = kToday.addDays(300);
  const QList<ToDoItem> items = defaultToDoItems(1, wedding, kToday, QString());
  ASSERT_EQ(items.size(), 127);
  const QList<QDate> spread = spreadDates(items);
  EXPECT_EQ(spread.first(), wedding.addDays(-210));
  EXPECT_EQ(spread.last(), wedding.addDays(-3));
  for (int i = 1; i < spread.size(); ++i) {
    const qint64 gap = spread[i - 1].daysTo(spread[i]);
    EXPECT_TRUE(gap == 2 || gap == 3) << "gap " << gap << " before item " << i;
  }
  EXPECT_EQ(items[0].text, QStringLiteral("Set a Date and Time"));
  EXPECT_EQ(items[8].text, QStringLiteral("Start Looking for a Cermony Location"));
  EXPECT_EQ(items[99].text,
            QStringLiteral("Arrange for someone to Mail the Marriage Announcements"));
  // The fixed run, the wedding day, the day after and two weeks later, in that order.
  EXPECT_EQ(items[100], (ToDoItem{wedding.addDays(-10), "Contact Guests who have not RSVP"}));
  EXPECT_EQ(items[115],
            (ToDoItem{wedding.addDays(-3), "Talk to Ushers about Special Seating and Pew Cards"}));
  EXPECT_EQ(items[116].date, wedding);
  EXPECT_EQ(items[121], (ToDoItem{wedding, "Have Someone Move Gifts to After-Wedding Location"}));
  EXPECT_EQ(items[123],
            (ToDoItem{wedding.addDays(1), "Send Wedding Announcement and Picture to Newspaper"}));
  EXPECT_EQ(items[126], (ToDoItem{wedding.addDays(14), "Decide which Gifts to Return"}));
}

TEST(DefaultToDoLibrary, NearAndPastWeddingsSpreadFromTheDayAfterTomorrow) {
  struct Case {
    int daysAway;
    int index;
    int expectedOffsetFromToday;
  };
  const Case cases[] = {
      {100, 0, 2},    {100, 1, 3},   {100, 99, 101}, // one day apart, the last after the wedding
      {210, 99, 209}, {211, 0, 1},                   // 211 days away: spread from D - 210
      {50, 3, 3},                                    // 2 + 3 * 0.5 = 3.5, date part 3
      {-10, 1, 1},    {-10, 99, -8},                 // a past wedding runs backwards, floored
  };
  // Worked example: at 100 days the spread starts at today+2 with one-day steps, so item 99 lands
  // on today+101, the day after the wedding.
  for (const Case& c : cases) {
    const QList<ToDoItem> items = defaultToDoItems(1, kToday.addDays(c.daysAway), kToday, {});
    EXPECT_EQ(items[c.index].date, kToday.addDays(c.expectedOffsetFromToday))
        << c.daysAway << " days away, item " << c.index;
  }
}

// Every text in a non-wedding list carries the caption passed in, and all of its dates are offsets
// before the event day.
TEST(DefaultToDoLibrary, OtherEventsSpliceTheirCaption) {
  const QDate day(2026, 6, 20);
  const QList<ToDoItem> items = defaultToDoItems(2, day, kToday, QStringLiteral("Rehearsal"));
  ASSERT_EQ(items.size(), 15);
  EXPECT_EQ(items.first(), (ToDoItem{day.addDays(-45), "Decide Rehearsal Budget"}));
  EXPECT_EQ(items[4], (ToDoItem{day.addDays(-35), "Start your Rehearsal Guest List"}));
  EXPECT_EQ(items[5],
            (ToDoItem{day.addDays(-33), "Decide on Wording for Invitaions for the Rehearsal"}));
  EXPECT_EQ(items.last(), (ToDoItem{day.addDays(-7), "If wanted, Purchase Flowers for Rehearsal"}));
}

TEST(DefaultToDoLibrary, MiscellaneousListKeepsItsOwnOrder) {
  const QDate wedding(2026, 9, 12);
  const QList<ToDoItem> items = defaultToDoItems(0, wedding, kToday, QString());
  ASSERT_EQ(items.size(), 29);
  EXPECT_EQ(items.first(), (ToDoItem{wedding.addDays(-75), "Start Planning other Events"}));
  // Listed before the shower although it falls later: records follow the library's order.
  EXPECT_EQ(items[12], (ToDoItem{wedding.addDays(-10), "Plan the Bachelor Party"}));
  EXPECT_EQ(items[13], (ToDoItem{wedding.addDays(-14), "Have Bridal Shower"}));
  EXPECT_EQ(items.last(), (ToDoItem{wedding.addDays(15), "If wanted, Legally Change Brides Name"}));
}
