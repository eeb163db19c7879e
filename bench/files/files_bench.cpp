// SPDX-License-Identifier: GPL-3.0-or-later
// The file utilities' two bulk runs, each beside raw SQLite doing the same work on the same
// files: importing a 10,000-line CSV file, and merging a 5,000-guest Merge.zip into a
// 5,000-guest list of which half is already listed. Beside them, reading a 30,000-line CSV
// file whose every line opens a quote that nothing closes.
#include "files/guestimport.h"
#include "files/guestmerge.h"
#include "files/mergearchive.h"
#include "files/textdecode.h"
#include "files/textimport.h"
#include "guests/guesttables.h"
#include "shell/appstate.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zip.h>

#include <stdexcept>

namespace {

// The merge splits MergeGuests so that half of the giver's guests are already on the master list.
constexpr int ImportLines = 10000;
constexpr int StrayQuoteLines = 30000;
constexpr int MergeGuests = 5000;

// Joins a file name to the temporary folder's path.
QString fileIn(const QTemporaryDir& dir, const QString& name) {
  return QDir(dir.path()).filePath(name);
}

// An empty guest table made once; each run starts from a copy of it.
void makeEmptyGuestFile(const QString& path) {
  // The folder is given as the database name and the file name as the table name; createTable lays
  // down the guest fields and indexes.
  Table table;
  table.setDatabaseName(QFileInfo(path).absolutePath());
  table.setTableName(QFileInfo(path).fileName());
  table.createTable(guestFieldDefs(), guestIndexDefs());
}

// Guests `from` .. `to` - 1 written straight into a guest file in one transaction.
void fillGuests(const QString& path, int from, int to) {
  // The rows go in through SQLite directly, inside one transaction, so setup needs a single
  // commit.
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  // Only the first name, last name and address line change per row; every other column is a fixed
  // literal in the statement.
  sqlite3_prepare_v2(db,
                     "INSERT INTO data(FirstN, LastN, AddLine1, City, \"Group\", Menu1, "
                     "FirstNMenu, newaddress, Event_CkF1, SeatFirst, SeatGuest) "
                     "VALUES (?,?,?,'Springfield',' No Group',1,1,1,1,1,0)",
                     -1, &insert, nullptr);
  for (int i = from; i < to; ++i) {
    // First names repeat every 97 rows, while last names and street lines are unique. For example,
    // i = 100 gives First3, Last100 and "100 Main Street", and the same i in either list gives the
    // same row.
    const QByteArray first = "First" + QByteArray::number(i % 97);
    const QByteArray last = "Last" + QByteArray::number(i);
    const QByteArray line = QByteArray::number(i) + " Main Street";
    int column = 1;
    for (const QByteArray* text : {&first, &last, &line})
      sqlite3_bind_text(insert, column++, text->constData(), int(text->size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    // Resetting lets the one prepared statement serve every row; the next pass binds new values to
    // it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}

// QFile::copy does not overwrite an existing file, so the target is removed first. A failed copy
// throws and stops the benchmark.
void replaceFile(const QString& from, const QString& to) {
  QFile::remove(to);
  if (!QFile::copy(from, to))
    throw std::runtime_error("copy failed");
}

// Opens `guests` on a fresh copy of `from` in the work folder, in the guest list's order.
void freshGuestList(Table& guests, const QString& from, const QTemporaryDir& work) {
  // Each timed run starts from an untouched copy, so no rows carry over from earlier runs.
  replaceFile(from, fileIn(work, GuestFileName));
  guests.setDatabaseName(work.path());
  guests.setTableName(GuestFileName);
  guests.open();
  guests.setOrderByFields(GuestField::LastN);
}

// Used after a baseline's loop, outside the timing, to check the last run's row count.
int countGuests(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM data", -1, &s, nullptr);
  sqlite3_step(s);
  const int n = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close_v2(db);
  return n;
}

// The inputs are built once and shared by every benchmark through files(). They sit in one
// temporary folder, which goes away when the static is destroyed.
struct Files {
  QTemporaryDir dir;
  QString emptyGuests, csv, strayQuotes, masterList, mergeZip;

  // Builds the empty guest table first, because the master and giver lists start as copies of it.
  Files() {
    emptyGuests = fileIn(dir, "empty.dat");
    makeEmptyGuestFile(emptyGuests);

    csv = fileIn(dir, "list.csv");
    QFile file(csv);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < ImportLines; ++i)
      file.write("\"Zoë " + QByteArray::number(i) + "\",\"Last" + QByteArray::number(i % 1013) +
                 "\",\"" + QByteArray::number(i) + " Elm Street\",Apt 2,\"Springfield\",IL," +
                 QByteArray::number(60000 + i) + ",\"555-" + QByteArray::number(1000 + i) +
                 "\"\r\n");
    file.close();

    // A list cut off on its way out of a spreadsheet: each line's first quote never closes.
    strayQuotes = fileIn(dir, "stray.csv");
    QFile stray(strayQuotes);
    stray.open(QIODevice::WriteOnly);
    for (int i = 0; i < StrayQuoteLines; ++i)
      stray.write("\"Smith " + QByteArray::number(i) + ",Ann,\"12 Elm Street,Springfield\r\n");
    stray.close();

    // The master list holds guests 0..4999; the giver's list 2500..7499.
    masterList = fileIn(dir, "master.dat");
    replaceFile(emptyGuests, masterList);
    fillGuests(masterList, 0, MergeGuests);
    // The giver's table exists only during this constructor; the benchmarks use only the archive
    // built from it.
    QTemporaryDir giver;
    const QString giverList = fileIn(giver, GuestFileName);
    replaceFile(emptyGuests, giverList);
    // This gives guests 2500 to 7499. Rows with the same i match exactly, so 2,500 of them are
    // already on the master list and 2,500 are new.
    fillGuests(giverList, MergeGuests / 2, MergeGuests / 2 + MergeGuests);
    mergeZip = mergearchive::write(giverList, dir.path());
  }
};

// As a function-local static, the files are built once, on the first benchmark that asks, not at
// program start.
Files& files() {
  static Files f;
  return f;
}

// --- Import of a 10,000-line CSV file ----------------------------------------------------------

const int LinkRows[ImportLinks::Count] = {0, 1, 2, 3, 4, 5, 6, 7};

// The preparation of a fresh empty list is left out of the timing. Reading, decoding and importing
// the file are all timed.
void BM_ImportCsv_Vowcraft(benchmark::State& state) {
  Files& f = files();
  QTemporaryDir work;
  ImportLinks links;
  // Each of the eight links gets the CSV column given for it in LinkRows.
  for (int link = 0; link < ImportLinks::Count; ++link)
    links.toggle(link, LinkRows[link]);
  for (auto _ : state) {
    state.PauseTiming();
    Table guests;
    freshGuestList(guests, f.emptyGuests, work);
    state.ResumeTiming();

    TextImportFile source(f.csv);
    NoProgress quiet;
    AppState app;
    const ImportOutcome outcome = importGuests(guests, app, source, links, quiet);
    // A short import throws and ends the run rather than reporting a time for less work.
    if (outcome.imported != ImportLines)
      throw std::runtime_error("import incomplete");
  }
  // This makes the report show rows per second as well as time.
  state.SetItemsProcessed(state.iterations() * ImportLines);
}

// The same rows: every new-guest default, the eight linked fields, the addressee.
void BM_ImportCsv_Sqlite(benchmark::State& state) {
  // Uses the same rows as the Vowcraft import, built by one prepared statement.
  Files& f = files();
  QTemporaryDir work;
  const QString target = fileIn(work, GuestFileName);

  QStringList columns, values;
  for (const FieldDef& field : guestFieldDefs()) {
    // Every boolean field gets a literal: 1 for Menu1, newaddress and Event_CkF1, and 0 for the
    // others.
    if (field.type == FieldType::Boolean) {
      // Column names are quoted because some, such as Group, are SQL keywords.
      columns << u'"' + field.name + u'"';
      const bool on = field.name == QLatin1String("Menu1") ||
                      field.name == QLatin1String("newaddress") ||
                      field.name == QLatin1String("Event_CkF1");
      values << (on ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
  columns << "SeatFirst"
          << "SeatGuest"
          << "GuestMenu"
          << "FirstNMenu"
          << "\"Group\"";
  values << "0"
         << "0"
         << "0"
         << "1"
         << "' No Group'";
  // Placeholders 1 to 8 are the linked fields in ImportLinks order; placeholder 9 is Addressee.
  for (int link = 0; link < ImportLinks::Count; ++link) {
    columns << ImportLinks::guestField(link);
    values << QStringLiteral("?");
  }
  columns << "Addressee";
  values << "?";
  // The statement text is built once, outside the timed loop.
  const QByteArray sql = QStringLiteral("INSERT INTO data(%1) VALUES (%2)")
                             .arg(columns.join(u','), values.join(u','))
                             .toUtf8();

  for (auto _ : state) {
    state.PauseTiming();
    replaceFile(f.emptyGuests, target);
    state.ResumeTiming();

    QFile file(f.csv);
    file.open(QIODevice::ReadOnly);
    // Decoding and splitting are timed here too, so the baseline does the same reading work as the
    // Vowcraft run.
    const QList<QStringList> records = splitSeparated(decodeText(file.readAll())).records;
    sqlite3* db = nullptr;
    sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Every row goes in under one immediate write transaction, with full syncing, and is committed
    // once.
    sqlite3_exec(db, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    for (const QStringList& record : records) {
      for (int link = 0; link < ImportLinks::Count; ++link) {
        // value() gives an empty string for a column the record lacks.
        const QByteArray text = record.value(LinkRows[link]).trimmed().toUtf8();
        sqlite3_bind_text(insert, link + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      }
      // The addressee is the first two fields joined by a space and trimmed again, so a missing
      // field leaves no stray space: "Zoë 5" and "Last5" give "Zoë 5 Last5".
      const QByteArray addressee =
          (record.value(0).trimmed() + u' ' + record.value(1).trimmed()).trimmed().toUtf8();
      sqlite3_bind_text(insert, ImportLinks::Count + 1, addressee.constData(),
                        int(addressee.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
  // Only the final run's file is left to check, and the check is outside the timing.
  if (countGuests(target) != ImportLines)
    throw std::runtime_error("baseline import incomplete");
  state.SetItemsProcessed(state.iterations() * ImportLines);
}

// --- Reading a 30,000-line CSV file full of stray quotes ---------------------------------------

void BM_ReadStrayQuotes_Vowcraft(benchmark::State& state) {
  Files& f = files();
  for (auto _ : state) {
    TextImportFile source(f.strayQuotes);
    if (source.unclosedQuoteLine() != 1)
      throw std::runtime_error("stray quote not found");
    // DoNotOptimize keeps the record count from being thrown away unused.
    benchmark::DoNotOptimize(source.recordCount());
  }
  state.SetItemsProcessed(state.iterations() * StrayQuoteLines);
}

// The floor: reading and decoding the same file, and one pass looking at every character.
void BM_ReadStrayQuotes_Decode(benchmark::State& state) {
  // Sets the lower bound: reading and decoding the same file, with no parsing.
  Files& f = files();
  for (auto _ : state) {
    QFile file(f.strayQuotes);
    file.open(QIODevice::ReadOnly);
    const QString text = decodeText(file.readAll());
    // Counting quotes makes one pass over every character of the decoded text.
    benchmark::DoNotOptimize(text.count(u'"'));
  }
  state.SetItemsProcessed(state.iterations() * StrayQuoteLines);
}

// --- Merge of a 5,000-guest Merge.zip, half already listed -----------------------------------

void BM_MergeZip_Vowcraft(benchmark::State& state) {
  // Only the copy of the master list is left out of the timing; unpacking the archive, opening it
  // and merging are timed.
  Files& f = files();
  QTemporaryDir work;
  for (auto _ : state) {
    state.PauseTiming();
    Table guests;
    freshGuestList(guests, f.masterList, work);
    state.ResumeTiming();

    mergearchive::extractGuestTable(f.mergeZip, fileIn(work, mergearchive::MergeTableName));
    Table merge;
    merge.setDatabaseName(work.path());
    merge.setTableName(mergearchive::MergeTableName);
    merge.open();
    NoProgress quiet;
    AppState app;
    const MergeOutcome outcome = mergeGuests(guests, app, merge, false, quiet, {});
    // Guests 2500 to 4999 must come back as listed and 5000 to 7499 as added, 2,500 each.
    if (outcome.added.size() != MergeGuests / 2 || outcome.listed.size() != MergeGuests / 2)
      throw std::runtime_error("merge result wrong");
  }
  state.SetItemsProcessed(state.iterations() * MergeGuests);
}

// The same merge done in SQL: unpack the entry, attach it, list each guest as added or listed,
// then insert the unmatched ones.
void BM_MergeZip_Sqlite(benchmark::State& state) {
  Files& f = files();
  QTemporaryDir work;
  const QString target = fileIn(work, GuestFileName);
  const QString mergeFile = fileIn(work, mergearchive::MergeTableName);
  QStringList copied;
  // Copies every field except RecordID, which SQLite assigns, and the two seat fields, which the
  // insert sets to 0.
  for (const FieldDef& field : guestFieldDefs())
    if (field.name != QLatin1String("RecordID") && field.name != QLatin1String("SeatFirst") &&
        field.name != QLatin1String("SeatGuest"))
      copied << u'"' + field.name + u'"';
  const QString columns = copied.join(u',');
  QStringList fromMerge;
  for (const QString& c : copied)
    fromMerge << QStringLiteral("m.") + c;
  // A giver's guest counts as listed when a master row matches its last name, ignoring case, its
  // first name and its first address line.
  const QString join = QStringLiteral(
      " FROM merge.data m LEFT JOIN main.data g ON g.LastN = m.LastN COLLATE NOCASE AND "
      "g.FirstN = m.FirstN AND g.AddLine1 = m.AddLine1 ");
  // Gives each merge row once, in RecordID order, as "LastN - AddLine1" with a flag for a match.
  // GROUP BY keeps a guest who matches several master rows from showing twice. For example,
  // "Last2500 - 2500 Main Street" is listed.
  const QByteArray lists =
      (QStringLiteral("SELECT m.LastN || ' - ' || m.AddLine1, g.RecordID IS NOT NULL") + join +
       QStringLiteral("GROUP BY m.RecordID ORDER BY m.RecordID"))
          .toUtf8();
  // Only rows with no match go in, each copied in one statement.
  const QByteArray inserts = (QStringLiteral("INSERT INTO main.data(%1, SeatFirst, SeatGuest) "
                                             "SELECT %2, 0, 0")
                                  .arg(columns, fromMerge.join(u',')) +
                              join + QStringLiteral("WHERE g.RecordID IS NULL"))
                                 .toUtf8();

  for (auto _ : state) {
    state.PauseTiming();
    replaceFile(f.masterList, target);
    state.ResumeTiming();

    // Unpack the one entry.
    int error = 0;
    // Opens the archive read-only and streams its one guest table into the work folder.
    zip_t* za = zip_open(f.mergeZip.toUtf8().constData(), ZIP_RDONLY, &error);
    zip_file_t* entry = zip_fopen(za, "GuestLst.dat", 0);
    QFile out(mergeFile);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Copies the entry in 64 KiB chunks until zip_fread returns zero or less.
    char buffer[64 * 1024];
    for (zip_int64_t n; (n = zip_fread(entry, buffer, sizeof buffer)) > 0;)
      out.write(buffer, n);
    out.close();
    zip_fclose(entry);
    // On an archive opened read-only, zip_discard closes it without writing anything back.
    zip_discard(za);

    sqlite3* db = nullptr;
    sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(
        db, ("PRAGMA synchronous = FULL; ATTACH '" + mergeFile.toUtf8() + "' AS merge").constData(),
        nullptr, nullptr, nullptr);
    QStringList added, listed;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, lists.constData(), -1, &s, nullptr);
    // Each row goes to listed or added by its match flag.
    while (sqlite3_step(s) == SQLITE_ROW)
      (sqlite3_column_int(s, 1) ? listed : added)
          << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    // The lists are read first; the insert then runs in its own write transaction.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, inserts.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    if (added.size() != MergeGuests / 2 || listed.size() != MergeGuests / 2)
      throw std::runtime_error("baseline merge result wrong");
  }
  // After the last run the list holds the 5,000 original guests plus 2,500 added, 7,500 in all.
  if (countGuests(target) != MergeGuests + MergeGuests / 2)
    throw std::runtime_error("baseline merge incomplete");
  state.SetItemsProcessed(state.iterations() * MergeGuests);
}

// Each benchmark reports in milliseconds, so each Vowcraft run and its baseline can be read side
// by side.
BENCHMARK(BM_ImportCsv_Vowcraft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsv_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStrayQuotes_Vowcraft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStrayQuotes_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeZip_Vowcraft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeZip_Sqlite)->Unit(benchmark::kMillisecond);

} // namespace

// Provides main(), which runs every benchmark registered above.
BENCHMARK_MAIN();
