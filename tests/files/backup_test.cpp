// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup.h"
#include "files/fileserror.h"
#include "filesfixture.h"
#include "seating/seatroom.h"
#include "seating/seatrules.h"
#include "seating/seattables.h"

#include <QDir>

#include <functional>

namespace {

// The seating file written into the data folder. The backup must copy it byte for byte.
const char SeatingText[] = "1\r\n0\r\nMS Sans Serif\r\n8\r\n0\r\n0\r\n2\r\n0\r\n0 -1 0 Table 1\r\n"
                           "1 6 0 Jane Roe - Chicken\r\n---\r\n";

// The fixture's data folder gets one more guest, a seating file and maps/Church.csv. m_backup is a
// second temporary folder used as the backup.
class BackupTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    addGuest({{"FirstN", "Ann"}, {"LastN", "Smith"}, {"AddLine1", "1 Elm"}});
    writeAll(m_dir.file(SeatingFileName), SeatingText);
    QDir(m_dir.path()).mkdir(MapsFolderName);
    writeAll(m_dir.file(QStringLiteral("maps/Church.csv")), "map");
  }

  // Backs up everything from the data folder into m_backup and fails the test if the copy reports
  // false.
  void backupNow() {
    NoProgress quiet;
    ASSERT_TRUE(copyPlan(
        BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), m_backup.path()).items(), quiet));
  }

  // Restores while the program's tables are closed, as the screen does.
  bool restore(BackupChoice choice, Progress& progress) {
    // The plan goes from m_backup back to the data folder. Closing the tables is passed to
    // copyPlan as a callback, not done here.
    const auto plan = BackupPlan::make(choice, m_dir.path(), m_backup.path());
    return copyPlan(plan.items(), progress, [this] { closeTables(); });
  }

  // These are the three tables the fixture keeps open on the data folder.
  void closeTables() {
    guests().close();
    groups().close();
    data().settings.close();
  }

  // The guest list is reopened so that guestList reads what is on disk after a restore, not the
  // table's earlier state.
  QStringList dataFolderAfterReopening() {
    closeTables();
    guests().open();
    return guestList();
  }

  TempDataDir m_backup;
};

TEST_F(BackupTest, BackupAllCopiesEveryTableTheSeatingFileAndTheMapsWhileTablesAreOpen) {
  backupNow();
  for (const char* name :
       {"WedDat2.dat", "GuestLst.dat", "Group.dat", "Seating.dat", "maps/Church.csv"})
    EXPECT_TRUE(QFile::exists(m_backup.file(QString::fromLatin1(name)))) << name;
  // The seating file arrives unchanged, and no *.vw* staging name is left in the backup.
  EXPECT_EQ(readAll(m_backup.file(SeatingFileName)), QByteArray(SeatingText));
  // No staging leftovers, and the copy is a table that opens with the guest in it.
  EXPECT_TRUE(QDir(m_backup.path()).entryList({QStringLiteral("*.vw*")}).isEmpty());
  Table copy;
  copy.setDatabaseName(m_backup.path());
  copy.setTableName(GuestFileName);
  copy.open();
  // Two records are expected: the guest added in SetUp and the one the fixture already had.
  EXPECT_EQ(copy.recordCount(), 2);
}

// Bob is added after the backup, so his absence after the restore shows the guest list came from
// the backup. The seating file keeps "changed" because restoring guests leaves it alone.
TEST_F(BackupTest, RestoreBringsBackTheGroupAndLeavesOtherFilesAlone) {
  backupNow();
  addGuest({{"FirstN", "Bob"}, {"LastN", "Young"}});
  writeAll(m_dir.file(SeatingFileName), "changed");
  NoProgress quiet;
  ASSERT_TRUE(restore(BackupChoice::RestoreGuests, quiet));
  EXPECT_EQ(dataFolderAfterReopening(), (QStringList{"//", "Smith/Ann/1 Elm"}));
  EXPECT_EQ(readAll(m_dir.file(SeatingFileName)), QByteArray("changed"));
  EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.vw*")}).isEmpty());
}

TEST_F(BackupTest, RestoreAllSkipsPartsTheBackupNeverHeld) {
  backupNow(); // no budget and no to-do list was ever opened
  addGuest({{"FirstN", "Bob"}, {"LastN", "Young"}});
  NoProgress quiet;
  // Restoring all still succeeds when the backup has no budget or to-do files. Church.csv keeps
  // its contents.
  ASSERT_TRUE(restore(BackupChoice::RestoreAll, quiet));
  EXPECT_EQ(dataFolderAfterReopening(), (QStringList{"//", "Smith/Ann/1 Elm"}));
  EXPECT_EQ(readAll(m_dir.file(QStringLiteral("maps/Church.csv"))), QByteArray("map"));
}

// A missing or foreign file is named and nothing changes.
TEST_F(BackupTest, RestoreRefusesMissingOrForeignFilesAndChangesNothing) {
  struct Case {
    const char* what;
    BackupChoice choice;
    const char* file;    // made bad in the backup
    QByteArray contents; // empty: removed
    const char* named;   // in the message
  };
  // A real guest list cut to its first 1500 bytes. The backup is made inside the lambda so the
  // file exists to be read.
  const QByteArray damagedTable = [&] {
    backupNow();
    return readAll(m_backup.file(GuestFileName)).left(1500);
  }();
  // Removing Event1.dat leaves no to-do file in the backup, and the refusal names Event0.dat.
  const QList<Case> cases = {
      {"missing group file", BackupChoice::RestoreGuests, "Group.dat", {}, "Group.dat"},
      {"text posing as the guest list", BackupChoice::RestoreGuests, "GuestLst.dat",
       "Smith,John\r\n", "GuestLst.dat"},
      {"damaged guest list", BackupChoice::RestoreAll, "GuestLst.dat", damagedTable,
       "GuestLst.dat"},
      {"missing settings", BackupChoice::RestoreAll, "WedDat2.dat", {}, "WedDat2.dat"},
      {"no budget at all", BackupChoice::RestoreBudget, "Budget1.DAT", {}, "Budget1.DAT"},
      {"no to-do list at all", BackupChoice::RestoreToDo, "Event1.dat", {}, "Event0.dat"},
      {"foreign seating file", BackupChoice::RestoreSeating, "Seating.dat", "hello\n",
       "Seating.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh full backup, then removes the file or overwrites it with the
    // case's bytes.
    backupNow();
    if (c.contents.isEmpty())
      QFile::remove(m_backup.file(QString::fromLatin1(c.file)));
    else
      writeAll(m_backup.file(QString::fromLatin1(c.file)), c.contents);
    const QByteArray before = readAll(m_dir.file(GuestFileName));
    try {
      // The refusal comes from building the plan, before anything is copied. The unchanged guest
      // file confirms this.
      BackupPlan::make(c.choice, m_dir.path(), m_backup.path());
      ADD_FAILURE() << "no refusal";
    } catch (const FilesError& error) {
      EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.named))) << error.what();
      EXPECT_TRUE(error.message().contains(QStringLiteral("Nothing was restored")));
    }
    EXPECT_EQ(readAll(m_dir.file(GuestFileName)), before);
  }
}

// A backup folder is outside input: files larger than any of ours, or more map files than a
// maps folder holds, are refused before anything is copied or checked page by page.
TEST_F(BackupTest, RestoreRefusesFilesPastItsLimitsNamingThem) {
  // Creates the file if needed, sets its size, and returns the native path the message is expected
  // to show.
  const auto sized = [&](const QString& path, qint64 size) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.resize(size));
    return QDir::toNativeSeparators(path);
  };
  // The sentence every refusal ends with.
  const QString nothing = QStringLiteral("\n\nNothing was restored; your data files are "
                                         "unchanged.");
  struct Case {
    const char* what;
    BackupChoice choice;
    std::function<QString()> spoil; // makes the backup bad and returns what is said
  };
  // Each case goes one byte, or one file, past its limit. Church.csv plus RestoredMapFileLimit new
  // files make one more than the limit, which the message gives as 1001 against 1000.
  const QList<Case> cases = {
      {"a guest list of 256 MB", BackupChoice::RestoreGuests,
       [&] {
         return sized(m_backup.file(GuestFileName), RestoredTableSizeLimit + 1) +
                " is larger than 256 MB, more than any Vowcraft table holds." + nothing;
       }},
      {"a seating plan of 16 MB", BackupChoice::RestoreSeating,
       [&] {
         return "The seating plan " +
                sized(m_backup.file(SeatingFileName), SeatingFileSizeLimit + 1) +
                " is larger than 16 MB, far more than any seating plan; it was not read." + nothing;
       }},
      {"a map file of 64 MB", BackupChoice::RestoreAll,
       [&] {
         return sized(m_backup.file("maps/Church.csv"), RestoredMapFileSizeLimit + 1) +
                " is larger than 64 MB, more than any map or map picture needs." + nothing;
       }},
      {"a thousand and one map files", BackupChoice::RestoreAll,
       [&] {
         for (int i = 0; i < RestoredMapFileLimit; ++i)
           writeAll(m_backup.file(QStringLiteral("maps/map%1.csv").arg(i)), "map");
         return "The maps folder " + QDir::toNativeSeparators(m_backup.file("maps")) +
                " holds 1001 files, more than the 1000 a restore takes." + nothing;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The backup folder is rebuilt for each case, so one case's oversized or extra files cannot
    // reach the next.
    QDir(m_backup.path()).removeRecursively();
    QDir().mkpath(m_backup.path());
    backupNow();
    // Spoiling runs before the plan is built, and it returns the exact message expected.
    const QString says = c.spoil();
    try {
      BackupPlan::make(c.choice, m_dir.path(), m_backup.path());
      ADD_FAILURE() << "no refusal";
    } catch (const FilesError& error) {
      EXPECT_EQ(error.message(), says);
    }
  }
}

TEST_F(BackupTest, TheSeatingRulesAndTableSizesTravelWithThePlanAndOldBackupsStillRestore) {
  // Creates an empty table in the data folder with the given fields, so the backup has it to copy.
  const auto make = [this](const QString& name, const FieldDefs& fields) {
    Table table;
    table.setDatabaseName(m_dir.path());
    table.setTableName(name);
    table.createTable(fields);
  };
  make(SeatRulesFileName, {{SeatRuleField::GuestA, FieldType::Integer},
                           {SeatRuleField::GuestB, FieldType::Integer},
                           {SeatRuleField::PlusA, FieldType::Integer},
                           {SeatRuleField::PlusB, FieldType::Integer},
                           {SeatRuleField::Kind, FieldType::Text, 16}});
  make(SeatTablesFileName, {{SeatTableField::Name, FieldType::Text, 256},
                            {SeatTableField::Seats, FieldType::Integer},
                            {SeatTableField::Shape, FieldType::Text, 16},
                            {SeatTableField::Rotation, FieldType::Float}});
  make(SeatRoomFileName, {{SeatRoomField::Kind, FieldType::Text, 16},
                          {SeatRoomField::X, FieldType::Float},
                          {SeatRoomField::Y, FieldType::Float},
                          {SeatRoomField::Width, FieldType::Float},
                          {SeatRoomField::Depth, FieldType::Float}});
  backupNow();
  EXPECT_TRUE(QFile::exists(m_backup.file("SeatRules.dat")));
  EXPECT_TRUE(QFile::exists(m_backup.file("SeatTables.dat")));
  EXPECT_TRUE(QFile::exists(m_backup.file("SeatRoom.dat")));
  const auto restored = [this] {
    QStringList names;
    const auto plan = BackupPlan::make(BackupChoice::RestoreSeating, m_dir.path(), m_backup.path());
    // The plan's items are reduced to their source file names, in the plan's order.
    for (const CopyItem& item : plan.items())
      names << QFileInfo(item.source).fileName();
    return names;
  };
  // Seating.dat comes first, then the rules, the table sizes and the room. A file missing from the
  // backup is simply left out of the plan.
  EXPECT_EQ(restored(),
            QStringList({"Seating.dat", "SeatRules.dat", "SeatTables.dat", "SeatRoom.dat"}));
  QFile::remove(m_backup.file("SeatRoom.dat"));
  EXPECT_EQ(restored(), QStringList({"Seating.dat", "SeatRules.dat", "SeatTables.dat"}));

  // The rules where the sizes should be are refused like any table under another's name.
  QFile::remove(m_backup.file(SeatTablesFileName));
  // The seating rules are copied under the seating tables' name, so the file name is right but the
  // contents are another table's.
  ASSERT_TRUE(QFile::copy(m_backup.file(SeatRulesFileName), m_backup.file(SeatTablesFileName)));
  try {
    restored();
    ADD_FAILURE() << "no refusal";
  } catch (const FilesError& error) {
    EXPECT_TRUE(error.message().contains("should hold the seating tables' sizes, but it holds "
                                         "the seating rules"))
        << error.message().toStdString();
  }

  // A backup made before the rules existed restores its plan and leaves them alone.
  QFile::remove(m_backup.file("SeatRules.dat"));
  QFile::remove(m_backup.file("SeatTables.dat"));
  // With neither rules nor table sizes in the backup, only the seating file is restored.
  EXPECT_EQ(restored(), QStringList({"Seating.dat"}));
}

// Restore takes a seating file exactly when the seating page reads it whole.
TEST_F(BackupTest, RestoreTakesTheSeatingPlansThePageReadsAndOnlyThose) {
  // A plan built in memory, with one table holding one guest on the left, written out as the
  // seating page writes it.
  SeatingFileContents written;
  written.plan.tree(PlanSide::Left) = {
      SeatTable{SeatNode{QStringLiteral("Table # 0")}, {SeatNode{QStringLiteral("Ann Smith")}}}};
  const struct {
    const char* what;
    QByteArray file;
    bool restored;
  } cases[] = {
      {"written by the seating page", seatingFileBytes(written), true},
      {"no right tree, LF ends, option 2", "2\n0\nArial\n10\n0\n0\n1\n0\n0 -1 0 T\n", true},
      {"font size out of range", "1\n1\nArial\n-8\n0\n0\n1\n0\n0 -1 0 T\n---\n", true},
      {"a damaged node line", "1\n1\nArial\n8\n0\n0\n1\n0\n0 -1 0 T\nhello world\n---\n", false},
      {"a person before any table", "1\n1\nArial\n8\n0\n0\n1\n0\n1 -1 0 Ann\n---\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(m_backup.file(SeatingFileName), c.file);
    writeAll(m_dir.file(SeatingFileName), "current");
    SeatingFileContents read;
    // The page's parser is run on the same bytes, so the restore's decision can be compared with
    // what the page would accept.
    const bool pageReadsIt = parseSeatingFile(c.file, SeatingFileName, read).isComplete();
    EXPECT_EQ(pageReadsIt, c.restored);
    NoProgress quiet;
    try {
      // When the restore goes ahead, the data file must equal the backup's bytes. When it is
      // refused, it must still hold "current".
      EXPECT_TRUE(restore(BackupChoice::RestoreSeating, quiet));
      EXPECT_TRUE(c.restored) << "restored";
      EXPECT_EQ(readAll(m_dir.file(SeatingFileName)), c.file);
    } catch (const FilesError& error) {
      EXPECT_FALSE(c.restored) << error.what();
      EXPECT_EQ(readAll(m_dir.file(SeatingFileName)), QByteArray("current"));
    }
  }
}

// A Vowcraft table copied into the backup under another table's name used to be restored,
// leaving, say, the payers where the guest list should be.
TEST_F(BackupTest, RestoreRefusesATableUnderAnotherTablesName) {
  // A separate folder holds a three-field table named Who.DAT. It is never part of the backup, so
  // it plays the foreign table.
  TempDataDir other;
  const QString payers = other.file(QStringLiteral("Who.DAT"));
  {
    Table table;
    table.setDatabaseName(other.path());
    table.setTableName(QStringLiteral("Who.DAT"));
    table.createTable({{QStringLiteral("RecordID"), FieldType::AutoInc},
                       {QStringLiteral("Who"), FieldType::Text, 16},
                       {QStringLiteral("Key"), FieldType::Integer}});
  }
  struct Case {
    const char* what;
    BackupChoice choice;
    const char* file; // in the backup
    QString copiedIn; // what is put there
    const char* says;
  };
  // Each case puts another table's file under a backup table's name. The message must start with
  // that backup file's native path and say what it should hold and what it holds.
  const QList<Case> cases = {
      {"payers as the guest list", BackupChoice::RestoreGuests, "GuestLst.dat", payers,
       "should hold the guest list, but it holds the budget's payers"},
      {"the groups as the guest list", BackupChoice::RestoreAll, "GuestLst.dat",
       m_backup.file(GroupFileName), "should hold the guest list, but it holds the guest groups"},
      {"the guest list as the groups", BackupChoice::RestoreGuests, "Group.dat",
       m_backup.file(GuestFileName), "should hold the guest groups, but it holds the guest list"},
      {"the guest list as the settings", BackupChoice::RestoreUtility, "WedDat2.dat",
       m_backup.file(GuestFileName), "should hold the settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backupNow();
    const QString file = m_backup.file(QString::fromLatin1(c.file));
    const QString copy = other.file(QStringLiteral("copy"));
    // QFile::copy does not overwrite, so the previous case's copy is removed first. The same holds
    // for rename, hence the removal of the target below.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(c.copiedIn, copy));
    QFile::remove(file);
    ASSERT_TRUE(QFile::rename(copy, file));
    const QByteArray before = readAll(m_dir.file(GuestFileName));
    try {
      BackupPlan::make(c.choice, m_dir.path(), m_backup.path());
      ADD_FAILURE() << "no refusal";
    } catch (const FilesError& error) {
      EXPECT_TRUE(error.message().startsWith(QDir::toNativeSeparators(file)))
          << error.message().toStdString();
      EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says)))
          << error.message().toStdString();
    }
    EXPECT_EQ(readAll(m_dir.file(GuestFileName)), before);
  }
}

// The messages name the file or folder of the backup the user chose, never a temporary
// file nor the data folder's own file.
TEST_F(BackupTest, AFullDiskOrAFolderNobodyMayWriteIsNamed) {
  // The disk is full: the seating file's copy goes to the full device.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), m_backup.file("Seating.dat.vwnew")));
  NoProgress quiet;
  const auto plan = BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), m_backup.path());
  try {
    copyPlan(plan.items(), quiet);
    ADD_FAILURE() << "no failure";
  } catch (const FilesError& error) {
    EXPECT_TRUE(error.message().startsWith(
        QStringLiteral("There is no room left on the disk for %1.")
            .arg(QDir::toNativeSeparators(m_backup.file(SeatingFileName)))))
        << error.message().toStdString();
  }
  EXPECT_TRUE(QDir(m_backup.path()).entryList({QStringLiteral("*.vw*")}).isEmpty());

  // The guest list's copy cannot be made: the target is named, not the data file.
  QDir(m_backup.path()).mkdir(GuestFileName + ".vwnew");
  try {
    copyPlan(plan.items(), quiet);
    ADD_FAILURE() << "no failure";
  } catch (const FilesError& error) {
    EXPECT_TRUE(error.message().startsWith(QDir::toNativeSeparators(m_backup.file(GuestFileName)) +
                                           " could not be written"))
        << error.message().toStdString();
  }
  // The blocking folder is removed so the read-only case starts without it.
  QDir(m_backup.file(GuestFileName + ".vwnew")).removeRecursively();

  // A folder the system lets nobody write in (root included).
  const QString locked = QStringLiteral("/proc/sys");
  // Each target keeps its file name but moves into /proc/sys. The refusal names the folder and
  // says nothing was changed.
  QList<CopyItem> items = plan.items();
  for (CopyItem& item : items)
    item.target = QDir(locked).filePath(QFileInfo(item.target).fileName());
  try {
    copyPlan(items, quiet);
    ADD_FAILURE() << "no failure";
  } catch (const FilesError& error) {
    EXPECT_EQ(error.message(),
              QStringLiteral("The folder /proc/sys is read-only, so nothing can be written "
                             "there.\n\nChoose another folder, or make this one writable. "
                             "Nothing was changed."));
  }
}

TEST_F(BackupTest, ACancelledOrFailedRestoreKeepsTheOldFiles) {
  backupNow();
  addGuest({{"FirstN", "Bob"}, {"LastN", "Young"}});
  const QStringList current = guestList();

  // StopAfter(2) cancels the restore partway through. It returns false, leaves no staging file in
  // the data folder, and keeps Bob in the guest list.
  StopAfter cancel(2);
  EXPECT_FALSE(restore(BackupChoice::RestoreAll, cancel));
  EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.vw*")}).isEmpty());
  EXPECT_EQ(guestList(), current);

  // The swap of the second file fails (its old file cannot go aside): the first is put back.
  const auto plan = BackupPlan::make(BackupChoice::RestoreGuests, m_dir.path(), m_backup.path());
  // RestoreGuests copies two files, the guest list and then the group file, so the group file's
  // swap is the second.
  ASSERT_EQ(plan.items().size(), 2);
  NoProgress quiet;
  EXPECT_THROW(copyPlan(plan.items(), quiet,
                        [&] {
                          closeTables();
                          const QString blocker = m_dir.file(GroupFileName + ".vwold");
                          // A non-empty folder at the group file's aside name stops the old group
                          // file from being moved aside, after the tables have been closed.
                          QDir().mkpath(blocker + "/full");
                        }),
               FilesError);
  // The blocker is removed before reopening. The guest list must read as before the restore, with
  // no *.vwnew left.
  QDir(m_dir.file(GroupFileName + ".vwold")).removeRecursively();
  EXPECT_EQ(dataFolderAfterReopening(), current);
  EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.vwnew")}).isEmpty());
}

TEST_F(BackupTest, APathThatIsNoFolderOrTheDataFolderIsRefusedBeforeAnythingIsWritten) {
  // A path that is not a folder, the data folder itself, and a file inside it are each refused
  // when the plan is built.
  for (const QString& path : {QStringLiteral("A:"), m_dir.path(), m_dir.file(GuestFileName)}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_THROW(BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), path), FilesError);
  }
  try {
    BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), QStringLiteral("A:"));
  } catch (const FilesError& error) {
    // The message starts with the chosen path in quotes. The check after it shows nothing named A:
    // was created.
    EXPECT_TRUE(error.message().startsWith("\"A:\" is not a folder"));
  }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("A:")));
}

TEST_F(BackupTest, ProgramFilesAreTheProgramAndTheInstallationTexts) {
  writeAll(m_dir.file("vowcraft"), "program");
  NoProgress quiet;
  // The program plan copies the given program file and the installation texts. The program's bytes
  // must arrive unchanged.
  ASSERT_TRUE(copyPlan(programFilesPlan(m_dir.file("vowcraft"), m_backup.path()), quiet));
  EXPECT_EQ(readAll(m_backup.file("vowcraft")), QByteArray("program"));
  for (const char* name : {"sample.rtf", "sample2.rtf", "respond.txt", "paper.txt"})
    EXPECT_TRUE(QFile::exists(m_backup.file(QString::fromLatin1(name)))) << name;
}

} // namespace
