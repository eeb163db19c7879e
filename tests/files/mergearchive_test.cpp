// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileserror.h"
#include "files/mergearchive.h"
#include "filesfixture.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QtEndian>

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

// m_outside is a second temporary folder, apart from the data folder m_dir. Crafted archives and
// Merge.zip are placed there.
class MergeArchiveTest : public FilesTest {
protected:
  // A zip holding `entries` (name, contents); `modes` gives entries Unix mode bits, as a
  // zip tool writes them (S_IFLNK | 0777 for a symbolic link).
  QString makeZip(const QList<std::pair<QString, QByteArray>>& entries,
                  const QHash<QString, zip_uint32_t>& modes = {}) {
    // Each call numbers a new file, so earlier archives of the same test stay on disk and can
    // still be read.
    QString path = m_outside.file(QStringLiteral("crafted%1.zip").arg(++m_zips));
    QFile::remove(path);
    int error = 0;
    zip_t* za = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, contents] : entries) {
      // zip_source_buffer with a freep of 0 neither copies nor frees the bytes, and libzip reads
      // them only at zip_close. Each contents is therefore held in m_buffers for the fixture's
      // lifetime.
      m_buffers << contents;
      zip_source_t* source =
          zip_source_buffer(za, m_buffers.last().constData(), zip_uint64_t(contents.size()), 0);
      const zip_int64_t index = zip_file_add(za, name.toUtf8().constData(), source, 0);
      // Unix mode bits live in the upper 16 bits of a zip entry's external attributes.
      // ZIP_OPSYS_UNIX marks them as Unix bits.
      if (modes.contains(name))
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         modes.value(name) << 16);
    }
    zip_close(za);
    return path;
  }

  QByteArray guestTableBytes() { return readAll(m_dir.file(GuestFileName)); }

  // The merge table's path inside the data folder; it is the one file extraction may create.
  QString target() const { return m_dir.file(mergearchive::MergeTableName); }

  // Returns the FilesError message, or an empty string when extraction succeeded. The tests read
  // an empty result as "taken".
  QString refusal(const QString& zip, qint64 limit = mergearchive::DefaultSizeLimit) {
    try {
      mergearchive::extractGuestTable(zip, target(), limit);
    } catch (const FilesError& error) {
      return error.message();
    }
    return QString();
  }

  TempDataDir m_outside;
  QList<QByteArray> m_buffers;
  int m_zips = 0;
};

TEST_F(MergeArchiveTest, WrittenArchiveUnpacksToTheSameGuestList) {
  addGuest({{"FirstN", "Ann"}, {"LastN", "O'Brien"}, {"AddLine1", "1 Elm"}});
  // write returns the path of Merge.zip inside the folder it is given.
  const QString zip = mergearchive::write(m_dir.file(GuestFileName), m_outside.path());
  EXPECT_EQ(zip, m_outside.file("Merge.zip"));
  // Written again over the first, as a second hand-over would.
  mergearchive::write(m_dir.file(GuestFileName), m_outside.path());

  mergearchive::extractGuestTable(zip, target());
  Table merge;
  merge.setDatabaseName(m_dir.path());
  merge.setTableName(mergearchive::MergeTableName);
  merge.open();
  // The unpacked table opens as a full guest table, with the same field count as the guest list.
  EXPECT_EQ(merge.fieldCount(), GuestFieldCount);
  ASSERT_TRUE(merge.locate(QStringLiteral("LastN"), QStringLiteral("O'Brien")));
  EXPECT_EQ(merge.asString(QStringLiteral("AddLine1")), QStringLiteral("1 Elm"));
  merge.close();

  // From the archive's bytes in memory, the same table.
  const QByteArray unpacked = readAll(target());
  QFile::remove(target());
  // The overload taking the archive's bytes must yield a table byte-for-byte equal to the one the
  // file overload wrote.
  mergearchive::extractGuestTable(readAll(zip), zip, target());
  EXPECT_EQ(readAll(target()), unpacked);
}

// Whatever the entry's name claims, only MergeG.dat in the data folder is written.
TEST_F(MergeArchiveTest, EntryNamesNeverChooseWhereTheTableGoes) {
  // A relative name built to climb out of the data folder toward m_outside's folder by name. With
  // the absolute path and the backslash name it makes three ways an entry could name another
  // destination.
  const QString escapeName =
      QStringLiteral("../../") + QDir(m_outside.path()).dirName() + "/GuestLst.dat";
  for (const QString& name : {escapeName, QStringLiteral("/tmp/vowcraft-absolute/GuestLst.dat"),
                              QStringLiteral("folder\\GuestLst.dat")}) {
    SCOPED_TRACE(name.toStdString());
    QFile::remove(target());
    const QString zip = makeZip({{name, guestTableBytes()}});
    mergearchive::extractGuestTable(zip, target());
    EXPECT_TRUE(QFileInfo(target()).isFile());
    EXPECT_FALSE(QFileInfo::exists(m_outside.file("GuestLst.dat")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/vowcraft-absolute")));
    // No file named after an entry appears beside the data folder's own tables.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(),
              4); // settings, guests, groups, merge
  }
}

// Python's zipfile.writestr and other tools write an entry's permissions without its type.
TEST_F(MergeArchiveTest, AnEntryIsTheGuestListUnlessMarkedAsALinkOrAFolder) {
  struct Case {
    const char* what;
    zip_uint32_t mode;
    bool taken;
  };
  // A mode of 0600 carries permission bits but no file-type bits, and is still taken as the guest
  // list. Only an explicit folder or link type refuses the entry.
  const Case cases[] = {
      {"permissions only", 0600, true},
      {"a plain file", S_IFREG | 0644, true},
      {"a folder", S_IFDIR | 0755, false},
      {"a symbolic link", S_IFLNK | 0777, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(target());
    const QString message =
        refusal(makeZip({{"GuestLst.dat", guestTableBytes()}}, {{"GuestLst.dat", c.mode}}));
    EXPECT_EQ(message.isEmpty(), c.taken) << message.toStdString();
    EXPECT_EQ(QFileInfo(target()).isFile(), c.taken);
  }
}

TEST_F(MergeArchiveTest, DamagedForeignOrHostileArchivesAreRefusedAndWriteNothing) {
  const QByteArray table = guestTableBytes();
  // 3 MB of zeros compresses to a small archive. This separates the unpacked-size check from the
  // archive-size check.
  QByteArray zeros(3 * 1024 * 1024, '\0');
  // Archives whose headers state another size than the entry really has.
  auto declaring = [&](const QByteArray& contents, quint32 size, const char* name) {
    QByteArray bytes = readAll(makeZip({{"GuestLst.dat", contents}}));
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0;
         at = bytes.indexOf("PK\x03\x04", at + 4))
      qToLittleEndian<quint32>(size, bytes.data() + at + 22);
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0;
         at = bytes.indexOf("PK\x01\x02", at + 4))
      qToLittleEndian<quint32>(size, bytes.data() + at + 24);
    writeAll(m_outside.file(QString::fromLatin1(name)), bytes);
    return m_outside.file(QString::fromLatin1(name));
  };
  writeAll(m_outside.file("text.zip"), "Smith,John\r\n");
  // The guest list with its field list made an endless view, which used to be run by the
  // check of the unpacked table.
  const QByteArray endless = [&] {
    const QString path = m_outside.file("endless.dat");
    writeAll(path, table);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The real field table is renamed aside and vowcraft_fields becomes a recursive view counting
    // up to a billion rows. Reading the field list fully would walk all of them, yet the expected
    // result is a prompt refusal.
    sqlite3_exec(db,
                 "ALTER TABLE vowcraft_fields RENAME TO fields_before; CREATE VIEW "
                 "vowcraft_fields AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                 "FROM n WHERE i < 1000000000) SELECT i AS position, 'LastN' AS name, 'Text' "
                 "AS type, 20 AS size FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readAll(path);
  }();

  struct Case {
    const char* what;
    QString zip;
    qint64 limit;
    const char* says;
  };
  // For each case the message must be non-empty and contain `says`. An empty `says` accepts any
  // message.
  const QList<Case> cases = {
      {"not a zip", m_outside.file("text.zip"), mergearchive::DefaultSizeLimit, "not a zip"},
      {"cut short",
       [&] {
         const QByteArray whole = readAll(makeZip({{"GuestLst.dat", table}}));
         writeAll(m_outside.file("short.zip"), whole.left(whole.size() / 2));
         return m_outside.file("short.zip");
       }(),
       mergearchive::DefaultSizeLimit, "damaged"},
      {"no guest list", makeZip({{"notes.txt", "hello"}}), mergearchive::DefaultSizeLimit,
       "holds no Vowcraft guest list"},
      {"guest list only as a link",
       makeZip({{"GuestLst.dat", "/etc/passwd"}}, {{"GuestLst.dat", S_IFLNK | 0777}}),
       mergearchive::DefaultSizeLimit, "holds no Vowcraft guest list"},
      {"a table that is no table", makeZip({{"GuestLst.dat", "Smith,John"}}),
       mergearchive::DefaultSizeLimit, "does not hold a Vowcraft guest list"},
      {"a table with an endless view", makeZip({{"GuestLst.dat", endless}}),
       mergearchive::DefaultSizeLimit, "does not hold a Vowcraft guest list"},
      {"unpacks beyond the limit", makeZip({{"GuestLst.dat", zeros}}), 1024 * 1024, "larger"},
      {"an archive beyond the limit",
       [&] {
         // Noise does not compress: the archive itself is over the limit.
         QByteArray noise(2 * 1024 * 1024, '\0');
         // The fixed seed makes the noise the same on every run. fillRange counts quint32 words,
         // hence size / 4.
         QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
         return makeZip({{"GuestLst.dat", table}, {"photo.jpg", noise}});
       }(),
       1024 * 1024, "is larger than 1 MB, more than any guest list needs; it was not opened."},
      {"declares a huge size", declaring(table, 0xFFFFFF00u, "huge.zip"),
       mergearchive::DefaultSizeLimit, ""},
      {"declares a small size", declaring(zeros, 1000, "small.zip"), 1024 * 1024, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString message = refusal(c.zip, c.limit);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
    // A refusal leaves neither the target nor its ".vwnew" sibling behind.
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_FALSE(QFileInfo::exists(target() + ".vwnew"));
  }
}

} // namespace
