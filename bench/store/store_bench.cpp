// SPDX-License-Identifier: GPL-3.0-or-later
// The store against raw SQLite doing the same work with prepared statements, on a guest-like
// table of 10,000 records and 183 fields. Compare each BM_Store* with its BM_Raw* twin.
#include "store/table.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Ten thousand rows make the walk and the sort costly enough to measure in milliseconds.
constexpr int RecordCount = 10000;

// Thirteen 40-wide text fields, Group, Age and Notes make 16. Each of the nine events adds 11,
// giving 115, and the menus add 16, giving 131. Then 51 Acc_Field columns bring the count to 182.
FieldDefs guestLikeFields() {
  FieldDefs f;
  for (const char* name : {"LastN", "FirstN", "Title", "Guest", "AddLine1", "AddLine2", "City",
                           "State", "ZipCode", "Country", "Phone", "Email", "Addressee"})
    f.append({name, FieldType::Text, 40});
  f.append({"Group", FieldType::Text, 30});
  f.append({"Age", FieldType::Integer, 0});
  f.append({"Notes", FieldType::Memo, 0});
  for (int e = 1; e <= 9; ++e) {
    for (const char* stem : {"Event_CkF", "RSVP_CkF", "RSVP_CkNoF", "GuestRSVP_CkF",
                             "GuestRSVP_CkNoF", "ThankYou_CkF"})
      f.append({QString("%1%2").arg(stem).arg(e), FieldType::Boolean, 0});
    f.append({QString("Gift%1").arg(e), FieldType::Text, 60});
    f.append({QString("GiftDate%1").arg(e), FieldType::Date, 0});
    f.append({QString("ThankDate%1").arg(e), FieldType::Date, 0});
    f.append({QString("Attend%1").arg(e), FieldType::Integer, 0});
    f.append({QString("GiftNote%1").arg(e), FieldType::Text, 80});
  }
  for (int m = 1; m <= 8; ++m) {
    f.append({QString("Menu%1").arg(m), FieldType::Boolean, 0});
    f.append({QString("GuestMenu%1").arg(m), FieldType::Boolean, 0});
  }
  int extra = 0;
  while (f.size() < 182) // with RecordID: 183
    f.append({QString("Acc_Field%1").arg(++extra), FieldType::Text, 34});
  return f;
}

// Twelve stems with a numeric tail give repeated last names, so sorting and locating meet
// duplicates. For example, i = 1 gives "Jones940".
QString lastName(int i) {
  static const char* stems[] = {"Smith",  "Jones",  "Garcia", "Miller", "Davis", "Lopez",
                                "Wilson", "Taylor", "Moore",  "Clark",  "Lewis", "Young"};
  return QString("%1%2").arg(stems[i % 12]).arg((i * 7919) % 997);
}

// One data folder with the table, made once for every benchmark.
struct Data {
  QTemporaryDir dir;
  QString path;

  // Builds the table once, with an index on LastN;FirstN and one on ZipCode, and fills it inside a
  // single transaction.
  Data() {
    path = QDir(dir.path()).filePath("GuestLst.dat");
    Table t;
    t.setDatabaseName(dir.path());
    t.setTableName("GuestLst.dat");
    t.createTable(guestLikeFields(), {{"LastIndex", "LastN;FirstN", false, false},
                                      {"ZipIndex", "ZipCode", false, false}});
    t.open();
    t.beginTransaction();
    for (int i = 0; i < RecordCount; ++i) {
      t.append();
      t.setString("LastN", lastName(i));
      t.setString("FirstN", QString("First%1").arg(i % 313));
      t.setString("AddLine1", QString("%1 Main Street").arg(i));
      t.setString("City", "Springfield");
      t.setString("State", "IL");
      t.setString("ZipCode", QString::number(60000 + i % 900));
      t.setInteger("Age", 20 + i % 60);
      for (int e = 1; e <= 9; ++e)
        t.setBoolean(QString("Event_CkF%1").arg(e), (i + e) % 3 == 0);
      t.post();
    }
    t.commitTransaction();
  }

  // Function-local static: the first caller builds the data folder, and every later caller reuses
  // it.
  static Data& get() {
    static Data data;
    return data;
  }
};

// The store takes the folder as its database name and the file name as the table name.
Table* openTable(Table& t) {
  t.setDatabaseName(QFileInfo(Data::get().path).path());
  t.setTableName("GuestLst.dat");
  t.open();
  return &t;
}

// Same durability setting as the store, so both sides sync their writes alike.
sqlite3* openRaw() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Data::get().path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  return db;
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  return s;
}

// Passes the byte length, so the text is read to its full length and not only up to the first NUL.
QString columnText(sqlite3_stmt* s, int col) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                           sqlite3_column_bytes(s, col));
}

// The first eight are read as text, the ninth as a boolean and the tenth as an integer. The raw
// walk selects its columns in this same order.
const char* const WalkFields[] = {"LastN",   "FirstN", "AddLine1", "City",       "State",
                                  "ZipCode", "Title",  "Guest",    "Event_CkF1", "Age"};

// --- open, order by LastN, first record ----------------------------------------------------

void BM_StoreOpenOrderFirst(benchmark::State& state) {
  // Builds the data outside timing, so each iteration measures only open, sort and first read.
  Data::get();
  for (auto _ : state) {
    Table t;
    openTable(t);
    t.setOrderByFields("LastN");
    t.first();
    benchmark::DoNotOptimize(t.asString("LastN"));
  }
}

void BM_RawOpenOrderFirst(benchmark::State& state) {
  Data::get();
  for (auto _ : state) {
    sqlite3* db = openRaw();
    // The same work done raw: it sorts the whole table, with the same tie-breakers the store's
    // order should give, then reads the first row.
    sqlite3_stmt* s = prepare(db, "SELECT * FROM data ORDER BY LastN, FirstN, RecordID");
    sqlite3_step(s);
    benchmark::DoNotOptimize(columnText(s, 1));
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
}

// --- filter and count ----------------------------------------------------------------------

void BM_StoreFilterCount(benchmark::State& state) {
  Table t;
  openTable(t);
  t.setOrderByFields("LastN");
  for (auto _ : state) {
    // The filter is set and cleared on each iteration, so every count runs a filtered query again.
    t.setFilter("Event_CkF1 = 'true'");
    t.setFiltered(true);
    benchmark::DoNotOptimize(t.recordCount());
    t.setFiltered(false);
  }
}

void BM_RawFilterCount(benchmark::State& state) {
  sqlite3* db = openRaw();
  sqlite3_stmt* s = prepare(db, "SELECT count(*) FROM data WHERE Event_CkF1 = ?");
  for (auto _ : state) {
    sqlite3_bind_int(s, 1, 1);
    sqlite3_step(s);
    benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
    // Reset lets the count run again. The parameter is bound again on each pass.
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// --- walk every record reading ten fields -------------------------------------------------

void BM_StoreWalk(benchmark::State& state) {
  Table t;
  openTable(t);
  t.setOrderByFields("LastN");
  const QStringList fields = [] {
    QStringList l;
    for (const char* f : WalkFields)
      l << f;
    return l;
  }();
  for (auto _ : state) {
    t.setOrderByFields("LastN"); // start from an order not yet read
    qint64 sum = 0;
    // Reads all 10,000 records. The sum keeps the reads from being optimized away.
    for (t.first(); !t.eof(); t.next()) {
      for (int i = 0; i < 8; ++i)
        sum += t.asString(fields[i]).size();
      sum += t.asBoolean(fields[8]) + t.asInteger(fields[9]);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_RawWalk(benchmark::State& state) {
  sqlite3* db = openRaw();
  sqlite3_stmt* s =
      prepare(db, "SELECT LastN, FirstN, AddLine1, City, State, ZipCode, Title, "
                  "Guest, Event_CkF1, Age FROM data ORDER BY LastN, FirstN, RecordID");
  for (auto _ : state) {
    qint64 sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < 8; ++i)
        sum += columnText(s, i).size();
      sum += sqlite3_column_int(s, 8) + sqlite3_column_int(s, 9);
    }
    // Reset after the last row, so the next iteration's walk starts again from the first row.
    sqlite3_reset(s);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// --- edit and post one record --------------------------------------------------------------

void BM_StoreEditPost(benchmark::State& state) {
  Table t;
  openTable(t);
  t.setOrderByFields("LastN");
  // Every post edits the first record in LastN order. A new number each time makes each post write
  // a change.
  t.first();
  int i = 0;
  for (auto _ : state) {
    t.edit();
    t.setString("AddLine2", QString("Apartment %1").arg(++i));
    t.post();
  }
}

void BM_RawEditPost(benchmark::State& state) {
  sqlite3* db = openRaw();
  // Finds the same record the store edits: the first row by LastN, FirstN and RecordID.
  sqlite3_stmt* first = prepare(db, "SELECT RecordID FROM data ORDER BY LastN, FirstN, RecordID");
  sqlite3_step(first);
  const qint64 id = sqlite3_column_int64(first, 0);
  sqlite3_finalize(first);
  sqlite3_stmt* s = prepare(db, "UPDATE data SET AddLine2 = ? WHERE RecordID = ?");
  int i = 0;
  for (auto _ : state) {
    const QByteArray text = QString("Apartment %1").arg(++i).toUtf8();
    sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, id);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// --- locate by LastN, ignoring case --------------------------------------------------------

void BM_StoreLocate(benchmark::State& state) {
  Table t;
  openTable(t);
  t.setOrderByFields("LastN");
  int i = 0;
  for (auto _ : state) {
    // Upper-casing the name tests a match that ignores case. (i * 37) % 10000 steps through
    // different names on each call.
    const bool found = t.locate("LastN", lastName((i++ * 37) % RecordCount).toUpper());
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(t.asString("FirstN"));
  }
}

void BM_RawLocate(benchmark::State& state) {
  sqlite3* db = openRaw();
  // NOCASE gives the case-blind match, and LIMIT 1 keeps only the first hit in the store's order.
  sqlite3_stmt* s = prepare(db, "SELECT FirstN FROM data WHERE LastN = ? COLLATE NOCASE "
                                "ORDER BY LastN, FirstN, RecordID LIMIT 1");
  int i = 0;
  for (auto _ : state) {
    const QByteArray name = lastName((i++ * 37) % RecordCount).toUpper().toUtf8();
    sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(columnText(s, 0));
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
}

} // namespace

// Single-record operations report in microseconds, and whole-table walks in milliseconds.
BENCHMARK(BM_StoreOpenOrderFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawOpenOrderFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFilterCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawFilterCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreEditPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEditPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreLocate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawLocate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
