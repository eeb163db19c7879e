// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/dbasetable.h"
#include "files/fileserror.h"
#include "filesfixture.h"

#include <QtEndian>

namespace {

struct DbfField {
  const char* name;
  char type;
  int length;
};

// A dBase III table: header, descriptors, end mark, then the records (each a deletion mark
// and the fields' bytes, already padded by the caller).
QByteArray makeDbf(const QList<DbfField>& fields, const QList<QByteArray>& records,
                   int declaredCount = -1) {
  // The record length starts at 1 to cover the deletion-mark byte in front of each record's
  // fields.
  int recordLength = 1;
  for (const DbfField& f : fields)
    recordLength += f.length;
  // The header holds 32 fixed bytes, 32 per field descriptor and the 0x0D end mark. With four
  // fields that is 32 + 128 + 1 = 161.
  const int headerLength = 32 + 32 * int(fields.size()) + 1;
  QByteArray bytes(32, '\0');
  // 0x03 is the dBase III version byte.
  bytes[0] = 0x03;
  // The record count sits at offset 4 as a 32-bit little-endian value; the header length is at 8
  // and the record length at 10, both 16-bit. declaredCount lets a test claim more records than it
  // writes.
  qToLittleEndian<quint32>(quint32(declaredCount < 0 ? records.size() : declaredCount),
                           bytes.data() + 4);
  qToLittleEndian<quint16>(quint16(headerLength), bytes.data() + 8);
  qToLittleEndian<quint16>(quint16(recordLength), bytes.data() + 10);
  for (const DbfField& f : fields) {
    QByteArray d(32, '\0');
    // Each descriptor carries the name in its first bytes, the type at byte 11 and the length at
    // byte 16. No offset is stored, so the reader must add up the lengths itself.
    d.replace(0, int(qstrlen(f.name)), f.name);
    d[11] = f.type;
    d[16] = char(f.length);
    bytes += d;
  }
  bytes += '\x0D';
  for (const QByteArray& r : records)
    bytes += r;
  // 0x1A marks the end of the file after the last record.
  bytes += '\x1A';
  return bytes;
}

QByteArray padded(const char* text, int length) {
  QByteArray b(text);
  // Passing true cuts text longer than `length`, so every value fills exactly its field's width.
  return b.leftJustified(length, ' ', true);
}

class DbaseTableTest : public FilesTest {
protected:
  QString write(const QByteArray& bytes) {
    QString path = m_dir.file("people.dbf");
    writeAll(path, bytes);
    return path;
  }
  // The constructor's FilesError message is returned, or an empty string when the table opens.
  QString refusal(const QByteArray& bytes) {
    try {
      DbaseTable table(write(bytes));
    } catch (const FilesError& error) {
      return error.message();
    }
    return QString();
  }
};

TEST_F(DbaseTableTest, OnlyCharacterFieldsAreListedReadFromTheirPositions) {
  // The records are laid out as deletion mark at 0, AGE at 1, LAST at 4, BORN at 14 and FIRST at
  // 22, making 28 bytes. Only the two 'C' fields are listed, and LAST's offset of 4 shows the
  // numeric field before it was counted.
  const QList<DbfField> fields = {
      {"AGE", 'N', 3}, {"LAST", 'C', 10}, {"BORN", 'D', 8}, {"FIRST", 'C', 6}};
  const QList<QByteArray> records = {
      " " + padded(" 42", 3) + padded("Smith", 10) + "19800101" + padded("Ann", 6),
      "*" + padded("  7", 3) + padded("Gone", 10) + "20000101" + padded("X", 6),
      " " + padded("  1", 3) + padded("M\xFCller", 10) + "        " + padded("Zo\xEB", 6)};
  DbaseTable table(write(makeDbf(fields, records)));
  ASSERT_EQ(table.characterFields().size(), 2);
  EXPECT_EQ(table.characterFields()[0].name, QStringLiteral("LAST"));
  EXPECT_EQ(table.characterFields()[0].offset, 4);
  EXPECT_EQ(table.recordCount(), 3);
  EXPECT_EQ(table.fields(0), (QStringList{"Smith", "Ann"}));
  EXPECT_TRUE(table.isDeleted(1));
  EXPECT_FALSE(table.isDeleted(2));
  EXPECT_EQ(table.fields(2), (QStringList{"Müller", "Zoë"}));

  // Imported: the deleted record is skipped.
  removeAllGuests();
  ImportLinks links;
  // Link 1 takes field 0 (LAST) and link 0 takes field 1 (FIRST). The same numbering appears in
  // the export tests, where link 0 captions "First".
  links.toggle(1, 0);
  links.toggle(0, 1);
  NoProgress quiet;
  // Three records are read, but the one marked deleted is not imported, which leaves 2.
  EXPECT_EQ(importGuests(guests(), state(), table, links, quiet).imported, 2);
  EXPECT_EQ(guestList(), (QStringList{"Müller/Zoë/", "Smith/Ann/"}));
}

TEST_F(DbaseTableTest, ATruncatedTableKeepsTheRecordsItHolds) {
  const QList<DbfField> fields = {{"LAST", 'C', 8}};
  // The header claims a million records. Each record is 9 bytes, so chopping 6 removes the 0x1A
  // and 5 bytes of the second record, leaving only one whole record.
  QByteArray bytes = makeDbf(fields, {" " + padded("Smith", 8), " " + padded("Jones", 8)}, 1000000);
  bytes.chop(6); // the end mark and part of the second record
  DbaseTable table(write(bytes));
  EXPECT_EQ(table.declaredRecordCount(), 1000000);
  EXPECT_EQ(table.recordCount(), 1);
  EXPECT_EQ(table.fields(0), QStringList{"Smith"});
  // Asking for a record past the last whole one gives an empty list instead of failing.
  EXPECT_TRUE(table.fields(1).isEmpty());
}

TEST_F(DbaseTableTest, LengthsThatDoNotFitTheFileAreClearMessages) {
  const QList<DbfField> fields = {{"LAST", 'C', 8}};
  QByteArray headerTooLong = makeDbf(fields, {" " + padded("Smith", 8)});
  // Offset 8 is the header length, set here past the file's end. The next change sets the record
  // length at offset 10 to 4, below the 1 + 8 that the descriptor needs.
  qToLittleEndian<quint16>(60000, headerTooLong.data() + 8);
  QByteArray recordTooShort = makeDbf(fields, {" " + padded("Smith", 8)});
  qToLittleEndian<quint16>(4, recordTooShort.data() + 10);
  QByteArray recordZero = recordTooShort;
  qToLittleEndian<quint16>(0, recordZero.data() + 10);

  EXPECT_TRUE(refusal(headerTooLong).contains("header length (60000 bytes)"));
  EXPECT_TRUE(refusal(recordTooShort).contains("a record has only 4"));
  EXPECT_TRUE(refusal(recordZero).contains("record length is 0"));
  // Five bytes cannot hold even the 32-byte header.
  EXPECT_TRUE(refusal("short").contains("is not a dBase or FoxPro table"));
  EXPECT_THROW(DbaseTable(m_dir.file("missing.dbf")), FilesError);
}

// These used to give an empty preview, or a header length that "does not fit".
TEST_F(DbaseTableTest, TextEmptyTablesAndRecordsLongerThanTheFileAreSaidSo) {
  const QList<DbfField> fields = {{"LAST", 'C', 8}};
  // Only 10 bytes follow the header (the 9-byte record and the 0x1A), far short of a 4000-byte
  // record.
  QByteArray recordTooLong = makeDbf(fields, {" " + padded("Smith", 8)});
  qToLittleEndian<quint16>(4000, recordTooLong.data() + 10);
  const QString path = m_dir.file("people.dbf");
  struct Case {
    const char* what;
    QByteArray bytes;
    QString says;
  };
  const QList<Case> cases = {
      {"a CSV file", "\"Smith\",\"Ann\",\"1 Elm Street, Springfield\"\r\n",
       path + " is not a dBase or FoxPro table.\n\nIt looks like a text file: choose "
              "\"ASCII/CSV comma/quote\""},
      {"no records", makeDbf(fields, {}), path + " holds no records"},
      {"a record longer than the file", recordTooLong,
       path + " is damaged: a record is 4000 bytes long, but the file holds only 10 bytes after "
              "its header."},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(refusal(c.bytes).startsWith(c.says))
        << c.what << ": " << refusal(c.bytes).toStdString();
}

TEST_F(DbaseTableTest, MoreRecordsThanOneImportTakesAreRefusedWithTheCount) {
  // ImportRecordLimit + 1 records, each a blank deletion mark plus 'x', give the 100001 the
  // message names. Dropping one with mid(1) leaves exactly the limit, and that table opens.
  const QList<QByteArray> records(ImportRecordLimit + 1, QByteArray(" x"));
  EXPECT_EQ(refusal(makeDbf({{"X", 'C', 1}}, records)),
            m_dir.file("people.dbf") + " holds 100001 records, more than the 100000 one import "
                                       "takes. Split it into smaller tables and import each.");
  EXPECT_EQ(DbaseTable(write(makeDbf({{"X", 'C', 1}}, records.mid(1)))).recordCount(),
            ImportRecordLimit);
}

TEST_F(DbaseTableTest, ManyCharacterFieldsAreAllListedAndFoxProsTrailingBytesIgnored) {
  QList<DbfField> fields;
  QList<QByteArray> names;
  names.reserve(40); // the descriptors point into these names
  QByteArray record = " ";
  for (int i = 0; i < 40; ++i) {
    names << "F" + QByteArray::number(i);
    // Each descriptor keeps a pointer to an entry of `names`, so those entries must still exist
    // when makeDbf runs. Forty 2-byte fields make an 81-byte record.
    fields.append({names.last().constData(), 'C', 2});
    record += padded(QByteArray::number(i).constData(), 2);
  }
  QByteArray bytes = makeDbf(fields, {record});
  // FoxPro: 263 bytes after the end mark belong to the header.
  const int headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
  bytes.insert(headerLength, QByteArray(263, '\0'));
  qToLittleEndian<quint16>(quint16(headerLength + 263), bytes.data() + 8);
  DbaseTable table(write(bytes));
  ASSERT_EQ(table.characterFields().size(), 40);
  const QStringList values = table.fields(0);
  // The padding spaces are trimmed, so "0 " comes back as "0" and the fortieth field as "39".
  EXPECT_EQ(values.first(), QStringLiteral("0"));
  EXPECT_EQ(values.last(), QStringLiteral("39"));
}

} // namespace
