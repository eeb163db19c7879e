// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup.h"
#include "files/fileserror.h"
#include "filesfixture.h"

#include <QDir>

namespace {

const char SeatingText[] = "1\r\n0\r\nMS Sans Serif\r\n8\r\n0\r\n0\r\n2\r\n0\r\n0 -1 0 Table 1\r\n"
                           "1 6 0 Jane Roe - Chicken\r\n---\r\n";

class BackupTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    addGuest({{"FirstN", "Ann"}, {"LastN", "Smith"}, {"AddLine1", "1 Elm"}});
    writeAll(m_dir.file(SeatingFileName), SeatingText);
    QDir(m_dir.path()).mkdir(MapsFolderName);
    writeAll(m_dir.file(QStringLiteral("maps/Church.csv")), "map");
  }

  void backupNow() {
    NoProgress quiet;
    ASSERT_TRUE(copyPlan(
        BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), m_backup.path()).items(), quiet));
  }

  // Restores while the program's tables are closed, as the screen does.
  bool restore(BackupChoice choice, Progress& progress) {
    const auto plan = BackupPlan::make(choice, m_dir.path(), m_backup.path());
    return copyPlan(plan.items(), progress, [this] { closeTables(); });
  }

  void closeTables() {
    guests().close();
    groups().close();
    data().settings.close();
  }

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
  EXPECT_EQ(readAll(m_backup.file(SeatingFileName)), QByteArray(SeatingText));
  // No staging leftovers, and the copy is a table that opens with the guest in it.
  EXPECT_TRUE(QDir(m_backup.path()).entryList({QStringLiteral("*.vw*")}).isEmpty());
  Table copy;
  copy.setDatabaseName(m_backup.path());
  copy.setTableName(GuestFileName);
  copy.open();
  EXPECT_EQ(copy.recordCount(), 2);
}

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
  const QByteArray damagedTable = [&] {
    backupNow();
    return readAll(m_backup.file(GuestFileName)).left(1500);
  }();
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
    backupNow();
    if (c.contents.isEmpty())
      QFile::remove(m_backup.file(QString::fromLatin1(c.file)));
    else
      writeAll(m_backup.file(QString::fromLatin1(c.file)), c.contents);
    const QByteArray before = readAll(m_dir.file(GuestFileName));
    try {
      BackupPlan::make(c.choice, m_dir.path(), m_backup.path());
      ADD_FAILURE() << "no refusal";
    } catch (const FilesError& error) {
      EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.named))) << error.what();
      EXPECT_TRUE(error.message().contains(QStringLiteral("Nothing was restored")));
    }
    EXPECT_EQ(readAll(m_dir.file(GuestFileName)), before);
  }
}

TEST_F(BackupTest, TheSeatingRulesAndTableSizesTravelWithThePlanAndOldBackupsStillRestore) {
  for (const char* name : {"SeatRules.dat", "SeatTables.dat"}) {
    Table table;
    table.setDatabaseName(m_dir.path());
    table.setTableName(QString::fromLatin1(name));
    table.createTable({{QStringLiteral("Kind"), FieldType::Text, 16}});
  }
  backupNow();
  EXPECT_TRUE(QFile::exists(m_backup.file("SeatRules.dat")));
  EXPECT_TRUE(QFile::exists(m_backup.file("SeatTables.dat")));
  const auto restored = [this] {
    QStringList names;
    const auto plan = BackupPlan::make(BackupChoice::RestoreSeating, m_dir.path(), m_backup.path());
    for (const CopyItem& item : plan.items())
      names << QFileInfo(item.source).fileName();
    return names;
  };
  EXPECT_EQ(restored(), QStringList({"Seating.dat", "SeatRules.dat", "SeatTables.dat"}));

  // A backup made before the rules existed restores its plan and leaves them alone.
  QFile::remove(m_backup.file("SeatRules.dat"));
  QFile::remove(m_backup.file("SeatTables.dat"));
  EXPECT_EQ(restored(), QStringList({"Seating.dat"}));
}

TEST_F(BackupTest, ACancelledOrFailedRestoreKeepsTheOldFiles) {
  backupNow();
  addGuest({{"FirstN", "Bob"}, {"LastN", "Young"}});
  const QStringList current = guestList();

  StopAfter cancel(2);
  EXPECT_FALSE(restore(BackupChoice::RestoreAll, cancel));
  EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.vw*")}).isEmpty());
  EXPECT_EQ(guestList(), current);

  // The swap of the second file fails (its old file cannot go aside): the first is put back.
  const auto plan = BackupPlan::make(BackupChoice::RestoreGuests, m_dir.path(), m_backup.path());
  ASSERT_EQ(plan.items().size(), 2);
  NoProgress quiet;
  EXPECT_THROW(copyPlan(plan.items(), quiet,
                        [&] {
                          closeTables();
                          const QString blocker = m_dir.file(GroupFileName + ".vwold");
                          QDir().mkpath(blocker + "/full");
                        }),
               FilesError);
  QDir(m_dir.file(GroupFileName + ".vwold")).removeRecursively();
  EXPECT_EQ(dataFolderAfterReopening(), current);
  EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.vwnew")}).isEmpty());
}

TEST_F(BackupTest, APathThatIsNoFolderOrTheDataFolderIsRefusedBeforeAnythingIsWritten) {
  for (const QString& path : {QStringLiteral("A:"), m_dir.path(), m_dir.file(GuestFileName)}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_THROW(BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), path), FilesError);
  }
  try {
    BackupPlan::make(BackupChoice::BackupAll, m_dir.path(), QStringLiteral("A:"));
  } catch (const FilesError& error) {
    EXPECT_TRUE(error.message().startsWith("\"A:\" is not a folder"));
  }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("A:")));
}

TEST_F(BackupTest, ProgramFilesAreTheProgramAndTheInstallationTexts) {
  writeAll(m_dir.file("vowcraft"), "program");
  NoProgress quiet;
  ASSERT_TRUE(copyPlan(programFilesPlan(m_dir.file("vowcraft"), m_backup.path()), quiet));
  EXPECT_EQ(readAll(m_backup.file("vowcraft")), QByteArray("program"));
  for (const char* name : {"sample.rtf", "sample2.rtf", "respond.txt", "paper.txt"})
    EXPECT_TRUE(QFile::exists(m_backup.file(QString::fromLatin1(name)))) << name;
}

} // namespace
