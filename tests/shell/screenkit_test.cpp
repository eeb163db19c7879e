// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pieces of the screens: the event chooser, the guest sort choice and the record
// navigator with a screen's own steps.
#include "shell/eventchooser.h"
#include "shell/guestfields.h"
#include "shell/guestsortchoice.h"
#include "shell/recordnavigator.h"
#include "shell/tablemodel.h"
#include "store/table.h"

#include "scripteddialogs.h"
#include "tempdir.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Nine captions, each meaning the event numbered by its position plus one. The blanks at positions
// 2, 7 and 8 stand for events 3, 8 and 9. The repeated "Shower" checks that equal captions stay
// separate rows with their own numbers.
const QStringList Captions{
    "Ceremony/Reception", "Rehearsal", "", "Shower", "Party", "Shower", "Brunch", "", ""};

// With AllRecordsFirst a "Show All Records" row for event 0 comes first, and each non-empty
// caption follows with its position in Captions plus one as its event number. Blanks give no row,
// so "Brunch" at position 6 is row 6 and event 7.
TEST(EventChooser, ListsEventsByCaptionWithTheirNumbers) {
  EventChooser named(EventChooser::Entries::AllRecordsFirst);
  named.refill(Captions);
  QStringList items;
  QList<int> events;
  // Each row is made current before reading chosenEvent, so the number is taken from the combo
  // box's current index and not only from the item text.
  for (int row = 0; row < named.count(); ++row) {
    items << named.itemText(row);
    named.setCurrentIndex(row);
    events << named.chosenEvent();
  }
  EXPECT_EQ(items, QStringList({"Show All Records", "Ceremony/Reception", "Rehearsal", "Shower",
                                "Party", "Shower", "Brunch"}));
  EXPECT_EQ(events, QList<int>({0, 1, 2, 4, 5, 6, 7})) << "an empty caption is skipped";

  // EveryEvent adds no heading row and keeps blank captions, so all nine captions are rows. Row 7
  // is then event 8, its position plus one.
  EventChooser every(EventChooser::Entries::EveryEvent);
  every.refill(Captions);
  ASSERT_EQ(every.count(), 9);
  every.setCurrentIndex(7);
  EXPECT_EQ(every.chosenEvent(), 8);
}

TEST(EventChooser, RefillingKeepsTheChosenRowQuietly) {
  EventChooser chooser(EventChooser::Entries::AllRecordsFirst);
  chooser.refill(Captions);
  chooser.setCurrentIndex(3);
  // The spy is created after the first choice, so it only records signals from the refills below.
  QSignalSpy changed(&chooser, &QComboBox::currentIndexChanged);
  chooser.refill(Captions);
  // Row 3 was "Shower" at caption position 3, event 4. Refilling with the same list lands on it
  // again without emitting currentIndexChanged.
  EXPECT_EQ(chooser.chosenEvent(), 4);
  EXPECT_TRUE(changed.isEmpty());
  chooser.refill({"Ceremony/Reception"}); // the row is gone: back to the first
  EXPECT_EQ(chooser.currentIndex(), 0);
  EXPECT_EQ(chooser.chosenEvent(), 0);
}

// Three guests in a new table in a temporary folder. Last name, zip code and group each put a
// different guest first: Adams, Brown and Clark.
class GuestTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    guests.setDatabaseName(dir.path());
    guests.setTableName(QStringLiteral("GuestLst.dat"));
    guests.createTable({{GuestField::LastN, FieldType::Text, 30},
                        {GuestField::ZipCode, FieldType::Text, 10},
                        {GuestField::Group, FieldType::Text, 30}});
    guests.open();
    for (const auto& [last, zip, group] : {std::tuple{"Adams", "90210", "Work"},
                                           {"Brown", "10001", "Family"},
                                           {"Clark", "60601", " No Group"}}) {
      guests.append();
      guests.setString(GuestField::LastN, QString::fromLatin1(last));
      guests.setString(GuestField::ZipCode, QString::fromLatin1(zip));
      // The leading space in " No Group" sorts it before "Family" and "Work", which makes Clark
      // first when sorting by group.
      guests.setString(GuestField::Group, QString::fromLatin1(group));
      // Each appended record is posted before the next append starts another.
      guests.post();
    }
  }

  TempDataDir dir;
  Table guests;
};

TEST_F(GuestTableTest, SortChoicePutsTheGuestsInTheChosenOrderOnTheFirst) {
  GuestSortChoice choice(GuestSortChoice::Captions::SortBy);
  // The SortBy captions put "Sort by" before the field name, and the Short captions give the name
  // alone. In both, row 1 is zip code and row 2 is group.
  EXPECT_EQ(choice.itemText(1), "Sort by Zip Code");
  EXPECT_EQ(GuestSortChoice(GuestSortChoice::Captions::Short).itemText(2), "Group Name");
  const struct {
    int row;
    const char* first;
  } cases[] = {{0, "Adams"}, {1, "Brown"}, {2, "Clark"}};
  for (const auto& c : cases) {
    // Starting from the last record shows that applyTo moves to the first record of the new order
    // rather than leaving the cursor where it was.
    guests.last();
    choice.setCurrentIndex(c.row);
    choice.applyTo(guests);
    EXPECT_EQ(guests.asString(GuestField::LastN), QLatin1String(c.first)) << c.row;
  }
}

TEST_F(GuestTableTest, TypingInAGridGoesToTheFirstRowStartingWithIt) {
  ScriptedDialogs dialogs;
  // Ordered by last name, so grid rows 0, 1 and 2 are Adams, Brown and Clark.
  guests.setOrderByFields(GuestField::LastN);
  GridColumn last;
  last.field = GuestField::LastN;
  last.title = QStringLiteral("Last");
  TableModel model(dialogs, guests, {last});
  QTableView view;
  view.setModel(&model);
  // With no edit trigger, typed letters go to the view's keyboard search instead of opening an
  // editor.
  view.setEditTriggers(QAbstractItemView::NoEditTriggers); // as the guest grids
  view.show();
  view.setCurrentIndex(model.index(0, 0));
  // "cl" typed within the input interval is one search string; it skips Adams and Brown and lands
  // on Clark at row 2.
  QTest::keyClicks(&view, QStringLiteral("cl"));
  EXPECT_EQ(view.currentIndex().row(), 2);
  // A pause starts a new search, which wraps round from the row after the current one.
  QTest::qWait(QApplication::keyboardInputInterval() + 100);
  QTest::keyClicks(&view, QStringLiteral("a"));
  EXPECT_EQ(view.currentIndex().row(), 0);
  QTest::qWait(QApplication::keyboardInputInterval() + 100);
  // No last name starts with "z".
  QTest::keyClicks(&view, QStringLiteral("z"));
  EXPECT_EQ(view.currentIndex().row(), 0) << "nothing found: the row stays";
}

TEST_F(GuestTableTest, NavigatorRunsAScreensOwnStepBetweenItsSignals) {
  ScriptedDialogs dialogs;
  RecordNavigator navigator(guests, dialogs);
  // The noun is used in the button texts, so the Last button's tooltip reads "Last item".
  navigator.setNoun(QStringLiteral("item"));
  EXPECT_EQ(navigator.button(RecordNavigator::Last)->toolTip(), "Last item");
  EXPECT_EQ(navigator.button(RecordNavigator::Cancel)->accessibleName(), "Cancel edit");

  QStringList happened;
  QObject::connect(&navigator, &RecordNavigator::aboutToStep, [&] { happened << "before"; });
  QObject::connect(&navigator, &RecordNavigator::clicked, [&] { happened << "after"; });
  // The screen's own Insert step throws a StoreError. The navigator must still emit clicked
  // afterwards and show the error's text through the dialogs.
  navigator.setStep(RecordNavigator::Insert, [&] {
    happened << "own insert";
    throw StoreError(QStringLiteral("The list is read-only."));
  });
  // The count is kept to prove the table's own append did not run in place of the screen's step.
  const int count = guests.recordCount();
  QTest::mouseClick(navigator.button(RecordNavigator::Insert), Qt::LeftButton);
  EXPECT_EQ(happened, QStringList({"before", "own insert", "after"}));
  EXPECT_EQ(guests.recordCount(), count) << "the table's own insert did not run";
  EXPECT_EQ(dialogs.shownTexts(), QStringList({"The list is read-only."}));

  QTest::mouseClick(navigator.button(RecordNavigator::Last), Qt::LeftButton);
  // Last still works after the failed step, and its record number equals the count: with three
  // guests the last is number 3.
  EXPECT_EQ(guests.recordNumber(), count) << "buttons without a step of their own still move";
}

} // namespace
