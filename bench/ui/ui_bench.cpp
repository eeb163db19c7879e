// SPDX-License-Identifier: GPL-3.0-or-later
// What a couple feels: the time from a click to the screen showing its answer, on the real
// main window at 10,000 guests, each action beside the SQL that computes what it shows (and,
// for a page's first show, a plain table view of the same rows). Each row reports the
// action's time, its baseline and their ratio.
#include "sqlbaseline.h"
#include "uiharness.h"
#include "weddingfolder.h"

#include "budget/budgettables.h"
#include "events/todotable.h"
#include "guests/guesttables.h"
#include "overview/weddingoverview.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// All generated dates count from this fixed day; the date literals in the overview baseline's SQL
// are fixed strings tied to it, so changing this day means changing them too.
const QDate Today(2026, 6, 13);

// Members are built in declaration order: the temporary directory first, then the folder written
// into it, then the program on that folder, then the baseline's connections.
struct Fixture {
  QTemporaryDir dir;
  WeddingFolder folder{dir.path(), {}, Today};
  Program program{dir.path(), Today};
  SqlBaseline sql{dir.path()};
  Fixture() { program.start(); }
};

Fixture& fixture() {
  // One fixture, built on first use and shared by every benchmark, so a benchmark starts with
  // whatever page or selection the one before left behind.
  static Fixture f;
  return f;
}

qint64 timed(const std::function<void()>& step) {
  QElapsedTimer clock;
  clock.start();
  step();
  // The result is in nanoseconds.
  return clock.nsecsElapsed();
}

// Runs `action` (timed) after `prepare` (not timed) each iteration, and `baseline` once per
// iteration beside it; reports both and their ratio.
void measure(benchmark::State& state, const std::function<void()>& prepare,
             const std::function<void()>& action, const std::function<void()>& baseline) {
  qint64 actionTotal = 0;
  qint64 baselineTotal = 0;
  for (auto _ : state) {
    // Prepare is not timed; only the action's time is handed to SetIterationTime, which the
    // benchmarks report because they are registered with manual time.
    prepare();
    const qint64 took = timed(action);
    actionTotal += took;
    state.SetIterationTime(double(took) / 1e9);
    baselineTotal += timed(baseline);
  }
  const double n = double(state.iterations());
  // Totals are converted from nanoseconds to milliseconds and averaged over the iterations; the
  // ratio is 0 when the baseline took no time.
  state.counters["action_ms"] = double(actionTotal) / 1e6 / n;
  state.counters["baseline_ms"] = double(baselineTotal) / 1e6 / n;
  state.counters["ratio"] = baselineTotal > 0 ? double(actionTotal) / double(baselineTotal) : 0;
}

// --- What each page shows, as SQL ------------------------------------------------------------

const QString GuestRows =
    QStringLiteral("SELECT RecordID, LastN, FirstN, Guest, Addressee, AddLine1, City, ZipCode "
                   "FROM data ORDER BY LastN, RecordID");

// The guest page's reads: a 40-row window in name order, the row count and the first full record,
// followed by a plain table view of the same rows inside the page.
void guestPageBaseline(QWidget* page) {
  Fixture& f = fixture();
  f.sql.run(GuestFileName,
            {GuestRows + QStringLiteral(" LIMIT 40"), QStringLiteral("SELECT COUNT(*) FROM data"),
             QStringLiteral("SELECT * FROM data ORDER BY LastN, RecordID LIMIT 1")});
  f.sql.showView(GuestFileName, GuestRows, page);
}

void reportsPageBaseline(QWidget* page) { fixture().sql.showView(GuestFileName, GuestRows, page); }

// Category totals, the items of category 1, then a plain view of the categories.
void budgetPageBaseline(QWidget* page) {
  Fixture& f = fixture();
  f.sql.run(BudgetTables::CategoryFile,
            {QStringLiteral("SELECT SUM(Budget), SUM(Balance), SUM(OverUnder) FROM data")});
  f.sql.run(BudgetTables::ItemFile,
            {QStringLiteral("SELECT * FROM data WHERE Counter = 1 ORDER BY RecordID")});
  f.sql.showView(BudgetTables::CategoryFile, QStringLiteral("SELECT * FROM data"), page);
}

void toDoPageBaseline(QWidget* page) {
  fixture().sql.showView(ToDoTable::fileName(1),
                         QStringLiteral("SELECT BY, DAYS, BYDATE, INIT, ITEM FROM data ORDER BY "
                                        "BYDATE, RecordID"),
                         page);
}

void seatingPageBaseline(QWidget* page) {
  fixture().sql.showView(GuestFileName,
                         QStringLiteral("SELECT \"Group\", LastN, FirstN, Guest FROM data "
                                        "WHERE SeatFirst = 0 ORDER BY \"Group\", LastN"),
                         page);
}

void filesPageBaseline(QWidget* page) {
  fixture().sql.showView(GroupFileName, QStringLiteral("SELECT * FROM data"), page);
}

// SQLite gives 1 or 0 for each comparison, so each SUM counts rows: the invited headcount
// including plus-ones, the yes replies that are not also marked no, and the no replies for the
// event.
QString replyCounts(int event) {
  const QString n = QString::number(event);
  return QStringLiteral("SELECT SUM(Event_CkF%1) + SUM(Guest <> '' AND GuestEvent_CkF%1), "
                        "SUM(Event_CkF%1 AND RSVP_CkF%1 AND NOT RSVP_CkNoF%1), "
                        "SUM(Event_CkF%1 AND RSVP_CkNoF%1) FROM data")
      .arg(n);
}

// Every figure the overview shows: replies per event, menu counts for event 1, budget categories
// and item totals, unpaid items due soon and open to-dos; with a null page only the queries run.
void overviewPageBaseline(QWidget* page) {
  Fixture& f = fixture();
  QStringList guests;
  for (int event = 1; event <= GuestEventCount; ++event)
    guests << replyCounts(event);
  guests << QStringLiteral("SELECT FirstNMenu, COUNT(*) FROM data WHERE Event_CkF1 GROUP BY 1")
         << QStringLiteral("SELECT GuestMenu, COUNT(*) FROM data WHERE Guest <> '' AND "
                           "GuestEvent_CkF1 GROUP BY 1");
  f.sql.run(GuestFileName, guests);
  f.sql.run(BudgetTables::CategoryFile,
            {QStringLiteral("SELECT Item, Pays, Budget, Balance, OverUnder FROM data")});
  f.sql.run(BudgetTables::ItemFile,
            {QStringLiteral("SELECT Counter, SUM(Total), SUM(Deposit) FROM data GROUP BY 1"),
             QStringLiteral("SELECT * FROM data WHERE Balance > 0 AND DueDate <= '2026-07-13' "
                            "ORDER BY DueDate")});
  // The same three to-do lists writeToDo fills.
  for (int event = 1; event <= 3; ++event)
    f.sql.run(ToDoTable::fileName(event),
              {QStringLiteral("SELECT * FROM data WHERE BY <> 'Yes' AND BYDATE <= '2026-06-27' "
                              "ORDER BY BYDATE")});
  if (page)
    f.sql.showView(GuestFileName, replyCounts(1), page);
}

// --- The overview's figures alone --------------------------------------------------------------

void BM_OverviewRead(benchmark::State& state) {
  Fixture& f = fixture();
  AppContext& context = f.program.context();
  // Reads the overview's figures without any widget; the baseline runs the same queries with no
  // view.
  measure(
      state, [] {}, [&] { WeddingOverview::read(f.dir.path(), context.data().settings, Today); },
      [&] { overviewPageBaseline(nullptr); });
}

// --- First show of each page ------------------------------------------------------------------

void firstShow(benchmark::State& state, Page page, void (*baseline)(QWidget*)) {
  Program& program = fixture().program;
  // Program::start() runs untimed before each show, so each iteration times a first show rather
  // than a return to a made page; the baseline draws its plain view inside the same page widget.
  measure(
      state, [&] { program.start(); },
      [&] {
        program.window().showPage(page);
        settle(&program.window());
      },
      [&] { baseline(program.page(page)); });
}

// Coming back to a page already made: the overview reads its figures afresh at every show.
void BM_OverviewShownAgain(benchmark::State& state) {
  Program& program = fixture().program;
  // The overview is shown once before measuring so later iterations time a return, with each
  // prepare leaving it for the cover page.
  program.window().showPage(Page::Overview);
  settle(&program.window());
  measure(
      state,
      [&] {
        program.window().showPage(Page::Cover);
        settle(&program.window());
      },
      [&] {
        program.window().showPage(Page::Overview);
        settle(&program.window());
      },
      [&] { overviewPageBaseline(program.page(Page::Overview)); });
}

// --- Repeated actions on the guest page ---------------------------------------------------------

Program& atGuestPage() {
  Program& program = fixture().program;
  // The page is switched to only when needed, so repeated actions don't pay for a page change.
  if (program.window().currentPage() != Page::Guest) {
    program.window().showPage(Page::Guest);
    settle(&program.window());
  }
  return program;
}

void click(Page page, const char* button) {
  Program& program = fixture().program;
  // The button is found by object name on the page, and settle() puts the page's repaint inside
  // the caller's timed span.
  QTest::mouseClick(program.find<QPushButton>(page, button), Qt::LeftButton);
  settle(program.page(page));
}

void BM_GuestNextRecord(benchmark::State& state) {
  Program& program = atGuestPage();
  // Prepare goes back to the first record, so each timed click lands on the second one in name
  // order, the row the baseline's OFFSET 1 reads.
  measure(
      state, [&] { click(Page::Guest, "FirstGuestButton"); },
      [&] { click(Page::Guest, "NextGuestButton"); },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT * FROM data ORDER BY LastN, RecordID LIMIT 1 "
                                          "OFFSET 1")});
      });
  Q_UNUSED(program);
}

void BM_GuestLastRecord(benchmark::State& state) {
  atGuestPage();
  measure(
      state, [&] { click(Page::Guest, "FirstGuestButton"); },
      [&] { click(Page::Guest, "LastGuestButton"); },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT * FROM data ORDER BY LastN DESC, RecordID DESC "
                                          "LIMIT 1")});
      });
}

void BM_GuestLocateByTyping(benchmark::State& state) {
  Program& program = atGuestPage();
  auto* grid = program.find<QTableView>(Page::Guest, "wwDBGrid1");
  measure(
      state,
      [&] {
        click(Page::Guest, "FirstGuestButton");
        // The wait sits in prepare, so it stays out of the measured time.
        QTest::qWait(grid->style()->styleHint(QStyle::SH_ItemView_ChangeHighlightOnFocus) + 800);
      },
      [&] {
        // Types the prefix key by key into the grid; the baseline finds the first last name
        // starting with it.
        QTest::keyClicks(grid, QStringLiteral("Last5"));
        settle(program.page(Page::Guest));
      },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT * FROM data WHERE LastN LIKE 'Last5%' ORDER BY "
                                          "LastN, RecordID LIMIT 1")});
      });
}

void chooseIndex(Page page, const char* box, int index) {
  Program& program = fixture().program;
  // setCurrentIndex emits the combo box's change signal only when the index really changes, so
  // each prepare resets it to 0 for the action's change to fire every iteration.
  program.find<QComboBox>(page, box)->setCurrentIndex(index);
  settle(program.page(page));
}

void BM_GuestEventFilter(benchmark::State& state) {
  atGuestPage();
  measure(
      state, [&] { chooseIndex(Page::Guest, "EventComboBox", 0); },
      [&] { chooseIndex(Page::Guest, "EventComboBox", 3); },
      [&] {
        // The row query takes GuestRows up to " ORDER" and adds its own WHERE and ORDER BY, giving
        // "SELECT ... FROM data WHERE Event_CkF2 ORDER BY LastN LIMIT 40".
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT COUNT(*) FROM data WHERE Event_CkF2 OR "
                                          "(Guest <> '' AND GuestEvent_CkF2)"),
                           GuestRows.left(GuestRows.indexOf(QStringLiteral(" ORDER"))) +
                               QStringLiteral(" WHERE Event_CkF2 ORDER BY LastN LIMIT 40")});
      });
}

void BM_GuestSort(benchmark::State& state) {
  atGuestPage();
  measure(
      state, [&] { chooseIndex(Page::Guest, "SortByComboBox", 0); },
      [&] { chooseIndex(Page::Guest, "SortByComboBox", 1); },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT RecordID, LastN, FirstN FROM data ORDER BY "
                                          "ZipCode, RecordID LIMIT 40")});
      });
  // Sort order goes back to the first choice so later benchmarks on the shared guest page see it
  // as it was.
  chooseIndex(Page::Guest, "SortByComboBox", 0);
}

void BM_GuestQuickTotals(benchmark::State& state) {
  atGuestPage();
  // The statements are built once, outside the timed baseline.
  QStringList totals;
  for (int event = 1; event <= GuestEventCount; ++event)
    totals << replyCounts(event);
  measure(
      state, [] {}, [&] { click(Page::Guest, "QuickTotalsButton"); },
      [&] { fixture().sql.run(GuestFileName, totals); });
}

// --- Reports ----------------------------------------------------------------------------------

QTreeWidgetItem* reportEntry(QTreeWidget* tree, const QString& text) {
  // Matches the whole entry text at any depth, spaces included; value(0) gives nullptr when
  // nothing matches.
  const QList<QTreeWidgetItem*> found =
      tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.value(0);
}

void BM_ReportEntry(benchmark::State& state) {
  Program& program = fixture().program;
  program.window().showPage(Page::Reports);
  settle(&program.window());
  auto* tree = program.find<QTreeWidget>(Page::Reports, "ReportTree");
  QTreeWidgetItem* yes = reportEntry(tree, QStringLiteral("RSVP'ed  Yes"));
  QTreeWidgetItem* all = tree->topLevelItem(0);
  // Prepare selects the top entry, so choosing the yes entry is a real change that fires every
  // iteration.
  measure(
      state,
      [&] {
        tree->setCurrentItem(all);
        settle(program.page(Page::Reports));
      },
      [&] {
        tree->setCurrentItem(yes);
        settle(program.page(Page::Reports));
      },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT COUNT(*) FROM data WHERE Event_CkF1 AND "
                                          "RSVP_CkF1"),
                           QStringLiteral("SELECT FirstN, LastN, Guest FROM data WHERE Event_CkF1 "
                                          "AND RSVP_CkF1 ORDER BY LastN LIMIT 40")});
      });
}

// Clicks Preview and waits for the preview window's first page, then closes it.
void BM_ReportPreviewFirstPage(benchmark::State& state) {
  Program& program = fixture().program;
  program.window().showPage(Page::Reports);
  settle(&program.window());
  auto* tree = program.find<QTreeWidget>(Page::Reports, "ReportTree");
  // The first report is selected so Preview has a report to show.
  tree->setCurrentItem(tree->topLevelItem(0));
  settle(program.page(Page::Reports));
  auto* preview = program.find<QPushButton>(Page::Reports, "PreviewButton");
  measure(
      state, [] {},
      [&] {
        // The preview's own event loop closes it once it is up, its first page drawn.
        QTimer closer;
        // The timer fires inside the event loop that runs while the preview is up; once a preview
        // dialog is visible it is painted and closed, which lets the click return and ends the
        // timed span.
        QObject::connect(&closer, &QTimer::timeout, [] {
          for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(window);
                dialog && dialog->isVisible()) {
              settle(dialog);
              dialog->close();
            }
        });
        // Polls every 5 ms; the timer is destroyed when the action returns.
        closer.start(5);
        preview->click();
      },
      [&] { fixture().sql.run(GuestFileName, {GuestRows}); });
}

// --- Seating ------------------------------------------------------------------------------------

void BM_SeatingCreateTree(benchmark::State& state) {
  Program& program = fixture().program;
  program.window().showPage(Page::Seating);
  settle(&program.window());
  measure(
      state, [] {}, [&] { click(Page::Seating, "CreateButton"); },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT \"Group\", LastN, FirstN, Guest, FirstNMenu, "
                                          "GuestMenu FROM data WHERE Event_CkF1 ORDER BY "
                                          "\"Group\", LastN, FirstN")});
      });
}

void BM_SeatingArrange(benchmark::State& state) {
  Program& program = fixture().program;
  program.window().showPage(Page::Seating);
  settle(&program.window());
  // Create runs once, untimed, before arranging is measured.
  click(Page::Seating, "CreateButton");
  measure(
      state, [] {}, [&] { click(Page::Seating, "ArrangeSeatsButton"); },
      [&] {
        fixture().sql.run(GuestFileName,
                          {QStringLiteral("SELECT \"Group\", LastN, FirstN, Guest FROM data "
                                          "WHERE Event_CkF1 ORDER BY \"Group\", LastN")});
      });
}

// --- Memory after every page
// ------------------------------------------------------------------------

void BM_EveryPageVisited(benchmark::State& state) {
  Program& program = fixture().program;
  // Shows every page in index order and reports resident memory afterwards; this one has no
  // baseline and is not on manual time.
  for (auto _ : state) {
    for (int page = 0; page < PageCount; ++page) {
      program.window().showPage(Page(page));
      settle(&program.window());
    }
  }
  state.counters["resident_mb"] = residentMegabytes();
}

// --- Start-up
// ----------------------------------------------------------------------------------------

// The process modes the start-up case runs: this program to its cover, or a plain window.
int startupProbe(const QString& mode, const QString& folder) {
  // The minimal mode draws a plain tab window and returns; the program mode starts the real
  // program; either way the process then exits, so the parent's time covers launch, show and
  // teardown.
  if (mode == QStringLiteral("minimal")) {
    QTabWidget tabs;
    for (int i = 0; i < 8; ++i)
      tabs.addTab(new QWidget, QStringLiteral("Page %1").arg(i));
    tabs.resize(792, 491);
    tabs.show();
    settle(&tabs);
    return 0;
  }
  Program program(folder, Today);
  program.start();
  return 0;
}

double medianStartMs(const QStringList& arguments) {
  QList<double> times;
  // Nine launches of this same executable; after sorting, times[4] is the fifth of nine, the
  // median. A launch that hangs is given up after 60 s and still counted.
  for (int run = 0; run < 9; ++run) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    process.waitForFinished(60000);
    times << double(clock.nsecsElapsed()) / 1e6;
  }
  std::sort(times.begin(), times.end());
  return times[4];
}

void BM_StartUp(benchmark::State& state) {
  // The children get the fixture's folder as a plain argument, so they never build a fixture of
  // their own.
  const QString folder = fixture().dir.path();
  double program = 0;
  double minimal = 0;
  for (auto _ : state) {
    program = medianStartMs({QStringLiteral("--startup-probe=program"), folder});
    minimal = medianStartMs({QStringLiteral("--startup-probe=minimal"), folder});
    state.SetIterationTime(program / 1e3);
  }
  state.counters["action_ms"] = program;
  state.counters["baseline_ms"] = minimal;
  state.counters["ratio"] = minimal > 0 ? program / minimal : 0;
}

} // namespace

// BENCHMARK_CAPTURE passes the page and its baseline function on to firstShow; each page gets
// three iterations.
#define VOWCRAFT_FIRST_SHOW(name, page, baseline)                                                  \
  BENCHMARK_CAPTURE(firstShow, name, page, baseline)                                               \
      ->UseManualTime()                                                                            \
      ->Unit(benchmark::kMillisecond)                                                              \
      ->Iterations(3)

VOWCRAFT_FIRST_SHOW(overview, Page::Overview, overviewPageBaseline);
VOWCRAFT_FIRST_SHOW(guests, Page::Guest, guestPageBaseline);
VOWCRAFT_FIRST_SHOW(reports, Page::Reports, reportsPageBaseline);
VOWCRAFT_FIRST_SHOW(budget, Page::Budget, budgetPageBaseline);
VOWCRAFT_FIRST_SHOW(todo, Page::ToDo, toDoPageBaseline);
VOWCRAFT_FIRST_SHOW(printing, Page::Printing, guestPageBaseline);
VOWCRAFT_FIRST_SHOW(seating, Page::Seating, seatingPageBaseline);
VOWCRAFT_FIRST_SHOW(files, Page::FileUtilities, filesPageBaseline);

#define VOWCRAFT_ACTION(function, iterations)                                                      \
  BENCHMARK(function)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations)

VOWCRAFT_ACTION(BM_OverviewRead, 5);
VOWCRAFT_ACTION(BM_OverviewShownAgain, 5);
VOWCRAFT_ACTION(BM_GuestNextRecord, 20);
VOWCRAFT_ACTION(BM_GuestLastRecord, 20);
VOWCRAFT_ACTION(BM_GuestLocateByTyping, 5);
VOWCRAFT_ACTION(BM_GuestEventFilter, 10);
VOWCRAFT_ACTION(BM_GuestSort, 10);
VOWCRAFT_ACTION(BM_GuestQuickTotals, 10);
VOWCRAFT_ACTION(BM_ReportEntry, 10);
VOWCRAFT_ACTION(BM_ReportPreviewFirstPage, 3);
VOWCRAFT_ACTION(BM_SeatingCreateTree, 3);
VOWCRAFT_ACTION(BM_SeatingArrange, 3);
VOWCRAFT_ACTION(BM_StartUp, 1);
// Not on manual time, so the whole loop is timed by the benchmark library itself.
BENCHMARK(BM_EveryPageVisited)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  // Set before QApplication is built so the windows need no display; this overrides any value
  // already in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The probe flag must be followed by the folder argument, and it is handled before
  // benchmark::Initialize, so a child process never runs benchmarks; any mode but "minimal" starts
  // the program.
  for (int i = 1; i + 1 < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument.startsWith(QStringLiteral("--startup-probe=")))
      return startupProbe(argument.section(u'=', 1), QString::fromLocal8Bit(argv[i + 1]));
  }
  // Only the data folder, to look at by hand: bench_ui --write-folder DIR
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--write-folder")) {
    // Written with the current date rather than the benchmark's fixed day; the program exits as
    // soon as the constructor has written the folder.
    WeddingFolder folder(QString::fromLocal8Bit(argv[2]), {}, QDate::currentDate());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
