// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/calendarmonths.h"

#include <QDate>
#include <QTimer>
#include <QWidget>

class Clock;

// Three months side by side with single-day selection, drawn by the program itself so that
// it looks and behaves the same everywhere. Holding a month button keeps stepping.
class ThreeMonthCalendar : public QWidget {
  Q_OBJECT

public:
  explicit ThreeMonthCalendar(const Clock& clock, QWidget* parent = nullptr);

  int year() const { return m_months.year(); }
  int month() const { return m_months.month(); }
  void setYear(int year);
  void setMonth(int month);
  void setFirstMonth(int year, int month);

  // An invalid date at either end clears the selection.
  void setSelection(const QDate& from, const QDate& to);
  QDate selectionStart() const { return m_selectionStart; }
  QDate selectionEnd() const { return m_selectionEnd; }

  const CalendarMonths& months() const { return m_months; }

  QSize sizeHint() const override { return CalendarMonths::size(); }

Q_SIGNALS:
  void selectionChanged();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  const Clock& m_clock;
  void paintBlock(QPainter& painter, int block);
  void paintCell(QPainter& painter, const CalendarMonths::Cell& cell);
  void paintMonthButton(QPainter& painter, const QRect& square, bool previous);
  bool isSelected(const QDate& date) const;
  void repeatStep();

  CalendarMonths m_months;
  QDate m_selectionStart;
  QDate m_selectionEnd;
  QTimer m_repeat;
  int m_repeatDelta = 0;
  bool m_dayPressed = false;
};
