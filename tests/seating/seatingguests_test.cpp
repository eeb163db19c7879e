// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "qtprinters.h"
#include "seating/seatingguests.h"
#include "seatingfixture.h"
#include "store/table.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

namespace {

// A real guest list in a fresh data folder; the runs read and mark it through the store.
class SeatingGuestsTest : public ::testing::Test {
protected:
  // Opens or creates the guest tables in the environment's data folder, then deletes records until
  // none are left. Each test therefore starts from an empty guest list, whatever an earlier run
  // left in the folder.
  void SetUp() override {
    openOrCreateGuestTables(m_env.data(), m_env.state(), nullptr);
    guests().first();
    while (!guests().isEmpty())
      guests().deleteRecord();
  }

  Table& guests() { return m_env.data().guests; }

  // Appends one guest and posts it, so the seating runs read a stored record. Leaving `group` at "
  // No Group" puts the guest with the ungrouped people. In the group test below, that sends them
  // to "Table # 0" on the left tree.
  void add(const char* first, const char* last, bool rsvp, const char* guest = "",
           bool guestRsvp = false, const char* group = " No Group") {
    guests().append();
    guests().setString(QStringLiteral("FirstN"), QString::fromUtf8(first));
    guests().setString(QStringLiteral("LastN"), QString::fromUtf8(last));
    guests().setString(QStringLiteral("Guest"), QString::fromUtf8(guest));
    guests().setString(QStringLiteral("Group"), QString::fromUtf8(group));
    guests().setBoolean(QStringLiteral("RSVP_CkF1"), rsvp);
    guests().setBoolean(QStringLiteral("GuestRSVP_CkF1"), guestRsvp);
    guests().post();
  }

  // "Last: first mark, guest mark" for every guest, by last name.
  QStringList marks() {
    QStringList result;
    // Filtering is switched off first so that guests a run filters out (those who said no) still
    // get a line. For example, "Able:11" means SeatFirst is 1 and SeatGuest is 1, so Ann and her
    // guest Al are both marked as seated.
    guests().setFiltered(false);
    for (guests().first(); !guests().eof(); guests().next())
      result << QStringLiteral("%1:%2%3")
                    .arg(guests().asString(QStringLiteral("LastN")))
                    .arg(guests().asInteger(QStringLiteral("SeatFirst")))
                    .arg(guests().asInteger(QStringLiteral("SeatGuest")));
    return result;
  }

  TestEnvironment m_env;
};

// With onlyRsvp, Bea is skipped even though her guest said yes, and only Cy sits down from the
// Cole record because Cat said no. The right tree starts with an "old" node to show that the run
// replaces both trees.
TEST_F(SeatingGuestsTest, CreateSkipsThoseWhoSaidNoAndMarksTheSeatedInOneRun) {
  add("Ann", "Able", true, "Al Able", true);
  add("Bea", "Bond", false, "Bo Bond", true); // said no, though her guest said yes
  add("Cy", "Cole", true, "Cat Cole", false);
  SeatingOptions options = plainOptions();
  options.onlyRsvp = true;
  SeatingPlan plan;
  plan.tree(PlanSide::Right) = treeOf({{"old"}});
  ASSERT_EQ(createSeatingFromGuests(guests(), plan, options, TestMenus), CreateOutcome::Created);
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Left)),
            QStringList({"Table # 0", "  Ann Able", "  Al Able", "  Cy Cole"}));
  EXPECT_TRUE(plan.tree(PlanSide::Right).isEmpty());
  // The table as the run leaves it: unfiltered, by last name, on the first guest.
  EXPECT_FALSE(guests().filtered());
  EXPECT_TRUE(guests().filter().isEmpty());
  EXPECT_EQ(guests().orderFields().first(), "LastN");
  // Record 1 is Able, the first guest in last-name order.
  EXPECT_EQ(guests().recordNumber(), 1);
  // Bond stays 00 because her record is skipped; Cole is 10 because Cy is marked and Cat is not.
  EXPECT_EQ(marks(), QStringList({"Able:11", "Bond:00", "Cole:10"}));

  // A second run clears the marks of those no longer seated.
  guests().locate(QStringLiteral("LastN"), QStringLiteral("Able"));
  guests().edit();
  guests().setBoolean(QStringLiteral("RSVP_CkF1"), false);
  guests().post();
  // The outcome is ignored here: only the marks matter. Able's 11 drops to 00 once Ann no longer
  // said yes.
  createSeatingFromGuests(guests(), plan, options, TestMenus);
  EXPECT_EQ(marks(), QStringList({"Able:00", "Bond:00", "Cole:10"}));
}

// Nobody said yes, so the run returns NoRsvpRecords. The hand-set SeatFirst of 1 on Able survives,
// which shows that no marks are cleared in this case.
TEST_F(SeatingGuestsTest, CreateWithNobodyWhoRepliedChangesNothing) {
  add("Ann", "Able", false);
  add("Bea", "Bond", false);
  guests().first();
  guests().edit();
  guests().setInteger(QStringLiteral("SeatFirst"), 1);
  guests().post();
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"Kept"}});
  const SeatingPlan before = plan;
  SeatingOptions options = plainOptions();
  EXPECT_EQ(createSeatingFromGuests(guests(), plan, options, TestMenus),
            CreateOutcome::NoRsvpRecords);
  EXPECT_EQ(plan, before);
  EXPECT_FALSE(guests().filtered());
  EXPECT_EQ(marks(), QStringList({"Able:10", "Bond:00"}));
}

// With groupsTogether, Amy, left in the default group, sits at "Table # 0" on the left. Zed's
// "Work" group becomes its own node on the right. Afterwards the table is ordered by last name
// again.
TEST_F(SeatingGuestsTest, CreateByGroupUsesTheGroupOrder) {
  add("Zed", "Adams", true, "", false, "Work");
  add("Amy", "Zane", true);
  SeatingOptions options = plainOptions();
  options.groupsTogether = true;
  SeatingPlan plan;
  createSeatingFromGuests(guests(), plan, options, TestMenus);
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Left)), QStringList({"Table # 0", "  Amy Zane"}));
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Right)), QStringList({"Work", "  Zed Adams"}));
  EXPECT_EQ(guests().orderFields().first(), "LastN");
}

// Bea said no but her guest said yes, so findNew seats the pair at a new found-guest table and
// marks both as 11. Cole, with no yes at all, stays 00. mid(3) skips the three lines ("Table # 0",
// Ann, Al) from the first run.
TEST_F(SeatingGuestsTest, FindNewSeatsAGuestWhoseGuestSaidYesAndMarksOnlyTheNew) {
  add("Ann", "Able", true, "Al Able", true);
  SeatingOptions options = plainOptions();
  SeatingPlan plan;
  createSeatingFromGuests(guests(), plan, options, TestMenus);
  add("Bea", "Bond", false, "Bo Bond", true);
  add("Cy", "Cole", false, "Cat Cole", false); // neither said yes: filtered out

  EXPECT_TRUE(findNewGuestsFromGuests(guests(), plan, options, TestMenus));
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Left)).mid(3),
            QStringList({"Found Guest Table #1", "  Bea Bond", "  Bo Bond"}));
  EXPECT_FALSE(guests().filtered());
  EXPECT_EQ(marks(), QStringList({"Able:11", "Bond:11", "Cole:00"}));

  // Nothing new the second time: the plan is as it was.
  const SeatingPlan before = plan;
  // With no one new, the call returns false and the plan compares equal to the copy taken before.
  EXPECT_FALSE(findNewGuestsFromGuests(guests(), plan, options, TestMenus));
  EXPECT_EQ(plan, before);
}

// Builds a settings table with an integer counter and eight 34-wide text fields, MenuItem1 to
// MenuItem8, and sets only MenuItem2. The captions come back as eight entries, with index 1
// holding "Fish". recordSeatingCounter writes 17 into the current settings record.
TEST_F(SeatingGuestsTest, SeatingCounterAndMenuCaptionsFromTheSettings) {
  Table& settings = m_env.data().settings;
  FieldDefs fields{{QStringLiteral("SeatingCounter"), FieldType::Integer, 0}};
  for (int n = 1; n <= 8; ++n)
    fields.append({QStringLiteral("MenuItem%1").arg(n), FieldType::Text, 34});
  settings.createTable(fields);
  settings.open();
  settings.append();
  settings.setString(QStringLiteral("MenuItem2"), QStringLiteral("Fish"));
  settings.post();
  EXPECT_EQ(seatingMenuCaptions(settings).value(1), "Fish");
  EXPECT_EQ(seatingMenuCaptions(settings).size(), 8);
  recordSeatingCounter(settings, 17);
  EXPECT_EQ(settings.asInteger(QStringLiteral("SeatingCounter")), 17);
  settings.close();
}

} // namespace
