// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendarfixture.h"
#include "files/backup.h"
#include "files/calendarexport.h"
#include "files/datafolderidentity.h"
#include "files/fileserror.h"
#include "files/progress.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// One fixed time handed to every exportCalendar call in this file, so two exports of the same data
// receive the same arguments and only the tables can make them differ.
const QDateTime Stamp(QDate(2026, 6, 13), QTime(12, 0), Qt::UTC);

// Adds export helpers to CalendarTest, whose fixture creates the settings record and whose
// readBack parses a file with libical and keys its entries by UID.
class CalendarExportTest : public CalendarTest {
protected:
  // Writes the default-named calendar into the folder (the data folder when none is given) from
  // that folder's tables, then returns its bytes; for example, exported({}, copy.path()) reads and
  // writes only inside the copy.
  QByteArray exported(const CalendarChoice& choice = {}, const QString& folder = QString()) {
    const QString directory = folder.isEmpty() ? m_env.path() : folder;
    const QString path = QDir(directory).filePath(DefaultCalendarFileName);
    exportCalendar(path, directory, settings(), m_env.currencySymbol(), choice, Stamp);
    QFile file(path);
    // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value;
    // on failure the test goes on with whatever readAll returns.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  // The keys of a QMap come back sorted, so two exports give equal lists whenever they hold the
  // same UIDs, whatever order the entries were written in.
  static QStringList uids(const QByteArray& text) { return readBack(text).keys(); }

  // Copies only the plain files at the top of the folder; a failed ASSERT here leaves this helper,
  // not the calling test.
  static void copyFolder(const QString& from, const QString& to) {
    for (const QString& name : QDir(from).entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)))
          << name.toStdString();
  }
};

// Every kind of entry with the texts a calendar must get back unchanged, read by libical.
TEST_F(CalendarExportTest, EntriesReadBackWithLibicalAsTheyStandInTheTables) {
  // Dates are given as M/D/YYYY text in the settings record; 9/19/2026 must come back as
  // 2026-09-19.
  setEvent(1, QStringLiteral("Ceremony/Reception"), QStringLiteral("9/19/2026"));
  setEvent(2, QStringLiteral("Rehearsal"), QString()); // no date: no entry
  setEvent(3, QStringLiteral("Engagement Party"), QStringLiteral("7/4/2026"));
  // Holds a backslash, a semicolon, commas, a line break and non-ASCII letters, all of which the
  // writer must escape and libical must unescape back to this exact text.
  const QString tricky =
      QStringLiteral("Call Zoë, the florist; ask: roses\\tulips?\nThen the café 日本");
  // "Écrire à la mairie " is 19 characters; 14 repeats give 266, left(249) plus '!' gives 250,
  // with many two-byte UTF-8 letters, so the summary must be folded over several lines.
  const QString long250 =
      QString(QStringLiteral("Écrire à la mairie ")).repeated(14).left(249) + u'!';
  makeToDoList(1,
               {{QDate(2026, 7, 1), QStringLiteral("Book the band"), false, QStringLiteral("AB")},
                {QDate(2026, 6, 1), QStringLiteral("Order the rings"), true},
                {QDate(), QStringLiteral("Undated: not in a calendar")},
                {QDate(2026, 8, 1), QStringLiteral("   ")}, // blank: left out
                {QDate(2026, 8, 2), tricky},
                {QDate(2026, 8, 3), long250}});
  // List 0 is the one described as "Miscellaneous" below.
  makeToDoList(0, {{QDate(2026, 9, 1), QStringLiteral("Change the name on the passport")}});
  // Only the first item has a balance due: 500 − 380 = 120; the second is paid in full and the
  // third has no due date.
  const QList<qint64> items = makeBudget(
      {{QStringLiteral("Flowers"), QStringLiteral("Bouquet, bridal"), 500, 380, QDate(2026, 9, 1)},
       {QStringLiteral("Music"), QStringLiteral("Band"), 900, 900, QDate(2026, 9, 2)},
       {QStringLiteral("Cake"), QStringLiteral("Tiers"), 300, 0, QDate()}});

  const QMap<QString, Read> entries = readBack(exported());
  const QString folder = dataFolderIdentity(m_env.path());
  // Builds the UID the export is expected to give: the entry key, a dash, this folder's identity
  // and "@vowcraft".
  const auto uid = [&](const QString& key) {
    return key + u'-' + folder + QStringLiteral("@vowcraft");
  };
  // Four to-dos from list 1, one from list 0, one payment and the dated events 1 and 3 make 8.
  ASSERT_EQ(entries.size(), 8) << entries.keys().join(u' ').toStdString();

  const Read band = entries.value(uid(QStringLiteral("todo-1-1")));
  EXPECT_EQ(band.component, QStringLiteral("VTODO"));
  EXPECT_EQ(band.summary, QStringLiteral("Book the band"));
  EXPECT_EQ(band.date, QDate(2026, 7, 1));
  EXPECT_TRUE(band.dateOnly);
  EXPECT_EQ(band.status, QStringLiteral("NEEDS-ACTION"));
  EXPECT_EQ(band.description, QStringLiteral("To-do list: Ceremony/Reception\nWho: AB"));
  EXPECT_EQ(entries.value(uid(QStringLiteral("todo-1-2"))).status, QStringLiteral("COMPLETED"));
  EXPECT_EQ(entries.value(uid(QStringLiteral("todo-1-5"))).summary, tricky);
  EXPECT_EQ(entries.value(uid(QStringLiteral("todo-1-6"))).summary, long250);
  EXPECT_EQ(entries.value(uid(QStringLiteral("todo-0-1"))).description,
            QStringLiteral("To-do list: Miscellaneous"));

  // Payment UIDs are built from the budget item's RecordID that makeBudget returned.
  const Read flowers = entries.value(uid(QStringLiteral("payment-%1").arg(items[0])));
  EXPECT_EQ(flowers.component, QStringLiteral("VEVENT"));
  EXPECT_EQ(flowers.summary, QStringLiteral("Flowers \u2013 Bouquet, bridal: $120.00 due"));
  EXPECT_EQ(flowers.date, QDate(2026, 9, 1));
  // An all-day entry ends on the following day, so DTEND is 2026-09-02.
  EXPECT_EQ(flowers.end, QDate(2026, 9, 2)); // all day
  EXPECT_TRUE(flowers.dateOnly);
  // Payments are marked transparent while the event dates are not, as the wedding check below
  // shows.
  EXPECT_TRUE(flowers.transparent);
  EXPECT_EQ(flowers.description, QStringLiteral("Budget payment. Total $500.00, deposit $380.00, "
                                                "balance due $120.00.\nPaid by: Bride's family"));
  // Paid in full, or without a due date: nothing is due.
  EXPECT_FALSE(entries.contains(uid(QStringLiteral("payment-%1").arg(items[1]))));
  EXPECT_FALSE(entries.contains(uid(QStringLiteral("payment-%1").arg(items[2]))));

  const Read wedding = entries.value(uid(QStringLiteral("event-1")));
  EXPECT_EQ(wedding.summary, QStringLiteral("Ceremony/Reception"));
  EXPECT_EQ(wedding.date, QDate(2026, 9, 19));
  EXPECT_EQ(wedding.end, QDate(2026, 9, 20));
  EXPECT_FALSE(wedding.transparent);
  EXPECT_EQ(entries.value(uid(QStringLiteral("event-3"))).date, QDate(2026, 7, 4));
}

// The file as the RFC wants it on the wire, whatever the texts hold.
TEST_F(CalendarExportTest, TheFileIsUtf8WithCrlfAndLinesFoldedAt75Octets) {
  setEvent(1, QStringLiteral("Hochzeit in Köln"), QStringLiteral("9/19/2026"));
  QString item;
  for (int i = 0; i < 250; ++i)
    item += QString(QChar(u"aé日;,\\"[i % 6]));
  makeToDoList(1,
               {{QDate(2026, 7, 1), item}, {QDate(2026, 7, 2), QStringLiteral("x\r\ny\rz\x01")}});
  const QByteArray text = exported();

  ASSERT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
  ASSERT_TRUE(text.endsWith("END:VCALENDAR\r\n"));
  // Dropping the final CRLF and splitting on LF leaves every line but the last ending in CR.
  const QList<QByteArray> lines = text.chopped(2).split('\n');
  for (const QByteArray& line : lines) {
    ASSERT_TRUE(line.endsWith('\r') || &line == &lines.last()) << line.toStdString();
    const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
    EXPECT_FALSE(bare.contains('\r')) << bare.toStdString();
    // 75 octets, not counting the CRLF, is the RFC 5545 limit for a content line.
    EXPECT_LE(bare.size(), 75) << bare.toStdString();
    // Folding keeps every character whole.
    QStringDecoder utf8(QStringConverter::Utf8);
    (void)utf8.decode(bare);
    EXPECT_FALSE(utf8.hasError()) << bare.toStdString();
  }
  // readBack unfolds and unescapes, so finding the whole 250-character item proves folding lost
  // nothing.
  const QMap<QString, Read> entries = readBack(text);
  QStringList summaries;
  for (const Read& read : entries)
    summaries << read.summary;
  EXPECT_TRUE(summaries.contains(item));
  EXPECT_TRUE(summaries.contains(QStringLiteral("x\ny\nz"))); // breaks kept, controls dropped
  EXPECT_TRUE(text.contains("PRODID:-//Vowcraft//"));
  EXPECT_TRUE(text.contains("VERSION:2.0\r\n"));
}

// A calendar that reads the file again knows its entries by UID: they must stay the same from
// export to export, in a copy of the folder and after a restore, and differ between couples.
TEST_F(CalendarExportTest, UidsStayTheSameAcrossExportsCopiesAndRestores) {
  setEvent(1, QStringLiteral("Wedding"), QStringLiteral("9/19/2026"));
  makeToDoList(1, {{QDate(2026, 7, 1), QStringLiteral("Book the band")}});
  makeBudget({{QStringLiteral("Flowers"), QStringLiteral("Bouquet"), 500, 0, QDate(2026, 9, 1)}});
  // One event, one to-do and one payment give three UIDs.
  const QStringList first = uids(exported());
  ASSERT_EQ(first.size(), 3);
  // Exporting creates the identity file in the data folder if it is not there yet.
  ASSERT_TRUE(QFile::exists(QDir(m_env.path()).filePath(DataFolderFileName)));

  // Again, after an edit: the same entries.
  makeToDoList(1, {{QDate(2026, 7, 8), QStringLiteral("Book the band, finally")}});
  EXPECT_EQ(uids(exported()), first);

  // The folder copied (or moved) elsewhere.
  TempDataDir copy;
  // The copy includes the identity file, so its UIDs match the original's.
  copyFolder(m_env.path(), copy.path());
  EXPECT_EQ(uids(exported({}, copy.path())), first);

  // Another couple's folder: other entries.
  TempDataDir other;
  copyFolder(m_env.path(), other.path());
  // Without the identity file, the export in this folder makes a new identity, so none of its UIDs
  // match the first export's.
  QFile::remove(QDir(other.path()).filePath(DataFolderFileName));
  const QStringList strangers = uids(exported({}, other.path()));
  ASSERT_EQ(strangers.size(), 3);
  for (const QString& uid : strangers)
    EXPECT_FALSE(first.contains(uid)) << uid.toStdString();

  // A backup restored over that other folder brings the identity with it.
  TempDataDir backup;
  NoProgress quiet;
  // A full backup must carry the identity file along, which the next line checks.
  ASSERT_TRUE(copyPlan(
      BackupPlan::make(BackupChoice::BackupAll, m_env.path(), backup.path()).items(), quiet));
  ASSERT_TRUE(QFile::exists(QDir(backup.path()).filePath(DataFolderFileName)));
  ASSERT_TRUE(copyPlan(
      BackupPlan::make(BackupChoice::RestoreUtility, other.path(), backup.path()).items(), quiet));
  EXPECT_EQ(uids(exported({}, other.path())), first);

  // A backup made before the identity existed restores without it; the folder keeps its own.
  QFile::remove(QDir(backup.path()).filePath(DataFolderFileName));
  // After the RestoreUtility above, this is the identity restored from the backup; RestoreAll from
  // a backup without the file must leave it in place.
  const QString kept = dataFolderIdentity(other.path());
  ASSERT_TRUE(copyPlan(
      BackupPlan::make(BackupChoice::RestoreAll, other.path(), backup.path()).items(), quiet));
  EXPECT_EQ(dataFolderIdentity(other.path()), kept);
}

TEST_F(CalendarExportTest, TheChoiceNarrowsWhatIsWritten) {
  setEvent(1, QStringLiteral("Wedding"), QStringLiteral("9/19/2026"));
  setEvent(2, QStringLiteral("Rehearsal"), QStringLiteral("9/18/2026"));
  makeToDoList(1, {{QDate(2026, 7, 1), QStringLiteral("Wedding item")}});
  makeToDoList(2, {{QDate(2026, 7, 2), QStringLiteral("Rehearsal item")}});
  makeBudget({{QStringLiteral("Flowers"), QStringLiteral("Bouquet"), 500, 0, QDate(2026, 9, 1)}});

  const auto summaries = [&](const CalendarChoice& choice) {
    QStringList list;
    for (const Read& read : readBack(exported(choice)))
      list << read.summary;
    list.sort();
    return list;
  };
  CalendarChoice rehearsalOnly;
  rehearsalOnly.toDoList = 2;
  rehearsalOnly.payments = false;
  rehearsalOnly.eventDates = false;
  EXPECT_EQ(summaries(rehearsalOnly), QStringList{QStringLiteral("Rehearsal item")});

  CalendarChoice paymentsAndDates;
  // Every other field keeps its default; the deposit is 0, so the whole $500.00 is due.
  paymentsAndDates.toDoItems = false;
  EXPECT_EQ(summaries(paymentsAndDates),
            (QStringList{QStringLiteral("Flowers \u2013 Bouquet: $500.00 due"),
                         QStringLiteral("Rehearsal"), QStringLiteral("Wedding")}));

  // Nothing chosen, or nothing there yet: an empty calendar, still one calendar programs read.
  CalendarChoice nothing{false, CalendarChoice::AllLists, false, false};
  EXPECT_TRUE(summaries(nothing).isEmpty());
  TempDataDir empty;
  const QString path = QDir(empty.path()).filePath(DefaultCalendarFileName);
  // The empty folder has no to-do lists or budget, but the settings table passed in still holds
  // both dated events.
  const CalendarExportOutcome outcome =
      exportCalendar(path, empty.path(), settings(), QStringLiteral("$"), {}, Stamp);
  EXPECT_EQ(outcome.toDoItems + outcome.payments, 0);
  EXPECT_EQ(outcome.eventDates, 2); // from the settings record
}

TEST_F(CalendarExportTest, AFailedWriteNamesTheFileAndLeavesTheOldOneAsItWas) {
  makeToDoList(1, {{QDate(2026, 7, 1), QStringLiteral("Book the band")}});
  const QString path = QDir(m_env.path()).filePath(DefaultCalendarFileName);
  const QByteArray before = exported();
  // isOwnCalendarFile recognises a file written by exportCalendar; below, a file with another
  // PRODID and a missing file both give false.
  EXPECT_TRUE(isOwnCalendarFile(path));

  // A folder that is a file cannot take the file (nor its temporary twin).
  const QString blocked = QDir(m_env.path()).filePath(QStringLiteral("blocked/Vowcraft.ics"));
  // An empty plain file named "blocked" stands where the target's parent folder should be, so
  // neither the file nor a temporary file can be created beside it.
  QFile(QDir(m_env.path()).filePath(QStringLiteral("blocked"))).open(QIODevice::WriteOnly);
  try {
    exportCalendar(blocked, m_env.path(), settings(), QStringLiteral("$"), {}, Stamp);
    FAIL() << "no error";
  } catch (const FilesError& error) {
    // The message must name the target in native separators.
    EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(blocked)))
        << error.message().toStdString();
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  // Nothing is left beside it.
  EXPECT_EQ(QDir(m_env.path()).entryList({QStringLiteral("*.ics*")}, QDir::Files),
            QStringList{DefaultCalendarFileName});

  // Someone else's file is not taken for one of ours.
  QFile foreign(QDir(m_env.path()).filePath(QStringLiteral("other.ics")));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("BEGIN:VCALENDAR\r\nPRODID:-//Other//EN\r\nEND:VCALENDAR\r\n");
  foreign.close();
  EXPECT_FALSE(isOwnCalendarFile(foreign.fileName()));
  EXPECT_FALSE(isOwnCalendarFile(QDir(m_env.path()).filePath(QStringLiteral("missing.ics"))));
}

TEST(DataFolderIdentity, IsMadeOnceAndADamagedFileIsNeverReplaced) {
  TempDataDir folder;
  const QString identity = dataFolderIdentity(folder.path());
  // An identity is 36 characters long, and a second call returns the same one.
  EXPECT_EQ(identity.size(), 36);
  EXPECT_EQ(dataFolderIdentity(folder.path()), identity);

  QFile file(folder.file(DataFolderFileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("not a table");
  file.close();
  // A file that cannot be read as a table makes dataFolderIdentity throw StoreError and stay
  // byte-for-byte as it was, so a damaged identity is never silently replaced.
  EXPECT_THROW(dataFolderIdentity(folder.path()), StoreError);
  QFile again(folder.file(DataFolderFileName));
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), QByteArray("not a table"));
}

} // namespace
