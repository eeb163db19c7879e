// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprinters.h"
#include "seating/file/seatingfile.h"
#include "seatingfixture.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a plan whose options, font and kept number are all set, with one person carrying a state,
// another an image, and the right tree's lone node a state of 0, so each of these fields can be
// seen in the written bytes.
SeatingFileContents samplePlan() {
  SeatingFileContents contents;
  contents.useIcons = false;
  contents.onlyRsvp = true;
  contents.font = {QStringLiteral("Liberation Sans"), 11, true, false};
  contents.keptNumber = 42;
  // Two tables on the left: the first with two people, the second with none.
  contents.plan.tree(PlanSide::Left) =
      treeOf({{"Table # 0", "Jane Roe - Chicken", "Ann"}, {"Found Guest Table #2"}});
  contents.plan.tree(PlanSide::Left)[0].people[0].state = StateAttendant;
  contents.plan.tree(PlanSide::Left)[0].people[1].image = ImageKosher;
  contents.plan.tree(PlanSide::Right) = treeOf({{"empty"}});
  // Table nodes otherwise write -1 as their state, as the expected lines show; 0 here makes the
  // right tree's line read 0 0 0.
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
  // A name outside ASCII checks that the bytes the writer produces decode back to the same text.
  written.plan.tree(PlanSide::Left)[0].people.append(SeatNode{QStringLiteral("Zoë Ångström")});
  writeSeatingFile(path, written);
  SeatingFileContents read;
  EXPECT_TRUE(readSeatingFile(path, read).isComplete());
  EXPECT_EQ(read, written);

  // An empty right tree writes the separator as the last line and reads back empty.
  written.plan.tree(PlanSide::Right).clear();
  writeSeatingFile(path, written);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file ends with the separator and nothing after it, since the right tree has no lines.
  EXPECT_TRUE(file.readAll().endsWith("\r\n---\r\n"));
  // The contents are reset so that nothing left from the first read can make the comparison pass.
  read = SeatingFileContents();
  EXPECT_TRUE(readSeatingFile(path, read).isComplete());
  EXPECT_EQ(read, written);
}

TEST(SeatingFile, ReadsDeeperLevelsAsPeopleAndOlderWindowsFiles) {
  // "Ren\xe9e" and the euro sign in Windows-1252, LF line ends and blanks around the header.
  const QByteArray bytes = " 1 \n0\nMS Sans Serif\n 8\n0\n1\n4\n7\n"
                           "0 0 0 Table # 0\n1 -1 0 Ren\xe9"
                           "e\n2 5 3 Nested \x80 guest\n---\n";
  // The byte literal breaks after \xe9 because a hex escape would otherwise take the following e
  // as another hex digit.
  SeatingFileContents read;
  // Blanks around header numbers, LF line ends and a level of 2 are all accepted; the deeper node
  // is kept as a person of the table above it rather than as a level of its own.
  EXPECT_EQ(parseSeatingFile(bytes, QStringLiteral("Seating.dat"), read).error, QString());
  EXPECT_TRUE(read.useIcons);
  EXPECT_FALSE(read.onlyRsvp);
  EXPECT_TRUE(read.font.italic);
  EXPECT_EQ(read.keptNumber, 7);
  EXPECT_EQ(
      textsOf(read.plan.tree(PlanSide::Left)),
      QStringList({"Table # 0", QStringLiteral("  Renée"), QStringLiteral("  Nested € guest")}));
  // The level-2 line "2 5 3" keeps its state 5 and image 3 on the person it becomes.
  EXPECT_EQ(read.plan.tree(PlanSide::Left)[0].people[1],
            (SeatNode{QStringLiteral("Nested € guest"), 5, 3}));
  // The separator with nothing after it leaves the right tree empty.
  EXPECT_TRUE(read.plan.tree(PlanSide::Right).isEmpty());
}

TEST(SeatingFile, KeepsAtMost256CharactersOfText) {
  // One table line of 300 characters with no line end after it, so a last line without a
  // terminator still counts.
  const QByteArray bytes = "1\n1\nMS Sans Serif\n8\n0\n0\n1\n0\n0 -1 0 " + QByteArray(300, 'x');
  SeatingFileContents read;
  EXPECT_TRUE(parseSeatingFile(bytes, QStringLiteral("Seating.dat"), read).isComplete());
  // Text past 256 characters is cut, not refused, so the read stays complete.
  EXPECT_EQ(read.plan.tree(PlanSide::Left)[0].node.text.size(), 256);
}

TEST(SeatingFile, AMalformedLineIsNamedInWordsAndWhatWasReadBeforeItStays) {
  const QByteArray bytes = "1\n1\nMS Sans Serif\n8\n0\n0\n3\n0\n0 -1 0 Table # 0\n1 -1 0 Ann\n"
                           "1 x 0 Bob\n1 -1 0 Cy\n";
  SeatingFileContents read;
  const SeatingFileRead result = parseSeatingFile(bytes, QStringLiteral("/data/Seating.dat"), read);
  EXPECT_FALSE(result.isComplete());
  EXPECT_EQ(result.error, "The seating plan /data/Seating.dat is damaged: line 11 should hold a "
                          "table or a person: three whole numbers (level and two picture "
                          "numbers) and a name.");
  // The table and person before the bad line stay in the contents even though the read failed.
  EXPECT_EQ(textsOf(read.plan.tree(PlanSide::Left)), QStringList({"Table # 0", "  Ann"}));

  // Each case: the file, and the words its message must hold. None of them quotes what the
  // line holds, however long or strange.
  const struct {
    const char* what;
    QByteArray bytes;
    const char* says;
  } cases[] = {
      {"font size", "1\n1\nMS Sans Serif\nbig\n", "line 4 should hold the font size of the trees"},
      {"short header", "1\n0 -1 0 T\n", "line 2 should hold the \"w/Only RSVP\" option"},
      {"header cut off", "1\n1\nArial\n8\n0\n0\n", "it ends before line 7"},
      {"person first", "1\n1\nA\n8\n0\n0\n1\n0\n1 -1 0 Ann\n", "line 9 holds a person before"},
      {"empty file", "", "is empty"},
      {"garbage", QByteArray(200, '\x07') + "\n", "line 1 should hold the \"Use Icons\" option"},
      {"binary", QByteArray("1\0\n\0", 4), "is not a seating plan"},
  };
  // Each message must name the file, contain its expected phrase and stay under 160 characters,
  // which keeps a 200-byte line from being echoed into it.
  for (const auto& c : cases) {
    SeatingFileContents contents;
    const QString message = parseSeatingFile(c.bytes, QStringLiteral("S.dat"), contents).error;
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.says)))
        << c.what << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("S.dat"))) << c.what;
    EXPECT_LT(message.size(), 160) << c.what;
  }
}

TEST(SeatingFile, AUtf16FileIsReadAsText) {
  const QString text = QStringLiteral("1\r\n1\r\nArial\r\n9\r\n0\r\n0\r\n2\r\n0\r\n"
                                      "0 -1 0 Table # 0\r\n1 -1 0 Zoë\r\n---\r\n");
  for (const bool littleEndian : {true, false}) {
    // A byte-order mark sets the order: FF FE for little endian, FE FF for big endian. Every
    // character of the text is in the Basic Multilingual Plane, so each becomes exactly two bytes,
    // low byte first for little endian.
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
      const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
      bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    SeatingFileContents read;
    // Both byte orders must give the same plan, including the ë in Zoë.
    EXPECT_TRUE(parseSeatingFile(bytes, QStringLiteral("S"), read).isComplete());
    EXPECT_EQ(read.font.pointSize, 9);
    EXPECT_EQ(textsOf(read.plan.tree(PlanSide::Left)), QStringList({"Table # 0", "  Zoë"}));
  }
}

TEST(SeatingFile, AFontSizeOutsideSixToSeventyTwoPointsIsReadAsTheDefaultWithANotice) {
  const struct {
    const char* size;
    int read;
  } cases[] = {{"-8", 8}, {"2000000000", 8}, {"5", 8}, {"73", 8}, {"6", 6}, {"72", 72}};
  for (const auto& c : cases) {
    const QByteArray bytes =
        "1\n1\nArial\n" + QByteArray(c.size) + "\n0\n0\n1\n0\n0 -1 0 Table # 0\n---\n";
    SeatingFileContents read;
    const SeatingFileRead result = parseSeatingFile(bytes, QStringLiteral("/d/Seating.dat"), read);
    EXPECT_TRUE(result.isComplete()) << c.size;
    EXPECT_EQ(read.font.pointSize, c.read) << c.size;
    EXPECT_EQ(tableNames(read.plan.tree(PlanSide::Left)), QStringList{"Table # 0"});
    // Only a fallback to 8 brings a notice, which names the file and repeats the size as written;
    // the read still counts as complete.
    if (c.read == 8) {
      EXPECT_TRUE(result.notice.contains(QStringLiteral("/d/Seating.dat"))) << c.size;
      EXPECT_TRUE(result.notice.contains(QString::fromLatin1(c.size))) << c.size;
    } else {
      EXPECT_EQ(result.notice, QString()) << c.size;
    }
  }
}

// A file of millions of short lines used to be split into all of them at once (gigabytes),
// and a file of any size was read whole.
TEST(SeatingFile, AFilePastItsSizeOrLineLimitIsRefusedWithItsName) {
  const QByteArray header = "1\n1\nArial\n8\n0\n0\n1\n0\n";
  // The eight header lines plus SeatingFileLineLimit node lines put the file eight lines over the
  // limit, since the limit counts every line of the file.
  QByteArray lines = header;
  for (int i = 0; i < SeatingFileLineLimit; ++i)
    lines += "0 -1 0 T\n";
  SeatingFileContents read;
  const SeatingFileRead tooMany = parseSeatingFile(lines, QStringLiteral("/d/Seating.dat"), read);
  EXPECT_EQ(tooMany.error, "The seating plan /d/Seating.dat has more than 100000 lines, far "
                           "more than any seating plan; it was not read.");
  // Unlike a malformed line, a refused file keeps nothing of what it holds.
  EXPECT_TRUE(read.plan.isEmpty());
  // Each node line "0 -1 0 T\n" is nine bytes long.
  lines.chop(8 * 9); // eight node lines fewer: the limit's own number of lines reads
  EXPECT_TRUE(parseSeatingFile(lines, QStringLiteral("S"), read).isComplete());

  const QString expected = "The seating plan %1 is larger than 16 MB, far more than any seating "
                           "plan; it was not read.";
  // The header plus SeatingFileSizeLimit bytes exceeds the size limit, and the parse refuses it on
  // size alone.
  const QByteArray huge = header + QByteArray(SeatingFileSizeLimit, 'x');
  EXPECT_EQ(parseSeatingFile(huge, QStringLiteral("/d/Seating.dat"), read).error,
            expected.arg("/d/Seating.dat"));
  // From the disk the size is looked at before anything is read.
  TempDataDir dir;
  QFile file(dir.file(SeatingFileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // resize grows the file to one byte over the limit without writing content; the expected message
  // shows the path with the platform's native separators.
  ASSERT_TRUE(file.resize(SeatingFileSizeLimit + 1));
  file.close();
  EXPECT_EQ(readSeatingFile(file.fileName(), read).error,
            expected.arg(QDir::toNativeSeparators(file.fileName())));

  // A font name, like a node's text, keeps its first 256 characters.
  EXPECT_TRUE(parseSeatingFile("1\n1\n" + QByteArray(1000, 'F') + "\n8\n0\n0\n0\n0\n",
                               QStringLiteral("S"), read)
                  .isComplete());
  // The thousand-character font name is cut to SeatingTextLimit characters and the read stays
  // complete.
  EXPECT_EQ(read.font.name, QString(SeatingTextLimit, u'F'));
}

TEST(SeatingFile, ASaveThatCannotBeWrittenThrowsAndLeavesNoTemporaryFile) {
  TempDataDir dir;
  // A good file is written first so the later listing can show that the failed save left only it
  // behind.
  writeSeatingFile(dir.file(SeatingFileName), samplePlan());
  try {
    // The folder missing does not exist, so this write cannot succeed and must throw.
    writeSeatingFile(dir.file(QStringLiteral("missing/Seating.dat")), samplePlan());
    ADD_FAILURE() << "no error";
  } catch (const SeatingFileError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("missing"))) << error.what();
  }
  // Only the earlier Seating.dat remains in the folder after the failed write.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{SeatingFileName});
}

} // namespace
