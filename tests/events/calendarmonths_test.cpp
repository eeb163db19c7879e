// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/calendarmonths.h"

#include <gtest/gtest.h>

TEST(CalendarMonths, ShowsThreeMonthsAcrossTheYearEnd) {
  const QDate first = monthBefore(QDate(2027, 1, 3));
  EXPECT_EQ(first, QDate(2026, 12, 1));
  CalendarMonths months(first.year(), first.month());
  ASSERT_EQ(months.blocks().size(), 3);
  const int expected[3][4] = {{2026, 12, 2, 31}, {2027, 1, 5, 31}, {2027, 2, 1, 28}};
  for (int i = 0; i < 3; ++i) {
    const CalendarMonths::Block& b = months.blocks()[i];
    EXPECT_EQ(b.year, expected[i][0]);
    EXPECT_EQ(b.month, expected[i][1]);
    EXPECT_EQ(b.firstWeekday, expected[i][2]) << "month " << b.month;
    EXPECT_EQ(b.days, expected[i][3]);
  }
  EXPECT_EQ(CalendarMonths::size(), QSize(399, 124));
}

TEST(CalendarMonths, MonthArithmetic) {
  EXPECT_EQ(monthBefore(QDate(2026, 3, 31)), QDate(2026, 2, 1));
  EXPECT_EQ(CalendarMonths(2000, 1).blocks()[1].days, 29);
  EXPECT_EQ(CalendarMonths(2100, 1).blocks()[1].days, 28);
  EXPECT_EQ(CalendarMonths(2028, 1).blocks()[1].days, 29);

  CalendarMonths months(2026, 11);
  months.stepMonths(2);
  EXPECT_EQ(QDate(months.year(), months.month(), 1), QDate(2027, 1, 1));
  months.stepMonths(-13);
  EXPECT_EQ(QDate(months.year(), months.month(), 1), QDate(2025, 12, 1));
  months.setFirstMonth(0, 13);
  EXPECT_EQ(months.year(), 1);
  EXPECT_EQ(months.month(), 12);
  months.setFirstMonth(1, 1);
  months.stepMonths(-1);
  EXPECT_EQ(QDate(months.year(), months.month(), 1), QDate(1, 1, 1));
}

TEST(CalendarMonths, HitTestingFindsDaysAndNeighbours) {
  // December 2026 starts on a Tuesday; February 2027 ends on a Sunday.
  const CalendarMonths months(2026, 12);
  const auto centre = [&](const QDate& date) { return months.cellRect(date).center(); };
  EXPECT_EQ(months.dateAt(centre(QDate(2026, 12, 1))), QDate(2026, 12, 1));
  EXPECT_EQ(
      months.cellRect(QDate(2026, 12, 1)).topLeft(),
      QPoint(CalendarMonths::BorderWidth + 2 * CalendarMonths::DayWidth, CalendarMonths::DaysTop));
  EXPECT_EQ(months.dateAt(centre(QDate(2027, 1, 15))), QDate(2027, 1, 15));
  // Silver days of November before the first month, and of March after the last one.
  EXPECT_EQ(months.dateAt(centre(QDate(2026, 11, 30))), QDate(2026, 11, 30));
  EXPECT_EQ(months.dateAt(centre(QDate(2027, 3, 6))), QDate(2027, 3, 6));
  // Neighbours of the middle month are not drawn, nor March past the last row's end.
  EXPECT_TRUE(months.cellRect(QDate(2026, 12, 31)).isValid());
  EXPECT_FALSE(months.cellRect(QDate(2027, 3, 7)).isValid());
  EXPECT_FALSE(months.dateAt(QPoint(CalendarMonths::BlockWidth + 10, CalendarMonths::DaysTop + 2))
                   .isValid());                          // an empty cell before 1 January
  EXPECT_FALSE(months.dateAt(QPoint(60, 5)).isValid());  // caption
  EXPECT_FALSE(months.dateAt(QPoint(60, 20)).isValid()); // weekday letters
  EXPECT_FALSE(months.dateAt(QPoint(3, 60)).isValid());  // left margin
}

TEST(CalendarMonths, ChosenDayFindsItsItem) {
  const QList<QDate> dates = {QDate(), QDate(2026, 5, 1), QDate(2026, 5, 10), QDate(2026, 5, 10),
                              QDate(2026, 6, 1)};
  struct Case {
    QDate day;
    int row;
  };
  const Case cases[] = {
      {QDate(2026, 5, 10), 2}, // the first item of that day
      {QDate(2026, 5, 20), 3}, // between two items: the earlier one
      {QDate(2026, 5, 2), 1},
      {QDate(2026, 4, 1), 0}, // before every dated item: the undated one first in order
      {QDate(2026, 7, 1), 4}, // after all: the last
      {QDate(), 0},           // nothing selected
  };
  for (const Case& c : cases)
    EXPECT_EQ(calendarTargetRow(dates, c.day), c.row) << c.day.toString().toStdString();
  EXPECT_EQ(calendarTargetRow({QDate(2026, 5, 1)}, QDate(2026, 4, 1)), 0);
  EXPECT_EQ(calendarTargetRow({}, QDate(2026, 4, 1)), -1);
}
