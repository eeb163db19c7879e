// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/appstate.h"
#include "shell/fieldbinding.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include "scripteddialogs.h"
#include "tempdir.h"

#include "printers.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A two-record table with one field of each kind a binding handles.
class FieldBindingTest : public ::testing::Test {
protected:
  // The date format is set before the table is created and filled, so Ann's birth date, written in
  // SetUp, is what the bindings later show as "3/4/1990"; every test starts with the cursor on
  // Ann, the first of the two records.
  void SetUp() override {
    table.setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("People.dat"));
    // Name is limited to 20 characters, which the first test expects the line edit's maxLength to
    // copy; the other three fields are given a size of 0.
    table.createTable({{QStringLiteral("Name"), FieldType::Text, 20},
                       {QStringLiteral("Born"), FieldType::Date, 0},
                       {QStringLiteral("Invited"), FieldType::Boolean, 0},
                       {QStringLiteral("Notes"), FieldType::Memo, 0}});
    table.open();
    addRecord(QStringLiteral("Ann"), QDate(1990, 3, 4), true, QStringLiteral("first"));
    table.append(); // the second record leaves the flag and date without a value
    table.setString(QStringLiteral("Name"), QStringLiteral("Bob"));
    table.post();
    // Leaving Ann current means a binding made in a test must fill its editor at creation, before
    // any cursor move.
    table.first();
  }

  // Each call appends and posts one complete record, and every setter runs between append() and
  // post(), while the new record is still unposted.
  void addRecord(const QString& name, const QDate& born, bool invited, const QString& notes) {
    table.append();
    table.setString(QStringLiteral("Name"), name);
    table.setDate(QStringLiteral("Born"), born);
    table.setBoolean(QStringLiteral("Invited"), invited);
    table.setString(QStringLiteral("Notes"), notes);
    table.post();
  }

  // dir is declared before table, so C++ destroys the table first and the temporary folder holding
  // its file only after it.
  TempDataDir dir;
  Table table;
  // The tests read dialogs.shown() to count the messages a binding raised instead of opening real
  // boxes.
  ScriptedDialogs dialogs;
};

// One editor of each kind the bindings take: a line edit for text, a line edit bound with
// bindDate, a check box for the flag and a plain text edit for the memo.
TEST_F(FieldBindingTest, EditorsShowTheCurrentRecordAndFollowTheCursor) {
  QLineEdit name, born;
  QCheckBox invited;
  QPlainTextEdit notes;
  FieldBinding::bind(dialogs, &name, table, QStringLiteral("Name"));
  FieldBinding::bindDate(dialogs, &born, table, QStringLiteral("Born"));
  FieldBinding::bind(dialogs, &invited, table, QStringLiteral("Invited"));
  FieldBinding::bind(dialogs, &notes, table, QStringLiteral("Notes"));

  EXPECT_EQ(name.text(), QStringLiteral("Ann"));
  EXPECT_EQ(born.text(), QStringLiteral("3/4/1990"));
  EXPECT_TRUE(invited.isChecked());
  EXPECT_EQ(notes.toPlainText(), QStringLiteral("first"));

  // Bob was posted with only Name set, so his date, flag and memo have no value: the date box and
  // memo show empty text, and the refresh must leave the table in Browse rather than start an
  // edit.
  table.next();
  EXPECT_EQ(name.text(), QStringLiteral("Bob"));
  EXPECT_EQ(born.text(), QString());
  EXPECT_FALSE(invited.isChecked()) << "a flag with no value shows unchecked";
  EXPECT_EQ(notes.toPlainText(), QString());
  EXPECT_EQ(table.state(), Table::State::Browse) << "refreshing is no user edit";
  EXPECT_EQ(FieldBinding::of(&name)->field(), QStringLiteral("Name"));
  EXPECT_EQ(name.maxLength(), 20) << "the box takes no more than the field keeps";
}

// The spy is on the Name binding alone, so only the name box's typing is counted.
TEST_F(FieldBindingTest, TypingStartsAnEditThatMovingPosts) {
  QLineEdit name;
  QPlainTextEdit notes;
  QCheckBox invited;
  auto* binding = FieldBinding::bind(dialogs, &name, table, QStringLiteral("Name"));
  FieldBinding::bind(dialogs, &notes, table, QStringLiteral("Notes"));
  FieldBinding::bind(dialogs, &invited, table, QStringLiteral("Invited"));
  QSignalSpy changed(binding, &FieldBinding::userChanged);

  // After selectAll, keyClicks sends four key presses, each one a text change: the spy counts four
  // userChanged signals, and the table is already in Edit with "Anne" written once the typing
  // ends.
  name.selectAll();
  QTest::keyClicks(&name, QStringLiteral("Anne"));
  EXPECT_EQ(table.state(), Table::State::Edit);
  EXPECT_EQ(table.asString(QStringLiteral("Name")), QStringLiteral("Anne"));
  EXPECT_EQ(changed.count(), 4);
  notes.selectAll();
  QTest::keyClicks(&notes, QStringLiteral("vegetarian"));
  invited.click(); // as the user does: clicked() fires

  // next() leaves the record and posts the pending edit; first() comes back so the checks read
  // what was posted. Ann's flag was true and one click toggled it, so false is expected.
  table.next();
  table.first();
  EXPECT_EQ(name.text(), QStringLiteral("Anne"));
  EXPECT_EQ(table.asString(QStringLiteral("Name")), QStringLiteral("Anne"));
  EXPECT_EQ(table.asString(QStringLiteral("Notes")), QStringLiteral("vegetarian"));
  EXPECT_FALSE(table.asBoolean(QStringLiteral("Invited")));
}

// The value is written by code, not typed, yet reaches the editor: the binding follows field
// changes as well as cursor moves.
TEST_F(FieldBindingTest, CodeWritingAFieldUpdatesTheEditor) {
  QLineEdit name;
  FieldBinding::bind(dialogs, &name, table, QStringLiteral("Name"));
  table.edit();
  table.setString(QStringLiteral("Name"), QStringLiteral("Annie"));
  EXPECT_EQ(name.text(), QStringLiteral("Annie"));
}

TEST_F(FieldBindingTest, DateBoxWritesOnlyDatesAndCommitsOnLeaving) {
  QLineEdit born;
  FieldBinding::bindDate(dialogs, &born, table, QStringLiteral("Born"));

  born.selectAll();
  // "12/25/2026" is a complete date in the m/d/yyyy format, so it is parsed and written to the
  // record as the typing ends, without leaving the box.
  QTest::keyClicks(&born, QStringLiteral("12/25/2026"));
  EXPECT_EQ(table.asDate(QStringLiteral("Born")), QDate(2026, 12, 25));

  // A half-typed date never reaches the record; leaving the box says why and restores it.
  born.selectAll();
  // "12/" cannot be parsed, so the record keeps 25 December 2026; commit() returns false, and
  // editingFinished shows exactly one message and puts the stored date's text back in the box.
  QTest::keyClicks(&born, QStringLiteral("12/"));
  EXPECT_EQ(table.asDate(QStringLiteral("Born")), QDate(2026, 12, 25));
  EXPECT_FALSE(FieldBinding::of(&born)->commit());
  Q_EMIT born.editingFinished();
  EXPECT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(born.text(), QStringLiteral("12/25/2026"));

  // Clearing the box clears the date.
  born.selectAll();
  // Delete on a fully selected box leaves it empty, and an empty box is written as a null date
  // rather than refused.
  QTest::keyClick(&born, Qt::Key_Delete);
  EXPECT_TRUE(table.isNull(QStringLiteral("Born")));
}

// setField moves the same box to Notes and refills it with Ann's "first"; deleting the editor
// destroys the binding with it, so the later next() and commitAll() must reach neither.
TEST_F(FieldBindingTest, SetFieldRebindsAndTheBindingDiesWithItsEditor) {
  auto* name = new QLineEdit;
  auto* binding = FieldBinding::bind(dialogs, name, table, QStringLiteral("Name"));
  binding->setField(QStringLiteral("Notes"));
  EXPECT_EQ(name->text(), QStringLiteral("first"));
  QSignalSpy destroyed(binding, &QObject::destroyed);
  delete name;
  EXPECT_EQ(destroyed.count(), 1);
  table.next(); // no binding left to touch the deleted editor
  FieldBinding::commitAll();
}

TEST_F(FieldBindingTest, ADateBoxTakesDatesInItsTablesFormat) {
  // With dd.mm.yyyy, 4 March 1990 shows as "04.03.1990" and "25.12.2026" is read as 25 December:
  // the binding takes its format from the table.
  table.setDateFormat(ShortDateFormat(QStringLiteral("dd.mm.yyyy")));
  QLineEdit born;
  FieldBinding::bindDate(dialogs, &born, table, QStringLiteral("Born"));
  EXPECT_EQ(born.text(), QStringLiteral("04.03.1990"));
  born.selectAll();
  QTest::keyClicks(&born, QStringLiteral("25.12.2026"));
  EXPECT_EQ(table.asDate(QStringLiteral("Born")), QDate(2026, 12, 25));
}

TEST_F(FieldBindingTest, CommitAllReachesEveryWindowAndLeavesBindingsOfAGoneTable) {
  // A change the table refused when it was typed (the record was held) is written by the
  // closing save's commitAll once it can be, wherever its box sits.
  bool held = true;
  // While held is true the hook cancels the edit and throws, so the typed "Anne" is refused and
  // the record still reads "Ann"; the box keeps "Anne", and once held is false commitAll() writes
  // it.
  table.events().afterEdit = [&held](Table& t) {
    if (held) {
      t.cancel();
      throw StoreError(QStringLiteral("The record is held."));
    }
  };
  QWidget window;
  auto* page = new QWidget(&window);
  auto* name = new QLineEdit(page);
  FieldBinding::bind(dialogs, name, table, QStringLiteral("Name"));
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("Anne"));
  EXPECT_EQ(table.asString(QStringLiteral("Name")), QStringLiteral("Ann"));
  held = false;
  FieldBinding::commitAll();
  EXPECT_EQ(table.asString(QStringLiteral("Name")), QStringLiteral("Anne"));

  // A binding whose table went first is left alone by commitAll and by typing.
  QLineEdit orphanBox;
  {
    // gone opens the same file but is destroyed at the closing brace while orphanBox lives on,
    // still bound to it.
    Table gone;
    gone.setDatabaseName(dir.path());
    gone.setTableName(QStringLiteral("People.dat"));
    gone.open();
    FieldBinding::bindDate(dialogs, &orphanBox, gone, QStringLiteral("Born"));
    orphanBox.selectAll();
    QTest::keyClicks(&orphanBox, QStringLiteral("12/"));
  }
  // "12/" and "25/2026" together make the valid date 12/25/2026, so only the missing table keeps
  // it from being written; the fixture's table, on the same file, must keep 4 March 1990.
  QTest::keyClicks(&orphanBox, QStringLiteral("25/2026"));
  FieldBinding::commitAll();
  EXPECT_EQ(table.asDate(QStringLiteral("Born")), QDate(1990, 3, 4));
}

// Binding to a closed table fills the editors empty, and typing into them must neither throw nor
// open the table.
TEST_F(FieldBindingTest, ClosedTableShowsEmptyEditors) {
  table.close();
  QLineEdit name;
  QCheckBox invited;
  FieldBinding::bind(dialogs, &name, table, QStringLiteral("Name"));
  FieldBinding::bind(dialogs, &invited, table, QStringLiteral("Invited"));
  EXPECT_EQ(name.text(), QString());
  EXPECT_FALSE(invited.isChecked());
  QTest::keyClicks(&name, QStringLiteral("x")); // must not throw
  EXPECT_FALSE(table.isOpen());
}

} // namespace
