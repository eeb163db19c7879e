// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatrules.h"
#include "seating/seattables.h"
#include "store/table.h"
#include "store/transaction.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Guest records 1 to 5 are Ann, Bob, Cy, Dee and Eve Lee; record 1 brings Al Lee.
QString nameOf(const SeatPerson& person) {
  // Names are looked up by record id minus one, so an id outside 1 to 5 gets an empty name. A
  // guest's guest is named Al Lee for record 1 only.
  static const QStringList names{"Ann Lee", "Bob Lee", "Cy Lee", "Dee Lee", "Eve Lee"};
  if (person.plus)
    return person.recordId == 1 ? QStringLiteral("Al Lee") : QStringLiteral("a guest's guest");
  return names.value(int(person.recordId) - 1);
}

// Returns a record's own person, never its guest.
SeatPerson guest(qint64 id) { return {id, false}; }

// Both rules carry id 0, as they are not yet stored.
SeatRule together(qint64 a, qint64 b) { return {0, guest(a), guest(b), SeatRuleKind::Together}; }
SeatRule apart(qint64 a, qint64 b) { return {0, guest(a), guest(b), SeatRuleKind::Apart}; }

class SeatRulesTest : public ::testing::Test {
protected:
  void SetUp() override { openSeatRules(m_rules, m_env.path()); }

  // Returns the refusal text, which is empty when the rule was stored.
  QString add(SeatRule rule) { return addSeatRule(m_rules, rule, nameOf); }

  TestEnvironment m_env;
  Table m_rules;
};

// The fresh folder gets SeatRules.dat with six fields. A second open of the file finds the rule
// added through the first.
TEST_F(SeatRulesTest, TheStoreMakesTheFileWithItsFieldsOnFirstOpen) {
  EXPECT_TRUE(QFile::exists(QDir(m_env.path()).filePath("SeatRules.dat")));
  QStringList names;
  for (const FieldDef& field : m_rules.fieldDefs())
    names << field.name;
  EXPECT_EQ(names, QStringList({"RecordID", "GuestA", "GuestB", "PlusA", "PlusB", "Kind"}));

  // Opening again keeps what is there.
  ASSERT_TRUE(add(together(1, 2)).isEmpty());
  Table again;
  openSeatRules(again, m_env.path());
  EXPECT_EQ(readSeatRules(again).size(), 1);
}

TEST_F(SeatRulesTest, RulesAreStoredReadAndRemovedAsWritten) {
  // addSeatRule writes the new record id back into plusRule, so the rule read below compares
  // equal, id included.
  SeatRule plusRule{0, {1, true}, guest(3), SeatRuleKind::Apart};
  ASSERT_TRUE(addSeatRule(m_rules, plusRule, nameOf).isEmpty());
  EXPECT_GT(plusRule.id, 0);
  ASSERT_TRUE(add(together(2, 4)).isEmpty());

  // The first record holds the first rule, with its plus flags stored as 1 and 0 and its kind as
  // the text "Apart".
  m_rules.first();
  EXPECT_EQ(m_rules.asInteger("GuestA"), 1);
  EXPECT_EQ(m_rules.asInteger("PlusA"), 1);
  EXPECT_EQ(m_rules.asInteger("PlusB"), 0);
  EXPECT_EQ(m_rules.asString("Kind"), "Apart");

  const QList<SeatRule> rules = readSeatRules(m_rules);
  ASSERT_EQ(rules.size(), 2);
  EXPECT_EQ(rules[0], plusRule);
  EXPECT_EQ(seatRuleText(rules[0], nameOf), "Al Lee sits apart from Cy Lee");
  EXPECT_EQ(seatRuleText(rules[1], nameOf), "Bob Lee sits with Dee Lee");

  // Removing returns true only when a rule with that id was there.
  EXPECT_TRUE(removeSeatRule(m_rules, plusRule.id));
  EXPECT_FALSE(removeSeatRule(m_rules, plusRule.id));
  EXPECT_EQ(readSeatRules(m_rules).size(), 1);
}

TEST_F(SeatRulesTest, ContradictionsAreRefusedNamingThePeople) {
  struct Case {
    const char* name;
    QList<SeatRule> made;
    SeatRule added;
    QString refusal;
  };
  const SeatRule withOwnGuest{0, guest(1), {1, true}, SeatRuleKind::Apart};
  // Each case is checked against the given rules without storing anything. Together rules and a
  // record's own guest link people into a chain, and a refusal walks that chain from one Apart
  // person to the other.
  const Case cases[] = {
      {"together twice then apart",
       {together(1, 2), together(2, 3)},
       apart(1, 3),
       "This rule contradicts the others: Ann Lee and Cy Lee are to sit apart, but Ann Lee sits "
       "with Bob Lee and Bob Lee sits with Cy Lee."},
      {"together closing a chain between two kept apart",
       {apart(1, 4), together(1, 2), together(3, 4)},
       together(2, 3),
       "This rule contradicts the others: Ann Lee and Dee Lee are to sit apart, but Ann Lee sits "
       "with Bob Lee, Bob Lee sits with Cy Lee and Cy Lee sits with Dee Lee."},
      {"apart from one's own guest",
       {},
       withOwnGuest,
       "This rule contradicts the others: Ann Lee and Al Lee are to sit apart, but Ann Lee comes "
       "with Al Lee."},
      {"through a guest's guest",
       {{0, {1, true}, guest(2), SeatRuleKind::Together}},
       apart(1, 2),
       "This rule contradicts the others: Ann Lee and Bob Lee are to sit apart, but Ann Lee comes "
       "with Al Lee and Al Lee sits with Bob Lee."},
      {"the opposite rule",
       {together(4, 5)},
       apart(5, 4),
       "This rule contradicts the others: Eve Lee and Dee Lee are to sit apart, but Eve Lee sits "
       "with Dee Lee."},
      {"the same rule again",
       {apart(1, 2)},
       apart(2, 1),
       "There is already a rule for them: Ann Lee sits apart from Bob Lee."},
      {"one person twice",
       {},
       together(3, 3),
       "A rule needs two different people: Cy Lee was chosen twice."},
      {"nothing in the way", {together(1, 2), apart(2, 3)}, together(4, 5), QString()},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(seatRuleRefusal(c.made, c.added, nameOf), c.refusal);
  }

  // Refused rules are not stored.
  ASSERT_TRUE(add(together(1, 2)).isEmpty());
  ASSERT_TRUE(add(together(2, 3)).isEmpty());
  EXPECT_FALSE(add(apart(3, 1)).isEmpty());
  EXPECT_EQ(readSeatRules(m_rules).size(), 2);
}

TEST_F(SeatRulesTest, StoredRulesThatCannotHoldAreFound) {
  // Written by hand or by an older list: the store refuses nothing.
  const QList<SeatRule> rules{together(1, 2), together(2, 3), apart(3, 1), apart(4, 5)};
  const QList<SeatRuleContradiction> found = seatRuleContradictions(rules, nameOf);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].rule, rules[2]);
  EXPECT_EQ(found[0].message, "The rule \"Cy Lee sits apart from Ann Lee\" cannot hold: Cy Lee "
                              "and Ann Lee are to sit apart, but Cy Lee sits with Bob Lee and "
                              "Bob Lee sits with Ann Lee.");
}

TEST_F(SeatRulesTest, ADeletedGuestTakesTheirRulesAndTheirGuestsRulesAlong) {
  // The stored rules are Ann with Bob, Cy apart from Ann, Ann's guest with Dee, and Dee apart from
  // Eve.
  ASSERT_TRUE(add(together(1, 2)).isEmpty());
  ASSERT_TRUE(add(apart(3, 1)).isEmpty());
  SeatRule plusRule{0, {1, true}, guest(4), SeatRuleKind::Together};
  ASSERT_TRUE(addSeatRule(m_rules, plusRule, nameOf).isEmpty());
  ASSERT_TRUE(add(apart(4, 5)).isEmpty());

  // Only the rule of record 1's guest goes, leaving three. Deleting record 1 then removes its two
  // own rules, and what is left is Dee apart from Eve.
  EXPECT_EQ(deleteSeatRulesOfGuestsGuest(m_rules, 1), 1);
  EXPECT_EQ(readSeatRules(m_rules).size(), 3);
  EXPECT_EQ(deleteSeatRulesOf(m_rules, 1), 2);
  const QList<SeatRule> left = readSeatRules(m_rules);
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(seatRuleText(left[0], nameOf), "Dee Lee sits apart from Eve Lee");
  EXPECT_EQ(deleteSeatRulesOf(m_rules, 99), 0);

  // The guest list's delete reaches the file through the data folder, beside the open table.
  EXPECT_EQ(deleteSeatRulesOf(m_env.path(), 4), 1);
  EXPECT_TRUE(readSeatRules(m_rules).isEmpty());
  TestEnvironment fresh;
  EXPECT_EQ(deleteSeatRulesOf(fresh.path(), 4), 0);
  EXPECT_FALSE(QFile::exists(QDir(fresh.path()).filePath("SeatRules.dat")));
}

// Each rule is checked against all the others: a file of a million used to take hours.
TEST_F(SeatRulesTest, AFileOfMoreRulesThanAPlanMayHaveIsRefusedByName) {
  {
    // Writes one record more than SeatRuleLimit, inside one transaction.
    Transaction batch(m_rules);
    for (int i = 0; i <= SeatRuleLimit; ++i) {
      m_rules.append();
      m_rules.setInteger("GuestA", 1);
      m_rules.setInteger("GuestB", 2 + i);
      m_rules.setString("Kind", "Apart");
      m_rules.post();
    }
    batch.commit();
  }
  // Reading must throw StoreError rather than return; the message names the file.
  try {
    readSeatRules(m_rules);
    FAIL() << "the rules were read";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.message(),
              QDir::toNativeSeparators(m_rules.filePath()) +
                  " holds 10001 seating rules, more than the 10000 a plan may have; it was not "
                  "read. Restore it from a backup, or move it out of the data folder to start "
                  "the rules anew.");
  }
  // With the last record deleted, the file holds exactly the limit and is read.
  m_rules.last();
  m_rules.deleteRecord();
  EXPECT_EQ(readSeatRules(m_rules).size(), SeatRuleLimit);
}

TEST_F(SeatRulesTest, AFileWithoutTheFieldsIsRefusedByName) {
  // A SeatTables.dat is made in the data folder with only a field "Something".
  Table other;
  other.setDatabaseName(m_env.path());
  other.setTableName("SeatTables.dat");
  other.createTable({{"Something", FieldType::Integer, 0}});
  Table tables;
  try {
    // Opening it must throw, naming the missing field Name.
    openSeatTables(tables, m_env.path());
    FAIL() << "a foreign file was opened";
  } catch (const StoreError& error) {
    EXPECT_TRUE(error.message().contains("SeatTables.dat has no field Name"))
        << error.message().toStdString();
  }
}

// --- Table sizes ------------------------------------------------------------------------------

class SeatTablesTest : public ::testing::Test {
protected:
  void SetUp() override { openSeatTables(m_tables, m_env.path()); }

  TestEnvironment m_env;
  Table m_tables;
};

TEST_F(SeatTablesTest, SeatsDefaultToMaxPerTableUntilSetAndFollowARename) {
  QStringList names;
  for (const FieldDef& field : m_tables.fieldDefs())
    names << field.name;
  EXPECT_EQ(names, QStringList({"RecordID", "Name", "Seats", "Shape", "X", "Y", "Rotation", "Width",
                                "Depth"}));
  // A name with no record gets the default passed in, here 8.
  EXPECT_EQ(seatsOf(readSeatTables(m_tables), "Table # 1", 8), 8);

  // Setting a name already stored updates its record, so three calls leave two entries, with Table
  // # 1 at 10.
  setTableSeats(m_tables, "Table # 1", 12);
  setTableSeats(m_tables, "Head Table", 6);
  setTableSeats(m_tables, "Table # 1", 10);
  QList<SeatTableEntry> entries = readSeatTables(m_tables);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(seatsOf(entries, "Table # 1", 8), 10);
  EXPECT_EQ(seatsOf(entries, "Head Table", 8), 6);
  // A table written with only its seats is Round and has no room position.
  EXPECT_EQ(entries[1].shape, TableShape::Round);
  EXPECT_FALSE(entries[1].x.has_value()); // not placed in the room yet

  // A rename moves the seats to the new name, and the old name falls back to the default.
  renameSeatTable(m_tables, "Table # 1", "By the Dance Floor");
  entries = readSeatTables(m_tables);
  EXPECT_EQ(seatsOf(entries, "By the Dance Floor", 8), 10);
  EXPECT_EQ(seatsOf(entries, "Table # 1", 8), 8);
  // removeSeatTable returns true only when the name was there.
  EXPECT_TRUE(removeSeatTable(m_tables, "Head Table"));
  EXPECT_FALSE(removeSeatTable(m_tables, "Head Table"));
  EXPECT_EQ(readSeatTables(m_tables).size(), 1);
}

TEST_F(SeatTablesTest, TheFloorPlanFieldsGoInAndComeBack) {
  SeatTableEntry entry;
  entry.name = "Head Table";
  entry.seats = 6;
  entry.shape = TableShape::Head;
  entry.x = 4.5;
  entry.y = 1.25;
  entry.rotation = 90;
  entry.width = 3.6;
  entry.depth = 0.8;
  writeSeatTable(m_tables, entry);
  SeatTableEntry round;
  round.name = "Table # 2";
  writeSeatTable(m_tables, round);

  const QList<SeatTableEntry> entries = readSeatTables(m_tables);
  ASSERT_EQ(entries.size(), 2);
  // The store assigns recordId, so it is copied over before the entries are compared whole.
  entry.recordId = entries[0].recordId;
  EXPECT_EQ(entries[0], entry);
  // A bare entry is stored with 0 seats and no width. seatsOf treats 0 seats as unset and gives
  // the default, 10.
  EXPECT_EQ(entries[1].seats, 0);
  EXPECT_FALSE(entries[1].width.has_value());
  EXPECT_EQ(seatsOf(entries, "Table # 2", 10), 10);
  // Text that names no shape, such as "oval", reads as Round.
  EXPECT_EQ(tableShapeFromText("rectangle"), TableShape::Rectangle);
  EXPECT_EQ(tableShapeFromText("oval"), TableShape::Round);
}

// Every table of the plan is looked up among them: a file of a million used to take hours.
TEST_F(SeatTablesTest, AFileOfMoreTableSizesThanAPlanMayHaveIsRefusedByName) {
  Transaction batch(m_tables);
  // The loop runs to SeatTableLimit inclusive, one more table size than allowed.
  for (int i = 0; i <= SeatTableLimit; ++i) {
    m_tables.append();
    m_tables.setString("Name", QStringLiteral("Table # %1").arg(i));
    m_tables.post();
  }
  batch.commit();
  try {
    readSeatTables(m_tables);
    FAIL() << "the table sizes were read";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.message(),
              QDir::toNativeSeparators(m_tables.filePath()) +
                  " holds 10001 table sizes, more than the 10000 a plan may have; it was not "
                  "read. Restore it from a backup, or move it out of the data folder to size "
                  "the tables anew.");
  }
}

TEST(SeatTablesRuleTest, ATableOverItsSeatsSaysByHowMany) {
  // The text is the count past the seats, so 13 against 10 gives "3 over"; it is empty at or under
  // the seats.
  EXPECT_EQ(overSeatsText(13, 10), "3 over");
  EXPECT_EQ(overSeatsText(10, 10), "");
  EXPECT_EQ(overSeatsText(2, 10), "");
}

} // namespace
