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
    // The list is exported to out.csv and the exact bytes written are returned.
    exportGuests(guests(), m_dir.file("out.csv"));
    return readAll(m_dir.file("out.csv"));
  }

  // The bytes are written under `name`, so its extension picks how lines split. The file is then
  // imported through `links`, and the number of guests added is returned.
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
  // Inner quotes are doubled: 12 "Old" Mill is written as "12 ""Old"" Mill, Apt 2". A comma inside
  // quotes stays part of the field.
  EXPECT_EQ(exported(), QByteArray("\xEF\xBB\xBF\"Zoë\",\"O'Brien\",\"12 \"\"Old\"\" Mill, Apt "
                                   "2\",\"\",\"Cork\",\"\",\"\",\"Ireland\",\"555-0100\"\r\n"));
}

TEST_F(ExportImportTest, ExportThenImportGivesTheSameGuests) {
  removeAllGuests();
  addGuest({{"FirstN", "Zoë"},
            {"LastN", "O'Brien"},
            {"AddLine1", "Line \"A\", B"},
            {"City", "Cork"},
            {"State", "CO"},
            {"ZipCode", "T12"},
            {"Home_Phone", "1"}});
  addGuest({{"FirstN", "Ann"}, {"LastN", "Smith"}});
  const QByteArray file = exported();
  const QStringList before = guestList();
  removeAllGuests();

  ImportLinks links;
  // Link i reads column rows[i]. Links 0–6 take columns 0–6, and link 7 (phone) takes column 8,
  // skipping the country in column 7.
  const int rows[] = {0, 1, 2, 3, 4, 5, 6, 8}; // Country is not imported
  for (int link = 0; link < ImportLinks::Count; ++link)
    links.toggle(link, rows[link]);
  EXPECT_EQ(importFile("back.csv", file, links), 2);
  EXPECT_EQ(guestList(), before);
  ASSERT_TRUE(guests().locate(QStringLiteral("LastN"), QStringLiteral("O'Brien")));
  EXPECT_EQ(guests().asString(QStringLiteral("AddLine1")), QStringLiteral("Line \"A\", B"));
  EXPECT_EQ(guests().asString(QStringLiteral("Home_Phone")), QStringLiteral("1"));
  // The addressee is built from first and last name. The guest is invited to event 1 and gets menu
  // 1, as in the contact import.
  EXPECT_EQ(guests().asString(QStringLiteral("Addressee")), QStringLiteral("Zoë O'Brien"));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Event_CkF1")));
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 1);
}

TEST_F(ExportImportTest, TheFileNameChoosesHowALineSplits) {
  const QString line = QStringLiteral("\"Smith\",Bob,\"12 Elm St\"");
  // splitSeparated keeps the unquoted Bob, while splitQuotedFields keeps only the text between
  // quotes.
  EXPECT_EQ(splitSeparated(line).records, (QList<QStringList>{{"Smith", "Bob", "12 Elm St"}}));
  EXPECT_EQ(splitQuotedFields(line), (QStringList{"Smith", "12 Elm St"}));
  // "LIST.CSV.bak" still counts as separated, so the choice does not rest on the final extension
  // alone, and case does not matter.
  EXPECT_EQ(splittingFor("list.csv"), TextSplitting::Separated);
  EXPECT_EQ(splittingFor("LIST.CSV.bak"), TextSplitting::Separated);
  EXPECT_EQ(splittingFor("list.txt"), TextSplitting::QuotedFields);

  struct Case {
    const char* text;
    QList<QStringList> records;
    qsizetype unclosedQuoteLine;
  };
  const QList<Case> cases = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, 0},
      {"\"x \"\"y\"\"\",z\n", {{"x \"y\"", "z"}}, 0},
      {"\"two\nlines\",z\r\n\r\nnext", {{"two\nlines", "z"}, {"next"}}, 0},
      {"a,,\"\",\n", {{"a", "", "", ""}}, 0},
      {"O'Brien,'quoted'", {{"O'Brien", "'quoted'"}}, 0},
      // A quote that nothing closes runs to the end of the file, which closes it.
      {"\"open,never closed\nb\n", {{"open,never closed\nb"}}, 1},
      {"a,b\r\nc,\"d\r\ne,f\r\n", {{"a", "b"}, {"c", "d\r\ne,f"}}, 2},
      {"\"Smith\" ,Bob", {{"Smith\" ,Bob"}}, 1},
      // A quote that a later line closes makes one field of both, as spreadsheets do.
      {"\"Smith\" ,Bob\n\"Jones\",Ann", {{"Smith\" ,Bob\n\"Jones", "Ann"}}, 0},
  };
  for (const Case& c : cases) {
    const SeparatedRecords split = splitSeparated(QString::fromUtf8(c.text));
    EXPECT_EQ(split.records, c.records) << c.text;
    EXPECT_EQ(split.unclosedQuoteLine, c.unclosedQuoteLine) << c.text;
  }
  EXPECT_EQ(splitQuotedFields("\"only"), QStringList{"only"});
  EXPECT_EQ(splitQuotedFields("no quotes"), QStringList{});
}

// Every line opening a quote that never closed used to read the rest of the file again.
TEST_F(ExportImportTest, StrayQuotesAreReadInOnePassThatCanBeStopped) {
  QString text;
  // Each of the 30000 lines opens a quote that never closes. The first quote swallows everything
  // to the end, giving one record with one field, and the file is read once instead of once per
  // line.
  for (int i = 0; i < 30000; ++i)
    text += QStringLiteral("\"Smith %1,Ann,12 Elm St\n").arg(i);
  const SeparatedRecords split = splitSeparated(text);
  ASSERT_EQ(split.records.size(), 1);
  EXPECT_EQ(split.unclosedQuoteLine, 1);
  EXPECT_TRUE(split.records[0][0].endsWith(QStringLiteral("Smith 29999,Ann,12 Elm St")));

  // This StopAfter ends the split, which reports it as cancelled. A stopped read of the same text
  // through TextImportFile::read gives a null file.
  StopAfter stop(3);
  EXPECT_TRUE(splitSeparated(text, FieldSeparator::Comma, &stop).cancelled);
  writeAll(m_dir.file("stray.csv"), text.toUtf8());
  StopAfter stopReading(2);
  EXPECT_EQ(TextImportFile::read(m_dir.file("stray.csv"), stopReading), nullptr);
}

TEST_F(ExportImportTest, TheSeparatorComesFromTheFirstLines) {
  struct Case {
    const char* text;
    char16_t separator;
  };
  const Case cases[] = {
      {"Smith,Ann,1 Elm\nJones,Bob,2 Oak\n", FieldSeparator::Comma},
      {"Smith;Ann;1 Elm, Apt 2\nJones;Bob;2 Oak\n", FieldSeparator::Semicolon},
      {"\"Smith, Ann\";\"1 Elm\"\n\"Jones, Bob\";\"2 Oak\"\n", FieldSeparator::Semicolon},
      {"Smith\tAnn\t1 Elm; back door\nJones\tBob\t2 Oak\n", FieldSeparator::Tab},
      {"Name;Phone\nSmith,Ann;555\n", FieldSeparator::Semicolon},
      {"one field\nanother\n", FieldSeparator::Comma},
      {"", FieldSeparator::Comma},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detectSeparator(QString::fromUtf8(c.text)), QChar(c.separator)) << c.text;

  // A spreadsheet's semicolon file, and a quoted-field file with semicolons.
  writeAll(m_dir.file("list.csv"), "Smith;Ann;\"1 Elm; Apt 2\"\r\nJones;Bob;2 Oak\r\n");
  TextImportFile csv(m_dir.file("list.csv"));
  EXPECT_EQ(csv.separator(), QChar(FieldSeparator::Semicolon));
  EXPECT_EQ(csv.fields(0), (QStringList{"Smith", "Ann", "1 Elm; Apt 2"}));
  NoProgress quiet;
  ASSERT_TRUE(csv.setSeparator(FieldSeparator::Comma, quiet));
  EXPECT_EQ(csv.fields(1), QStringList{"Jones;Bob;2 Oak"});
  writeAll(m_dir.file("list.txt"), "\"Smith\";\"Ann\"\r\n");
  // A .txt file splits on its quotes, so semicolons between them do not matter.
  EXPECT_EQ(TextImportFile(m_dir.file("list.txt")).fields(0), (QStringList{"Smith", "Ann"}));
}

TEST_F(ExportImportTest, TextIsUtf16ByItsMarkUtf8OrWindows1252) {
  EXPECT_EQ(decodeText("\xEF\xBB\xBFZo\xC3\xAB"), QStringLiteral("Zoë"));
  // Bytes that are not valid UTF-8 are read as Windows-1252: \xEB is ë, \x80 is € and \x93 is “.
  EXPECT_EQ(decodeText("Zo\xEB \x80 \x93"), QStringLiteral("Zoë € “"));
  EXPECT_EQ(decodeText("plain"), QStringLiteral("plain"));
  // The FF FE mark makes the rest little-endian UTF-16, and FE FF in the next case big-endian. An
  // explicit length keeps the zero bytes.
  EXPECT_EQ(decodeText(QByteArray("\xFF\xFE"
                                  "A\0;\0\xEB\0",
                                  8)),
            QStringLiteral("A;ë"));
  EXPECT_EQ(decodeText(QByteArray("\xFE\xFF"
                                  "\0A\0;\0\xEB",
                                  8)),
            QStringLiteral("A;ë"));

  // Saved by a spreadsheet as "Unicode text": UTF-16 with tabs.
  const QString text = QStringLiteral("Müller\tZoë\r\nSmith\tAnn\r\n");
  QByteArray bytes("\xFF\xFE");
  bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  writeAll(m_dir.file("list.csv"), bytes);
  TextImportFile file(m_dir.file("list.csv"));
  EXPECT_EQ(file.recordCount(), 2);
  EXPECT_EQ(file.fields(0), (QStringList{"Müller", "Zoë"}));
}

TEST_F(ExportImportTest, ControlCharactersNeverReachTheGuestList) {
  struct Case {
    const char* text;
    bool multiLine;
    const char* clean;
  };
  // Outside multi-line fields, a line break or tab becomes one space, so "two\r\nlines" reads "two
  // lines", and other control characters are dropped. In a multi-line field, CR, LF and tab are
  // kept and only \x07 goes.
  const Case cases[] = {
      {"Sm\x01ith\x1F", false, "Smith"},
      {"two\r\nlines\tand\ttabs", false, "two lines and tabs"},
      {"two\r\nlines\tand\x07", true, "two\r\nlines\tand"},
      {"plain", false, "plain"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cleanFieldText(QString::fromUtf8(c.text), c.multiLine), QString::fromUtf8(c.clean))
        << c.text;

  // A NUL inside a field used to be stored, and the addressee read "Sm" wherever text stops.
  removeAllGuests();
  ImportLinks links;
  links.toggle(0, 0);
  links.toggle(1, 1);
  links.toggle(2, 2);
  // The explicit 24 keeps the NUL inside "Sm\0ith". The quoted "1 Elm\r\nSt" comes back as "1 Elm
  // St" because the address line is not multi-line.
  const QByteArray line("Ann,Sm\0ith,\"1 Elm\r\nSt\"\r\n", 24);
  importFile("nul.csv", line, links);
  ASSERT_EQ(guestList(), QStringList{"Smith/Ann/1 Elm St"});
  guests().first();
  EXPECT_EQ(guests().asString(QStringLiteral("Addressee")), QStringLiteral("Ann Smith"));
}

TEST_F(ExportImportTest, AHeaderLineIsAGuestAndOnlyPhoneLinkedKeepsEveryGuest) {
  removeAllGuests();
  ImportLinks phone;
  // Only the phone is linked, to column 1, so the header line is imported too and all three lines
  // become guests. They have no first name and no addressee, get menu 1, and, having no last name,
  // are not invited.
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
  // Last name comes from field 0 and first name from field 1. The blank guest the list starts with
  // is replaced, so only the two imported names remain.
  links.toggle(1, 0);
  links.toggle(0, 1);
  EXPECT_EQ(importFile("list.txt", "\"Smith\",\"Ann\"\r\n\"O'Brien\",\"Pat\"\r\n", links), 2);
  EXPECT_EQ(guestList(), (QStringList{"O'Brien/Pat/", "Smith/Ann/"}));

  writeAll(m_dir.file("more.txt"), "\"Young\",\"Bob\"\r\n\"Zed\",\"Cy\"\r\n");
  TextImportFile file(m_dir.file("more.txt"));
  // Cancelling partway adds neither Young nor Zed.
  StopAfter cancel(2);
  EXPECT_TRUE(importGuests(guests(), state(), file, links, cancel).cancelled);
  EXPECT_EQ(guestList(), (QStringList{"O'Brien/Pat/", "Smith/Ann/"}));
}

TEST_F(ExportImportTest, LinkButtonsToggleAndCaptionTheirField) {
  ImportLinks links;
  EXPECT_FALSE(links.anyLinked());
  EXPECT_EQ(links.caption(0), QStringLiteral("First: Link To Selected Field"));
  EXPECT_EQ(links.caption(3), QStringLiteral("Address: Link To Selected Field"));
  // toggle returns true when it makes a link, and the caption shows the 1-based field: row 2 is
  // "Field #3". Toggling a linked button again undoes the link whatever row is chosen and returns
  // false.
  EXPECT_TRUE(links.toggle(7, 2));
  EXPECT_EQ(links.caption(7), QStringLiteral("Phone: Field #3  Click - Undo"));
  EXPECT_FALSE(links.toggle(7, 4));
  EXPECT_EQ(links.caption(7), QStringLiteral("Phone: Link To Selected Field"));
  EXPECT_FALSE(links.toggle(0, -1)); // no row selected: nothing to link
  EXPECT_FALSE(links.anyLinked());
}

// A file of millions of short lines, or a line of millions of separators, used to be split
// whole into gigabytes of records.
TEST_F(ExportImportTest, TextFilesPastTheirLimitsAreRefusedWithAMessageNamingThem) {
  const auto refusal = [&](const QString& name) {
    try {
      TextImportFile file(m_dir.file(name));
    } catch (const FilesError& error) {
      return error.message();
    }
    return QString();
  };
  QFile big(m_dir.file("big.csv"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // The file grows to one byte past SizeLimit without anything being written into it.
  big.resize(TextImportFile::SizeLimit + 1);
  big.close();
  QByteArray lines, quotedLines;
  // Counting i from 0 to ImportRecordLimit inclusive makes 100001 lines. Chopping two bytes later
  // removes one "a\n", leaving exactly 100000.
  for (int i = 0; i <= ImportRecordLimit; ++i) {
    lines += "a\n";
    quotedLines += "\"a\"\n";
  }
  writeAll(m_dir.file("many.csv"), lines);
  writeAll(m_dir.file("many.txt"), quotedLines);
  lines.chop(2);
  writeAll(m_dir.file("enough.csv"), lines);
  writeAll(m_dir.file("wide.csv"), "a\n" + QByteArray(ImportFieldLimit, ',') + "\n");
  writeAll(m_dir.file("wideEnough.csv"), "a\n" + QByteArray(ImportFieldLimit - 1, ',') + "\n");

  const struct {
    const char* file;
    QString says; // %1: the file
  } cases[] = {
      {"none.csv", "The file %1 could not be read."},
      {"big.csv", "The file %1 is too large to be an address list."},
      {"many.csv", "The file %1 holds more than 100000 records (line 100001 is past them), more "
                   "than one import takes. Split it into smaller files and import each."},
      {"many.txt", "The file %1 holds more than 100000 records (line 100001 is past them), more "
                   "than one import takes. Split it into smaller files and import each."},
      {"wide.csv", "Line 2 of the file %1 holds more than 255 fields, more than an address list "
                   "has. Remove the columns that are not needed (in a spreadsheet) and import "
                   "it again."},
      {"enough.csv", ""},
      {"wideEnough.csv", ""},
  };
  // The expected message names the file with the platform's native separators.
  for (const auto& c : cases)
    EXPECT_EQ(refusal(c.file), c.says.isEmpty()
                                   ? QString()
                                   : c.says.arg(QDir::toNativeSeparators(m_dir.file(c.file))))
        << c.file;
  EXPECT_EQ(TextImportFile(m_dir.file("enough.csv")).recordCount(), ImportRecordLimit);
  EXPECT_EQ(TextImportFile(m_dir.file("wideEnough.csv")).fields(1).size(), ImportFieldLimit);

  // Another separator that passes the limit leaves the records as they were.
  writeAll(m_dir.file("semicolons.csv"), "a;b\nc;d\n" + QByteArray(300, ',') + ";e\n");
  TextImportFile file(m_dir.file("semicolons.csv"));
  ASSERT_EQ(file.separator(), QChar(FieldSeparator::Semicolon));
  NoProgress quiet;
  EXPECT_THROW(file.setSeparator(FieldSeparator::Comma, quiet), FilesError);
  EXPECT_EQ(file.separator(), QChar(FieldSeparator::Semicolon));
  EXPECT_EQ(file.fields(0), (QStringList{"a", "b"}));
}

} // namespace
