// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingtables.h"
#include "seatingfixture.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

namespace {

// Ann Lee and Bob Roe at "Family" on the left, "Friends" empty on the right beside a second
// "Family", and someone the guest list does not know.
struct PlanOfTwo {
  // Ann Lee and Bob Roe are guest records, and `people` holds the plan people made from them under
  // plainOptions.
  SeatingGuest ann = person(QStringLiteral("Ann"), QStringLiteral("Lee"));
  SeatingGuest bob = person(QStringLiteral("Bob"), QStringLiteral("Roe"));
  QList<PlanPerson> people = peopleOfGuests({ann, bob}, plainOptions());
  SeatingPlan plan;

  PlanOfTwo() {
    // treeOf takes one list per table: its name first, then the people seated there.
    plan.tree(PlanSide::Left) = treeOf({{"Family", "Ann Lee", "Stranger", "Bob Roe"}});
    plan.tree(PlanSide::Right) = treeOf({{"Friends"}, {"Family"}});
  }
};

// Only a "Family" entry is given, with 2 seats, so both Family tables get 2 and "Friends" falls
// back to 8. The left Family holds 3, giving "3/2" plus the over text for 3 of 2.
TEST(SeatingPlanViewsTest, EachTableSaysHowManySitThereOfItsSeats) {
  const PlanOfTwo two;
  const QList<TableSeatNote> notes =
      tableSeatNotes(two.plan, {tableWithSeats(QStringLiteral("Family"), 2)}, 8);
  ASSERT_EQ(notes.size(), 3);
  EXPECT_EQ(notes[0].table, (NodePath{PlanSide::Left, 0, -1}));
  EXPECT_EQ(notes[0].text, "3/2  " + overSeatsText(3, 2));
  EXPECT_TRUE(notes[0].over);
  EXPECT_EQ(notes[1].text, "0/8"); // no record: "Max Per Table"
  EXPECT_FALSE(notes[1].over);
  EXPECT_EQ(notes[2].text, "0/2");
  EXPECT_EQ(tablesNamed(two.plan, QStringLiteral("Family")), 2);
  EXPECT_EQ(tablesNamed(two.plan, QStringLiteral("Friends")), 1);
}

TEST(SeatingPlanViewsTest, ChosenNodesAreKnownPeopleOrStrangersAndTablesArePassedOver) {
  const PlanOfTwo two;
  // The table path is passed over. Known people come in the order their paths were given, so Bob
  // at index 2 comes before Ann at index 0, and "Stranger" matches nobody.
  const PeopleAtNodes chosen = peopleAtNodes(two.plan, two.people,
                                             {{PlanSide::Left, 0, 2},
                                              {PlanSide::Left, 0, -1},
                                              {PlanSide::Left, 0, 0},
                                              {PlanSide::Left, 0, 1}});
  EXPECT_EQ(chosen.known,
            (QList<SeatPerson>{{two.bob.recordId, false}, {two.ann.recordId, false}}));
  EXPECT_EQ(chosen.strangers, QStringList{"Stranger"});
}

TEST(SeatingPlanViewsTest, RecordsAndTheirGuestsAreFoundByNumber) {
  SeatingGuest withGuest = person(QStringLiteral("Cy"), QStringLiteral("Poe"), {}, "Dee Poe");
  // A guest name of only a space counts as no guest, so Eve is the one record without her guest.
  SeatingGuest alone = person(QStringLiteral("Eve"), QStringLiteral("Lee"), {}, " ");
  const QList<SeatingGuest> guests{withGuest, alone};
  EXPECT_EQ(recordsWithoutTheirGuest(guests), QSet<qint64>{alone.recordId});
  ASSERT_TRUE(guestRecord(guests, withGuest.recordId));
  EXPECT_EQ(guestRecord(guests, withGuest.recordId)->firstName, "Cy");
  EXPECT_EQ(guestRecord(guests, -1), nullptr);
}

TEST(SeatingPlanViewsTest, ADropSelectsTheFirstNodeItInserts) {
  PlanStep removed{PlanStep::Kind::RemovePerson, {PlanSide::Left, 0, 1}, {}, {}, {}};
  PlanStep inserted{PlanStep::Kind::InsertPerson, {PlanSide::Right, 1, 0}, {}, {}, {}};
  PlanStep table{PlanStep::Kind::InsertTable, {PlanSide::Right, 2, -1}, {}, {}, {}};
  // The RemovePerson step is skipped and the first insert wins, here the person before the table.
  // With no insert at all, the path is invalid.
  EXPECT_EQ(firstInsertedPath({removed, inserted, table}), inserted.path);
  EXPECT_FALSE(firstInsertedPath({removed}).isValid());
}

TEST(SeatingTablesTest, SeatsAreWrittenOnlyWhenTheyChangeAndRulesAreCheckedAgainstTheOthers) {
  TestEnvironment env;
  SeatingTables tables;
  tables.open(env.path());
  ASSERT_TRUE(tables.isOpen());
  EXPECT_EQ(tables.openTables().size(), 2);

  // A table of "Max Per Table" seats gets a record of its own, once.
  EXPECT_TRUE(tables.setSeats(QStringLiteral("Family"), 8, 8));
  EXPECT_FALSE(tables.setSeats(QStringLiteral("Family"), 8, 8));
  EXPECT_TRUE(tables.setSeats(QStringLiteral("Family"), 6, 8));
  EXPECT_EQ(tables.seatsOf(QStringLiteral("Family"), 8), 6);
  EXPECT_EQ(readSeatTables(tables.sizes()).size(), 1);

  const SeatPerson ann{1, false};
  const SeatPerson bob{2, false};
  EXPECT_TRUE(tables.addRule(ann, bob, SeatRuleKind::Together).isEmpty());
  // Apart after Together for the same two people is refused, so one rule stays. Deleting Bob's
  // record then takes that rule from the situation and from the file.
  EXPECT_FALSE(tables.addRule(ann, bob, SeatRuleKind::Apart).isEmpty());
  EXPECT_EQ(tables.situation().rules.size(), 1);
  tables.guestDeleted(bob.recordId);
  EXPECT_TRUE(tables.situation().rules.isEmpty());
  EXPECT_TRUE(readSeatRules(tables.rules()).isEmpty());
}

} // namespace
