// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileserror.h"
#include "files/guestexport.h"
#include "files/guestimport.h"
#include "files/textdecode.h"
#include "files/textimport.h"
#include "filesfixture.h"

namespace {

class ExportImportTest : public FilesTest {
protected:
  QByteArray exported() {
    exportGuests(guests(), m_dir.file("out.csv"));
    return readAll(m_dir.file("out.csv"));
  }

  int importFile(const QString& name, const QByteArray& bytes, const ImportLinks& links) {
    writeAll(m_dir.file(name), bytes);
    TextImportFile file(m_dir.file(name));
    NoProgress quiet;
    return importGuests(guests(), state(), file, links, quiet).imported;
  }
};

TEST_F(ExportImportTest, ExportWritesNineQuotedFieldsWithQuotesDoubledAndABom) {
  // The blank guest a new list starts with is a line of empty fields.
  EXPECT_EQ(exported(), QByteArray("\xEF\xBB\xBF\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));

  removeAllGuests();
  EXPECT_EQ(exported(), QByteArray("\xEF\xBB\xBF")); // no guests, no lines
  addGuest({{"FirstN", "Zoë"},
            {"LastN", "O'Brien"},
            {"AddLine1", "12 \"Old\" Mill, Apt 2"},
            {"City", "Cork"},
            {"Country", "Ireland"},
            {"Home_Phone", "555-0100"}});
  EXPECT_EQ(exported(), QByteArray("\xEF\xBB\xBF\"Zoë\",\"O'Brien\",\"12 \"\"Old\"\" Mill, Apt "
                                   "2\",\"\",\"Cork\",\"\",\"\",\"Ireland\",\"555-0100\"\r\n"));
}

TEST_F(ExportImportTest, ExportThenImportGivesTheSameGuests) {
  removeAllGuests();
  addGuest({{"FirstN", "Zoë"},
            {"LastN", "O'Brien"},
            {"AddLine1", "Line \"A\",\nline B"},
            {"City", "Cork"},
            {"State", "CO"},
            {"ZipCode", "T12"},
            {"Home_Phone", "1"}});
  addGuest({{"FirstN", "Ann"}, {"LastN", "Smith"}});
  const QByteArray file = exported();
  const QStringList before = guestList();
  removeAllGuests();

  ImportLinks links;
  const int rows[] = {0, 1, 2, 3, 4, 5, 6, 8}; // Country is not imported
  for (int link = 0; link < ImportLinks::Count; ++link)
    links.toggle(link, rows[link]);
  EXPECT_EQ(importFile("back.csv", file, links), 2);
  EXPECT_EQ(guestList(), before);
  ASSERT_TRUE(guests().locate(QStringLiteral("LastN"), QStringLiteral("O'Brien")));
  EXPECT_EQ(guests().asString(QStringLiteral("AddLine1")), QStringLiteral("Line \"A\",\nline B"));
  EXPECT_EQ(guests().asString(QStringLiteral("Home_Phone")), QStringLiteral("1"));
  EXPECT_EQ(guests().asString(QStringLiteral("Addressee")), QStringLiteral("Zoë O'Brien"));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Event_CkF1")));
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 1);
}

TEST_F(ExportImportTest, TheFileNameChoosesHowALineSplits) {
  const QString line = QStringLiteral("\"Smith\",Bob,\"12 Elm St\"");
  EXPECT_EQ(splitCommaSeparated(line), (QList<QStringList>{{"Smith", "Bob", "12 Elm St"}}));
  EXPECT_EQ(splitQuotedFields(line), (QStringList{"Smith", "12 Elm St"}));
  EXPECT_EQ(splittingFor("list.csv"), TextSplitting::CommaSeparated);
  EXPECT_EQ(splittingFor("LIST.CSV.bak"), TextSplitting::CommaSeparated);
  EXPECT_EQ(splittingFor("list.txt"), TextSplitting::QuotedFields);

  struct Case {
    const char* text;
    QList<QStringList> records;
  };
  const QList<Case> cases = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"\"x \"\"y\"\"\",z\n", {{"x \"y\"", "z"}}},
      {"\"two\nlines\",z\r\n\r\nnext", {{"two\nlines", "z"}, {"next"}}},
      {"a,,\"\",\n", {{"a", "", "", ""}}},
      {"\"open,never closed\nb", {{"open,never closed"}, {"b"}}},
      {"\"Smith\" ,Bob", {{"Smith"}}},
      {"O'Brien,'quoted'", {{"O'Brien", "'quoted'"}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(splitCommaSeparated(QString::fromUtf8(c.text)), c.records) << c.text;
  EXPECT_EQ(splitQuotedFields("\"only"), QStringList{"only"});
  EXPECT_EQ(splitQuotedFields("no quotes"), QStringList{});
}

TEST_F(ExportImportTest, TextIsUtf8OrWindows1252) {
  EXPECT_EQ(decodeText("\xEF\xBB\xBFZo\xC3\xAB"), QStringLiteral("Zoë"));
  EXPECT_EQ(decodeText("Zo\xEB \x80 \x93"), QStringLiteral("Zoë € “"));
  EXPECT_EQ(decodeText("plain"), QStringLiteral("plain"));
}

TEST_F(ExportImportTest, AHeaderLineIsAGuestAndOnlyPhoneLinkedKeepsEveryGuest) {
  removeAllGuests();
  ImportLinks phone;
  phone.toggle(7, 1);
  EXPECT_EQ(importFile("list.CSV", "Name,Phone\r\nAnn,555-1\r\nBob,555-2\r\n", phone), 3);
  ASSERT_EQ(guests().recordCount(), 3);
  QStringList phones;
  for (guests().first(); !guests().eof(); guests().next()) {
    phones << guests().asString(QStringLiteral("Home_Phone"));
    EXPECT_EQ(guests().asString(QStringLiteral("FirstN")), QString());
    EXPECT_EQ(guests().asString(QStringLiteral("Addressee")), QString());
    EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 1);
    EXPECT_FALSE(guests().asBoolean(QStringLiteral("Event_CkF1")));
  }
  phones.sort();
  EXPECT_EQ(phones, (QStringList{"555-1", "555-2", "Phone"}));
}

TEST_F(ExportImportTest, TheBlankFirstGuestGoesAndACancelKeepsTheListAsItWas) {
  ImportLinks links;
  links.toggle(1, 0);
  links.toggle(0, 1);
  EXPECT_EQ(importFile("list.txt", "\"Smith\",\"Ann\"\r\n\"O'Brien\",\"Pat\"\r\n", links), 2);
  EXPECT_EQ(guestList(), (QStringList{"O'Brien/Pat/", "Smith/Ann/"}));

  writeAll(m_dir.file("more.txt"), "\"Young\",\"Bob\"\r\n\"Zed\",\"Cy\"\r\n");
  TextImportFile file(m_dir.file("more.txt"));
  StopAfter cancel(2);
  EXPECT_TRUE(importGuests(guests(), state(), file, links, cancel).cancelled);
  EXPECT_EQ(guestList(), (QStringList{"O'Brien/Pat/", "Smith/Ann/"}));
}

TEST_F(ExportImportTest, LinkButtonsToggleAndCaptionTheirField) {
  ImportLinks links;
  EXPECT_FALSE(links.anyLinked());
  EXPECT_EQ(links.caption(0), QStringLiteral("First: Link To Selected Field"));
  EXPECT_EQ(links.caption(3), QStringLiteral("Address: Link To Selected Field"));
  EXPECT_TRUE(links.toggle(7, 2));
  EXPECT_EQ(links.caption(7), QStringLiteral("Phone: Field #3  Click - Undo"));
  EXPECT_FALSE(links.toggle(7, 4));
  EXPECT_EQ(links.caption(7), QStringLiteral("Phone: Link To Selected Field"));
  EXPECT_FALSE(links.toggle(0, -1)); // no row selected: nothing to link
  EXPECT_FALSE(links.anyLinked());
}

TEST_F(ExportImportTest, MissingOrHugeTextFilesAreClearErrors) {
  EXPECT_THROW(TextImportFile(m_dir.file("none.csv")), FilesError);
  QFile big(m_dir.file("big.csv"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.resize(TextImportFile::SizeLimit + 1);
  big.close();
  EXPECT_THROW(TextImportFile(m_dir.file("big.csv")), FilesError);
}

} // namespace
