// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/calendarmonths.h"

#include <algorithm>

// The members start at 1 only until setFirstMonth clamps the arguments and builds the blocks, so
// m_blocks is never empty once constructed.
CalendarMonths::CalendarMonths(int year, int month) : m_year(1), m_month(1) {
  setFirstMonth(year, month);
}

void CalendarMonths::setYear(int year) { setFirstMonth(year, m_month); }

void CalendarMonths::setMonth(int month) { setFirstMonth(m_year, month); }

void CalendarMonths::setFirstMonth(int year, int month) {
  // Out-of-range values are held at the nearest limit: setMonth(13) gives December of the same
  // year, not January of the next. stepMonths is the way to roll over.
  m_year = std::clamp(year, 1, 9999);
  m_month = std::clamp(month, 1, 12);
  rebuild();
}

void CalendarMonths::stepMonths(int delta) {
  // Months are counted from January of year 1. For example, from December 2023, stepping +1 gives
  // index 2022 × 12 + 11 + 1 = 24276, which maps to year 2024, month 1. The clamp stops stepping
  // at January of year 1 and December 9999.
  const int index = std::clamp((m_year - 1) * 12 + (m_month - 1) + delta, 0, 9999 * 12 - 1);
  setFirstMonth(index / 12 + 1, index % 12 + 1);
}

void CalendarMonths::rebuild() {
  m_blocks.clear();
  QDate first(m_year, m_month, 1);
  for (int i = 0; i < MonthsAcross; ++i) {
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so % 7 turns Sunday into column 0.
    m_blocks.append({first.year(), first.month(), first.dayOfWeek() % 7, first.daysInMonth()});
    first = first.addMonths(1);
  }
}

QDate CalendarMonths::firstShownDay() const { return QDate(m_year, m_month, 1); }

QDate CalendarMonths::lastMonthsLastDay() const {
  const Block& last = m_blocks.last();
  return QDate(last.year, last.month, last.days);
}

QRect CalendarMonths::blockRect(int block) {
  return QRect(block * BlockWidth, 0, BlockWidth, BlockHeight);
}

QRect CalendarMonths::captionRect(int block) {
  return QRect(block * BlockWidth, 0, BlockWidth, CaptionHeight);
}

QRect CalendarMonths::previousButtonRect() { return QRect(0, 0, CaptionHeight, CaptionHeight); }

QRect CalendarMonths::nextButtonRect() {
  return QRect(MonthsAcross * BlockWidth - CaptionHeight, 0, CaptionHeight, CaptionHeight);
}

namespace {
// Cells are numbered across a seven-column grid from the block's first row; index 9 is row 1,
// column 2.
QRect cellAt(int block, int index) {
  const int row = index / 7;
  const int column = index % 7;
  return QRect(block * CalendarMonths::BlockWidth + CalendarMonths::BorderWidth +
                   column * CalendarMonths::DayWidth,
               CalendarMonths::DaysTop + row * CalendarMonths::DayHeight, CalendarMonths::DayWidth,
               CalendarMonths::DayHeight);
}
} // namespace

QList<CalendarMonths::Cell> CalendarMonths::cells(int block) const {
  QList<Cell> result;
  const Block& b = m_blocks[block];
  const QDate first(b.year, b.month, 1);
  // Only the first block fills its leading cells, with the previous month's last days. For
  // example, a month starting on Wednesday (column 3) gets the three days before its day 1.
  if (block == 0) {
    for (int column = 0; column < b.firstWeekday; ++column)
      result.append({first.addDays(column - b.firstWeekday), cellAt(block, column), true});
  }
  for (int day = 0; day < b.days; ++day)
    result.append({first.addDays(day), cellAt(block, b.firstWeekday + day), false});
  // Only the last block fills its final week with the next month's first days.
  if (block == MonthsAcross - 1) {
    const int lastIndex = b.firstWeekday + b.days - 1;
    // When the last day falls in column 6, the next index is a multiple of 7 and nothing is added.
    for (int index = lastIndex + 1; index % 7 != 0; ++index)
      result.append({first.addDays(index - b.firstWeekday), cellAt(block, index), true});
  }
  return result;
}

// The block is found from x and its cells are rebuilt on each call. A point on an empty leading
// cell of the second or third block, or beyond the last day, hits no cell and gives an invalid
// date.
QDate CalendarMonths::dateAt(const QPoint& point) const {
  if (point.y() < DaysTop || point.x() < 0)
    return {};
  const int block = point.x() / BlockWidth;
  if (block >= MonthsAcross)
    return {};
  for (const Cell& cell : cells(block)) {
    if (cell.rect.contains(point))
      return cell.date;
  }
  return {};
}

// Blocks are searched in order and the first cell with the date wins.
QRect CalendarMonths::cellRect(const QDate& date) const {
  for (int block = 0; block < MonthsAcross; ++block) {
    for (const Cell& cell : cells(block)) {
      if (cell.date == date)
        return cell.rect;
    }
  }
  return {};
}

// Stepping from day 1 means the month's length never matters; for example, 31 March gives 1
// February.
QDate monthBefore(const QDate& date) {
  const QDate first(date.year(), date.month(), 1);
  return first.addMonths(-1);
}

// Gives the first valid date not earlier than the day, or the row before it when the date is
// later. For example, with dates [none, 3 May, 7 May, 7 May, 9 May], 7 May gives row 2, 5 May
// gives row 1, 1 May gives row 0 and 10 May gives row 4.
int calendarTargetRow(const QList<QDate>& dates, const QDate& day) {
  if (dates.isEmpty())
    return -1;
  if (!day.isValid())
    return 0; // no selection: the zero date lies before every item
  for (int row = 0; row < dates.size(); ++row) {
    const QDate& date = dates[row];
    if (!date.isValid() || date < day)
      continue;
    return date == day ? row : std::max(row - 1, 0);
  }
  return int(dates.size()) - 1;
}
