// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/threemonthcalendar.h"

#include "testenvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Drives ThreeMonthCalendar through simulated mouse input and a grabbed image, using a clock fixed
// at 14 March 2026, 9:00, with February 2026 as the first month shown. A held month button steps
// once straight away, again after 500 ms, then every 200 ms until release. A day press selects the
// day, but selectionChanged fires only on release, even for the same day again. A click on a
// leading day from the previous month selects it and scrolls back to that month, while a click on
// the caption changes nothing. A selection with an invalid end clears both ends. Today is framed
// in red, the selection uses Highlight and other days use Midlight.
class CalendarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_env.setNow(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    m_calendar.setFirstMonth(2026, 2);
  }

  QDate firstMonth() const { return QDate(m_calendar.year(), m_calendar.month(), 1); }
  QPoint centreOf(const QDate& date) const { return m_calendar.months().cellRect(date).center(); }

  TestEnvironment m_env;
  ThreeMonthCalendar m_calendar{m_env.clock()};
};
} // namespace

TEST_F(CalendarTest, MonthButtonsStepAndRepeatWhileHeld) {
  const QPoint next = CalendarMonths::nextButtonRect().center();
  const QPoint previous = CalendarMonths::previousButtonRect().center();
  QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, next);
  EXPECT_EQ(firstMonth(), QDate(2026, 3, 1));
  QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, previous);
  QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, previous);
  EXPECT_EQ(firstMonth(), QDate(2026, 1, 1));

  // Held: one step at once, the next after 500 ms, then every 200 ms; release stops it.
  QTest::mousePress(&m_calendar, Qt::LeftButton, {}, previous);
  EXPECT_EQ(firstMonth(), QDate(2025, 12, 1));
  QTest::qWait(800);
  // After 800 ms the press step, the 500 ms step and likely the 700 ms step have run. EXPECT_LE
  // allows for timer slack.
  EXPECT_LE(firstMonth(), QDate(2025, 11, 1));
  QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, previous);
  const QDate released = firstMonth();
  // 450 ms is longer than two 200 ms repeat intervals, so a timer still running after release
  // would have moved the month.
  QTest::qWait(450);
  EXPECT_EQ(firstMonth(), released);
}

TEST_F(CalendarTest, PressingADaySelectsItAndAnnouncesOnRelease) {
  QSignalSpy changes(&m_calendar, &ThreeMonthCalendar::selectionChanged);
  QTest::mousePress(&m_calendar, Qt::LeftButton, {}, centreOf(QDate(2026, 3, 20)));
  EXPECT_EQ(m_calendar.selectionEnd(), QDate(2026, 3, 20));
  EXPECT_EQ(changes.count(), 0);
  QTest::mouseRelease(&m_calendar, Qt::LeftButton, {}, centreOf(QDate(2026, 3, 20)));
  EXPECT_EQ(changes.count(), 1);
  QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, centreOf(QDate(2026, 3, 20)));
  EXPECT_EQ(changes.count(), 2) << "the same day again still counts";

  QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, QPoint(60, 5)); // caption
  EXPECT_EQ(m_calendar.selectionEnd(), QDate(2026, 3, 20));
  EXPECT_EQ(changes.count(), 2);

  // A silver day before the first month selects it and brings its month into view.
  m_calendar.setFirstMonth(2026, 4); // 1 April is a Wednesday
  QTest::mouseClick(&m_calendar, Qt::LeftButton, {}, centreOf(QDate(2026, 3, 31)));
  EXPECT_EQ(m_calendar.selectionEnd(), QDate(2026, 3, 31));
  EXPECT_EQ(firstMonth(), QDate(2026, 3, 1));

  m_calendar.setSelection(QDate(2026, 3, 2), QDate());
  EXPECT_FALSE(m_calendar.selectionStart().isValid());
  EXPECT_FALSE(m_calendar.selectionEnd().isValid());
  const int before = changes.count();
  m_calendar.setSelection(QDate(), QDate());
  EXPECT_EQ(changes.count(), before) << "no change, no announcement";
}

TEST_F(CalendarTest, DrawsTodayFramedAndTheSelectionHighlighted) {
  m_calendar.setSelection(QDate(2026, 3, 20), QDate(2026, 3, 20));
  const QImage image = m_calendar.grab().toImage();
  const QRect today = m_calendar.months().cellRect(QDate(2026, 3, 14));
  EXPECT_EQ(image.pixelColor(today.topLeft()), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(today.center().x(), today.bottom()), QColor(Qt::red));
  const QRect selected = m_calendar.months().cellRect(QDate(2026, 3, 20));
  EXPECT_EQ(image.pixel(selected.left() + 1, selected.top() + 1),
            m_calendar.palette().color(QPalette::Highlight).rgb());
  const QRect plain = m_calendar.months().cellRect(QDate(2026, 3, 21));
  EXPECT_EQ(image.pixel(plain.topLeft()), m_calendar.palette().color(QPalette::Midlight).rgb());
}
