// SPDX-License-Identifier: GPL-3.0-or-later
// The guest chooser the guest list and the printing screen share: which event a row stands
// for, the filter it puts on the guests, and the grid following the current guest.
#include "shell/eventchooser.h"
#include "shell/guestchooser.h"
#include "shell/guestfields.h"
#include "store/table.h"

#include "scripteddialogs.h"
#include "tempdir.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

// eventForCaption returns a 1-based event number: "Shower" sits at indexes 3 and 5, events 4 and
// 6, and the lower, 4, wins; "Brunch" at index 6 is event 7; a caption not in the list gives 0.
TEST(GuestChooserRules, EqualEventCaptionsMeanTheLowerEvent) {
  const QStringList captions{
      "Ceremony/Reception", "Rehearsal", "", "Shower", "Party", "Shower", "Brunch", "", ""};
  EXPECT_EQ(eventForCaption(QStringLiteral("Shower"), captions), 4);
  EXPECT_EQ(eventForCaption(QStringLiteral("Brunch"), captions), 7);
  EXPECT_EQ(eventForCaption(QStringLiteral("Gone"), captions), 0);
  // The filter for event 7 tests the flag field Event_CkF7 against 'true'.
  EXPECT_EQ(eventFilterText(7), QStringLiteral("Event_CkF7 = 'true'"));
}

// Adams is invited to event 4, Brown to event 6 and shares no address, Clark to nothing.
class GuestChooserTest : public ::testing::Test {
protected:
  // Six numbered EventInvited flags are created, one for each caption in the fixture's list.
  void SetUp() override {
    guests.setDatabaseName(dir.path());
    guests.setTableName(QStringLiteral("GuestLst.dat"));
    FieldDefs fields{{GuestField::LastN, FieldType::Text, 30},
                     {GuestField::FirstN, FieldType::Text, 30},
                     {GuestField::Addressee, FieldType::Text, 30},
                     {GuestField::NewAddress, FieldType::Boolean, 0}};
    for (int n = 1; n <= 6; ++n)
      fields.append({numberedField(GuestField::EventInvited, n), FieldType::Boolean, 0});
    guests.createTable(fields);
    guests.open();
    // Each tuple is a last name, the event invited to (0 for none) and the NewAddress flag; Adams
    // and Clark have a new address, as the "NewAddress = 'true'" cases rely on.
    for (const auto& [last, event, newAddress] :
         {std::tuple{"Adams", 4, true}, {"Brown", 6, false}, {"Clark", 0, true}}) {
      guests.append();
      guests.setString(GuestField::LastN, QString::fromLatin1(last));
      guests.setBoolean(GuestField::NewAddress, newAddress);
      if (event > 0)
        guests.setBoolean(numberedField(GuestField::EventInvited, event), true);
      guests.post();
    }
    // Ordering by last name makes every expected list read Adams, Brown, Clark.
    guests.setOrderByFields(GuestField::LastN);
    guests.first();
  }

  TempDataDir dir;
  Table guests;
  ScriptedDialogs dialogs;
  // By the row numbers in the first test, the empty caption gets no row: row 0 is "Show All
  // Records", rows 1 to 5 are Reception, Rehearsal, Shower, Party, Shower.
  const QStringList captions{"Reception", "Rehearsal", "", "Shower", "Party", "Shower"};
};

// Cases: row 5 is the second "Shower", meaning event 4 (Adams) under LowerEvent and event 6
// (Brown) under OwnEvent; event 6 with the extra condition matches nobody, since Brown has no new
// address, so the user is told, the row goes back to 0 and the extra condition alone shows Adams
// and Clark; row 2, Rehearsal, is event 2, which nobody is invited to.
TEST_F(GuestChooserTest, EventRowFiltersTheGuestsWithTheScreensExtraCondition) {
  const struct {
    GuestChooser::SameCaption sameCaption;
    int row; // 0 "Show All Records", 1 "Reception", ..., 3 the first "Shower", 5 the second
    const char* extra;
    int event; // in force afterwards
    QStringList shown;
    bool told; // "No Matching Records Found"
  } cases[] = {
      {GuestChooser::SameCaption::LowerEvent, 0, "", 0, {"Adams", "Brown", "Clark"}, false},
      {GuestChooser::SameCaption::LowerEvent, 5, "", 4, {"Adams"}, false},
      {GuestChooser::SameCaption::OwnEvent, 5, "", 6, {"Brown"}, false},
      {GuestChooser::SameCaption::OwnEvent, 0, "NewAddress = 'true'", 0, {"Adams", "Clark"}, false},
      {GuestChooser::SameCaption::OwnEvent, 5, "NewAddress = 'true'", 0, {"Adams", "Clark"}, true},
      {GuestChooser::SameCaption::LowerEvent, 2, "", 0, {"Adams", "Brown", "Clark"}, true},
  };
  for (const auto& c : cases) {
    GuestChooser::Options options;
    options.sameCaption = c.sameCaption;
    GuestChooser chooser(dialogs, guests, options);
    chooser.refillEvents(captions);
    int applied = -1;
    // applied starts at -1, and every case expects an event of 0 or more, so each case also checks
    // that filterApplied was emitted.
    QObject::connect(&chooser, &GuestChooser::filterApplied, [&](int event) { applied = event; });
    chooser.setExtraCondition(QLatin1String(c.extra));
    chooser.eventChoice()->setCurrentIndex(c.row);
    if (c.row == 0) // no change of row: the screen applies it
      chooser.applyFilter();
    // The guests are walked through the table itself, so the check is on the filter put on the
    // table, not on a grid.
    QStringList shown;
    for (guests.first(); !guests.eof(); guests.next())
      shown << guests.asString(GuestField::LastN);
    EXPECT_EQ(applied, c.event) << c.row << c.extra;
    EXPECT_EQ(shown, c.shown) << c.row << c.extra;
    EXPECT_EQ(dialogs.shownTexts(), c.told ? QStringList{NoMatchingRecordsMessage} : QStringList{})
        << c.row << c.extra;
    EXPECT_EQ(chooser.eventChoice()->currentIndex(), c.told ? 0 : c.row);
    // Clearing the messages and dropping the filter lets the next case start from all three
    // guests; the chooser of this case is destroyed at the end of the loop body.
    dialogs.clearShown();
    guests.setFiltered(false);
    guests.setFilter(QString());
  }
}

// With selectRows set, moving the table to its last guest makes grid row 2 (Clark) both current
// and selected; setting the grid's current index to row 1 moves the table to Brown.
TEST_F(GuestChooserTest, GridFollowsTheCurrentGuestAndMovesToTheRowClicked) {
  GuestChooser::Options options;
  options.selectRows = true;
  GuestChooser chooser(dialogs, guests, options);
  QTableView* grid = chooser.grid();
  EXPECT_EQ(grid->objectName(), QStringLiteral("wwDBGrid1"));
  EXPECT_EQ(grid->model()->headerData(GuestGridModel::Addressee, Qt::Horizontal).toString(),
            QStringLiteral("Formal Address"));

  guests.last();
  EXPECT_EQ(grid->currentIndex().row(), 2);
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(2));
  chooser.setCurrentColumn(GuestGridModel::Addressee);
  EXPECT_EQ(grid->currentIndex().column(), int(GuestGridModel::Addressee));

  grid->setCurrentIndex(grid->model()->index(1, GuestGridModel::LastName));
  EXPECT_EQ(guests.asString(GuestField::LastN), QStringLiteral("Brown"));
  // A true argument gives a blue background; false leaves the colour invalid, so no background is
  // set.
  EXPECT_EQ(GuestGridModel::cellColors(true).background, QColor(Qt::blue));
  EXPECT_FALSE(GuestGridModel::cellColors(false).background.isValid());
}

} // namespace
