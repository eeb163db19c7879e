// SPDX-License-Identifier: GPL-3.0-or-later
// A 5,000-guest "Yes Invited" report with eight columns printed to PDF through the printer
// canvas, beside a baseline that draws the same lines straight with QPainter on a PDF writer.
#include "guests/guesttables.h"
#include "print/listpager.h"
#include "print/paintercanvas.h"
#include "reports/reportprinter.h"
#include "shell/appstate.h"
#include "shell/clock.h"
#include "shell/dialogs.h"
#include "store/table.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int InvitedCount = 5000;
// Every eleventh guest from i = 0 is left uninvited: 500 of the 5,500 guests, which leaves exactly
// 5,000 invited.
constexpr int GuestCount = InvitedCount + InvitedCount / 10; // some not invited
const QStringList Fields = {"Title",    "FirstN", "LastN", "AddLine1",
                            "AddLine2", "City",   "State", "ZipCode"};
// Parallel to Fields, index by index: the width of each report column in screen pixels.
const QList<int> ScreenWidths = {40, 100, 100, 120, 120, 120, 45, 80};

// Guests live in memory-backed storage where the machine has it: building the file is setup,
// not what is measured.
struct GuestFile {
  QTemporaryDir dir{QDir("/dev/shm").exists() ? "/dev/shm/vowcraft-bench-XXXXXX"
                                              : QDir::tempPath() + "/vowcraft-bench-XXXXXX"};
  Table guests;
  AppState state;
  Clock clock;
  // Filled in the constructor with the invited guests' eight fields, in LastN order, so the
  // baseline only draws.
  QList<QStringList> lines; // the baseline's text, read once

  GuestFile() {
    guests.setDatabaseName(dir.path());
    guests.setTableName(GuestFileName);
    guests.createTable(guestFieldDefs(), guestIndexDefs());
    guests.open();
    for (int i = 0; i < GuestCount; ++i) {
      guests.append();
      // Defaults are applied first, so the values set below override them.
      applyNewGuestDefaults(guests, state);
      guests.setString("Title", i % 2 ? "Mr." : "Ms.");
      guests.setString("FirstN", QString("First%1").arg(i));
      // Zero-padded to five digits, so text order equals numeric order: "Last00009" sorts before
      // "Last00010".
      guests.setString("LastN", QString("Last%1").arg(i, 5, 10, QChar('0')));
      guests.setString("AddLine1", QString("%1 Main Street").arg(100 + i));
      guests.setString("AddLine2", i % 3 ? "" : "Apartment 2");
      guests.setString("City", "Springfield");
      guests.setString("State", "IL");
      // For example, i = 7 gives "62707"; only 100 distinct codes occur.
      guests.setString("ZipCode", QString("627%1").arg(i % 100, 2, 10, QChar('0')));
      guests.setBoolean("Event_CkF1", i % 11 != 0);
      guests.post();
    }
    guests.setOrderByFields("LastN");
    // The filter stays on after setup, so the report benchmark prints the same 5,000 invited rows
    // that the baseline draws.
    guests.setFilter("Event_CkF1 = 'true'");
    guests.setFiltered(true);
    for (guests.first(); !guests.eof(); guests.next()) {
      QStringList line;
      for (const QString& field : Fields)
        line << guests.asString(field);
      lines << line;
    }
  }
};

GuestFile& guestFile() {
  static GuestFile file;
  return file;
}

void BM_ReportThroughCanvas(benchmark::State& state) {
  GuestFile& file = guestFile();
  ReportPrintOptions options;
  for (int i = 0; i < Fields.size(); ++i)
    options.columns.append({Fields[i], ScreenWidths[i]});
  options.hint = "Records for Yes Invited";
  options.font = QFont("Arial", 10);
  options.landscape = true;
  SystemDialogs dialogs;
  PainterCanvas canvas(dialogs);
  canvas.printer().setOutputFormat(QPrinter::PdfFormat);
  // Every iteration rewrites the same PDF file in the temporary folder.
  canvas.printer().setOutputFileName(file.dir.filePath("canvas.pdf"));
  const PrintStop stop;
  for (auto _ : state)
    printReport(canvas, file.guests, options,
                PrintControl{file.clock, file.guests.dateFormat(), stop});
  state.counters["guests"] = double(file.lines.size());
}

void BM_BaselineQPainter(benchmark::State& state) {
  GuestFile& file = guestFile();
  for (auto _ : state) {
    QPdfWriter writer(file.dir.filePath("baseline.pdf"));
    writer.setPageOrientation(QPageLayout::Landscape);
    const int dpi = writer.resolution();
    QPainter painter(&writer);
    QFont font("Arial", 10);
    painter.setFont(font);
    const QFontMetrics metrics(painter.font(), &writer);
    // Margins are a tenth of an inch at the writer's resolution.
    const int left = dpi / 10, top = dpi / 10;
    const int bottom = writer.height() - top;
    const int pitch = int(1.1 * metrics.height());
    QList<int> x{left};
    for (int width : ScreenWidths)
      x << x.last() + int(width * 1.2 * dpi / 96);
    painter.drawText(left, pitch + metrics.ascent(), "Records for Yes Invited");
    int y = 3 * pitch;
    int page = 1;
    for (const QStringList& line : file.lines) {
      for (int i = 0; i < line.size(); ++i)
        painter.drawText(x[i], y + metrics.ascent(), line[i]);
      // bottom already excludes one margin, so subtracting top again leaves two margins of space
      // before a page break.
      if (y + pitch < bottom - top) {
        y += pitch;
      } else {
        writer.newPage();
        ++page;
        // Only pages after the first get a page header. Rows then resume two pitches below the top
        // margin.
        painter.drawText(left, top + metrics.ascent(), QString("Vowcraft  page %1").arg(page));
        y = top + 2 * pitch;
      }
    }
  }
}

} // namespace

// Each iteration writes a whole multi-page PDF, so three iterations are enough.
BENCHMARK(BM_ReportThroughCanvas)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineQPainter)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  guestFile(); // build the guest file before timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
