// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventdatedialog.h"
#include "events/eventform.h"
#include "events/threemonthcalendar.h"
#include "events/todofilterdialog.h"
#include "events/todomodel.h"
#include "events/todotable.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Today for every test, 1 March 2026. The fixture sets the clock to it.
const QDate kToday(2026, 3, 1);

// A settings record with just what the to-do page reads: captions and dates per event.
void createSettings(Table& settings, const QString& directory) {
  settings.close();
  FieldDefs fields;
  for (int event = 0; event < 10; ++event) {
    fields.append({ToDoTable::captionField(event), FieldType::Text, 34});
    fields.append({ToDoTable::dateField(event), FieldType::Text, 16});
  }
  settings.setDatabaseName(directory);
  settings.setTableName("WedDat2.dat");
  settings.createTable(fields);
  settings.open();
  settings.append();
  const char* captions[] = {"Miscellaneous",
                            "Ceremony/Reception",
                            "Rehearsal",
                            "Engagement Party",
                            "Bridal Shower",
                            "Bachelorette Party",
                            "Bachelor Party",
                            "Bridesmaids' Luncheon",
                            "",
                            ""};
  for (int event = 0; event < 10; ++event)
    settings.setString(ToDoTable::captionField(event), captions[event]);
  settings.post();
}

class EventFormTest : public ::testing::Test {
protected:
  // The settings must exist before form() first builds the page.
  void SetUp() override {
    m_env.setNow(QDateTime(kToday, QTime(9, 0)));
    createSettings(m_env.data().settings, m_dir.path());
    // Installs a default date-dialog script, so a date dialog that a test does not expect is
    // cancelled.
    scriptDateDialog({}); // a date dialog no test expects is cancelled, never left waiting
  }

  // The form goes first because the tables it uses live in m_env and outlive it. The tables are
  // then closed so the next test starts on closed tables.
  void TearDown() override {
    m_form.reset();
    toDo().close();
    toDo().events() = {};
    settings().close();
  }

  Table& toDo() { return m_env.data().toDo; }
  Table& settings() { return m_env.data().settings; }

  // Stores the date as text in the environment's date format, the same m/d/yyyy text the dialogs
  // ask for.
  void setEventDate(int event, const QDate& date) {
    settings().edit();
    settings().setString(ToDoTable::dateField(event), m_env.dateFormat().format(date));
    settings().post();
  }

  // The page is built on first use, so a test can set dates before the form reads them. After
  // m_form.reset(), the next call builds a new page on the same files.
  EventForm& form() {
    if (!m_form) {
      m_form = std::make_unique<EventForm>(m_env.context());
      m_form->resize(784, 444);
    }
    return *m_form;
  }

  // A missing child is reported, and a null pointer is returned to the caller.
  template <typename T> T* child(const char* name) {
    T* widget = form().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString text(const char* label) { return child<QLabel>(label)->text(); }

  // The date dialog answers with the texts given, OK for each, then Cancel when they run out.
  void scriptDateDialog(QStringList typed) {
    m_dialogs.onDialog("EventDateForm", [this, typed](QDialog& dialog) mutable {
      ++m_dateDialogs;
      if (typed.isEmpty()) {
        dialog.findChild<QPushButton*>("CancelButton")->click();
        return dialog.result();
      }
      auto* box = dialog.findChild<QLineEdit*>("WeddingDay");
      box->selectAll();
      QTest::keyClicks(box, typed.takeFirst());
      dialog.findChild<QPushButton*>("OKBtn")->click();
      return dialog.result();
    });
  }

  void typeDate(const QDate& date) {
    auto* box = child<QLineEdit>("CoverWedDay");
    box->selectAll();
    QTest::keyClicks(box, m_env.dateFormat().format(date));
  }

  QString item() { return toDo().asString("Item"); }

  // Tabbing out of the date box, as the user does when the date is typed.
  void leaveDateBox() {
    // A tab focus-out event is sent straight to the box, which runs its leave handling without
    // moving real focus.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(child<QLineEdit>("CoverWedDay"), &leaving);
  }
  void clickInsert() { child<QToolButton>("NavInsert")->click(); }

  TestEnvironment m_env;
  const TempDataDir& m_dir = m_env.dir();
  ScriptedDialogs& m_dialogs = m_env.dialogs();
  std::unique_ptr<EventForm> m_form;
  int m_dateDialogs = 0;
};
} // namespace

TEST_F(EventFormTest, ArrivingOpensTheWeddingsListWithItsCountdown) {
  // Event 1 is the wedding. Dating it 300 days out means no date dialog is needed.
  setEventDate(1, kToday.addDays(300));
  form().pageShown();

  ASSERT_TRUE(toDo().isOpen());
  EXPECT_EQ(toDo().tableName(), "Event1.dat");
  // A new wedding list holds 127 items.
  EXPECT_EQ(toDo().recordCount(), 127);
  EXPECT_EQ(text("TodaysDate"), "Date");
  EXPECT_EQ(text("DaysToGo"), "  in 300 days");
  EXPECT_TRUE(child<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_EQ(child<QRadioButton>("RadioButton2")->text(), "Rehearsal");
  EXPECT_EQ(child<QRadioButton>("RadioButton0")->text(), "Miscellaneous");
  EXPECT_FALSE(form().takeOpenFailure());
  EXPECT_EQ(m_dateDialogs, 0);
  // The calendar starts a month back with nothing chosen.
  EXPECT_EQ(QDate(form().calendar()->year(), form().calendar()->month(), 1), QDate(2026, 2, 1));
  EXPECT_FALSE(form().calendar()->selectionEnd().isValid());
}

TEST_F(EventFormTest, MissingWeddingDateIsAskedForUntilItReadsAsADate) {
  // The first text fails as a date and brings the message. The dialog is then shown again, and the
  // second text is accepted.
  scriptDateDialog({"31/31/2026", "6/20/2026"});
  form().pageShown();

  EXPECT_EQ(m_dateDialogs, 2);
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList{"Not a valid date. Use  m/d/yyyy  format"});
  EXPECT_EQ(form().dateDialog()->findChild<QLabel*>("TheEventLabel")->text(), "Ceremony/Reception");
  EXPECT_EQ(form().dateDialog()->findChild<QLabel*>("CoverLabel2")->text(),
            "Use  m/d/yyyy  date format");
  ASSERT_TRUE(toDo().isOpen());
  EXPECT_EQ(toDo().recordCount(), 127);
  toDo().last();
  // The last item falls 14 days after the 20 June wedding.
  EXPECT_EQ(toDo().asDate("ByDate"), QDate(2026, 7, 4));
  EXPECT_EQ(settings().asString("EventToDoDate1"), "6/20/2026");
  EXPECT_FALSE(settings().isEditing()) << "the date was posted by OK";
}

// The fixture's script cancels every date dialog in this test.
TEST_F(EventFormTest, CancellingTheDateDialog) {
  // The wedding without a date: the page gives up and no list is made.
  scriptDateDialog({});
  form().pageShown();
  EXPECT_TRUE(form().takeOpenFailure());
  // The failure is reported once: taking it clears it.
  EXPECT_FALSE(form().takeOpenFailure()) << "told once";
  EXPECT_FALSE(toDo().isOpen());
  EXPECT_FALSE(QFile::exists(m_dir.file("Event1.dat")));

  // Another event without a date falls back to the wedding's list.
  setEventDate(1, kToday.addDays(100));
  form().pageShown();
  ASSERT_TRUE(toDo().isOpen());
  child<QRadioButton>("RadioButton3")->click();
  // Two dialogs were shown: one for the undated wedding, and one for undated event 3. The second
  // was cancelled, so the page returned to the wedding.
  EXPECT_EQ(m_dateDialogs, 2);
  EXPECT_EQ(form().currentEvent(), 1);
  EXPECT_TRUE(child<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_EQ(toDo().tableName(), "Event1.dat");
  EXPECT_EQ(toDo().recordCount(), 127);
  EXPECT_FALSE(QFile::exists(m_dir.file("Event3.dat")));
}

TEST_F(EventFormTest, MiscellaneousListTakesTheWeddingsDate) {
  setEventDate(1, QDate(2026, 9, 12));
  form().pageShown();
  child<QRadioButton>("RadioButton0")->click();

  EXPECT_EQ(toDo().tableName(), "Event0.dat");
  // The miscellaneous list has 29 items. It takes the wedding's date instead of asking, so it
  // hides the date box and the countdown.
  EXPECT_EQ(toDo().recordCount(), 29);
  EXPECT_EQ(settings().asString("EventToDoDate0"), "9/12/2026");
  EXPECT_TRUE(child<QLineEdit>("CoverWedDay")->isHidden());
  EXPECT_TRUE(text("TodaysDate").isEmpty());
  EXPECT_TRUE(text("DaysToGo").isEmpty());
  EXPECT_EQ(m_dateDialogs, 0);
}

TEST_F(EventFormTest, UnnamedEventShowsTheMessageAndTheWeddingsList) {
  setEventDate(1, kToday.addDays(100));
  setEventDate(8, kToday.addDays(50));
  form().pageShown();
  // Event 8 has no caption, so it is refused with the message and no list file is made.
  child<QRadioButton>("RadioButton8")->click();

  EXPECT_EQ(
      m_dialogs.shownTexts(),
      QStringList{"This Event Has Not Been Named\n\nEdit Event Captions in the Guest List Tab"});
  EXPECT_TRUE(child<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_EQ(form().currentEvent(), 1);
  EXPECT_EQ(toDo().tableName(), "Event1.dat");
  EXPECT_FALSE(QFile::exists(m_dir.file("Event8.dat")));
}

TEST_F(EventFormTest, ChangingTheEventDateStartsOverOnlyWhenAsked) {
  const QDate wedding = kToday.addDays(300);
  setEventDate(1, wedding);
  form().pageShown();
  // This records the first miscellaneous date, to check later that it moved along with the
  // wedding.
  child<QRadioButton>("RadioButton0")->click(); // the miscellaneous list, dated from the wedding
  toDo().first();
  const QDate miscFirst = toDo().asDate("ByDate");
  child<QRadioButton>("RadioButton1")->click();
  toDo().append();
  toDo().setDate("ByDate", kToday.addDays(5));
  toDo().setString("Item", "Book the string quartet");
  toDo().post();
  toDo().first();
  const QDate firstBefore = toDo().asDate("ByDate");

  const QDate moved = wedding.addDays(14);
  // Cancel keeps the list: it still has the added item (128) and the same first date. The new date
  // is stored all the same.
  m_dialogs.answerNext(Dialogs::Answer::Cancel);
  typeDate(moved);
  leaveDateBox();
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].text, "Event Day Changed. Do you want to start over?");
  EXPECT_EQ(m_dialogs.shown()[0].caption, "Reset ToDo List Dates");
  EXPECT_EQ(m_dialogs.shown()[0].buttons, Dialogs::Buttons::OkCancel);
  EXPECT_EQ(toDo().recordCount(), 128);
  toDo().first();
  EXPECT_EQ(toDo().asDate("ByDate"), firstBefore);
  EXPECT_EQ(text("DaysToGo"), "  300 days");
  EXPECT_EQ(settings().asString("EventToDoDate1"), m_env.dateFormat().format(moved));

  // Leaving the box again with the same (new) date asks again, and OK rebuilds everything.
  m_dialogs.clearShown();
  m_dialogs.answerNext(Dialogs::Answer::Ok);
  // The box still holds the moved date, and the stored date matches it. Leaving the box asks
  // again.
  leaveDateBox();
  // OK rebuilds the list from the defaults, dropping the added item. The first item falls 210 days
  // before the event, and the countdown is 300 + 14 = 314.
  EXPECT_EQ(toDo().recordCount(), 127);
  EXPECT_FALSE(toDo().locate("Item", "Book the string quartet"));
  toDo().first();
  EXPECT_EQ(toDo().asDate("ByDate"), moved.addDays(-210));
  EXPECT_EQ(form().currentEventDate(), moved);
  EXPECT_EQ(text("DaysToGo"), "  314 days");
  EXPECT_EQ(m_dialogs.shownTexts().last(), "Miscellaneous Dates Also Updated");

  // The miscellaneous list moved with the wedding.
  child<QRadioButton>("RadioButton0")->click();
  toDo().first();
  // The miscellaneous list moved by the same 14 days as the wedding.
  EXPECT_EQ(toDo().asDate("ByDate"), miscFirst.addDays(14));
  EXPECT_EQ(settings().asString("EventToDoDate0"), m_env.dateFormat().format(moved));
}

TEST_F(EventFormTest, UnreadableDateBoxLeavesTheListAlone) {
  setEventDate(1, kToday.addDays(300));
  form().pageShown();
  auto* box = child<QLineEdit>("CoverWedDay");
  box->selectAll();
  QTest::keyClicks(box, "soon");
  leaveDateBox();
  // An unreadable date is reported, and both the stored date and the list stay as they were.
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList{"'soon' is not a valid date."});
  EXPECT_EQ(form().currentEventDate(), kToday.addDays(300));
  EXPECT_EQ(toDo().recordCount(), 127);
}

TEST_F(EventFormTest, TicksAndColoursThroughTheGridSurviveARestart) {
  // Ten days out, the rehearsal's earliest items are already due, so its button is coloured red.
  // The wedding's button is blue.
  setEventDate(2, kToday.addDays(10)); // its early items are overdue
  setEventDate(1, kToday.addDays(300));
  form().pageShown();
  child<QRadioButton>("RadioButton2")->click();
  child<QRadioButton>("RadioButton1")->click();
  EXPECT_TRUE(child<QRadioButton>("RadioButton2")->styleSheet().contains("#ff0000"));
  EXPECT_TRUE(child<QRadioButton>("RadioButton1")->styleSheet().contains("#0000ff"));

  child<QRadioButton>("RadioButton2")->click();
  auto* model = static_cast<ToDoModel*>(form().grid()->model());
  const QModelIndex firstBy = model->index(0, int(ToDoColumn::By));
  // Row 1 is an overdue unticked item, drawn on a red background.
  EXPECT_EQ(model->data(model->index(1, int(ToDoColumn::Item)), Qt::BackgroundRole).value<QColor>(),
            QColor(Qt::red));
  EXPECT_EQ(model->data(firstBy, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  // A tick through the model is posted straight to the table.
  ASSERT_TRUE(model->setData(firstBy, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(model->data(firstBy, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_FALSE(toDo().isEditing()) << "a tick is posted at once";
  toDo().next();
  // A ticked item is drawn in silver with no background, even after the cursor moves on.
  EXPECT_EQ(model->data(model->index(0, int(ToDoColumn::Item)), Qt::ForegroundRole).value<QColor>(),
            QColor(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(model->data(model->index(0, int(ToDoColumn::Item)), Qt::BackgroundRole).isValid());

  // Arriving with the list closed starts again on the wedding.
  toDo().close();
  form().pageShown();
  EXPECT_EQ(toDo().tableName(), "Event1.dat") << "the page starts on the wedding";
  EXPECT_EQ(form().currentEvent(), 1);

  // A restart: a new screen on the same files shows the tick.
  m_form.reset();
  toDo().close();
  form().pageShown();
  child<QRadioButton>("RadioButton2")->click();
  toDo().first();
  EXPECT_EQ(toDo().asString("By"), "Yes");
}

TEST_F(EventFormTest, GridAndCalendarFollowEachOther) {
  // Rehearsal on 17 February 2027: its first three items fall on 3 January, the next on
  // the 11th.
  setEventDate(1, kToday.addDays(300));
  setEventDate(2, QDate(2027, 2, 17));
  form().pageShown();
  child<QRadioButton>("RadioButton2")->click();
  ThreeMonthCalendar* calendar = form().calendar();

  toDo().first();
  toDo().next();
  // The cursor is on the second item, dated 3 January, and the calendar shows it starting one
  // month earlier.
  EXPECT_EQ(calendar->selectionEnd(), QDate(2027, 1, 3));
  EXPECT_EQ(QDate(calendar->year(), calendar->month(), 1), QDate(2026, 12, 1));

  toDo().last();
  calendar->setSelection(QDate(2027, 1, 3), QDate(2027, 1, 3));
  // Choosing a day moves the cursor to the first item of that day, even from the last record.
  EXPECT_EQ(toDo().recordNumber(), 1) << "the first item of the day";

  calendar->setSelection(QDate(2027, 1, 7), QDate(2027, 1, 7));
  // The 7th has no item, so the cursor goes to the last item on or before it, the third of 3
  // January. The selection snaps back to that item's day.
  EXPECT_EQ(toDo().recordNumber(), 3) << "between two items: the earlier one";
  EXPECT_EQ(calendar->selectionEnd(), QDate(2027, 1, 3));

  calendar->setSelection(QDate(2026, 6, 1), QDate(2026, 6, 1));
  EXPECT_EQ(toDo().recordNumber(), 1) << "before every item: the first";

  // A silver day after the last month, clicked: the item on or before it, in the middle.
  calendar->setFirstMonth(2026, 11);
  const QRect silver = calendar->months().cellRect(QDate(2027, 2, 6));
  ASSERT_TRUE(silver.isValid());
  QTest::mouseClick(calendar, Qt::LeftButton, {}, silver.center());
  EXPECT_EQ(toDo().asDate("ByDate"), QDate(2027, 1, 18));
  EXPECT_EQ(item(), "If wanted, Hire Videographer for Rehearsal");
  EXPECT_EQ(calendar->selectionEnd(), QDate(2027, 1, 18));
  EXPECT_EQ(QDate(calendar->year(), calendar->month(), 1), QDate(2026, 12, 1));
}

TEST_F(EventFormTest, NavigatorAddsItemsOnTheChosenDayAndDropsEmptyOnes) {
  setEventDate(1, kToday.addDays(300));
  form().pageShown();
  // The date of the eleventh item is chosen in the calendar, so an insert takes that date.
  const QDate day = toDo().recordAt(10).value(toDo().fieldIndex("ByDate")).toDate();
  form().calendar()->setSelection(day, day);

  clickInsert();
  EXPECT_EQ(toDo().recordCount(), 128);
  EXPECT_EQ(toDo().asDate("ByDate"), day);
  EXPECT_EQ(toDo().asString("By"), "No");
  auto* model = form().grid()->model();
  // recordNumber counts from 1 while model rows count from 0.
  const int row = toDo().recordNumber() - 1;
  ASSERT_TRUE(
      model->setData(model->index(row, int(ToDoColumn::Item)), "Taste the cakes", Qt::EditRole));
  toDo().first();
  EXPECT_TRUE(toDo().locate("Item", "Taste the cakes"));
  // Days is stored as today's distance to the chosen day.
  EXPECT_EQ(toDo().asFloat("Days"), kToday.daysTo(day));

  // Left without a text, a new row is not kept.
  clickInsert();
  // The blank new row counts (129) until the cursor leaves it.
  EXPECT_EQ(toDo().recordCount(), 129);
  toDo().first();
  EXPECT_EQ(toDo().recordCount(), 128);
  clickInsert();
  // A blank row is also dropped when the page switches to another event's list.
  setEventDate(2, kToday.addDays(60));
  child<QRadioButton>("RadioButton2")->click();
  child<QRadioButton>("RadioButton1")->click();
  EXPECT_EQ(toDo().recordCount(), 128);
}

// --- Selection and printing -----------------------------------------------------------------

namespace {
// Runs the filter dialog with a script of clicks and typing, as the user would.
void scriptFilterDialog(ScriptedDialogs& dialogs,
                        const std::function<void(ToDoFilterDialog&)>& script) {
  // The result is reset before the script runs, so an earlier Accept cannot be read as this
  // dialog's answer.
  dialogs.onDialog("ToDoShowOnlyForm", [script](QDialog& dialog) {
    dialog.setResult(0);
    script(static_cast<ToDoFilterDialog&>(dialog));
    return dialog.result();
  });
}

template <typename T> T* in(QWidget& parent, const char* name) {
  T* widget = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void typeInto(QWidget& parent, const char* name, const QString& text) {
  auto* box = in<QLineEdit>(parent, name);
  box->clear();
  QTest::keyClicks(box, text);
}

// Clicks Done; true when the dialog accepted the filter and closed.
bool clickDone(ToDoFilterDialog& dialog) {
  // The result is reset first, so the answer reflects only this click.
  dialog.setResult(0);
  in<QPushButton>(dialog, "BitBtn1")->click();
  return dialog.result() == QDialog::Accepted;
}
} // namespace

TEST_F(EventFormTest, ShowOnlySelectionFiltersTheListAndMarksTheButton) {
  setEventDate(1, kToday.addDays(300));
  form().pageShown();
  // Two items for O'Brien, one of them done; one for JB.
  for (auto [row, init, by] : {std::tuple{0, "O'B", "No"}, {5, "O'B", "Yes"}, {7, "JB", "No"}}) {
    toDo().moveTo(row);
    toDo().edit();
    toDo().setString("Init", init);
    toDo().setString("By", by);
    toDo().post();
  }
  auto* show = child<QPushButton>("ShowButton");

  scriptFilterDialog(m_dialogs, [](ToDoFilterDialog& d) {
    in<QRadioButton>(d, "UnCheckedCheckBox")->click();
    auto* assign = in<QCheckBox>(d, "AssignCheckBox");
    EXPECT_EQ(assign->text(), "Show and Print Only Items Assigned to");
    assign->click();
    EXPECT_EQ(assign->text(), "and Assigned to");
    typeInto(d, "Edit1", "O'B");
    QTest::keyClick(&d, Qt::Key_Escape); // Esc is Done
  });
  show->click();
  EXPECT_TRUE(toDo().filtered());
  // "Unchecked" becomes By = 'No', and the quote in O'B is doubled. Only row 0 matches both.
  EXPECT_EQ(toDo().filter(), "By = 'No' and INIT = 'O''B'");
  EXPECT_EQ(toDo().recordCount(), 1);
  EXPECT_EQ(show->text(), "&Show/Print Only - ON");
  // The grid shows only the filtered rows.
  EXPECT_EQ(form().grid()->model()->rowCount(), 1);

  // The dialog keeps its choices; "All" clears the check boxes and filtering ends.
  scriptFilterDialog(m_dialogs, [](ToDoFilterDialog& d) {
    EXPECT_TRUE(in<QRadioButton>(d, "UnCheckedCheckBox")->isChecked());
    EXPECT_FALSE(in<QRadioButton>(d, "AllRadioButton")->isChecked());
    in<QRadioButton>(d, "AllRadioButton")->click();
    EXPECT_FALSE(in<QCheckBox>(d, "AssignCheckBox")->isChecked());
    EXPECT_EQ(in<QCheckBox>(d, "AssignCheckBox")->text(), "Show and Print Only Items Assigned to");
    in<QPushButton>(d, "BitBtn1")->click();
  });
  show->click();
  EXPECT_FALSE(toDo().filtered());
  EXPECT_EQ(toDo().recordCount(), 127);
  EXPECT_EQ(show->text(), "&Show/Print Only - Off");

  // Checking a box unchecks "All"; opening another list ends the filter but not the choices.
  scriptFilterDialog(m_dialogs, [](ToDoFilterDialog& d) {
    in<QCheckBox>(d, "AssignCheckBox")->click();
    EXPECT_FALSE(in<QRadioButton>(d, "AllRadioButton")->isChecked());
    typeInto(d, "Edit1", "JB");
    in<QPushButton>(d, "BitBtn1")->click();
  });
  show->click();
  EXPECT_EQ(toDo().filter(), "INIT = 'JB'");
  setEventDate(2, kToday.addDays(60));
  // Moving to another list ends filtering, but the dialog keeps its choices.
  child<QRadioButton>("RadioButton2")->click();
  EXPECT_FALSE(toDo().filtered());
  EXPECT_EQ(show->text(), "&Show/Print Only - Off");
  EXPECT_TRUE(form().filterDialog()->selection().assigned);
}

TEST_F(EventFormTest, BadFilterDatesKeepTheDialogOpenAndTheFilterUnchanged) {
  setEventDate(1, kToday.addDays(300));
  form().pageShown();
  ToDoFilterDialog& d = *form().filterDialog();
  in<QCheckBox>(d, "DateCheckBox")->click();
  // Month 13 makes the start date invalid, so Done is refused and the dialog stays open.
  typeInto(d, "StartDateEdit", "13/45/2026");
  typeInto(d, "EndDateEdit", "4/1/2026");
  EXPECT_FALSE(clickDone(d));
  typeInto(d, "StartDateEdit", "3/1/2026");
  // April has no 31st, so the end date is invalid.
  typeInto(d, "EndDateEdit", "4/31/2026");
  EXPECT_FALSE(clickDone(d));
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList({"Not Valid Start Date", "Not Valid End Date"}));
  EXPECT_FALSE(toDo().filtered());

  // Both ends count.
  const QDate first = toDo().recordAt(0).value(toDo().fieldIndex("ByDate")).toDate();
  typeInto(d, "StartDateEdit", m_env.dateFormat().format(first));
  typeInto(d, "EndDateEdit", m_env.dateFormat().format(first));
  // The range includes both ends: a one-day range keeps the items on that day.
  EXPECT_TRUE(clickDone(d));
  EXPECT_TRUE(toDo().filtered());
  ASSERT_GT(toDo().recordCount(), 0);
  for (int i = 0; i < toDo().recordCount(); ++i)
    EXPECT_EQ(toDo().recordAt(i).value(toDo().fieldIndex("ByDate")).toDate(), first);
}

TEST_F(EventFormTest, PrintButtonsAskFontAndPrinterThenPrintTheShownList) {
  setEventDate(1, kToday.addDays(300));
  form().pageShown();
  RecordingCanvas& canvas = m_env.canvas();
  // The filter keeps only ticked items, and this new list has none.
  toDo().setFilter("By = 'Yes'");
  toDo().setFiltered(true);

  // Cancelling the font dialog stops before the print dialog.
  m_dialogs.chooseFontNext(std::nullopt);
  child<QPushButton>("ToDoPrintBtn")->click();
  m_dialogs.printNext(false);
  child<QPushButton>("ToDoPrintBtn")->click();
  EXPECT_EQ(m_dialogs.printDialogs(), 1);
  EXPECT_EQ(canvas.documentCount(), 0);

  child<QPushButton>("ToDoPrintBtn")->click();
  ASSERT_EQ(canvas.documentCount(), 1);
  // Only the title is printed, in the chosen Courier font.
  EXPECT_EQ(canvas.texts().size(), 1); // the title alone: nothing is done yet
  EXPECT_EQ(canvas.texts()[0].font.family(), "Courier");
  EXPECT_TRUE(canvas.texts()[0].text.startsWith("Ceremony/Reception To-Do List    "));

  // The preview needs no print dialog; the worksheet prints only when the dialog is confirmed.
  child<QPushButton>("ToDoPreviewBtn")->click();
  EXPECT_EQ(canvas.documentCount(), 2);
  // The filter dialog's "Done" has the same name; the worksheet's button is the page's own.
  QPushButton* worksheet = nullptr;
  // The filter dialog is also a child of the form and has its own "BitBtn1". The worksheet button
  // is the one whose window is the form itself.
  for (auto* button : form().findChildren<QPushButton*>("BitBtn1"))
    if (button->window() == &form())
      worksheet = button;
  ASSERT_NE(worksheet, nullptr);
  m_dialogs.printNext(false);
  worksheet->click();
  EXPECT_EQ(canvas.documentCount(), 2);
  worksheet->click();
  child<QPushButton>("WorksheetPreviewBtn")->click();
  EXPECT_EQ(canvas.documentCount(), 4);
  // Four print dialogs were shown: the two to-do prints that got past the font dialog, and the two
  // worksheet clicks. The previews add none.
  EXPECT_EQ(m_dialogs.printDialogs(), 4);
  EXPECT_EQ(m_dialogs.fontDialogs(), 4);
}
