// SPDX-License-Identifier: GPL-3.0-or-later
// The guest list's busiest operations on 5,000 guests, each beside raw SQLite computing the
// same result on the same file: the page-change reset, the event filter and Quick Totals.
#include "guests/guestrules.h"
#include "guests/guesttables.h"
#include "guests/guesttotals.h"
#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "shell/guestfilter.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// The check after filling expects one record beyond these 5,000, so the freshly created guest file
// must hold exactly one record before the bulk insert.
constexpr int GuestCount = 5000;

// One data folder for the whole run: the guest list made once, then shared.
struct GuestList {
  // Declared first so it is built before the constructor body uses its path. Members are destroyed
  // in reverse order, so the folder goes last.
  QTemporaryDir dir;
  AppState state;
  DataModule data;
  // Read-only connection used by every raw-SQLite benchmark; it is opened only after the Table has
  // reopened the filled file.
  sqlite3* db = nullptr;

  GuestList() {
    state.dataDirectory = dir.path();
    data.bindTo(dir.path());
    // Creates the guest tables through the application's own code, so the file has the schema the
    // INSERT below relies on.
    openOrCreateGuestTables(data, state, nullptr);
    Table& guests = data.guests;
    // The Table's handle is closed while SQLite writes the rows, and reopened afterwards so it
    // sees all of them.
    guests.close();
    fill(QDir(dir.path()).filePath(GuestFileName));
    openOrCreateGuestTables(data, state, nullptr);
    if (guests.recordCount() != GuestCount + 1)
      throw std::runtime_error("guest list not filled");
    sqlite3_open_v2(QDir(dir.path()).filePath(GuestFileName).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
  }
  ~GuestList() { sqlite3_close_v2(db); }

  // Bulk insert in one transaction: posting 5,000 records one by one would only time fsync.
  static void fill(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // Nineteen columns against fourteen placeholders. newaddress, Menu1 and FirstNMenu are fixed
    // at 1, and Event_CkF2 and RSVP_CkF2 at 0, so no row is invited to event 2.
    sqlite3_prepare_v2(db,
                       "INSERT INTO data(FirstN, LastN, AddLine1, ZipCode, Addressee, \"Group\", "
                       "IsAKid, Guest, newaddress, Menu1, FirstNMenu, "
                       "Event_CkF1, RSVP_CkF1, Event_CkF4, RSVP_CkF4, GuestEvent_CkF1, "
                       "GuestRSVP_CkF1, Event_CkF2, RSVP_CkF2) "
                       "VALUES (?,?,?,?,?,?,?,?,1,1,1,?,?,?,?,?,?,0,0)",
                       -1, &insert, nullptr);
    for (int i = 0; i < GuestCount; ++i) {
      const QByteArray first = QByteArray("First") + QByteArray::number(i % 97);
      // For example, i = 1 gives 7919 % 1013 = 828, so "Last828"; only 1013 distinct last names
      // occur, so many guests share one.
      const QByteArray last = QByteArray("Last") + QByteArray::number((i * 7919) % 1013);
      const QByteArray line = QByteArray::number(i) + " Main Street";
      // For example, i = 2 gives 10000 + 62 = "10062".
      const QByteArray zip = QByteArray::number(10000 + (i * 31) % 89999);
      // Every fifth guest (1,000 rows, starting at i = 0) brings a plus one; the others bind an
      // empty Guest.
      const QByteArray guest = i % 5 == 0 ? QByteArray("Plus One") : QByteArray();
      int column = 1;
      // The last name is bound twice, once as LastN and once as Addressee.
      for (const QByteArray* text : {&first, &last, &line, &zip, &last})
        sqlite3_bind_text(insert, column++, text->constData(), int(text->size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, column++, " No Group", -1, SQLITE_STATIC);
      // IsAKid is set on every ninth row from i = 0, which gives 556 children.
      sqlite3_bind_int(insert, column++, i % 9 == 0);
      sqlite3_bind_text(insert, column++, guest.constData(), int(guest.size()), SQLITE_TRANSIENT);
      // The order matches the column list: Event_CkF1 on every row, RSVP_CkF1 every 3rd,
      // Event_CkF4 every 4th, RSVP_CkF4 every 8th, GuestEvent_CkF1 every 5th (the same rows as the
      // plus ones), GuestRSVP_CkF1 every 10th.
      for (bool flag : {true, i % 3 == 0, i % 4 == 0, i % 8 == 0, i % 5 == 0, i % 10 == 0})
        sqlite3_bind_int(insert, column++, flag);
      sqlite3_step(insert);
      // The reset lets the same prepared statement take the next row's bindings.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
};

GuestList& guestList() {
  // Built on first use, so the first benchmark to call this pays for building the file, and every
  // benchmark after it shares the same data.
  static GuestList list;
  return list;
}

Table& guests() { return guestList().data.guests; }

// Runs a query to its end and gives back the first row's first column and the row count.
std::pair<QByteArray, int> query(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(guestList().db, sql, -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(guestList().db));
  QByteArray first;
  int rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // Only the first row's first column is kept, but stepping runs to the end so the row count is
    // exact. A NULL column yields an empty array.
    if (rows++ == 0)
      first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  return {first, rows};
}

int countOf(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  // Errors go unchecked here; it suits single-row aggregates such as count(*).
  sqlite3_prepare_v2(guestList().db, sql, -1, &statement, nullptr);
  sqlite3_step(statement);
  const int count = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return count;
}

// --- Page-change reset: all guests, last-name order, on the first -----------------------------

void BM_PageChangeReset_Table(benchmark::State& state) {
  Table& table = guests();
  for (auto _ : state) {
    // Untimed: the table is put into a different order, filter and position, so each timed reset
    // has real work to undo.
    state.PauseTiming();
    table.setOrderByFields(QStringLiteral("ZipCode"));
    table.setFilter(QStringLiteral("Event_CkF4 = 'true'"));
    table.setFiltered(true);
    table.last();
    state.ResumeTiming();

    table.setFilter(QString());
    table.setFiltered(false);
    table.setOrderByFields(QStringLiteral("LastN"));
    table.first();
    benchmark::DoNotOptimize(table.asString(QStringLiteral("LastN")));
    benchmark::DoNotOptimize(table.recordCount());
  }
}

void BM_PageChangeReset_Sqlite(benchmark::State& state) {
  for (auto _ : state) {
    // LastN is the sort key, with AddLine1, Addressee and RecordID as tie-breakers so that a
    // single first row is well defined.
    benchmark::DoNotOptimize(query("SELECT * FROM data ORDER BY LastN, AddLine1, Addressee, "
                                   "RecordID LIMIT 1"));
    benchmark::DoNotOptimize(countOf("SELECT count(*) FROM data"));
  }
}

// --- Event filter: the guests invited to one event, on the first -----------------------------

void BM_EventFilter_Table(benchmark::State& state) {
  Table& table = guests();
  // The order is set once outside the loop, so only the filter change is timed.
  table.setOrderByFields(QStringLiteral("LastN"));
  int event = 4;
  for (auto _ : state) {
    // The first iteration uses event 2. The fill leaves Event_CkF2 at 0 on every inserted row, so
    // those iterations filter to an empty set.
    event = event == 4 ? 2 : 4; // a different filter each time, as the user switches events
    table.setFilter(eventFilterText(event));
    table.setFiltered(true);
    table.first();
    benchmark::DoNotOptimize(table.asString(QStringLiteral("LastN")));
    benchmark::DoNotOptimize(table.recordCount());
  }
  // The filter is cleared so later benchmarks on the shared table start unfiltered;
  // BM_QuickTotals_Table sets no filter of its own.
  table.setFilter(QString());
  table.setFiltered(false);
}

void BM_EventFilter_Sqlite(benchmark::State& state) {
  int event = 4;
  for (auto _ : state) {
    event = event == 4 ? 2 : 4;
    const QByteArray where = " WHERE Event_CkF" + QByteArray::number(event) + " = 1";
    benchmark::DoNotOptimize(query(
        ("SELECT * FROM data" + where + " ORDER BY LastN, AddLine1, Addressee, RecordID LIMIT 1")
            .constData()));
    benchmark::DoNotOptimize(countOf(("SELECT count(*) FROM data" + where).constData()));
  }
}

// --- Quick Totals: one pass over every guest --------------------------------------------------

void BM_QuickTotals_Table(benchmark::State& state) {
  Table& table = guests();
  table.setOrderByFields(QStringLiteral("LastN"));
  table.first();
  GuestTotals totals;
  for (auto _ : state) {
    totals = GuestTotals::count(table);
    benchmark::DoNotOptimize(totals);
  }
  // These counters report the last pass so they can be compared with the SQLite columns. The
  // inserted rows alone give 4,444 non-child adults plus 1,000 plus ones (5,444 adults) and 5,000
  // + 1,000 = 6,000 invited to event 1.
  state.counters["adults"] = totals.adults;
  state.counters["invited1"] = totals.invited[1];
}

QByteArray totalsQuery() {
  // trim means a Guest made only of spaces does not count as a plus one.
  const QByteArray hasGuest = "(trim(coalesce(Guest,'')) <> '')";
  const QByteArray person = "(coalesce(FirstN,'') <> '' OR coalesce(LastN,'') <> '')";
  // SQLite evaluates comparisons as 0 or 1, so each sum counts matching rows. Column 0 is
  // non-child people plus plus ones; column 1 is children.
  QByteArray sql = "SELECT sum(" + person + " AND NOT coalesce(IsAKid,0)) + sum(" + hasGuest +
                   "), sum(" + person + " AND coalesce(IsAKid,0))";
  // Each event adds an invited column and an RSVP column, so event 1's invited count lands in
  // column 2.
  for (int n = 1; n <= GuestEventCount; ++n) {
    const QByteArray number = QByteArray::number(n);
    sql += ", sum(coalesce(Event_CkF" + number + ",0) + (" + hasGuest +
           " AND coalesce(GuestEvent_CkF" + number + ",0)))";
    sql += ", sum(coalesce(RSVP_CkF" + number + ",0) + (" + hasGuest +
           " AND coalesce(GuestRSVP_CkF" + number + ",0)))";
  }
  return sql + " FROM data";
}

void BM_QuickTotals_Sqlite(benchmark::State& state) {
  // Builds the shared list before the loop, so the one-time setup is not charged to the first
  // timed iteration.
  guestList();
  const QByteArray sql = totalsQuery();
  int adults = 0, invited1 = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    // The statement is prepared inside the loop, so parse time is part of each measurement.
    sqlite3_prepare_v2(guestList().db, sql.constData(), -1, &statement, nullptr);
    sqlite3_step(statement);
    adults = sqlite3_column_int(statement, 0);
    invited1 = sqlite3_column_int(statement, 2);
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(adults);
  }
  state.counters["adults"] = adults;
  state.counters["invited1"] = invited1;
}

} // namespace

BENCHMARK(BM_PageChangeReset_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChangeReset_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventFilter_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventFilter_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickTotals_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickTotals_Sqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The Qt application object exists before any benchmark lazily builds the guest list and its
  // Table.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
