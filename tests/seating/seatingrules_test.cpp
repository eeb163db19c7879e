// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprinters.h"
#include "seating/seatingdocument.h"
#include "seating/seatingrules.h"
#include "seatingfixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds count records named P0, P1, … with the surname Last and no group. With withGuests, each
// record also brings a guest's guest named G0, G1, ….
QList<SeatingGuest> people(int count, bool withGuests = false) {
  QList<SeatingGuest> walk;
  for (int i = 0; i < count; ++i)
    walk << person(QStringLiteral("P%1").arg(i), QStringLiteral("Last"), {},
                   withGuests ? QStringLiteral("G%1").arg(i) : QString());
  return walk;
}

// --- Create Tree ---------------------------------------------------------------------------

TEST(CreateSeatingPlan, SixteenRecordsFillTwoTablesAndEndWithAnEmptyOne) {
  // With plainOptions a table holds eight. P0–P7 fill Table # 0 on the left and P8–P15 fill Table
  // # 1 on the right. Because the last table is full, Table # 2 opens and stays empty. Tables
  // alternate between the trees, with even numbers on the left.
  SeatingPlan plan;
  const QList<SeatingGuest> walk = people(16);
  createSeatingPlan(plan, walk, plainOptions(), TestMenus);
  const SeatTree& left = plan.tree(PlanSide::Left);
  const SeatTree& right = plan.tree(PlanSide::Right);
  EXPECT_EQ(tableNames(left), QStringList({"Table # 0", "Table # 2"}));
  EXPECT_EQ(tableNames(right), QStringList({"Table # 1"}));
  EXPECT_EQ(left[0].people.size(), 8);
  EXPECT_EQ(right[0].people.size(), 8);
  EXPECT_TRUE(left[1].people.isEmpty());
  // A numbered table's node carries state 0.
  EXPECT_EQ(left[0].node.state, 0);
  // A person's node text is the first name, a space, then the last name.
  EXPECT_EQ(left[0].people[0].text, "P0 Last");
}

TEST(CreateSeatingPlan, AGuestAndTheGuestsGuestCountOnceTowardTheMaximum) {
  // A record and its guest's guest take two nodes but only one of the eight places. Eight records
  // fill each of tables 0 and 1 with 16 nodes, and the last four records give table 2 eight nodes.
  // Table 2 is not full, so no empty table follows.
  SeatingPlan plan;
  const QList<SeatingGuest> walk = people(20, true);
  const SeatMarks marks = createSeatingPlan(plan, walk, plainOptions(), TestMenus);
  const SeatTree& left = plan.tree(PlanSide::Left);
  const SeatTree& right = plan.tree(PlanSide::Right);
  ASSERT_EQ(tableNames(left), QStringList({"Table # 0", "Table # 2"}));
  ASSERT_EQ(tableNames(right), QStringList({"Table # 1"}));
  EXPECT_EQ(left[0].people.size(), 16);
  EXPECT_EQ(right[0].people.size(), 16);
  EXPECT_EQ(left[1].people.size(), 8);
  // The guest's guest node comes directly after its host.
  EXPECT_EQ(left[0].people[1].text, "G0");
  // Every record here gets both a first-person mark and a guest mark.
  EXPECT_EQ(marks.first.size(), 20);
  EXPECT_EQ(marks.guest.size(), 20);
}

TEST(CreateSeatingPlan, GroupsGetNodesOfTheirOwnAlternatingBetweenTheTrees) {
  // With groupsTogether, the three ungrouped records fill Table # 0 and each group then gets a
  // node named after it. The alternation runs on across both kinds: Table # 0 goes left, A goes
  // right, B goes left.
  SeatingOptions options = plainOptions();
  options.groupsTogether = true;
  const QList<SeatingGuest> walk{person("N1", "X"),      person("N2", "X"),
                                 person("N3", "X"),      person("A1", "X", "A"),
                                 person("A2", "X", "A"), person("B1", "X", "B"),
                                 person("B2", "X", "B"), person("B3", "X", "B")};
  SeatingPlan plan;
  createSeatingPlan(plan, walk, options, TestMenus);
  EXPECT_EQ(
      textsOf(plan.tree(PlanSide::Left)),
      QStringList({"Table # 0", "  N1 X", "  N2 X", "  N3 X", "B", "  B1 X", "  B2 X", "  B3 X"}));
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Right)), QStringList({"A", "  A1 X", "  A2 X"}));
}

TEST(CreateSeatingPlan, RecordsWithoutNamesAreSkippedAndDoNotCount) {
  // Two records are slipped in at indexes 3 and 5. The one with no names takes no place, so P0–P3,
  // " Q" and P4–P6 fill the left table.
  QList<SeatingGuest> walk = people(9);
  walk.insert(3, person(QString(), QString()));
  walk.insert(5, person(QString(), QStringLiteral("Q"))); // " Q" is two characters: seated
  SeatingPlan plan;
  const SeatMarks marks = createSeatingPlan(plan, walk, plainOptions(), TestMenus);
  const SeatTree& left = plan.tree(PlanSide::Left);
  EXPECT_EQ(left[0].people.size(), 8);
  EXPECT_EQ(left[0].people[4].text, " Q");
  EXPECT_FALSE(marks.first.contains(walk[3].recordId));
  // P7 and P8 overflow into Table # 1.
  EXPECT_EQ(plan.tree(PlanSide::Right)[0].people.size(), 2);
}

TEST(CreateSeatingPlan, AutomaticIconsTitlesAndMenus) {
  // Icons, titles, menus and only-RSVP are all on. The expected nodes show the rules: a title goes
  // before the name, and a nonzero menu adds " - " and the menu's name from TestMenus. An
  // attendant's state outranks child and couple. A host with a guest's guest and that guest both
  // get the couple state. Guest names are trimmed, and menu 0 adds nothing.
  SeatingOptions options = plainOptions();
  options.useIcons = true;
  options.titles = true;
  options.showMenus = true;
  options.onlyRsvp = true;
  SeatingGuest attendantChild = person("Amy", "Roe", {}, "Bob Roe");
  attendantChild.firstAttendant = QStringLiteral(" Flower girl ");
  attendantChild.isAKid = true;
  attendantChild.title = QStringLiteral("Miss");
  attendantChild.firstMenu = 3;
  attendantChild.guestMenu = 2;
  SeatingGuest child = person("Tim", "Roe");
  child.isAKid = true;
  child.firstMenu = 0;
  SeatingGuest couple = person("Ann", "Lee", {}, "  Carl Lee ");
  SeatingGuest declined = person("Dan", "Fox", {}, "Eve Fox");
  declined.guestRsvp = false; // the guest's guest said no: no node, no couple icon
  SeatingPlan plan;
  createSeatingPlan(plan, {attendantChild, child, couple, declined}, options, TestMenus);
  const QList<SeatNode>& seated = plan.tree(PlanSide::Left)[0].people;
  ASSERT_EQ(seated.size(), 6);
  EXPECT_EQ(seated[0], (SeatNode{"Miss Amy Roe - Childs Menu", StateAttendant, 0}));
  EXPECT_EQ(seated[1], (SeatNode{"Bob Roe - Vegetarian Menu", StateCouple, 0}));
  EXPECT_EQ(seated[2], (SeatNode{"Tim Roe", StateChild, 0}));
  EXPECT_EQ(seated[3].state, StateCouple);
  EXPECT_EQ(seated[4].text, "Carl Lee");
  EXPECT_EQ(seated[4].state, StateCouple);
  // Dan's guest's guest declined, so only-RSVP leaves out that node and Dan gets no state icon,
  // shown as -1.
  EXPECT_EQ(seated[5], (SeatNode{"Dan Fox", -1, 0}));
}

TEST(CreateSeatingPlan, SeatsEveryoneHoweverManyTablesItTakes) {
  // 300 at one per table: tables 0 to 299 and the trailing empty one.
  SeatingOptions options = plainOptions();
  options.maxPerTable = 1;
  SeatingPlan plan;
  const QList<SeatingGuest> walk = people(300);
  SeatMarks marks = createSeatingPlan(plan, walk, options, TestMenus);
  EXPECT_EQ(marks.first.size(), 300);
  // Odd-numbered tables sit in the right tree, so table 299 ends it and the empty table 300 ends
  // the left tree.
  EXPECT_EQ(plan.tree(PlanSide::Right).last().node.text, "Table # 299");
  EXPECT_EQ(plan.tree(PlanSide::Right).last().people.value(0).text, "P299 Last");
  EXPECT_EQ(plan.tree(PlanSide::Left).last().node.text, "Table # 300");
  EXPECT_TRUE(plan.tree(PlanSide::Left).last().people.isEmpty());

  // 5,000 at eight, grouped: the 4,000 without a group, filed first, no longer use up every
  // table before the groups come.
  options.maxPerTable = 8;
  options.groupsTogether = true;
  QList<SeatingGuest> grouped = people(4000);
  for (int g = 0; g < 10; ++g)
    for (int i = 0; i < 100; ++i)
      grouped << person(QStringLiteral("G%1").arg(i), QStringLiteral("Last"),
                        QStringLiteral("Group %1").arg(g));
  // The same plan is reused. The counts below only hold because creating a plan replaces
  // everything the first run left in it.
  marks = createSeatingPlan(plan, grouped, options, TestMenus);
  // Every one of the 5,000 records is seated.
  EXPECT_EQ(marks.first.size(), 5000);
  int numbered = 0;
  QStringList groups;
  for (const SeatTree& tree : plan.trees) {
    for (const SeatTable& table : tree) {
      // Counts the numbered tables: 4,000 ungrouped records at eight per table make exactly 500.
      numbered += table.node.text.startsWith(TableNamePrefix);
      if (table.node.text.startsWith(QLatin1String("Group ")))
        groups << table.node.text;
      // Numbered tables keep to the maximum, while a group's node may hold its whole group of 100.
      EXPECT_LE(table.people.size(), table.node.text.startsWith(TableNamePrefix) ? 8 : 100);
    }
  }
  EXPECT_EQ(numbered, 500);
  EXPECT_EQ(groups.size(), 10);
}

// --- Find New Guests -----------------------------------------------------------------------

TEST(FindNewGuests, SeatsTheUnseatedAndTheUnseatedGuestsGuests) {
  // Old One is seated but not their guest's guest, so only New Plus is added for that record. New
  // Person is new, and the nameless record is skipped. Lone Host, whose guest's guest is seated
  // but who is not, is added alone. All of them go to a found table appended to the left tree, in
  // the walk's order.
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"Table # 0", "Old One"}});
  SeatingGuest seated = person("Old", "One", {}, "New Plus");
  seated.seatFirst = 1;
  SeatingGuest fresh = person("New", "Person");
  SeatingGuest nameless = person(QString(), QString());
  // Deleted from the plan while the guest's guest stayed: seated alone.
  SeatingGuest host = person("Lone", "Host", {}, "Kept Plus");
  host.seatGuest = 1;
  SeatMarks marks;
  EXPECT_TRUE(
      findNewGuests(plan, {seated, fresh, nameless, host}, plainOptions(), TestMenus, marks));
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Left)),
            QStringList({"Table # 0", "  Old One", "Found Guest Table #1", "  New Plus",
                         "  New Person", "  Lone Host"}));
  // The last found table carries state -1.
  EXPECT_EQ(plan.tree(PlanSide::Left)[1].node.state, -1);
  // A record seated through its guest's guest gets a guest mark; records seated themselves get a
  // first mark.
  EXPECT_EQ(marks.guest, QSet<qint64>{seated.recordId});
  EXPECT_EQ(marks.first, QSet<qint64>({fresh.recordId, host.recordId}));
}

TEST(FindNewGuests, NothingNewTakesItsFoundTableAwayAgain) {
  // When nothing is seated, the call returns false and leaves the plan equal to the copy, with no
  // found table left behind.
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"Table # 0", "Old One"}});
  const SeatingPlan before = plan;
  SeatingGuest seated = person("Old", "One");
  seated.seatFirst = 1;
  // Never seatable: no names. Counting it would report a find on every run.
  SeatingGuest blank = person(QString(), QString());
  SeatMarks marks;
  EXPECT_FALSE(findNewGuests(plan, {seated, blank}, plainOptions(), TestMenus, marks));
  EXPECT_EQ(plan, before);
  EXPECT_TRUE(marks.isEmpty());
}

TEST(FindNewGuests, AFoundTableClosesAfterOneMoreThanTheMaximum) {
  // With a maximum of 2, the first found table takes three people before a second one opens for
  // the fourth. The filled table's node ends with state 0, and the last one keeps -1.
  SeatingOptions options = plainOptions();
  options.maxPerTable = 2;
  SeatingPlan plan;
  SeatMarks marks;
  EXPECT_TRUE(findNewGuests(plan, people(4), options, TestMenus, marks));
  const SeatTree& left = plan.tree(PlanSide::Left);
  ASSERT_EQ(tableNames(left), QStringList({"Found Guest Table #1", "Found Guest Table #2"}));
  EXPECT_EQ(left[0].people.size(), 3);
  EXPECT_EQ(left[0].node.state, 0);
  EXPECT_EQ(left[1].node.state, -1);
}

TEST(FindNewGuests, OnlyRsvpSeatsAGuestWhoseGuestSaidYes) {
  // rsvp is false on the record itself, yet with plainOptions both names still land on a found
  // table.
  SeatingOptions options = plainOptions();
  SeatingGuest declined = person("Said", "No", {}, "Said Yes");
  declined.rsvp = false;
  SeatingPlan plan;
  SeatMarks marks;
  // The walk is what the table's RSVP filter admits: the guest's guest said yes.
  EXPECT_TRUE(findNewGuests(plan, {declined}, options, TestMenus, marks));
  EXPECT_EQ(textsOf(plan.tree(PlanSide::Left)),
            QStringList({"Found Guest Table #1", "  Said No", "  Said Yes"}));
}

// --- Find First and Next -------------------------------------------------------------------

TEST(FindNode, SearchesBothTreesInOrderIgnoringCase) {
  // The search is a case-insensitive substring match over the left tree and then the right, with
  // each table node before its people. Passing a path continues after it, and the search ends at
  // the last node without wrapping round.
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"Table # 0", "Ann Lee", "Bob Ray"}});
  plan.tree(PlanSide::Right) = treeOf({{"Table # 1", "ann marie"}});
  const QString text = QStringLiteral("ANN");
  std::optional<NodePath> hit = findNode(plan, text);
  ASSERT_TRUE(hit);
  // A path is the side, the table index and the person index.
  EXPECT_EQ(*hit, (NodePath{PlanSide::Left, 0, 0}));
  hit = findNode(plan, text, *hit);
  ASSERT_TRUE(hit);
  EXPECT_EQ(*hit, (NodePath{PlanSide::Right, 0, 0}));
  EXPECT_FALSE(findNode(plan, text, *hit));
  // An empty search text matches nothing.
  EXPECT_FALSE(findNode(plan, QString()));
  // Next after a match on the very first node goes on to the second.
  hit = findNode(plan, QStringLiteral("a"));
  // A person index of -1 means the table node itself, and "Table # 0" contains an a.
  EXPECT_EQ(*hit, (NodePath{PlanSide::Left, 0, -1}));
  EXPECT_EQ(*findNode(plan, QStringLiteral("a"), *hit), (NodePath{PlanSide::Left, 0, 0}));
}

// --- Dropping ------------------------------------------------------------------------------

struct DropCase {
  // Used as the generated test's name.
  const char* name;
  NodePath dragged;
  // The tree dropped on. It is needed because an empty target path stands for empty space in that
  // tree.
  PlanSide targetSide;
  NodePath target;
  // The textsOf each tree is expected to give once the steps are applied.
  QStringList left;
  QStringList right;
};

// Every case starts from T0 (a, b) and T2 (c) on the left and T1 (d, e) on the right.
class DropRules : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropRules, MoveNodesAsThePlanSays) {
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"T0", "a", "b"}, {"T2", "c"}});
  plan.tree(PlanSide::Right) = treeOf({{"T1", "d", "e"}});
  const DropCase& c = GetParam();
  // dropSteps only works out the steps; applyStep carries them out, and each step's inverse undoes
  // it.
  const std::optional<QList<PlanStep>> steps = dropSteps(plan, c.dragged, c.targetSide, c.target);
  ASSERT_TRUE(steps);
  SeatingPlan after = plan;
  for (const PlanStep& step : *steps)
    applyStep(after, step);
  EXPECT_EQ(textsOf(after.tree(PlanSide::Left)), c.left);
  EXPECT_EQ(textsOf(after.tree(PlanSide::Right)), c.right);
  // Undo: the inverse steps in reverse order give the plan back.
  for (auto it = steps->crbegin(); it != steps->crend(); ++it)
    applyStep(after, it->inverse());
  EXPECT_EQ(after, plan);
}

// Shorthands used by the drop cases and the document test.
const PlanSide L = PlanSide::Left;
const PlanSide R = PlanSide::Right;

// The cases spell out the drop rules. A table goes before the table dropped on, or before the
// table of the person dropped on, or to the end of its tree when dropped on empty space. A person
// goes before the person dropped on, or to the end of the table dropped on. A table moves with its
// people, and a tree left without tables shows a single "empty" node.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropRules,
    ::testing::Values(DropCase{"TableOnTable",
                               {L, 1},
                               L,
                               {L, 0},
                               {"T2", "  c", "T0", "  a", "  b"},
                               {"T1", "  d", "  e"}},
                      DropCase{"TableOnEmptySpace",
                               {L, 0},
                               L,
                               {},
                               {"T2", "  c", "T0", "  a", "  b"},
                               {"T1", "  d", "  e"}},
                      DropCase{"TableOnPersonGoesBeforeItsTable",
                               {L, 1},
                               L,
                               {L, 0, 1},
                               {"T2", "  c", "T0", "  a", "  b"},
                               {"T1", "  d", "  e"}},
                      DropCase{"PersonOnPerson",
                               {L, 0, 1},
                               L,
                               {L, 0, 0},
                               {"T0", "  b", "  a", "T2", "  c"},
                               {"T1", "  d", "  e"}},
                      DropCase{"PersonOnLaterPerson",
                               {L, 0, 0},
                               L,
                               {L, 1, 0},
                               {"T0", "  b", "T2", "  a", "  c"},
                               {"T1", "  d", "  e"}},
                      DropCase{"PersonOnTable",
                               {L, 0, 0},
                               L,
                               {L, 1},
                               {"T0", "  b", "T2", "  c", "  a"},
                               {"T1", "  d", "  e"}},
                      DropCase{"PersonOnOtherTreesTable",
                               {L, 0, 0},
                               R,
                               {R, 0},
                               {"T0", "  b", "T2", "  c"},
                               {"T1", "  d", "  e", "  a"}},
                      DropCase{"PersonOnOtherTreesPerson",
                               {R, 0, 1},
                               L,
                               {L, 0, 0},
                               {"T0", "  e", "  a", "  b", "T2", "  c"},
                               {"T1", "  d"}},
                      DropCase{"TableWithPeopleOnOtherTreesPerson",
                               {L, 0},
                               R,
                               {R, 0, 1},
                               {"T2", "  c"},
                               {"T0", "  a", "  b", "T1", "  d", "  e"}},
                      DropCase{"TableOnOtherTreesEmptySpace",
                               {L, 1},
                               R,
                               {},
                               {"T0", "  a", "  b"},
                               {"T1", "  d", "  e", "T2", "  c"}},
                      DropCase{"LastTableOutLeavesEmpty",
                               {R, 0},
                               L,
                               {L, 1},
                               {"T0", "  a", "  b", "T1", "  d", "  e", "T2", "  c"},
                               {"empty"}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(DropRules, RefusedAndNeutralDrops) {
  // A refused drop returns no value, while a drop that changes nothing returns an empty step list.
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"T0", "a", "b"}});
  // A person on empty space is refused.
  EXPECT_FALSE(dropSteps(plan, {L, 0, 0}, L, {}));
  EXPECT_FALSE(dropSteps(plan, {L, 0, 0}, R, {}));
  // Dropping a node where it already is changes nothing.
  EXPECT_TRUE(dropSteps(plan, {L, 0}, L, {L, 0})->isEmpty());
  // A person lands before the one dropped on, and a is already directly before b.
  EXPECT_TRUE(dropSteps(plan, {L, 0, 0}, L, {L, 0, 1})->isEmpty());
  // A person dropped on a table lands at its end, which is where b already is.
  EXPECT_TRUE(dropSteps(plan, {L, 0, 1}, L, {L, 0})->isEmpty());
}

// --- Deleting people ------------------------------------------------------------------------

TEST(MarksFreedByDeletion, TheDeletedPeopleNoOtherNodeStandsFor) {
  // Ann is seated along with her guest's guest, and Bob is seated once. Two separate seated
  // records share the name Jo Kay, and Dee is not seated. Each expected change names the record
  // and whether it is the guest's guest mark, which is true for Carl Lee.
  SeatingGuest ann = person("Ann", "Lee", {}, "Carl Lee");
  ann.title = QStringLiteral("Mrs.");
  ann.seatFirst = ann.seatGuest = 1;
  SeatingGuest bob = person("Bob", "Roe");
  bob.seatFirst = 1;
  SeatingGuest twin1 = person("Jo", "Kay"), twin2 = person("Jo", "Kay");
  twin1.seatFirst = twin2.seatFirst = 1;
  SeatingGuest unseated = person("Dee", "Fox");
  const QList<SeatingGuest> records{ann, bob, twin1, twin2, unseated};
  SeatingPlan plan;
  // Ann's node text carries a title and a menu suffix; the New Guest node matches no record.
  plan.tree(PlanSide::Left) = treeOf({{"T0", "Mrs. Ann Lee - Main Menu", "Carl Lee", "Jo Kay"},
                                      {"T1", "Bob Roe", "Jo Kay", "New Guest", "Dee Fox"}});

  // A person: the mark of that person only, title and menu or not.
  EXPECT_EQ(marksFreedByDeletion(plan, {PlanSide::Left, 0, 0}, records),
            QList<SeatMarkChange>({{ann.recordId, false, 1, 0}}));
  EXPECT_EQ(marksFreedByDeletion(plan, {PlanSide::Left, 0, 1}, records),
            QList<SeatMarkChange>({{ann.recordId, true, 1, 0}}));
  // One of two people of one name: one of the two marks; nobody for a node of no record.
  EXPECT_EQ(marksFreedByDeletion(plan, {PlanSide::Left, 0, 2}, records).size(), 1);
  EXPECT_TRUE(marksFreedByDeletion(plan, {PlanSide::Left, 1, 2}, records).isEmpty());
  EXPECT_TRUE(marksFreedByDeletion(plan, {PlanSide::Left, 1, 3}, records).isEmpty())
      << "not seated";
  // A table: everyone at it, while the Jo Kay of the other table keeps a mark.
  const QList<SeatMarkChange> table = marksFreedByDeletion(plan, {PlanSide::Left, 1}, records);
  ASSERT_EQ(table.size(), 2);
  EXPECT_EQ(table[0], (SeatMarkChange{bob.recordId, false, 1, 0}));
  // Which twin's mark is freed is left open.
  EXPECT_TRUE(table[1].recordId == twin1.recordId || table[1].recordId == twin2.recordId);
}

TEST(MarksFreedByDeletion, ANodeKnowsItsPersonWhateverTheCaseAndSpacing) {
  // Node text is matched to a record ignoring case, runs of spaces and the menu suffix. A mark is
  // only freed once no remaining node stands for that person.
  SeatingGuest ann = person("Ann", "Lee");
  ann.seatFirst = 1;
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"T0", "ann  LEE - Main Menu"}, {"T1", "Ann Lee"}});
  // The first node stands for Ann; deleting the second frees nothing, deleting the first
  // leaves the second standing for her.
  EXPECT_TRUE(marksFreedByDeletion(plan, {PlanSide::Left, 1, 0}, {ann}).isEmpty());
  EXPECT_TRUE(marksFreedByDeletion(plan, {PlanSide::Left, 0, 0}, {ann}).isEmpty());
  // With the second table gone, deleting the table that holds the first node frees Ann's mark.
  plan.tree(PlanSide::Left).removeAt(1);
  EXPECT_EQ(marksFreedByDeletion(plan, {PlanSide::Left, 0}, {ann}),
            QList<SeatMarkChange>({{ann.recordId, false, 1, 0}}));
}

// --- The document and its undo history -----------------------------------------------------

TEST(SeatingDocument, EveryKindOfEditUndoesAndRedoes) {
  // Every edit goes through the undo stack, and pushing a command onto a QUndoStack runs it at
  // once.
  SeatingDocument document;
  SeatingPlan start;
  start.tree(PlanSide::Left) = treeOf({{"T0", "a", "b"}});
  start.tree(PlanSide::Right) = treeOf({{"T1", "c"}});
  // resetPlan sets the starting plan and, as checked at the end, empties the undo history.
  document.resetPlan(start);
  QSignalSpy structure(&document, &SeatingDocument::structureEdited);
  QUndoStack& undo = document.undoStack();

  // The new table is appended to the right tree at index 1. The new guest joins T0 at index 2,
  // where the next three commands edit it.
  undo.push(new AddTableCommand(document, PlanSide::Right, NewTableText));
  undo.push(new AddGuestCommand(document, {L, 0}, NewGuestText));
  undo.push(new RenameNodeCommand(document, {L, 0, 2}, QStringLiteral("Zoe")));
  undo.push(new SetIconCommand(document, {L, 0, 2}, SetIconCommand::Column::State, 4));
  undo.push(new SetIconCommand(document, {L, 0, 2}, SetIconCommand::Column::Image, 7));
  // The steps are worked out against the plan as it stands at that moment, since paths shift with
  // each edit. Dropping a on T1 appends it there and moves Zoe up to index 1.
  undo.push(new DropNodeCommand(document, *dropSteps(document.plan(), {L, 0, 0}, R, {R, 0})));
  // Removes the table added first.
  undo.push(new DeleteNodeCommand(document, {R, 1}));
  const SeatingPlan end = document.plan();
  EXPECT_EQ(textsOf(end.tree(PlanSide::Left)), QStringList({"T0", "  b", "  Zoe"}));
  EXPECT_EQ(textsOf(end.tree(PlanSide::Right)), QStringList({"T1", "  c", "  a"}));
  EXPECT_EQ(end.node({L, 0, 1}), (SeatNode{"Zoe", 4, 7}));
  EXPECT_EQ(structure.count(), 4); // add, add, drop, delete; renames and icons are not

  // Undoing everything must give back exactly the start plan, and redoing everything must give the
  // end plan.
  while (undo.canUndo())
    undo.undo();
  EXPECT_EQ(document.plan(), start);
  while (undo.canRedo())
    undo.redo();
  EXPECT_EQ(document.plan(), end);

  document.resetPlan(SeatingPlan());
  EXPECT_FALSE(undo.canUndo());
}

TEST(ParseMaxPerTable, WholeNumbersOfAtLeastOne) {
  // Accepts a whole number of 1 or more after trimming spaces; zero, negatives, empty text, words
  // and decimals give no value.
  EXPECT_EQ(parseMaxPerTable(QStringLiteral("12")), 12);
  EXPECT_EQ(parseMaxPerTable(QStringLiteral(" 1 ")), 1);
  for (const char* bad : {"0", "-3", "", "eight", "2.5"})
    EXPECT_FALSE(parseMaxPerTable(QString::fromLatin1(bad))) << bad;
}

} // namespace
