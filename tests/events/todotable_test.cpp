// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todotable.h"

#include "store/table.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

namespace {
// Every DAYS value in these tests is counted from this date.
const QDate kToday(2026, 3, 1);

class ToDoTableTest : public ::testing::Test {
protected:
  // The clock is fixed at 10:00 on kToday. Busy is cleared so that handlers installed in a test
  // act on appends and posts.
  void SetUp() override {
    m_env.setNow(QDateTime(kToday, QTime(10, 0)));
    m_env.state().busy = false;
  }
  void TearDown() override { m_table.close(); }

  // Opens event `event`'s table in the test folder. The clock's today is passed so DAYS is
  // reckoned from it. `create` rebuilds the default list, dated from `date`. `caption` goes into
  // the default item texts, for example "Decide Rehearsal Budget".
  void open(int event, bool create, const QDate& date, const QString& caption = {}) {
    openEventTable(m_table, m_dir.path(), event, create, date, caption, m_env.clock().today(),
                   m_env.state());
  }

  // Reads every ByDate by index through recordAt, in table order. The last test relies on this
  // leaving the cursor where it was.
  QList<QDate> dates() {
    QList<QDate> result;
    for (int i = 0; i < m_table.recordCount(); ++i)
      result.append(m_table.recordAt(i).value(m_table.fieldIndex("BYDATE")).toDate());
    return result;
  }

  TestEnvironment m_env;
  const TempDataDir& m_dir = m_env.dir();
  Table m_table;
};
} // namespace

// With the wedding 300 days out, the first default item is due 210 days before, which is 90 days
// from today. The last item is 314 days out, 14 after the wedding. The cursor starts on record 1.
TEST_F(ToDoTableTest, CreatedListIsOrderedByDateWithDaysCounted) {
  const QDate wedding = kToday.addDays(300);
  open(1, true, wedding);
  EXPECT_TRUE(QFile::exists(m_dir.file("Event1.dat")));
  ASSERT_EQ(m_table.recordCount(), 127);
  const QList<QDate> order = dates();
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(m_table.recordNumber(), 1);
  EXPECT_EQ(m_table.asDate("ByDate"), wedding.addDays(-210));
  EXPECT_EQ(m_table.asFloat("Days"), 90.0);
  EXPECT_EQ(m_table.asString("By"), "No");
  EXPECT_EQ(m_table.asString("Init"), "");
  m_table.last();
  EXPECT_EQ(m_table.asString("Item"), "Decide which Gifts to Return");
  EXPECT_EQ(m_table.asFloat("Days"), 314.0);
}

// Event 2 builds 15 default items; the appended task makes 16.
TEST_F(ToDoTableTest, ReopeningKeepsChangesAndFollowsTheCalendarDay) {
  const QDate day(2026, 4, 15);
  open(2, true, day, "Rehearsal");
  m_table.first();
  EXPECT_EQ(m_table.asString("Item"), "Decide Rehearsal Budget");
  m_table.edit();
  m_table.setString("By", "Yes");
  m_table.setString("Init", "JB");
  m_table.post();
  m_table.append();
  m_table.setDate("ByDate", day);
  m_table.setString("Item", "Our own task");
  m_table.post();

  // The clock moves 10 days ahead, so reopening must recount DAYS from the new today. The first
  // item, due at day - 45, then shows 10 fewer days.
  m_env.setNow(QDateTime(kToday.addDays(10), QTime(8, 0)));
  open(2, false, day);
  ASSERT_EQ(m_table.recordCount(), 16);
  EXPECT_EQ(m_table.asString("By"), "Yes");
  EXPECT_EQ(m_table.asString("Init"), "JB");
  EXPECT_EQ(m_table.asFloat("Days"), kToday.addDays(10).daysTo(day.addDays(-45)));
  EXPECT_TRUE(m_table.locate("Item", "Our own task"));

  // Starting over throws the user's work away and dates the defaults afresh.
  open(2, true, day.addDays(7), "Rehearsal");
  EXPECT_EQ(m_table.recordCount(), 15);
  EXPECT_FALSE(m_table.locate("Item", "Our own task"));
  m_table.first();
  EXPECT_EQ(m_table.asString("By"), "No");
  EXPECT_EQ(m_table.asDate("ByDate"), day.addDays(-38));
}

// On append, the handlers set By to "No". On each post, they recount Days from ByDate: 4 for
// kToday + 4, whatever was typed. A cleared date leaves Days null.
TEST_F(ToDoTableTest, HandlersDefaultNewItemsAndKeepDaysOnEveryPost) {
  open(0, true, QDate(2026, 5, 1));
  installToDoHandlers(m_table, m_env.state(), m_env.clock());
  m_table.append();
  EXPECT_EQ(m_table.asString("By"), "No");
  m_table.setDate("ByDate", kToday.addDays(4));
  m_table.setString("Item", "Pick up the rings");
  m_table.setFloat("Days", 99); // never typed: the post puts it right
  m_table.post();
  EXPECT_EQ(m_table.asFloat("Days"), 4.0);

  m_table.edit();
  m_table.setDate("ByDate", QDate());
  m_table.post();
  EXPECT_TRUE(m_table.isNull("Days")) << "an undated item has no countdown";

  // While the program fills records itself, the handlers stay out of the way.
  m_env.state().busy = true;
  m_table.append();
  // While busy, no default is set, so By stays empty.
  EXPECT_EQ(m_table.asString("By"), "");
  m_table.cancel();
  m_env.state().busy = false;
  // The installed handlers are dropped before TearDown closes the table.
  m_table.events() = {};
}

// One shift adds 30 days to every date and recounts Days from today. The first item's done mark is
// kept.
TEST_F(ToDoTableTest, ShiftMovesDatedItemsOnceAndKeepsTicks) {
  open(0, true, QDate(2026, 5, 1));
  m_table.first();
  m_table.edit();
  m_table.setString("By", "Yes");
  m_table.post();
  const QList<QDate> before = dates();
  shiftToDoDates(m_table, 30, kToday, m_env.state());
  const QList<QDate> after = dates();
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < before.size(); ++i)
    EXPECT_EQ(after[i], before[i].addDays(30));
  m_table.first();
  EXPECT_EQ(m_table.asString("By"), "Yes");
  EXPECT_EQ(m_table.asFloat("Days"), kToday.daysTo(after.first()));
}

// Each case writes a fresh Event5.dat holding an open item 40 days out and one test item. An open
// item due in 0 days or fewer is Overdue, and one due in 1 to 7 days is DueSoon. A done item
// counts as nothing, even when it is 5 days past.
TEST_F(ToDoTableTest, EventDueStateReadsOpenItemsOnly) {
  struct Case {
    int dueInDays;
    const char* by;
    EventDue expected;
  };
  const Case cases[] = {
      {8, "No", EventDue::None},    {7, "No", EventDue::DueSoon},  {1, "No", EventDue::DueSoon},
      {0, "No", EventDue::Overdue}, {-5, "No", EventDue::Overdue}, {-5, "Yes", EventDue::None},
  };
  for (const Case& c : cases) {
    Table table;
    table.setDatabaseName(m_dir.path());
    table.setTableName("Event5.dat");
    table.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    table.open();
    // The 40-day open item is too far out to change the state, so the result depends on the second
    // item alone.
    for (int days : {40, c.dueInDays}) {
      table.append();
      table.setDate("ByDate", kToday.addDays(days));
      table.setFloat("Days", days);
      table.setString("By", days == 40 ? "No" : c.by);
      table.post();
    }
    table.close();
    EXPECT_EQ(eventDueState(m_dir.path(), 5), c.expected) << c.dueInDays << " " << c.by;
  }
  // A table that was never created reads as None rather than failing.
  EXPECT_EQ(eventDueState(m_dir.path(), 6), EventDue::None) << "no file yet";
}

// Read top-down, the cases give the order. On an item that is not current, done wins: silver text,
// no background, even at 0 days. Then Days of 0 or fewer gives red and white, and 1 to 7 gives
// yellow. A null Days gives no colour. The By column otherwise takes the face colour. On the
// current row, Init is blue and white even when done. The Days column keeps its due colours:
// yellow at 2 days, silver when done.
TEST(ToDoCellColors, RulesInTheirOrder) {
  const QColor face(0xF0, 0xF0, 0xF0);
  const QColor none;
  const QColor yellow(Qt::yellow), red(Qt::red), white(Qt::white), blue(Qt::blue);
  const QColor silver(0xC0, 0xC0, 0xC0);
  struct Case {
    ToDoColumn column;
    QVariant days;
    const char* by;
    bool current;
    QColor background;
    QColor foreground;
  };
  const Case cases[] = {
      {ToDoColumn::Item, 0.0, "No", false, red, white},
      {ToDoColumn::Item, -3.0, "No", false, red, white},
      {ToDoColumn::Item, 7.0, "No", false, yellow, none},
      {ToDoColumn::Item, 1.0, "No", false, yellow, none},
      {ToDoColumn::Item, 8.0, "No", false, none, none},
      {ToDoColumn::Item, 0.0, "Yes", false, none, silver},
      {ToDoColumn::Item, QVariant(), "No", false, none, none},
      {ToDoColumn::By, 30.0, "No", false, face, none},
      {ToDoColumn::By, 2.0, "No", false, yellow, none},
      {ToDoColumn::Init, 0.0, "Yes", true, blue, white},
      {ToDoColumn::Days, 2.0, "No", true, yellow, none},
      {ToDoColumn::Days, 20.0, "Yes", true, none, silver},
  };
  for (const Case& c : cases) {
    const ToDoColors colors = toDoCellColors(c.column, c.days, c.by, c.current, face);
    EXPECT_EQ(colors.background, c.background)
        << int(c.column) << " days " << c.days.toString().toStdString() << " " << c.by;
    EXPECT_EQ(colors.foreground, c.foreground)
        << int(c.column) << " days " << c.days.toString().toStdString() << " " << c.by;
  }
}

TEST_F(ToDoTableTest, ABlankAddedItemIsDroppedAndTheCursorStays) {
  open(2, true, QDate(2026, 4, 15), "Rehearsal");
  const int count = m_table.recordCount();
  // Posts a new item dated tomorrow and returns its id, so the drops can aim at a record without
  // relying on its position.
  const auto add = [this](const QString& text) {
    m_table.append();
    m_table.setDate("ByDate", kToday.addDays(1));
    m_table.setString("Item", text);
    m_table.post();
    return m_table.recordId();
  };
  const qint64 blank = add("   ");
  const qint64 typed = add("Book the hall");
  ASSERT_TRUE(m_table.locate("Item", "Decide Rehearsal Budget"));
  const qint64 here = m_table.recordId();

  // Only the given record is dropped, and only when its item text is blank; whitespace counts as
  // blank. A typed item, id 0 and an id already deleted all give false.
  EXPECT_FALSE(dropBlankItem(m_table, typed));
  EXPECT_FALSE(dropBlankItem(m_table, 0));
  EXPECT_TRUE(dropBlankItem(m_table, blank));
  EXPECT_FALSE(dropBlankItem(m_table, blank)) << "already gone";
  // One of the two additions remains, and the cursor is back on the record it was on before.
  EXPECT_EQ(m_table.recordCount(), count + 1);
  EXPECT_EQ(m_table.recordId(), here);
}

TEST_F(ToDoTableTest, ListDatesAreReadInOrderWithoutMovingTheCursor) {
  open(2, true, QDate(2026, 4, 15), "Rehearsal");
  // moveTo is zero-based and recordNumber one-based, so index 3 reads back as record 4.
  m_table.moveTo(3);
  EXPECT_EQ(listDates(m_table), dates());
  EXPECT_EQ(m_table.recordNumber(), 4);
}
