// SPDX-License-Identifier: GPL-3.0-or-later
// "Create Tree" on a guest list of 5,000 (1,500 bringing a guest who replied, 40 groups, 300
// without a real group, "w/Only RSVP" on): the whole run from the marks to the saved file,
// beside a baseline in the same run that reads the same guests with one query ordered by
// group, builds the same plan, writes the marks with one UPDATE in one transaction and writes
// the same file. Also the screen's part: filling the two trees from that plan.
#include "guests/guesttables.h"
#include "seating/file/seatingfile.h"
#include "seating/seatingguests.h"
#include "seating/seatingtree.h"
#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "store/table.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <time.h>

namespace {

// Sizes of the generated list: every row whose index is below 1,500 gets a partner, each row gets
// a group from i % 40, and rows whose index is a multiple of 17 (with i / 17 below 300) get no
// real group.
constexpr int GuestCount = 5000;
constexpr int WithGuest = 1500;
constexpr int Groups = 40;
constexpr int Ungrouped = 300;

// Owns the whole test list: the temporary folder, the app state that points at it, and the data
// module bound to it. The constructor builds it once in a fixed order, and the benchmarks then
// share it.
struct GuestList {
  QTemporaryDir dir;
  AppState state;
  DataModule data;
  QString guestFile;
  // These captions go straight to the plan builder in the baseline and in the tree fill. The
  // program path reads its captions from the settings record instead.
  QStringList menus{QStringLiteral("Chicken"), QStringLiteral("Vegetarian"),
                    QStringLiteral("Child's Plate")};

  GuestList() {
    state.dataDirectory = dir.path();
    data.bindTo(dir.path());
    // The settings table has an integer SeatingCounter and eight 34-wide text fields, MenuItem1 to
    // MenuItem8. One blank record is appended and posted so the table holds a row.
    FieldDefs fields{{QStringLiteral("SeatingCounter"), FieldType::Integer, 0}};
    for (int n = 1; n <= 8; ++n)
      fields.append({QStringLiteral("MenuItem%1").arg(n), FieldType::Text, 34});
    data.settings.createTable(fields);
    data.settings.open();
    data.settings.append();
    data.settings.post();
    // Creates the guest table, then closes it so that fill() can write the file through its own
    // SQLite connection.
    openOrCreateGuestTables(data, state, nullptr);
    data.guests.close();
    guestFile = QDir(dir.path()).filePath(GuestFileName);
    fill();
    // Reopens the table so it sees the rows that were inserted from outside.
    openOrCreateGuestTables(data, state, nullptr);
    // Expects 5,001 records: the one blank guest the new list started with, plus the 5,000
    // inserted.
    if (data.guests.recordCount() != GuestCount + 1)
      throw std::runtime_error("guest list not filled");
    // The blank guest of a new list goes, as a couple would delete it.
    data.guests.first();
    data.guests.deleteRecord();
  }

  // Inserts every guest through one prepared statement inside one transaction. RSVP_CkF1 is fixed
  // at 1, and both seat marks are fixed at 0.
  void fill() {
    sqlite3* db = open();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO data(Title, FirstN, LastN, AddLine1, Guest, \"Group\", "
                       "FirstAttendant, IsAKid, FirstNMenu, GuestMenu, RSVP_CkF1, "
                       "GuestRSVP_CkF1, SeatFirst, SeatGuest) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,1,?,0,0)",
                       -1, &insert, nullptr);
    for (int i = 0; i < GuestCount; ++i) {
      // Traced: i = 0 gives "Mr.", "First0", "Last0", an empty group, "Usher", kid 1, menu 1,
      // guest menu 2 and guest RSVP 1. i = 17 gives group " No Group", and i = 18 gives "Group
      // 18".
      const QByteArray title = i % 3 == 0 ? "Mr." : "";
      const QByteArray first = "First" + QByteArray::number(i % 97);
      const QByteArray last = "Last" + QByteArray::number((i * 7919) % 1013);
      const QByteArray line = QByteArray::number(i) + " Main Street";
      const QByteArray guest = i < WithGuest ? "Plus " + QByteArray::number(i) : QByteArray();
      const QByteArray group = i % 17 == 0 && i / 17 < Ungrouped
                                   ? (i % 2 ? QByteArray(" No Group") : QByteArray())
                                   : "Group " + QByteArray::number(i % Groups);
      const QByteArray attendant = i % 50 == 0 ? "Usher" : "";
      // The counter walks the placeholders in order: seven texts in 1 to 7, then kid, first menu,
      // guest menu and guest RSVP in 8 to 11. Any change to the column list must keep this order.
      int c = 1;
      for (const QByteArray* text : {&title, &first, &last, &line, &guest, &group, &attendant})
        sqlite3_bind_text(insert, c++, text->constData(), int(text->size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, c++, i % 11 == 0);
      sqlite3_bind_int(insert, c++, 1 + i % 3);
      sqlite3_bind_int(insert, c++, i < WithGuest ? 2 : 0);
      sqlite3_bind_int(insert, c++, i < WithGuest);
      // Reset lets the same statement run again. Every placeholder is bound again on each pass.
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
  }

  // Opens a fresh read-write connection on the guest file. The busy timeout lets it wait up to 1.5
  // s for the table's lock instead of failing at once. With synchronous FULL, each commit through
  // this connection is fully synced.
  sqlite3* open() const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(guestFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 1500);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return db;
  }

  // Every run starts from a list nobody is seated in yet: the most marks to write.
  void clearMarks() {
    QCoreApplication::processEvents(); // the table lets go of its read lock when idle
    sqlite3* db = open();
    // Clears both marks on every row, so the run that follows has to set all of them again.
    sqlite3_exec(db, "UPDATE data SET SeatFirst = 0, SeatGuest = 0", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    data.guests.setFiltered(false); // notices the outside write
  }

  // Both create-tree benchmarks write this same path, so each run overwrites the last file.
  QString seatingFile() const { return QDir(dir.path()).filePath(SeatingFileName); }
};

// The function-local static builds the 5,000-row list on first use, which comes after main has
// made the QApplication. All three benchmarks then share it.
GuestList& list() {
  static GuestList guests;
  return guests;
}

SeatingOptions options() {
  SeatingOptions o; // every box checked, eight per table
  return o;
}

// The program benchmark writes this outside its timing. BM_FillTrees reads it, and builds its own
// plan when this one is still empty.
SeatingPlan g_plan;

// Processor time of this thread, which a loaded machine does not stretch as it does wall time.
qint64 threadTime() {
  // Nanoseconds of processor time: for example, 2 s and 500 ns gives 2,000,000,500.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
} // the last plan created, for the tree filling

void BM_CreateTree_Program(benchmark::State& state) {
  GuestList& g = list();
  DataModule& data = g.data;
  for (auto _ : state) {
    // Clearing the marks is left out of the timing, so each timed run starts from the same
    // unseated list.
    state.PauseTiming();
    g.clearMarks();
    state.ResumeTiming();
    SeatingPlan plan;
    // The program's own path builds the plan from the open guests table, using the menu captions
    // read from settings.
    createSeatingFromGuests(data.guests, plan, options(), seatingMenuCaptions(data.settings));
    SeatingFileContents contents;
    contents.plan = plan;
    writeSeatingFile(g.seatingFile(), contents);
    // Records the guest count, 5,000 after the blank guest was deleted, in the settings record.
    recordSeatingCounter(data.settings, data.guests.recordCount());
    benchmark::DoNotOptimize(plan);
    // Copying the plan for the tree benchmark is left out of the timing.
    state.PauseTiming();
    g_plan = plan;
    state.ResumeTiming();
  }
  state.counters["people"] = g_plan.nodeCount();
}

void BM_CreateTree_Baseline(benchmark::State& state) {
  GuestList& g = list();
  int people = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.clearMarks();
    // The connection is opened and later closed (below) outside the timing, so only the query, the
    // plan, the marks and the file are measured.
    sqlite3* db = g.open();
    state.ResumeTiming();
    sqlite3_stmt* select = nullptr;
    // Every row has RSVP_CkF1 = 1, so all 5,000 are read. They are sorted by group, then last
    // name, address and id.
    sqlite3_prepare_v2(db,
                       "SELECT RecordID, Title, FirstN, LastN, Guest, \"Group\", FirstAttendant, "
                       "IsAKid, FirstNMenu, GuestMenu, RSVP_CkF1, GuestRSVP_CkF1 FROM data "
                       "WHERE RSVP_CkF1 <> 0 ORDER BY \"Group\", LastN, AddLine1, RecordID",
                       -1, &select, nullptr);
    const auto text = [&](int column) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
    };
    QList<SeatingGuest> walk;
    walk.reserve(GuestCount);
    while (sqlite3_step(select) == SQLITE_ROW) {
      SeatingGuest guest;
      guest.recordId = sqlite3_column_int64(select, 0);
      guest.title = text(1);
      guest.firstName = text(2);
      guest.lastName = text(3);
      guest.guest = text(4);
      guest.group = text(5);
      guest.firstAttendant = text(6);
      guest.isAKid = sqlite3_column_int(select, 7) != 0;
      guest.firstMenu = sqlite3_column_int(select, 8);
      guest.guestMenu = sqlite3_column_int(select, 9);
      guest.rsvp = sqlite3_column_int(select, 10) != 0;
      guest.guestRsvp = sqlite3_column_int(select, 11) != 0;
      walk.append(guest);
    }
    sqlite3_finalize(select);
    SeatingPlan plan;
    // Returns the record ids to mark as seated, kept separately for first names and for their
    // guests.
    const SeatMarks marks = createSeatingPlan(plan, walk, options(), g.menus);

    // The ids are packed into compact JSON arrays such as [3,7,12], so that one statement can take
    // the whole list.
    QJsonArray first, guestOf;
    for (qint64 id : marks.first)
      first.append(id);
    for (qint64 id : marks.guest)
      guestOf.append(id);
    const QByteArray firstIds = QJsonDocument(first).toJson(QJsonDocument::Compact);
    const QByteArray guestIds = QJsonDocument(guestOf).toJson(QJsonDocument::Compact);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    // A single UPDATE sets both marks on every row: 1 when the RecordID is in the matching array,
    // else 0. This also clears rows left out of the plan. It relies on SQLite's json_each.
    sqlite3_prepare_v2(
        db,
        "UPDATE data SET SeatFirst = (RecordID IN (SELECT value FROM json_each(?1))), "
        "SeatGuest = (RecordID IN (SELECT value FROM json_each(?2)))",
        -1, &update, nullptr);
    // SQLITE_STATIC holds because both byte arrays live until after the step and the finalize.
    sqlite3_bind_text(update, 1, firstIds.constData(), int(firstIds.size()), SQLITE_STATIC);
    sqlite3_bind_text(update, 2, guestIds.constData(), int(guestIds.size()), SQLITE_STATIC);
    if (sqlite3_step(update) != SQLITE_DONE)
      throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_finalize(update);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    SeatingFileContents contents;
    contents.plan = plan;
    writeSeatingFile(g.seatingFile(), contents);
    people = plan.nodeCount();
    state.PauseTiming();
    sqlite3_close_v2(db);
    state.ResumeTiming();
  }
  state.counters["people"] = people;
}

void BM_FillTrees(benchmark::State& state) {
  // Lets the tree benchmark run on its own, for example under a filter, with a plan built from the
  // shared list.
  if (g_plan.isEmpty())
    createSeatingFromGuests(list().data.guests, g_plan, options(), list().menus);
  // One widget per side, shown and sized so that filling them also gives the platform real windows
  // to lay out.
  SeatingTreeWidget left(PlanSide::Left);
  SeatingTreeWidget right(PlanSide::Right);
  left.resize(400, 600);
  right.resize(400, 600);
  left.show();
  right.show();
  qint64 filling = 0;
  for (auto _ : state) {
    // Only the two fill calls count toward fill_ms, on the thread clock. The processEvents after
    // them counts only in the benchmark's own time.
    const qint64 start = threadTime();
    left.fill(g_plan.tree(PlanSide::Left));
    right.fill(g_plan.tree(PlanSide::Right));
    filling += threadTime() - start;
    QCoreApplication::processEvents(); // lay out and paint what was filled
  }
  state.counters["people"] = g_plan.nodeCount();
  // Nanoseconds per iteration in milliseconds: for example, 250,000,000 ns over 5 iterations gives
  // 50 ms.
  state.counters["fill_ms"] = double(filling) / 1e6 / double(state.iterations());
}

} // namespace

// Each benchmark runs exactly five iterations, because each iteration rewrites 5,000 rows and a
// file.
BENCHMARK(BM_CreateTree_Program)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CreateTree_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillTrees)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  // Set before the QApplication exists, so the tree widgets run with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
