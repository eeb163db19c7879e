// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/guestmerge.h"
#include "filesfixture.h"

namespace {

class GuestMergeTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    // Clearing the list first means every guest is one of the two added here, so the expected
    // lists below can name them all.
    removeAllGuests();
    addGuest({{"FirstN", "Ann"}, {"LastN", "Smith"}, {"AddLine1", "1 Elm"}});
    addGuest({{"FirstN", "Pat"}, {"LastN", "O'Brien"}, {"AddLine1", "2 Oak"}});
  }
  void TearDown() override {
    // The merge table is closed before the base fixture's own cleanup runs, so no test leaves it
    // open.
    m_merge.close();
    FilesTest::TearDown();
  }

  void makeMergeFile(const QList<QList<std::pair<const char*, const char*>>>& people) {
    // Closing first lets this helper run on a table that is already open. The file is rewritten
    // and the table reopened on the new contents.
    m_merge.close();
    makeGuestFile(m_other.file("MergeG.dat"), people);
    // The database name is the folder and the table name is the file inside it. This keeps the
    // merge file in m_other, apart from the fixture's own guest files.
    m_merge.setDatabaseName(m_other.path());
    m_merge.setTableName(QStringLiteral("MergeG.dat"));
    m_merge.open();
  }

  // Runs mergeGuests against the fixture's guest list and state, using a NoProgress when no
  // Progress is given. The question callback records each question's text in m_questions and
  // answers yes to every one, so a test can check whether any question was asked.
  MergeOutcome merge(bool testRun, Progress* progress = nullptr) {
    NoProgress quiet;
    return mergeGuests(guests(), state(), m_merge, testRun, progress ? *progress : quiet,
                       [this](const QString& text) {
                         m_questions << text;
                         return true;
                       });
  }

  TempDataDir m_other;
  Table m_merge;
  QStringList m_questions;
};

TEST_F(GuestMergeTest, DuplicatesIgnoreTheLastNamesCaseButNotTheAddress) {
  makeMergeFile({{{"FirstN", "Ann"}, {"LastN", "SMITH"}, {"AddLine1", "1 Elm"}},
                 {{"FirstN", "Ann"}, {"LastN", "Smith"}, {"AddLine1", "9 Pine"}},
                 {{"FirstN", "ann"}, {"LastN", "Smith"}, {"AddLine1", "1 Elm"}},
                 {{"FirstN", "Pat"}, {"LastN", "O'Brien"}, {"AddLine1", "2 Oak"}},
                 {{"FirstN", "Sean"}, {"LastN", "O'Brien"}, {"AddLine1", "2 Oak"}}});
  // Traced against the two guests from SetUp. Row 1 matches Ann Smith at 1 Elm with the last
  // name's case ignored, so it is listed in the giver's spelling. Row 2 differs by address and row
  // 3 by the first name's case, so both are added. Row 4 matches Pat, and row 5 differs by first
  // name.
  const MergeOutcome outcome = merge(false);
  EXPECT_EQ(outcome.listed, (QStringList{"SMITH - 1 Elm", "O'Brien - 2 Oak"}));
  EXPECT_EQ(outcome.added, (QStringList{"Smith - 9 Pine", "Smith - 1 Elm", "O'Brien - 2 Oak"}));
  EXPECT_TRUE(m_questions.isEmpty()); // O'Brien is a name like any other
  EXPECT_EQ(guestList(), (QStringList{"O'Brien/Pat/2 Oak", "O'Brien/Sean/2 Oak", "Smith/Ann/1 Elm",
                                      "Smith/ann/1 Elm", "Smith/Ann/9 Pine"}));
}

TEST_F(GuestMergeTest, TestRunListsWithoutChangingAndMergingTwiceAddsNothing) {
  makeMergeFile({{{"FirstN", "Bob"}, {"LastN", "Young"}, {"AddLine1", "3 Ash"}},
                 {{"FirstN", "Ann"}, {"LastN", "Smith"}, {"AddLine1", "1 Elm"}}});
  const QStringList before = guestList();
  // A test run still reports what would be added and what is already listed, but the guest list
  // stays as it was.
  const MergeOutcome test = merge(true);
  EXPECT_EQ(test.added, QStringList{"Young - 3 Ash"});
  EXPECT_EQ(test.listed, QStringList{"Smith - 1 Elm"});
  EXPECT_EQ(guestList(), before);

  EXPECT_EQ(merge(false).added, QStringList{"Young - 3 Ash"});
  // Young is present after the real merge above, so this second merge lists both rows and adds
  // nothing. That leaves 3 records: the two from SetUp plus Young.
  const MergeOutcome again = merge(false);
  EXPECT_TRUE(again.added.isEmpty());
  EXPECT_EQ(again.listed, (QStringList{"Young - 3 Ash", "Smith - 1 Elm"}));
  EXPECT_EQ(guests().recordCount(), 3);
}

TEST_F(GuestMergeTest, AddedGuestsTakeDefaultsThenTheCopiedFieldsWithSeatMarksCleared) {
  makeMergeFile({{{"FirstN", "Bob"},
                  {"LastN", "Young"},
                  {"Menu1", "false"},
                  {"Menu3", "true"},
                  {"FirstNMenu", "3"},
                  {"Event_CkF2", "true"},
                  {"SeatFirst", "1"},
                  {"SeatGuest", "1"},
                  {"GiftDate1", "6/1/2026"},
                  {"GuestMemo", "likes jazz"}}});
  // The expected values show which fields are copied from the giver's row: menus, check fields,
  // dates and the memo. SeatFirst and SeatGuest, set to 1 in the giver, arrive as 0. Group, absent
  // from the row, keeps the new guest's default, which starts with a space.
  merge(false);
  ASSERT_TRUE(guests().locate(QStringLiteral("LastN"), QStringLiteral("Young")));
  EXPECT_FALSE(guests().asBoolean(QStringLiteral("Menu1")));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Menu3")));
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 3);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Event_CkF2")));
  EXPECT_EQ(guests().asInteger(QStringLiteral("SeatFirst")), 0);
  EXPECT_EQ(guests().asInteger(QStringLiteral("SeatGuest")), 0);
  EXPECT_EQ(guests().asDate(QStringLiteral("GiftDate1")), QDate(2026, 6, 1));
  EXPECT_EQ(guests().asString(QStringLiteral("GuestMemo")), QStringLiteral("likes jazz"));
  EXPECT_EQ(guests().asString(QStringLiteral("Group")), QStringLiteral(" No Group"));
}

TEST_F(GuestMergeTest, AForeignFieldCountIsRefusedAndACancelLeavesTheListAsItWas) {
  Table other;
  other.setDatabaseName(m_other.path());
  other.setTableName(QStringLiteral("Other.dat"));
  // A table with one field has a different field count from the guest list. mergeGuests refuses it
  // with refused set and writes nothing; the empty callback is never needed.
  other.createTable({{QStringLiteral("LastN"), FieldType::Text, 36}});
  other.open();
  const QStringList before = guestList();
  NoProgress quiet;
  const MergeOutcome refused = mergeGuests(guests(), state(), other, false, quiet, {});
  EXPECT_TRUE(refused.refused);
  EXPECT_EQ(guestList(), before);

  makeMergeFile({{{"FirstN", "Bob"}, {"LastN", "Young"}},
                 {{"FirstN", "Cy"}, {"LastN", "Zed"}},
                 {{"FirstN", "Di"}, {"LastN", "Ames"}}});
  StopAfter cancel(2);
  // With the stop during the merge, cancelled is set and none of the rows merged before it are
  // kept. The list is not left in an edit either.
  const MergeOutcome stopped = merge(false, &cancel);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(guestList(), before);
  EXPECT_FALSE(guests().isEditing());
}

TEST_F(GuestMergeTest, AMergeTablePastTheRecordLimitIsRefusedWhole) {
  makeMergeFile({{{"FirstN", "Bob"}, {"LastN", "Young"}},
                 {{"FirstN", "Cy"}, {"LastN", "Zed"}},
                 {{"FirstN", "Di"}, {"LastN", "Ames"}}});
  const QStringList before = guestList();
  NoProgress quiet;
  // The last argument is the record limit. Three rows against a limit of 2 refuse the whole merge
  // and report the merge table's count, 3, in tooManyGuests. With a limit of 3 the same table
  // passes, so only a count above the limit is refused.
  const MergeOutcome outcome = mergeGuests(guests(), state(), m_merge, false, quiet, {}, 2);
  EXPECT_EQ(outcome.tooManyGuests, 3);
  EXPECT_TRUE(outcome.added.isEmpty());
  EXPECT_EQ(guestList(), before);
  EXPECT_EQ(mergeGuests(guests(), state(), m_merge, true, quiet, {}, 3).added.size(), 3);
  // The message quotes the path and count it is given, and states the limit as 100000 whatever the
  // count.
  EXPECT_EQ(tooManyMergeGuestsMessage(QStringLiteral("/media/stick/Merge.zip"), 123456),
            "The guest list in /media/stick/Merge.zip holds 123456 guests, more than the 100000 "
            "one merge takes. Nothing was merged.");
}

// Control characters of the giver's list are not copied; a guest differing only by them is
// already listed.
TEST_F(GuestMergeTest, ControlCharactersAreDroppedBeforeTheTestAndTheCopy) {
  makeMergeFile({{{"FirstN", "Ann"}, {"LastN", "Smi\x01th"}, {"AddLine1", "1 Elm\x1B"}},
                 {{"FirstN", "Bob\x07"},
                  {"LastN", "Young"},
                  {"AddLine1", "3\tAsh"},
                  {"GuestMemo", "Line 1\r\nLine\t2\x02"}}});
  const MergeOutcome outcome = merge(false);
  EXPECT_EQ(outcome.listed, QStringList{"Smith - 1 Elm"});
  EXPECT_EQ(outcome.added, QStringList{"Young - 3 Ash"});
  // The expected values show that tab, carriage return and line feed survive in the memo. In
  // AddLine1 the tab arrives as a space. Other control characters are removed everywhere.
  ASSERT_TRUE(guests().locate(QStringLiteral("LastN"), QStringLiteral("Young")));
  EXPECT_EQ(guests().asString(QStringLiteral("FirstN")), QStringLiteral("Bob"));
  EXPECT_EQ(guests().asString(QStringLiteral("AddLine1")), QStringLiteral("3 Ash"));
  EXPECT_EQ(guests().asString(QStringLiteral("GuestMemo")), QStringLiteral("Line 1\r\nLine\t2"));
}

} // namespace
