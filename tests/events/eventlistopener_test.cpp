// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventlistopener.h"
#include "events/todotable.h"

#include "shell/appstate.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "tempdir.h"

#include <gtest/gtest.h>

namespace {
// Checks how EventListOpener picks, dates and opens the to-do list for an event. The fixture
// builds a settings table with a caption field and a date text field for each event, then plans
// with scripted prompts and opens the resulting plan into the to-do table. The date prompt both
// records which event it was asked about and writes any answer back into the settings record, so
// the opener reads that date on its next lookup. A plan must exist before open() can be called,
// and the tests close the to-do table before planning or redating again.
const QDate kToday(2026, 3, 1);
const QDate kWedding(2026, 9, 12);

// A settings record with just the event captions and dates, and the to-do table object.
class EventListOpenerTest : public ::testing::Test {
protected:
  // Both tables share the m/d/yyyy format so dates written here as text read back the same way.
  // Only two captions are filled in, and every date starts empty.
  void SetUp() override {
    m_state.dataDirectory = m_dir.path();
    FieldDefs fields;
    for (int event = 0; event < ToDoTable::EventCount; ++event) {
      fields.append({ToDoTable::captionField(event), FieldType::Text, 30});
      fields.append({ToDoTable::dateField(event), FieldType::Text, 16});
    }
    m_settings.setDateFormat(m_format);
    m_toDo.setDateFormat(m_format);
    m_settings.setDatabaseName(m_dir.path());
    m_settings.setTableName("WedDat2.dat");
    m_settings.createTable(fields);
    m_settings.open();
    m_settings.append();
    m_settings.setString("Event1", "Wedding");
    m_settings.setString("Event3", "Shower");
    m_settings.post();
  }
  // open() leaves the to-do table open, so it is closed after each test.
  void TearDown() override { m_toDo.close(); }

  // Also used with an invalid QDate to clear an event's date.
  void setDate(int event, const QDate& date) {
    m_settings.edit();
    m_settings.setString(ToDoTable::dateField(event), m_format.format(date));
    m_settings.post();
  }
  QString storedDate(int event) const { return m_settings.asString(ToDoTable::dateField(event)); }

  // Prompts that answer from a script of dates (nullopt cancels) and note each question.
  EventListOpener::Prompts prompts(QList<std::optional<QDate>> answers) {
    // The lambda is mutable so that takeFirst() uses up the script across repeated questions. An
    // exhausted script answers as a cancel would.
    return {[this, answers](int event) mutable {
              m_asked.append(event);
              if (answers.isEmpty())
                return std::optional<QDate>();
              const std::optional<QDate> answer = answers.takeFirst();
              if (answer)
                setDate(event, *answer); // the date dialog stores what is typed
              return answer;
            },
            [this](const QString& message) { m_warnings.append(message); }};
  }

  // Each call builds a fresh opener over the same tables, so between plans only the tables and
  // AppState carry state.
  EventListOpener opener() { return EventListOpener(m_toDo, m_settings, m_state, m_format); }

  TempDataDir m_dir;
  AppState m_state;
  ShortDateFormat m_format{"m/d/yyyy"};
  Table m_settings;
  Table m_toDo;
  QList<int> m_asked;
  QStringList m_warnings;
};
} // namespace

// A date is already stored, so no question is asked. The 127 records match the size of the default
// wedding library. A second plan finds the list and reuses it unless starting over is requested.
TEST_F(EventListOpenerTest, ADatedEventIsMadeOnceThenReopened) {
  setDate(1, kWedding);
  auto plan = opener().plan(1, false, prompts({}));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->event, 1);
  EXPECT_TRUE(plan->create);
  EXPECT_EQ(plan->creationDate, kWedding);
  EXPECT_EQ(plan->eventDate, kWedding);
  EXPECT_EQ(plan->caption, "Wedding");
  opener().open(*plan, kToday);
  EXPECT_TRUE(m_toDo.isOpen());
  EXPECT_EQ(m_toDo.recordCount(), 127);

  plan = opener().plan(1, false, prompts({}));
  ASSERT_TRUE(plan);
  EXPECT_FALSE(plan->create);
  plan = opener().plan(1, true, prompts({}));
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->create) << "starting over makes the list afresh";
  EXPECT_TRUE(m_asked.isEmpty());
}

// Event 0 has no date of its own, so it borrows the wedding's date and stores it as "9/12/2026".
TEST_F(EventListOpenerTest, TheMiscellaneousListIsDatedFromTheWedding) {
  setDate(1, kWedding);
  const auto plan = opener().plan(0, false, prompts({}));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->event, 0);
  EXPECT_TRUE(plan->create);
  EXPECT_EQ(plan->creationDate, kWedding);
  EXPECT_EQ(storedDate(0), "9/12/2026");
  EXPECT_TRUE(m_asked.isEmpty());
}

// Trace of the fourth case: event 0 has no date and no wedding date exists, so event 0 is asked
// and cancelled, then event 1 is asked and answered. The plan then opens event 1 with that answer.
// Cancelling on event 1 itself leaves nothing to fall back to, so no plan is made.
TEST_F(EventListOpenerTest, AMissingDateIsAskedForAndCancellingFallsBackToTheWedding) {
  struct Case {
    int event;
    QDate weddingDate; // invalid: the wedding has none
    QList<std::optional<QDate>> answers;
    QList<int> asked;
    int opened; // -1: nothing to open
    QDate creationDate;
  };
  const QDate given(2026, 6, 1);
  const Case cases[] = {
      {3, kWedding, {given}, {3}, 3, given},
      {3, kWedding, {std::nullopt}, {3}, 1, kWedding},
      {0, QDate(), {given}, {0}, 0, given},
      {0, QDate(), {std::nullopt, given}, {0, 1}, 1, given},
      {0, QDate(), {std::nullopt, std::nullopt}, {0, 1}, -1, QDate()},
      {1, QDate(), {std::nullopt}, {1}, -1, QDate()},
  };
  // All dates are cleared and the wedding date is reset on each pass, so no case sees dates stored
  // by an earlier one.
  for (const Case& c : cases) {
    for (int event = 0; event < ToDoTable::EventCount; ++event)
      setDate(event, QDate());
    setDate(1, c.weddingDate);
    m_asked.clear();
    const auto plan = opener().plan(c.event, false, prompts(c.answers));
    EXPECT_EQ(m_asked, c.asked) << c.event;
    if (c.opened < 0) {
      EXPECT_FALSE(plan) << c.event;
      continue;
    }
    ASSERT_TRUE(plan) << c.event;
    EXPECT_EQ(plan->event, c.opened) << c.event;
    EXPECT_EQ(plan->creationDate, c.creationDate) << c.event;
  }
  EXPECT_TRUE(m_warnings.isEmpty());
}

// Redating needs an existing list, and a shift of zero days reports no change. A shift of 7 moves
// the stored date from 9/12 to 9/19 and moves every valid item date by 7, while empty item dates
// stay empty.
TEST_F(EventListOpenerTest, RedatingMovesTheMiscellaneousListWithTheWedding) {
  EXPECT_FALSE(opener().redateMiscellaneous(7, kWedding, kToday)) << "no list yet";
  setDate(1, kWedding);
  opener().open(*opener().plan(0, false, prompts({})), kToday);
  const QList<QDate> before = listDates(m_toDo);
  m_toDo.close();

  EXPECT_FALSE(opener().redateMiscellaneous(0, kWedding, kToday));
  ASSERT_TRUE(opener().redateMiscellaneous(7, kWedding.addDays(7), kToday));
  EXPECT_EQ(storedDate(0), "9/19/2026");
  opener().open(*opener().plan(0, false, prompts({})), kToday);
  const QList<QDate> after = listDates(m_toDo);
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < before.size(); ++i)
    EXPECT_EQ(after[i], before[i].isValid() ? before[i].addDays(7) : QDate());

  // A list without its own date takes the wedding's.
  setDate(0, QDate());
  m_toDo.close();
  // With the list's own date cleared, the stored date becomes the given wedding date instead of
  // being shifted by -7.
  ASSERT_TRUE(opener().redateMiscellaneous(-7, kWedding, kToday));
  EXPECT_EQ(storedDate(0), "9/12/2026");
}
