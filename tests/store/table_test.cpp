// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/shortdateformat.h"
#include "store/transaction.h"
#include "storefixture.h"

#include <QFile>
#include <QSignalSpy>
#include <functional>
#include <sqlite3.h>

namespace {

// gtest builds a new fixture for each test, so every test starts with a fresh Table and an empty
// temporary folder.
class TableTest : public StoreFixture {
protected:
  Table m_table;
};

// Expects a StoreError naming the file for a missing table, a plain text file and a SQLite file
// with someone else's schema. The table stays closed, and the refused files keep their exact
// bytes.
TEST_F(TableTest, MissingDamagedAndForeignFilesAreNamedAndLeftAlone) {
  m_table.setDatabaseName(m_dir.path());
  m_table.setTableName("Missing.dat");
  EXPECT_FALSE(m_table.exists());
  try {
    m_table.open();
    FAIL();
  } catch (const StoreError& e) {
    EXPECT_TRUE(e.message().contains("Missing.dat"));
  }

  // A text file and a database of someone else's.
  QFile text(m_dir.file("Text.dat"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("LastN,FirstN\nSmith,Ann\n");
  text.close();
  // This is a valid SQLite database holding only table t, so the refusal has to come from its
  // contents and not from the file format.
  sqlite3* db = nullptr;
  sqlite3_open(m_dir.file("Other.dat").toUtf8().constData(), &db);
  sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr);
  sqlite3_close(db);

  for (const QString name : {"Text.dat", "Other.dat"}) {
    QFile file(m_dir.file(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These bytes are compared after the failed open to prove that refusing a file writes nothing
    // into it.
    const QByteArray before = file.readAll();
    file.close();
    m_table.setTableName(name);
    try {
      m_table.open();
      ADD_FAILURE() << "opened " << name.toStdString();
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(name)) << e.message().toStdString();
    }
    EXPECT_FALSE(m_table.isOpen());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
  }
}

// Creating a table over an open file's name replaces it: the earlier Adams record is gone after
// reopening, and the schema is read back from the file.
TEST_F(TableTest, CreateReplacesAndTheFileDescribesItself) {
  createPeople(m_table);
  addPerson(m_table, "Adams", "Ann");
  m_table.close();
  m_table.createTable(peopleFields(), peopleIndexes());
  m_table.open();
  EXPECT_EQ(m_table.recordCount(), 0);
  // RecordID comes first, then the fields in their order; names match in any case.
  ASSERT_EQ(m_table.fieldCount(), 10);
  EXPECT_EQ(m_table.fieldDefs()[0].name, "RecordID");
  EXPECT_EQ(m_table.fieldDefs()[1].name, "LastN");
  EXPECT_EQ(m_table.fieldDef("lastn").size, 20);
  EXPECT_EQ(m_table.fieldIndex("FIRSTN"), 2);
}

// "smith" sorts after "Zed" because the comparison is case-sensitive and uppercase letters come
// first. The two Adams rows are split by FirstN, the index's second field.
TEST_F(TableTest, IndexOrderIsCaseSensitiveAndUsesEveryIndexField) {
  createPeople(m_table);
  addPerson(m_table, "smith", "Al");
  addPerson(m_table, "Zed", "Bo");
  addPerson(m_table, "Adams", "Zoe");
  addPerson(m_table, "Adams", "Abe");
  m_table.setOrderByFields("LastN");
  // Naming only LastN picks the index LastN;FirstN, and RecordID is added last so that no two
  // records ever tie.
  EXPECT_EQ(m_table.orderFields(), (QStringList{"LastN", "FirstN", "RecordID"}));
  QStringList order;
  for (m_table.first(); !m_table.eof(); m_table.next())
    order << m_table.asString("LastN") + " " + m_table.asString("FirstN");
  EXPECT_EQ(order, (QStringList{"Adams Abe", "Adams Zoe", "Zed Bo", "smith Al"}));

  // Ordering by RecordID gives insertion order, whatever the names are.
  m_table.setOrderByFields("RecordID");
  EXPECT_EQ(lastNames(m_table), (QStringList{"smith", "Zed", "Adams", "Adams"}));
}

// recordNumber counts from 1, and 0 means the table is empty. eof turns true only after a next
// past the last record, and the cursor then stays on that record.
TEST_F(TableTest, NavigationEndsAndPositions) {
  createPeople(m_table);
  EXPECT_TRUE(m_table.isEmpty());
  EXPECT_TRUE(m_table.eof());
  EXPECT_EQ(m_table.recordNumber(), 0);
  for (const char* name : {"A", "B", "C"})
    addPerson(m_table, name, "");
  m_table.setOrderByFields("LastN");

  m_table.first();
  EXPECT_TRUE(m_table.bof());
  EXPECT_FALSE(m_table.eof());
  m_table.next();
  m_table.next();
  EXPECT_EQ(m_table.asString("LastN"), "C");
  EXPECT_EQ(m_table.recordNumber(), 3);
  EXPECT_FALSE(m_table.eof()); // standing on the last record is not the end yet
  m_table.next();
  EXPECT_TRUE(m_table.eof());
  EXPECT_EQ(m_table.asString("LastN"), "C");
  m_table.prior();
  EXPECT_EQ(m_table.asString("LastN"), "B");
  // moveTo and recordAt take 0-based positions, unlike recordNumber. Position 0 is A, and a prior
  // from there sets bof without moving.
  m_table.moveTo(0);
  m_table.prior();
  EXPECT_TRUE(m_table.bof());
  EXPECT_EQ(m_table.asString("LastN"), "A");
  m_table.last();
  EXPECT_EQ(m_table.recordNumber(), 3);
  EXPECT_EQ(m_table.recordAt(1).at(m_table.fieldIndex("LastN")).toString(), "B");
  EXPECT_EQ(m_table.asString("LastN"), "C"); // reading by position does not move
}

TEST_F(TableTest, EditingRules) {
  createPeople(m_table);
  m_table.setOrderByFields("LastN");

  // Edit on an empty table starts an insertion.
  m_table.edit();
  EXPECT_EQ(m_table.state(), Table::State::Insert);
  m_table.setString("LastN", "Miller");
  m_table.post();
  EXPECT_EQ(m_table.recordCount(), 1);

  // Edit does nothing while editing already: the pending value stays.
  m_table.edit();
  m_table.setString("FirstN", "Meg");
  m_table.edit();
  EXPECT_EQ(m_table.asString("FirstN"), "Meg");
  m_table.cancel();
  EXPECT_EQ(m_table.asString("FirstN"), "");

  // A new record takes its place in the order when posted and stays current.
  addPerson(m_table, "Adams", "Ann");
  EXPECT_EQ(m_table.asString("LastN"), "Adams");
  // Adams sorts before Miller, so the new record becomes number 1 and stays current after the
  // post. Zimmer then lands at 3.
  EXPECT_EQ(m_table.recordNumber(), 1);
  addPerson(m_table, "Zimmer", "Zoe");
  EXPECT_EQ(m_table.recordNumber(), 3);

  // Moving posts a modified record first; so does changing the order or the filter.
  m_table.first();
  m_table.edit();
  m_table.setString("FirstN", "Annie");
  m_table.next();
  EXPECT_EQ(m_table.state(), Table::State::Browse);
  m_table.first();
  EXPECT_EQ(m_table.asString("FirstN"), "Annie");
  m_table.edit();
  m_table.setInteger("Count", 4);
  // The pending Count of 4 is written before the filter applies. A record count of 1 shows that
  // the edit was posted and not lost.
  m_table.setFilter("Count = '4'");
  m_table.setFiltered(true);
  EXPECT_EQ(m_table.recordCount(), 1);
  m_table.setFiltered(false);

  // Deleting makes the next record current, or the previous one at the end.
  m_table.first();
  // The order is Adams, Miller, Zimmer. Deleting the first record leaves Miller current, and
  // deleting the last (Zimmer) falls back to Miller as well.
  m_table.deleteRecord();
  EXPECT_EQ(m_table.asString("LastN"), "Miller");
  m_table.last();
  m_table.deleteRecord();
  EXPECT_EQ(m_table.asString("LastN"), "Miller");
  EXPECT_EQ(m_table.recordCount(), 1);
}

// Each way of leaving is tried twice, after append and after edit on an empty table. Leaving an
// unchanged new record drops it, so the record count stays 0.
TEST_F(TableTest, ANewRecordNobodyChangedIsDroppedWhenTheCursorLeavesIt) {
  createPeople(m_table);
  m_table.setOrderByFields("LastN");
  m_table.events().newRecord = [](Table& t) { t.setInteger("Count", 9); }; // defaults
  // With this filter, the setFiltered(true) exit would show the record if it had been kept,
  // because the handler's default makes Count 9.
  m_table.setFilter("Count = '9'");
  // There are four ways to leave the record: moving, reordering, turning the filter on, and
  // closing and reopening.
  const std::function<void()> leave[] = {[&] { m_table.first(); },
                                         [&] { m_table.setOrderByFields("Counter"); },
                                         [&] { m_table.setFiltered(true); },
                                         [&] {
                                           m_table.close();
                                           m_table.open();
                                         }};
  for (const auto& leaveIt : leave) {
    m_table.append();
    leaveIt();
    EXPECT_EQ(m_table.recordCount(), 0);
    m_table.setFiltered(false);
    m_table.edit(); // on an empty table: an insertion, dropped the same way
    leaveIt();
    EXPECT_EQ(m_table.recordCount(), 0);
    m_table.setFiltered(false);
  }
  // A changed one is kept, and so is one the code posts on purpose.
  m_table.append();
  m_table.setString("LastN", "Adams");
  m_table.first();
  m_table.append();
  // An explicit post keeps a record that holds only the handler's defaults. Only leaving the
  // record without posting drops it.
  m_table.post();
  m_table.close();
  m_table.open();
  EXPECT_EQ(m_table.recordCount(), 2);
  EXPECT_EQ(m_table.asInteger("Count"), 9);
}

// After a post, the record moves to its new place in the order and stays current. If it no longer
// passes the filter, it leaves the filtered view.
TEST_F(TableTest, APostedChangeMovesTheRecordInTheOrderAndTheFilter) {
  createPeople(m_table);
  m_table.setOrderByFields("LastN");
  addPerson(m_table, "Adams", "Ann", true);
  addPerson(m_table, "Brown", "Bob", true);
  addPerson(m_table, "Clark", "Cy");
  ASSERT_EQ(lastNames(m_table), (QStringList{"Adams", "Brown", "Clark"}));

  m_table.first();
  m_table.edit();
  m_table.setString("LastN", "Young");
  m_table.post();
  EXPECT_EQ(m_table.asString("LastN"), "Young");
  // Renaming Adams to Young moves it from number 1 to number 3, behind Brown and Clark.
  EXPECT_EQ(m_table.recordNumber(), 3);
  m_table.prior();
  EXPECT_EQ(m_table.asString("LastN"), "Clark");
  EXPECT_EQ(lastNames(m_table), (QStringList{"Brown", "Clark", "Young"}));

  m_table.setFilter("Invited = 'true'");
  m_table.setFiltered(true);
  ASSERT_EQ(lastNames(m_table), (QStringList{"Brown", "Young"}));
  m_table.first();
  m_table.edit();
  m_table.setBoolean("Invited", false);
  // Brown was the first of the two invited records. Once it is posted with Invited false, only
  // Young remains in the filtered view.
  m_table.post();
  EXPECT_EQ(m_table.recordCount(), 1);
  EXPECT_EQ(lastNames(m_table), QStringList{"Young"});
}

// On a record with all fields null, the typed readers return empty, zero, false or an invalid
// date. setString then converts text to each field's type.
TEST_F(TableTest, TypedReadsFallBackAndWritesConvert) {
  createPeople(m_table);
  m_table.append();
  m_table.post();
  EXPECT_EQ(m_table.asString("LastN"), "");
  EXPECT_EQ(m_table.asInteger("Count"), 0);
  EXPECT_EQ(m_table.asFloat("Ratio"), 0.0);
  EXPECT_FALSE(m_table.asBoolean("Invited"));
  EXPECT_FALSE(m_table.asDate("Since").isValid());
  EXPECT_TRUE(m_table.isNull("Since"));

  m_table.edit();
  m_table.setString("Count", " 42 ");
  m_table.setString("Invited", "TRUE");
  m_table.setString("Since", "3/7/2026");
  // The thousands separator is accepted when written, but asString reads the amount back without
  // it.
  m_table.setString("Amount", "1,234.56");
  m_table.setString("Ratio", "0.5");
  m_table.setString("LastN", QString(30, 'x')); // cut to the field's 20 characters
  m_table.setValue("FirstN", 7);
  m_table.post();
  EXPECT_EQ(m_table.asInteger("Count"), 42);
  EXPECT_TRUE(m_table.asBoolean("Invited"));
  EXPECT_EQ(m_table.asDate("Since"), QDate(2026, 3, 7));
  EXPECT_EQ(m_table.asString("Since"), "3/7/2026");
  // The currency is kept scaled by 10000: 1234.56 × 10000 = 12345600.
  EXPECT_EQ(m_table.asCurrency("Amount"), 12345600);
  EXPECT_EQ(m_table.asString("Amount"), "1234.56");
  EXPECT_EQ(m_table.asFloat("Ratio"), 0.5);
  EXPECT_EQ(m_table.asString("LastN").size(), 20);
  EXPECT_EQ(m_table.asString("FirstN"), "7");
  EXPECT_EQ(m_table.asString("Invited"), "True");

  // Errors: a value that does not convert, a write outside edit state, an unknown field.
  m_table.edit();
  EXPECT_THROW(m_table.setString("Count", "abc"), StoreError);
  EXPECT_THROW(m_table.setString("Since", "someday"), StoreError);
  EXPECT_THROW(m_table.setString("Invited", "perhaps"), StoreError);
  m_table.cancel();
  // After cancel the table is no longer in an edit state, so any write throws.
  EXPECT_THROW(m_table.setString("LastN", "x"), StoreError);
  EXPECT_THROW(m_table.asString("Nobody"), StoreError);
  // The conversions that failed were cancelled, so the last posted value of 42 remains.
  EXPECT_EQ(m_table.asInteger("Count"), 42);
}

// Two Table objects on one file each use their own date format, both for typed text and for date
// literals in filters.
TEST_F(TableTest, EachTableObjectReadsWritesAndFiltersDatesInItsOwnFormat) {
  createPeople(m_table); // m/d/yyyy
  Table german;
  german.setDateFormat(ShortDateFormat("dd.mm.yyyy"));
  german.setDatabaseName(m_dir.path());
  german.setTableName("People.dat");
  german.open();
  EXPECT_EQ(Table().dateFormat(), ShortDateFormat::system()); // until told otherwise

  german.append();
  german.setString("LastN", "Adams");
  german.setString("Since", "07.03.2026");
  german.setDate("FirstN", QDate(2026, 12, 25)); // a date into a text field
  german.post();
  m_table.first();
  EXPECT_EQ(m_table.asDate("Since"), QDate(2026, 3, 7));
  EXPECT_EQ(m_table.asString("Since"), "3/7/2026");
  EXPECT_EQ(german.asString("Since"), "07.03.2026");
  EXPECT_EQ(m_table.asString("FirstN"), "25.12.2026"); // text keeps what was written
  // Reading a text field as a date parses the stored text with this object's format.
  EXPECT_EQ(german.asDate("FirstN"), QDate(2026, 12, 25));

  for (Table* table : {&m_table, &german}) {
    const QString date = table->dateFormat().format(QDate(2026, 3, 7));
    // Each table writes the filter's date in its own format. Both filters must match the same
    // stored date.
    table->setFilter("Since = " + filterQuote(date));
    table->setFiltered(true);
    EXPECT_EQ(lastNames(*table), QStringList{"Adams"}) << date.toStdString();
    table->setFiltered(false);
  }
  // setFilter checks the date literal against this object's format right away and throws, rather
  // than failing later while filtering.
  EXPECT_THROW(german.setFilter("Since = '12/25/2026'"), StoreError); // no 25th month
}

// The handlers record their names so the whole sequence of events can be compared in one list.
TEST_F(TableTest, EventsRunInTheOrderACallerSees) {
  createPeople(m_table);
  QStringList seen;
  auto& ev = m_table.events();
  ev.newRecord = [&](Table& t) {
    seen << "new";
    t.setInteger("Count", 9); // defaults go in here
  };
  ev.afterInsert = [&](Table&) { seen << "afterInsert"; };
  ev.beforeScroll = [&](Table&) { seen << "beforeScroll"; };
  ev.afterScroll = [&](Table&) { seen << "afterScroll"; };
  ev.afterEdit = [&](Table&) { seen << "afterEdit"; };
  ev.beforePost = [&](Table&) { seen << "beforePost"; };
  ev.afterPost = [&](Table&) { seen << "afterPost"; };
  ev.beforeDelete = [&](Table&) { seen << "beforeDelete"; };

  m_table.append();
  EXPECT_EQ(m_table.asInteger("Count"), 9);
  m_table.setString("LastN", "A");
  m_table.post();
  m_table.append();
  m_table.setString("LastN", "B");
  m_table.first(); // posts B, then moves
  m_table.edit();
  m_table.setString("FirstN", "x");
  m_table.post();
  m_table.deleteRecord();
  // append runs beforeScroll, new, afterInsert, afterScroll. post runs beforePost, afterPost.
  // first() with B pending posts B first, then scrolls. edit runs only afterEdit. deleteRecord
  // runs beforeDelete, then a scroll to the neighbouring record. No event fires on append for
  // edit.
  EXPECT_EQ(seen, (QStringList{"beforeScroll", "new",          "afterInsert",  "afterScroll",
                               "beforePost",   "afterPost",    "beforeScroll", "new",
                               "afterInsert",  "afterScroll",  "beforePost",   "afterPost",
                               "beforeScroll", "afterScroll",  "afterEdit",    "beforePost",
                               "afterPost",    "beforeDelete", "beforeScroll", "afterScroll"}));

  // A "before" handler that throws stops the operation.
  ev.beforePost = [](Table&) { throw StoreError("refused"); };
  m_table.edit();
  m_table.setString("FirstN", "y");
  EXPECT_THROW(m_table.post(), StoreError);
  // The refused post leaves the table in Edit with the typed value pending. cancel then discards
  // it.
  EXPECT_EQ(m_table.state(), Table::State::Edit);
  m_table.cancel();
}

// Bookmarks return to a record. find* and locate search without changing the record count.
TEST_F(TableTest, BookmarksFindAndLocate) {
  createPeople(m_table);
  m_table.setOrderByFields("LastN");
  addPerson(m_table, "Adams", "Ann", true);
  addPerson(m_table, "Baker", "Bob", false);
  addPerson(m_table, "Cole", "Cy", true);
  addPerson(m_table, "Dunn", "Di", true);

  m_table.first();
  m_table.next();
  const Table::Bookmark mark = m_table.bookmark();
  m_table.last();
  EXPECT_TRUE(m_table.gotoBookmark(mark));
  EXPECT_EQ(m_table.asString("LastN"), "Baker");

  // Find works on the filter text while filtering is off.
  m_table.setFilter("Invited = 'true'");
  EXPECT_TRUE(m_table.findFirst());
  EXPECT_EQ(m_table.asString("LastN"), "Adams");
  EXPECT_TRUE(m_table.findNext());
  EXPECT_EQ(m_table.asString("LastN"), "Cole");
  EXPECT_TRUE(m_table.findNext());
  // When there is no further match, findNext returns false and leaves the cursor on the last
  // match, Dunn.
  EXPECT_FALSE(m_table.findNext());
  EXPECT_EQ(m_table.asString("LastN"), "Dunn");
  // Searching on the filter text never filters: all four records are still counted.
  EXPECT_EQ(m_table.recordCount(), 4);

  EXPECT_TRUE(m_table.locate("LastN", "cOLE"));
  EXPECT_EQ(m_table.asString("FirstN"), "Cy");
  EXPECT_EQ(m_table.recordNumber(), 3);
  // With false as the third argument, the match becomes case-sensitive, so cOLE no longer finds
  // Cole. A failed locate does not move the cursor.
  EXPECT_FALSE(m_table.locate("LastN", "cOLE", false));
  EXPECT_FALSE(m_table.locate("LastN", "Nobody"));
  EXPECT_EQ(m_table.asString("LastN"), "Cole");
  // locate also matches non-text fields. The only record with Invited false is Baker.
  EXPECT_TRUE(m_table.locate("Invited", false));
  EXPECT_EQ(m_table.asString("LastN"), "Baker");
}

// findPrefix returns a 0-based position in the current order and view, or -1. It matches
// case-blind, treats % and _ as plain characters, and never moves the cursor.
TEST_F(TableTest, FindPrefixFollowsTheOrderAndFilterWrapsAndTakesWildcardsLiterally) {
  createPeople(m_table);
  m_table.setOrderByFields("LastN");
  addPerson(m_table, "Dunn", "Di", true);
  addPerson(m_table, "adams", "Ann", true);
  addPerson(m_table, "Baker", "Bob", false);
  addPerson(m_table, "Bates", "Bea", true);
  addPerson(m_table, "B%x_", "Wild", true);
  m_table.first();
  const qint64 first = m_table.recordId();

  // In order: B%x_, Baker, Bates, Dunn, adams (case-sensitive order, case-blind find).
  EXPECT_EQ(m_table.findPrefix("LastN", "ba"), 1);
  EXPECT_EQ(m_table.findPrefix("LastN", "ba", 2), 2);
  // From 3, Dunn and adams fail, so the search wraps to 0. B%x_ fails "Ba", and Baker at 1
  // matches.
  EXPECT_EQ(m_table.findPrefix("LastN", "Ba", 3), 1) << "wraps round";
  EXPECT_EQ(m_table.findPrefix("LastN", "A"), 4);
  EXPECT_EQ(m_table.findPrefix("LastN", "B%"), 0);
  EXPECT_EQ(m_table.findPrefix("LastN", "B_"), -1) << "an underscore is no wildcard";
  EXPECT_EQ(m_table.findPrefix("LastN", "Z"), -1);
  EXPECT_EQ(m_table.recordId(), first) << "the cursor stays";

  m_table.setFilter("Invited = 'true'");
  m_table.setFiltered(true);
  // The filtered view is B%x_, Bates, Dunn, adams, so positions count only visible records and
  // Bates is at 1.
  EXPECT_EQ(m_table.findPrefix("LastN", "ba"), 1) << "Bates, past the filtered-out Baker";
}

// The detail shows only the records whose Counter equals the master's RecordID, and it follows the
// master's cursor.
TEST_F(TableTest, DetailFollowsItsMaster) {
  Table categories;
  createPeople(categories, "Cat.dat");
  Table items;
  createPeople(items, "Items.dat");
  // ItemIndex is ordered by Counter, and every detail of one master has the same Counter. The
  // RecordID tiebreaker therefore keeps details in the order they were added.
  items.setMasterLink(&categories, "RecordID", "ItemIndex");

  addPerson(categories, "Flowers", "");
  const qint64 flowers = categories.recordId();
  addPerson(items, "Roses", "");
  addPerson(items, "Lilies", "");
  EXPECT_EQ(items.asInteger("Counter"), flowers); // new details take the master's value
  addPerson(categories, "Music", "");
  // Music became the current master and has no items yet, so the detail view is empty.
  EXPECT_EQ(items.recordCount(), 0);
  addPerson(items, "Band", "");

  categories.setOrderByFields("LastN");
  categories.first();
  EXPECT_EQ(categories.asString("LastN"), "Flowers");
  EXPECT_EQ(items.recordCount(), 2);
  // After categories.first() the link follows back to Flowers and shows its two items.
  EXPECT_EQ(lastNames(items), (QStringList{"Roses", "Lilies"})); // in the order added
  categories.next();
  EXPECT_EQ(lastNames(items), QStringList{"Band"});
}

// A second object on the same file reads a post made by the first, without reopening.
TEST_F(TableTest, TwoObjectsOnOneFileSeeEachOthersPosts) {
  createPeople(m_table);
  addPerson(m_table, "Adams", "Ann");
  Table second;
  second.setDatabaseName(m_dir.path());
  second.setTableName("People.dat");
  second.open();
  EXPECT_EQ(second.asString("FirstN"), "Ann"); // an open read on one ...
  m_table.edit();
  m_table.setString("FirstN", "Anne");
  m_table.post(); // ... does not block the other's write
  EXPECT_EQ(second.asString("FirstN"), "Anne");
  addPerson(m_table, "Baker", "Bob");
  EXPECT_EQ(second.recordCount(), 2);
}

// While controls are disabled, navigation emits no recordChanged. enableControls sends exactly one
// signal, and later moves each send their own.
TEST_F(TableTest, BoundControlsAreToldOnceAfterALoop) {
  createPeople(m_table);
  for (const char* name : {"A", "B", "C"})
    addPerson(m_table, name, "");
  QSignalSpy spy(&m_table, &Table::recordChanged);
  m_table.disableControls();
  for (m_table.first(); !m_table.eof(); m_table.next()) {
  }
  EXPECT_EQ(spy.count(), 0);
  m_table.enableControls();
  EXPECT_EQ(spy.count(), 1);
  m_table.first();
  EXPECT_EQ(spy.count(), 2);
}

// Rollback discards all 50 posts. Committed records survive a close and reopen.
TEST_F(TableTest, TransactionsGroupPostsAndRollBack) {
  createPeople(m_table);
  m_table.beginTransaction();
  for (int i = 0; i < 50; ++i)
    addPerson(m_table, QString::number(i), "");
  m_table.rollbackTransaction();
  EXPECT_EQ(m_table.recordCount(), 0);
  m_table.beginTransaction();
  addPerson(m_table, "Kept", "");
  m_table.commitTransaction();
  m_table.close();
  m_table.open();
  EXPECT_EQ(lastNames(m_table), QStringList{"Kept"});
}

// A Transaction left without commit rolls back when it goes out of scope, here while the
// StoreError from setString unwinds it.
TEST_F(TableTest, TransactionGuardRollsBackUnlessCommitted) {
  createPeople(m_table);
  EXPECT_THROW(
      {
        Transaction writes(m_table);
        addPerson(m_table, "Lost", "");
        m_table.append();
        m_table.setString("Count", "not a number"); // throws out of the scope
      },
      StoreError);
  // The failed setString left the appended record in insert state. cancel ends that, and the count
  // of 0 shows Lost was rolled back.
  m_table.cancel();
  EXPECT_EQ(m_table.recordCount(), 0);
  {
    Transaction writes(m_table);
    addPerson(m_table, "Kept", "");
    writes.commit();
  }
  m_table.close();
  m_table.open();
  EXPECT_EQ(lastNames(m_table), QStringList{"Kept"});
}

} // namespace
