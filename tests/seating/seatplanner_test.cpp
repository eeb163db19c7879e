// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "seating/seatingguests.h"
#include "seating/seatplanner.h"
#include "seatingfixture.h"
#include "store/table.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

namespace {

// guestRsvp follows whether a guest is named, so a record with a guest has both people replying
// unless it is changed afterwards.
SeatingGuest record(qint64 id, const QString& first, const QString& last,
                    const QString& group = NoGroupName, const QString& guest = {},
                    bool rsvp = true) {
  SeatingGuest g;
  g.recordId = id;
  g.firstName = first;
  g.lastName = last;
  g.group = group;
  g.guest = guest;
  g.rsvp = rsvp;
  g.guestRsvp = !guest.isEmpty();
  return g;
}

// The rule is unsaved (id 0). plusA makes its first person the record's guest rather than the
// record itself; the second person is always the record.
SeatRule rule(qint64 a, qint64 b, SeatRuleKind kind, bool plusA = false) {
  return {0, {a, plusA}, {b, false}, kind};
}

// Who sits at which table: "Table: name, name" per table with people, left tree first.
QStringList seating(const SeatingPlan& plan) {
  // Each line is a table's name followed by its people's node texts in seat order, with tables in
  // planTables order.
  QStringList lines;
  for (const NodePath& table : planTables(plan)) {
    QStringList names;
    for (const SeatNode& node : plan.tree(table.side)[table.table].people)
      names << node.text;
    lines << plan.node(table).text + QStringLiteral(": ") + names.join(QStringLiteral(", "));
  }
  return lines;
}

// The table each person's node is at, by name.
QHash<QString, QString> tableByPerson(const SeatingPlan& plan) {
  // Keyed by node text, so when two nodes share one text, the later table is kept.
  QHash<QString, QString> tables;
  for (const NodePath& table : planTables(plan))
    for (const SeatNode& node : plan.tree(table.side)[table.table].people)
      tables.insert(node.text, plan.node(table).text);
  return tables;
}

class SeatPlannerTest : public ::testing::Test {
protected:
  // Every test starts from plainOptions with groups kept together and the test menu captions.
  SeatPlannerTest() {
    m_situation.options = plainOptions();
    m_situation.options.groupsTogether = true;
    m_situation.menuCaptions = TestMenus;
  }

  SeatingSituation m_situation;
};

TEST_F(SeatPlannerTest, ArrangeSeatsWhomCreateTreeWouldAndHoldsEveryRule) {
  // Three seats a table. Bea has not replied and Ed's reply is withdrawn below, so Ann, Al, Cy,
  // Dee and Eve are seated: five people over two added tables, with Cy apart from Ann and Dee
  // beside Eve.
  m_situation.options.maxPerTable = 3;
  m_situation.guests = {
      record(1, "Ann", "Able", "Work", "Al Able"),
      record(2, "Bea", "Bond", "Work", {}, false),
      record(3, "Cy", "Cole", "Work"),
      record(4, "Dee", "Dunn"),
      record(5, "Eve", "Egan", NoGroupName, "Ed Egan"),
  };
  m_situation.guests[4].guestRsvp = false; // Ed has not replied: not seated
  m_situation.rules = {rule(3, 1, SeatRuleKind::Apart), rule(4, 5, SeatRuleKind::Together)};

  const SeatingChange change = arrangeSeating({}, m_situation);
  EXPECT_TRUE(change.problems.isEmpty()) << change.problems.join('\n').toStdString();
  EXPECT_TRUE(change.notSeated.isEmpty());
  EXPECT_EQ(change.figures.hardBreaks(), 0);
  EXPECT_EQ(change.addedTables, QStringList({"Table # 1", "Table # 2"}));
  const QHash<QString, QString> at = tableByPerson(change.plan);
  EXPECT_EQ(at.size(), 5);
  EXPECT_EQ(at["Ann Able"], at["Al Able"]);
  EXPECT_NE(at["Ann Able"], at["Cy Cole"]);
  EXPECT_EQ(at["Dee Dunn"], at["Eve Egan"]);
  // Marks are record ids. `first` holds records whose own person sits, and `guest` holds records
  // whose guest sits, here only Ann's guest Al.
  EXPECT_EQ(change.marks.first, QSet<qint64>({1, 3, 4, 5}));
  EXPECT_EQ(change.marks.guest, QSet<qint64>({1}));
  // Tables alternate between the trees as Create Tree's do.
  EXPECT_EQ(tableNames(change.plan.tree(PlanSide::Left)), QStringList({"Table # 1"}));
  EXPECT_EQ(tableNames(change.plan.tree(PlanSide::Right)), QStringList({"Table # 2"}));
  EXPECT_EQ(change.report(false).first(), "Seated 5 people.");

  // The steps lead from the old plan to the new one.
  SeatingPlan replayed;
  // Replaying the steps on an empty plan, the one the arrangement started from, must give the new
  // plan.
  for (const PlanStep& step : change.steps)
    applyStep(replayed, step);
  EXPECT_EQ(replayed, change.plan);
}

TEST_F(SeatPlannerTest, ArrangeKeepsTheNodesOfThePlanAndTakesOutWhoNoLongerComes) {
  // The limit is four seats, but the Head Table's entry allows 3. Bea no longer comes, Cy is
  // unseated, and the Photographer is a node with no guest record.
  m_situation.options.maxPerTable = 4;
  m_situation.guests = {record(1, "Ann", "Able"), record(2, "Bea", "Bond", NoGroupName, {}, false),
                        record(3, "Cy", "Cole")};
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"Head Table", "Ann Able", "Photographer", "Bea Bond"}});
  plan.tree(PlanSide::Left)[0].people[0].image = ImageVegetarian;
  plan.tree(PlanSide::Right) = treeOf({{"empty"}});
  m_situation.tableEntries = {tableWithSeats("Head Table", 3)};

  EXPECT_EQ(unlistedInPlan(plan, m_situation), QStringList({"Photographer"}));
  ASSERT_EQ(notSeated(plan, m_situation).size(), 1);
  EXPECT_EQ(notSeated(plan, m_situation).first().name, "Cy Cole");

  SeatingChange change = arrangeSeating(plan, m_situation);
  EXPECT_EQ(change.removed, QStringList({"Bea Bond"}));
  EXPECT_EQ(change.unlisted, QStringList({"Photographer"}));
  // Bea's seat goes to Cy, the Photographer stays, and Ann's vegetarian image stays on her node.
  EXPECT_EQ(seating(change.plan), QStringList({"Head Table: Ann Able, Photographer, Cy Cole"}));
  EXPECT_EQ(change.plan.tree(PlanSide::Left)[0].people[0].image, ImageVegetarian);
  EXPECT_TRUE(change.addedTables.isEmpty());

  // Asked to, the unlisted go too; the head table's three seats then hold everyone.
  SeatingRunOptions options;
  options.removeUnlisted = true;
  // The same plan and situation are run again, now with removeUnlisted set.
  change = arrangeSeating(plan, m_situation, options);
  EXPECT_EQ(change.removed, QStringList({"Bea Bond", "Photographer"}));
  EXPECT_EQ(seating(change.plan), QStringList({"Head Table: Ann Able, Cy Cole"}));
}

TEST_F(SeatPlannerTest, ReseatMovesAsFewAsItCanAndSaysWho) {
  m_situation.options.maxPerTable = 4;
  // P1 to P6 are in Work and P7 to P12 in Home, four a table, so arranging seats twelve; record 13
  // has not replied.
  for (int i = 1; i <= 12; ++i)
    m_situation.guests.append(record(i, QStringLiteral("P%1").arg(i), "Lee",
                                     i <= 6 ? QStringLiteral("Work") : QStringLiteral("Home")));
  m_situation.guests.append(record(13, "New", "Comer", "Home", {}, false));
  const SeatingPlan arranged = arrangeSeating({}, m_situation).plan;
  const QHash<QString, QString> before = tableByPerson(arranged);
  ASSERT_EQ(before.size(), 12);

  // A week later: P2 says no, "New Comer" says yes, and two who sit together at another table
  // than P2's are now to sit apart.
  m_situation.guests[1].rsvp = false;
  m_situation.guests[12].rsvp = true;
  QString apartA, apartB;
  // Both loops stop at the first pair, from P3 on, who share a table other than P2's; only that
  // pair gets an Apart rule.
  for (int i = 3; i <= 12 && apartB.isEmpty(); ++i)
    for (int j = i + 1; j <= 12 && apartB.isEmpty(); ++j)
      if (before[QStringLiteral("P%1 Lee").arg(i)] == before[QStringLiteral("P%1 Lee").arg(j)] &&
          before[QStringLiteral("P%1 Lee").arg(i)] != before["P2 Lee"]) {
        m_situation.rules = {rule(i, j, SeatRuleKind::Apart)};
        apartA = QStringLiteral("P%1 Lee").arg(i);
        apartB = QStringLiteral("P%1 Lee").arg(j);
      }
  // The test fails if no such pair sat together.
  ASSERT_FALSE(apartB.isEmpty());

  // Re-seating must take out P2, add New Comer and break up the pair by moving one of them; every
  // other person keeps the table they had.
  const SeatingChange change = reseatSeating(arranged, m_situation);
  EXPECT_EQ(change.figures.hardBreaks(), 0);
  EXPECT_EQ(change.removed, QStringList({"P2 Lee"}));
  EXPECT_EQ(change.seated, QStringList({"New Comer"}));
  ASSERT_EQ(change.moved.size(), 1);
  EXPECT_TRUE(change.moved[0] == apartA || change.moved[0] == apartB);
  EXPECT_EQ(change.report(true).first(),
            QStringLiteral("Moved 1 person: %1.").arg(change.moved[0]));
  const QHash<QString, QString> after = tableByPerson(change.plan);
  EXPECT_NE(after[apartA], after[apartB]);
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (it.key() != "P2 Lee" && !change.moved.contains(it.key())) {
      EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString();
    }

  // Nothing changed since: Re-seat has nothing to do.
  const SeatingChange again = reseatSeating(change.plan, m_situation);
  EXPECT_TRUE(again.steps.isEmpty());
  EXPECT_EQ(again.report(true), QStringList({"Moved nobody who was already seated."}));
}

TEST_F(SeatPlannerTest, KnowsPeopleByTheirNamesWhateverTheMenuAndTitleOptions) {
  SeatingGuest ann = record(1, "Ann", "Able", NoGroupName, "Al Able");
  ann.title = "Dr.";
  ann.firstMenu = 2;
  ann.guestMenu = 1;
  const QList<SeatingGuest> guests{ann, record(2, "Ann", "Able"), record(3, "Cy", "Cole")};
  const QList<PlanPerson> people = peopleOfGuests(guests, plainOptions());
  SeatingPlan plan;
  // Made with titles and menus on; Al's menu has changed since, and its caption was renamed.
  plan.tree(PlanSide::Left) =
      treeOf({{"T", "Dr. Ann Able - Vegetarian Menu", "Al Able - Salmon", "ann  able"}});
  // Record 1's node carries a title and an old menu caption, and its guest Al shows a different
  // menu. The node "ann  able" differs from the record's name in case and spacing.
  const PlanPlaces places = placesInPlan(plan, people);
  // Places are keyed by record id and by whether the person is that record's guest. The third node
  // goes to record 2, the other "Ann Able".
  EXPECT_EQ(places.seated.value({1, false}), NodePath({PlanSide::Left, 0, 0}));
  EXPECT_EQ(places.seated.value({1, true}), NodePath({PlanSide::Left, 0, 1}));
  EXPECT_EQ(places.seated.value({2, false}), NodePath({PlanSide::Left, 0, 2}));
  EXPECT_TRUE(places.unlisted.isEmpty());

  // notSeated also accepts the people list directly; only Cy has no node.
  const QList<PlanPerson> waiting = notSeated(plan, people);
  ASSERT_EQ(waiting.size(), 1);
  EXPECT_EQ(waiting[0].name, "Cy Cole");
  // Record 2 is marked as seated in its own right, and only record 1 has a guest in the plan.
  const SeatMarks marks = marksOfPlaces(places);
  EXPECT_EQ(marks.first, QSet<qint64>({1, 2}));
  EXPECT_EQ(marks.guest, QSet<qint64>({1}));
}

TEST_F(SeatPlannerTest, RulesThatCannotHoldAreToldAndTheRestSeated) {
  // Two seats a table, no tables may be added, and the two named tables are all there is.
  m_situation.options.maxPerTable = 2;
  m_situation.guests = {record(1, "Ann", "Able"), record(2, "Bob", "Bond"), record(3, "Cy", "Cole"),
                        record(4, "Dee", "Dunn")};
  // Ann with Bob with Cy cannot fit a table of two; stored by hand, Dee both with and apart
  // from Cy.
  m_situation.rules = {rule(1, 2, SeatRuleKind::Together), rule(2, 3, SeatRuleKind::Together)};
  SeatingRunOptions options;
  options.addTables = false;
  m_situation.tableEntries = {tableWithSeats("One", 2), tableWithSeats("Two", 2)};
  const SeatingChange change = arrangeSeating({}, m_situation, options);
  EXPECT_EQ(change.notSeated, QStringList({"Ann Able", "Bob Bond", "Cy Cole"}));
  EXPECT_EQ(change.problems,
            QStringList({"Ann Able, Bob Bond and Cy Cole are to sit together, 3 people, but the "
                         "largest table (One) has 2 free seats."}));
  EXPECT_EQ(seating(change.plan), QStringList({"One: Dee Dunn"}));

  // Dee sits with Cy, and Cy sits apart from Dee. The Apart rule is the one reported, and everyone
  // is still seated.
  m_situation.rules = {rule(4, 3, SeatRuleKind::Together), rule(3, 4, SeatRuleKind::Apart)};
  const SeatingChange contradicted = arrangeSeating({}, m_situation, options);
  EXPECT_EQ(contradicted.problems,
            QStringList({"The rule \"Cy Cole sits apart from Dee Dunn\" cannot hold: Cy Cole and "
                         "Dee Dunn are to sit apart, but Cy Cole sits with Dee Dunn."}));
  EXPECT_TRUE(contradicted.notSeated.isEmpty());
}

// --- On the tables, with the history ---------------------------------------------------------

class SeatPlannerTablesTest : public ::testing::Test {
protected:
  // Each test starts with an empty guest list, the rule and table-size files in the test folder,
  // and two seats a table.
  void SetUp() override {
    openOrCreateGuestTables(m_env.data(), m_env.state(), nullptr);
    guests().first();
    while (!guests().isEmpty())
      guests().deleteRecord();
    openSeatRules(m_rules, m_env.path());
    openSeatTables(m_tables, m_env.path());
    m_options = plainOptions();
    m_options.maxPerTable = 2;
  }

  Table& guests() { return m_env.data().guests; }

  // Appends a guest record with no group and no guest of its own.
  void add(const char* first, const char* last, bool rsvp) {
    guests().append();
    guests().setString(QStringLiteral("FirstN"), QString::fromUtf8(first));
    guests().setString(QStringLiteral("LastN"), QString::fromUtf8(last));
    guests().setBoolean(QStringLiteral("RSVP_CkF1"), rsvp);
    guests().post();
  }

  void reply(const char* last, bool rsvp) {
    // The record is found by last name and edited in place. A failed locate ends only this helper,
    // as gtest's fatal asserts return from the function they are in.
    ASSERT_TRUE(guests().locate(QStringLiteral("LastN"), QString::fromUtf8(last)));
    guests().edit();
    guests().setBoolean(QStringLiteral("RSVP_CkF1"), rsvp);
    guests().post();
  }

  // Returns each record's last name with its SeatFirst mark, such as "Able:1", in table order;
  // walking the list moves the guest cursor.
  QStringList marks() {
    QStringList result;
    for (guests().first(); !guests().eof(); guests().next())
      result << QStringLiteral("%1:%2")
                    .arg(guests().asString(QStringLiteral("LastN")))
                    .arg(guests().asInteger(QStringLiteral("SeatFirst")));
    return result;
  }

  SeatingChange run(bool reseat) {
    // `reseat` chooses Re-seat over Arrange. The change goes onto m_document's undo stack together
    // with the marks.
    return runSeatingOnTables(m_document, guests(), m_rules, m_tables, m_options, TestMenus,
                              reseat);
  }

  TestEnvironment m_env;
  Table m_rules;
  Table m_tables;
  SeatingOptions m_options;
  SeatingDocument m_document;
};

TEST_F(SeatPlannerTablesTest, ArrangeAndReseatAreEachOneStepThatUndoesPlanAndMarks) {
  add("Ann", "Able", true);
  add("Bob", "Bond", true);
  add("Cy", "Cole", false);
  // Cole has not replied, so Ann and Bob fill the one table of two.
  SeatingChange arranged = run(false);
  EXPECT_EQ(seating(m_document.plan()), QStringList({"Table # 1: Ann Able, Bob Bond"}));
  EXPECT_EQ(marks(), QStringList({"Able:1", "Bond:1", "Cole:0"}));
  EXPECT_EQ(m_document.undoStack().count(), 1);
  EXPECT_EQ(m_document.undoStack().undoText(), "Arrange Seats");

  // Between the runs, Bob withdraws and Cy accepts.
  reply("Bond", false);
  reply("Cole", true);
  const SeatingChange reseated = run(true);
  EXPECT_EQ(seating(m_document.plan()), QStringList({"Table # 1: Ann Able, Cy Cole"}));
  EXPECT_EQ(marks(), QStringList({"Able:1", "Bond:0", "Cole:1"}));
  EXPECT_EQ(reseated.report(true),
            QStringList({"Moved nobody who was already seated.", "Newly seated: Cy Cole.",
                         "Taken out of the plan: Bob Bond."}));
  EXPECT_EQ(m_document.undoStack().count(), 2);

  // Each undo restores both the plan and the SeatFirst marks of its step, down to an empty plan
  // with no marks; two redos bring back the re-seated plan.
  m_document.undoStack().undo();
  EXPECT_EQ(seating(m_document.plan()), QStringList({"Table # 1: Ann Able, Bob Bond"}));
  EXPECT_EQ(marks(), QStringList({"Able:1", "Bond:1", "Cole:0"}));
  m_document.undoStack().undo();
  EXPECT_TRUE(m_document.plan().isEmpty());
  EXPECT_EQ(marks(), QStringList({"Able:0", "Bond:0", "Cole:0"}));
  m_document.undoStack().redo();
  m_document.undoStack().redo();
  EXPECT_EQ(seating(m_document.plan()), QStringList({"Table # 1: Ann Able, Cy Cole"}));
  EXPECT_EQ(marks(), QStringList({"Able:1", "Bond:0", "Cole:1"}));
  // The guest list is left as Create Tree leaves it.
  EXPECT_FALSE(guests().filtered());
}

} // namespace

// Three hundred added tables once made a message box taller than the screen, its OK button
// out of reach: past twenty names a list is counted.
TEST(SeatingReport, ALongListNamesTwentyAndCountsTheRest) {
  SeatingChange change;
  for (int n = 1; n <= 300; ++n)
    change.addedTables << QStringLiteral("Table # %1").arg(n);
  const QString added = change.report(false).at(1);
  EXPECT_TRUE(added.startsWith("Added 300 tables: Table # 1, Table # 2, ")) << added.toStdString();
  EXPECT_TRUE(added.endsWith("Table # 20 and 280 more.")) << added.toStdString();
}
