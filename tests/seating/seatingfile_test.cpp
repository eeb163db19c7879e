// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprinters.h"
#include "seating/seatingfile.h"
#include "seatingfixture.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

SeatingFileContents samplePlan() {
  SeatingFileContents contents;
  contents.useIcons = false;
  contents.onlyRsvp = true;
  contents.font = {QStringLiteral("Liberation Sans"), 11, true, false};
  contents.keptNumber = 42;
  contents.plan.tree(PlanSide::Left) =
      treeOf({{"Table # 0", "Jane Roe - Chicken", "Ann"}, {"Found Guest Table #2"}});
  contents.plan.tree(PlanSide::Left)[0].people[0].state = StateAttendant;
  contents.plan.tree(PlanSide::Left)[0].people[1].image = ImageKosher;
  contents.plan.tree(PlanSide::Right) = treeOf({{"empty"}});
  contents.plan.tree(PlanSide::Right)[0].node.state = 0;
  return contents;
}

TEST(SeatingFile, WritesTheExactLineLayout) {
  const QByteArray expected = "0\r\n1\r\nLiberation Sans\r\n11\r\n1\r\n0\r\n5\r\n42\r\n"
                              "0 -1 0 Table # 0\r\n"
                              "1 6 0 Jane Roe - Chicken\r\n"
                              "1 -1 11 Ann\r\n"
                              "0 -1 0 Found Guest Table #2\r\n"
                              "---\r\n"
                              "0 0 0 empty\r\n";
  EXPECT_EQ(seatingFileBytes(samplePlan()), expected);
}

TEST(SeatingFile, RoundTripKeepsTreesIconsOptionsFontAndTheKeptNumber) {
  TempDataDir dir;
  const QString path = dir.file(SeatingFileName);
  SeatingFileContents written = samplePlan();
  written.plan.tree(PlanSide::Left)[0].people.append(SeatNode{QStringLiteral("Zoë Ångström")});
  writeSeatingFile(path, written);
  SeatingFileContents read;
  EXPECT_EQ(readSeatingFile(path, read), QString());
  EXPECT_EQ(read, written);

  // An empty right tree writes the separator as the last line and reads back empty.
  written.plan.tree(PlanSide::Right).clear();
  writeSeatingFile(path, written);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().endsWith("\r\n---\r\n"));
  read = SeatingFileContents();
  EXPECT_EQ(readSeatingFile(path, read), QString());
  EXPECT_EQ(read, written);
}

TEST(SeatingFile, ReadsDeeperLevelsAsPeopleAndOlderWindowsFiles) {
  // "Ren\xe9e" and the euro sign in Windows-1252, LF line ends and blanks around the header.
  const QByteArray bytes = " 1 \n0\nMS Sans Serif\n 8\n0\n1\n4\n7\n"
                           "0 0 0 Table # 0\n1 -1 0 Ren\xe9"
                           "e\n2 5 3 Nested \x80 guest\n---\n";
  SeatingFileContents read;
  EXPECT_EQ(parseSeatingFile(bytes, QStringLiteral("Seating.dat"), read), QString());
  EXPECT_TRUE(read.useIcons);
  EXPECT_FALSE(read.onlyRsvp);
  EXPECT_TRUE(read.font.italic);
  EXPECT_EQ(read.keptNumber, 7);
  EXPECT_EQ(
      textsOf(read.plan.tree(PlanSide::Left)),
      QStringList({"Table # 0", QStringLiteral("  Renée"), QStringLiteral("  Nested € guest")}));
  EXPECT_EQ(read.plan.tree(PlanSide::Left)[0].people[1],
            (SeatNode{QStringLiteral("Nested € guest"), 5, 3}));
  EXPECT_TRUE(read.plan.tree(PlanSide::Right).isEmpty());
}

TEST(SeatingFile, KeepsAtMost256CharactersOfText) {
  const QByteArray bytes = "1\n1\nMS Sans Serif\n8\n0\n0\n1\n0\n0 -1 0 " + QByteArray(300, 'x');
  SeatingFileContents read;
  EXPECT_EQ(parseSeatingFile(bytes, QStringLiteral("Seating.dat"), read), QString());
  EXPECT_EQ(read.plan.tree(PlanSide::Left)[0].node.text.size(), 256);
}

TEST(SeatingFile, AMalformedNumberNamesFileAndLineAndKeepsWhatWasRead) {
  const QByteArray bytes = "1\n1\nMS Sans Serif\n8\n0\n0\n3\n0\n0 -1 0 Table # 0\n1 -1 0 Ann\n"
                           "1 x 0 Bob\n1 -1 0 Cy\n";
  SeatingFileContents read;
  const QString message = parseSeatingFile(bytes, QStringLiteral("/data/Seating.dat"), read);
  EXPECT_TRUE(message.contains(QStringLiteral("/data/Seating.dat"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("line 11"))) << message.toStdString();
  EXPECT_EQ(textsOf(read.plan.tree(PlanSide::Left)), QStringList({"Table # 0", "  Ann"}));

  SeatingFileContents header;
  EXPECT_TRUE(parseSeatingFile("1\n1\nMS Sans Serif\nbig\n", QStringLiteral("S"), header)
                  .contains(QStringLiteral("line 4")));
  EXPECT_TRUE(parseSeatingFile("1\n0 -1 0 T\n", QStringLiteral("S"), header)
                  .contains(QStringLiteral("line 2")));
}

TEST(SeatingFile, ASaveThatCannotBeWrittenThrowsAndLeavesNoTemporaryFile) {
  TempDataDir dir;
  writeSeatingFile(dir.file(SeatingFileName), samplePlan());
  try {
    writeSeatingFile(dir.file(QStringLiteral("missing/Seating.dat")), samplePlan());
    ADD_FAILURE() << "no error";
  } catch (const SeatingFileError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("missing"))) << error.what();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{SeatingFileName});
}

} // namespace
