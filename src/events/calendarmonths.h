// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>

// The layout of the three-month calendar beside the to-do grid: which months it shows,
// where every day cell lies, and what a point hits. No painting here.
class CalendarMonths {
public:
  static constexpr int MonthsAcross = 3;
  static constexpr int DayWidth = 17;
  static constexpr int DayHeight = 15;
  static constexpr int CaptionHeight = 16;
  static constexpr int TitleHeight = 15;
  static constexpr int BorderWidth = 7;
  static constexpr int BlockWidth = 7 * DayWidth + 2 * BorderWidth;                   // 133
  static constexpr int BlockHeight = 6 * DayHeight + CaptionHeight + TitleHeight + 3; // 124
  static constexpr int DaysTop = CaptionHeight + TitleHeight + 2;

  struct Block {
    int year = 0;
    int month = 0;
    int firstWeekday = 0; // column of day 1: 0 is Sunday
    int days = 0;
  };

  struct Cell {
    QDate date;
    QRect rect;
    bool adjacent = false; // a day of the month before the first or after the last block
  };

  CalendarMonths(int year = 2000, int month = 1);

  int year() const { return m_year; }
  int month() const { return m_month; }
  // Held to years 1 to 9999 and months 1 to 12.
  void setYear(int year);
  void setMonth(int month);
  void setFirstMonth(int year, int month);
  void stepMonths(int delta);

  const QList<Block>& blocks() const { return m_blocks; }
  QDate firstShownDay() const; // day 1 of the first month
  QDate lastMonthsLastDay() const;

  static QSize size() { return {MonthsAcross * BlockWidth, BlockHeight}; }
  static QRect blockRect(int block);
  static QRect captionRect(int block);
  static QRect previousButtonRect();
  static QRect nextButtonRect();

  // Every day drawn in the block, the silver neighbours included.
  QList<Cell> cells(int block) const;
  // The day under the point, or an invalid date (caption, titles, margins, empty cells).
  QDate dateAt(const QPoint& point) const;
  QRect cellRect(const QDate& date) const; // empty when the day is not shown

private:
  void rebuild();

  int m_year;
  int m_month;
  QList<Block> m_blocks;
};

// The first day of the month before the date's month (December of the year before January).
QDate monthBefore(const QDate& date);

// Where the grid goes when a day is chosen: the first item on that day, else the last item
// before it, else the first item. `dates` are the items' dates in list order; an undated
// item counts as earlier than any day. -1 for an empty list.
int calendarTargetRow(const QList<QDate>& dates, const QDate& day);
