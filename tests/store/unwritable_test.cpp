// SPDX-License-Identifier: GPL-3.0-or-later
#include "readonlypath.h"
#include "smalldisk.h"
#include "storefixture.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// Files the table cannot write, or that are not files at all: each is told when it is
// opened or changed, naming the file and saying why, and nothing typed is dropped.
class Unwritable : public StoreFixture {
protected:
  Table m_table;

  void makePeople() {
    createPeople(m_table);
    addPerson(m_table, "Adams", "Ann");
    m_table.close();
  }

  // The StoreError's message of `step`, or "" when it did not throw.
  static QString errorOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const StoreError& error) {
      return error.message();
    }
    return QString();
  }
};

TEST_F(Unwritable, AReadOnlyFileOrFolderOpensForReadingAndRefusesEveryChangeNamingTheFile) {
  makePeople();
  const QString path = QDir::toNativeSeparators(m_dir.file("People.dat"));
  for (const QString& readOnly : {m_dir.file("People.dat"), m_dir.path()}) {
    SCOPED_TRACE(readOnly.toStdString());
    ReadOnlyPath guard(readOnly);
    ASSERT_TRUE(guard.inForce());
    m_table.open();
    EXPECT_TRUE(m_table.isReadOnly());
    EXPECT_EQ(m_table.asString("LastN"), "Adams");
    const QString refused = path + " is read-only, so it cannot be changed.";
    EXPECT_EQ(errorOf([&] { m_table.edit(); }), refused);
    EXPECT_EQ(errorOf([&] { m_table.append(); }), refused);
    EXPECT_EQ(errorOf([&] { m_table.deleteRecord(); }), refused);
    EXPECT_EQ(errorOf([&] { m_table.beginTransaction(); }), refused);
    EXPECT_EQ(m_table.state(), Table::State::Browse);
    EXPECT_EQ(m_table.recordCount(), 1);
    m_table.close();
  }
  m_table.open();
  EXPECT_FALSE(m_table.isReadOnly()) << "writable again once reopened";
}

TEST_F(Unwritable, AFolderWhereATableShouldBeIsCalledAFolder) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("People.dat"));
  m_table.setDatabaseName(m_dir.path());
  m_table.setTableName("People.dat");
  const QString told = QDir::toNativeSeparators(m_dir.file("People.dat")) +
                       " is a folder, not a Vowcraft table. Move or rename that folder so that "
                       "Vowcraft can keep its table there.";
  EXPECT_EQ(errorOf([&] { m_table.open(); }), told);
  EXPECT_EQ(errorOf([&] { m_table.createTable(peopleFields()); }), told);
  EXPECT_TRUE(QFileInfo(m_dir.file("People.dat")).isDir()) << "left as it was";
}

// A file that turns read-only while it is open (a full disk is the other common cause): the
// post says why, and the record keeps what was typed until a later post succeeds.
TEST_F(Unwritable, APostThatCannotBeWrittenSaysWhyAndKeepsWhatWasTyped) {
  struct Case {
    const char* what;
    QString path;
    bool needsOpenFilesHeld;
  };
  const Case cases[] = {{"the folder", m_dir.path(), false},
                        {"the file", m_dir.file("People.dat"), true}};
  makePeople();
  m_table.open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsOpenFilesHeld && !ReadOnlyPath::holdsOpenFiles())
      continue; // the permission bits do not reach a file already open
    m_table.edit();
    m_table.setString("FirstN", QString::fromLatin1(c.what));
    {
      ReadOnlyPath guard(c.path);
      ASSERT_TRUE(guard.inForce());
      const QString error = errorOf([&] { m_table.post(); });
      EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(m_dir.file("People.dat")) +
                                   " could not be written: "))
          << error.toStdString();
      EXPECT_TRUE(error.contains("read-only")) << error.toStdString();
      EXPECT_TRUE(m_table.isEditing());
      EXPECT_EQ(m_table.asString("FirstN"), c.what);
    }
    m_table.post();
    Table reader;
    reader.setDatabaseName(m_dir.path());
    reader.setTableName("People.dat");
    reader.open();
    EXPECT_EQ(reader.asString("FirstN"), c.what);
  }
}

TEST_F(Unwritable, AFullDiskIsCalledAFullDisk) {
  SmallDisk disk(256);
  if (!disk.mounted())
    GTEST_SKIP() << "no right to mount a small disk";
  m_table.setDatabaseName(disk.path());
  m_table.setTableName("People.dat");
  m_table.createTable(peopleFields(), peopleIndexes());
  m_table.open();
  disk.fill();
  m_table.append();
  m_table.setString("LastN", "Baker");
  m_table.setString("Notes", QString(20000, u'n'));
  const QString error = errorOf([&] { m_table.post(); });
  EXPECT_EQ(error, QDir::toNativeSeparators(disk.file("People.dat")) +
                       " could not be written: the disk is full.");
  EXPECT_TRUE(m_table.isEditing());
  disk.emptyAgain();
  m_table.post();
  EXPECT_EQ(m_table.recordCount(), 1);
}

} // namespace
