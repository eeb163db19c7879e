// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafolder.h"

#include "smalldisk.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Source = DataFolderChoice::Source;

// A home folder and a terminal's working folder, with or without tables in them.
class DataFolderTest : public ::testing::Test {
protected:
  // Makes home and the project folder inside it before each test, since mkpath also creates
  // missing parents.
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(home()));
    ASSERT_TRUE(QDir().mkpath(project()));
  }
  QString home() const { return root.file(QStringLiteral("home")); }
  QString project() const { return root.file(QStringLiteral("home/wedding")); }
  // Opening for writing leaves an empty file. An ASSERT here ends only this helper, not the
  // calling test.
  static void putTable(const QString& folder, const QString& name) {
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  TempDataDir root;
};

TEST_F(DataFolderTest, TheRuleInItsOrder) {
  // This table is what marks project as a data folder in the working-folder cases below.
  putTable(project(), QStringLiteral("WedDat2.dat"));
  const QString other = root.file(QStringLiteral("elsewhere"));
  struct Case {
    const char* what;
    QString option, environment, working;
    QString expected;
    Source source;
  };
  // The cases follow the order of the rule: option, then environment, then a working folder that
  // holds tables, then home's "Vowcraft". Traced: the option "notes/../plan" with working folder
  // project resolves against it and is cleaned to project + "/plan". "~/Plans" expands against the
  // home argument. A blank environment counts as unset. A working folder of "/", an empty one, or
  // one without tables falls back to the default.
  const Case cases[] = {
      {"from the menu: home", "", "", home(), home() + "/Vowcraft", Source::Default},
      {"from the menu: /", "", "", QStringLiteral("/"), home() + "/Vowcraft", Source::Default},
      {"unreadable working folder", "", "", QString(), home() + "/Vowcraft", Source::Default},
      {"terminal in a data folder", "", "", project(), project(), Source::WorkingFolder},
      {"terminal elsewhere", "", "", root.path(), home() + "/Vowcraft", Source::Default},
      {"environment beats the terminal", "", other, project(), other, Source::Environment},
      {"blank environment is unset", "", "  ", project(), project(), Source::WorkingFolder},
      {"option beats all", other, home(), project(), other, Source::Option},
      {"relative option", "notes/../plan", "", project(), project() + "/plan", Source::Option},
      {"tilde from a menu's environment", "", "~/Plans", QStringLiteral("/"), home() + "/Plans",
       Source::Environment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DataFolderChoice choice =
        DataFolderChoice::choose(c.option, c.environment, c.working, home());
    EXPECT_EQ(choice.path, c.expected);
    EXPECT_EQ(choice.source, c.source);
  }
}

// Only a known table name marks the folder; notes.txt alone does not.
TEST_F(DataFolderTest, AGuestTableAloneMarksADataFolderButOtherFilesDoNot) {
  putTable(project(), QStringLiteral("notes.txt"));
  EXPECT_FALSE(holdsVowcraftData(project()));
  putTable(project(), QStringLiteral("GuestLst.dat"));
  EXPECT_TRUE(holdsVowcraftData(project()));
}

// prepareDataFolder returns an empty string on success and a message otherwise. It creates the
// nested path here, and the empty check shows its write test removes what it wrote.
TEST_F(DataFolderTest, PreparingCreatesTheFolderOrSaysWhyItCannot) {
  const QString fresh = root.file(QStringLiteral("home/Vowcraft/2027"));
  EXPECT_EQ(prepareDataFolder(fresh), QString());
  EXPECT_TRUE(QFileInfo(fresh).isDir());
  EXPECT_TRUE(QDir(fresh).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      << "the write test leaves nothing behind";

  // A file named plan stands where a folder is asked for. The second check asks for a folder
  // beneath that file, which cannot be created.
  putTable(home(), QStringLiteral("plan"));
  const QString file = root.file(QStringLiteral("home/plan"));
  EXPECT_EQ(prepareDataFolder(file),
            QStringLiteral("The data folder \"%1\" cannot be used: it is a file, not a folder.\n\n"
                           "Choose another folder with --data or VOWCRAFT_DATA.")
                .arg(file));
  const QString under = file + QStringLiteral("/data");
  EXPECT_TRUE(prepareDataFolder(under).startsWith(
      QStringLiteral("The data folder \"%1\" could not be created.").arg(under)));
}

// The superuser ignores permission bits, so the test needs a folder the kernel itself refuses;
// otherwise it drops the owner's write bit.
TEST_F(DataFolderTest, AFolderWithoutWriteAccessIsRefusedWithAClearMessage) {
  // The superuser writes everywhere but in the kernel's own folders.
  const bool superuser = ::geteuid() == 0;
  const QString folder = superuser ? QStringLiteral("/proc") : project();
  if (!superuser) {
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
  }
  const QString problem = prepareDataFolder(folder);
  // Write access comes back right after the call, before any check, so the folder is writable
  // again whatever the result.
  if (!superuser)
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(problem, QStringLiteral("Vowcraft cannot write in the data folder \"%1\".\n\nChoose a "
                                    "folder you may write in with --data or VOWCRAFT_DATA.")
                         .arg(folder));
}

// Without the right to mount, the test is skipped, not failed.
TEST_F(DataFolderTest, AFullDiskIsCalledAFullDisk) {
  SmallDisk disk(256);
  if (!disk.mounted())
    GTEST_SKIP() << "no right to mount a small disk";
  const QString folder = disk.file(QStringLiteral("Wedding"));
  ASSERT_TRUE(QDir().mkpath(folder));
  disk.fill();
  EXPECT_TRUE(isDiskFull(folder));
  EXPECT_EQ(prepareDataFolder(folder),
            QStringLiteral("The disk that holds the data folder \"%1\" is full.\n\nFree some "
                           "space on it, or choose a folder on another disk with --data or "
                           "VOWCRAFT_DATA, and start Vowcraft again.")
                .arg(folder));
  // After space is freed, the check and the preparing both succeed, so the full state is read
  // afresh on each call and not remembered.
  disk.emptyAgain();
  EXPECT_FALSE(isDiskFull(folder));
  EXPECT_EQ(prepareDataFolder(folder), QString());
}

} // namespace
