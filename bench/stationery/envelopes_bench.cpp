// SPDX-License-Identifier: GPL-3.0-or-later
// "Print All" envelopes with barcodes for 1,000 guests to PDF through the printer canvas,
// beside a baseline that draws the same lines and bars straight with QPainter on a PDF writer.
#include "print/paintercanvas.h"
#include "print/postalbarcode.h"
#include "print/printnotes.h"
#include "shell/dialogs.h"
#include "stationery/guestaddress.h"
#include "stationery/stationeryprint.h"

#include <QApplication>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each guest becomes one envelope page, so both paths write 1,000 pages per run.
constexpr int GuestCount = 1000;

// Writes under /dev/shm when that folder exists, and otherwise under the system temp folder. The
// static keeps one folder for the whole process.
QTemporaryDir& outputDir() {
  static QTemporaryDir dir{QDir("/dev/shm").exists() ? "/dev/shm/vowcraft-bench-XXXXXX"
                                                     : QDir::tempPath() + "/vowcraft-bench-XXXXXX"};
  return dir;
}

// Each label is split into lines. Every third guest, where i % 3 == 0, gets "Apt 2". The zip code
// is 627 plus two digits: for example, i = 5 gives "62705" and i = 123 gives "62723".
QList<QStringList> addresses() {
  QList<QStringList> all;
  for (int i = 0; i < GuestCount; ++i) {
    GuestAddress a;
    a.firstName = QString("First%1").arg(i);
    a.lastName = QString("Last%1").arg(i, 4, 10, QChar('0'));
    a.addressLine1 = QString("%1 Main Street").arg(100 + i);
    a.addressLine2 = i % 3 ? "" : "Apt 2";
    a.city = "Springfield";
    a.state = "IL";
    a.zipCode = QString("627%1").arg(i % 100, 2, 10, QChar('0'));
    all << StationeryPrint::linesOf(a.labelText({}, false));
  }
  return all;
}

// Built once and reused by every run. main calls it before any benchmark, so building the
// addresses is never timed.
const QList<QStringList>& guestLines() {
  static const QList<QStringList> lines = addresses();
  return lines;
}

// A text block in 12-point Arial, placed by inches from the top and left of the page.
StationeryPrint::Block block(const QStringList& lines, bool centred, double top, double left) {
  StationeryPrint::Block b;
  b.lines = lines;
  b.font = QFont("Arial", 12);
  b.centred = centred;
  b.topInches = top;
  b.leftInches = left;
  return b;
}

// The pages are built once before the loop, so only printing them to the PDF is timed.
void BM_PrintAllThroughCanvas(benchmark::State& state) {
  const QStringList sender{"Kim & Lee", "1 Oak Ave", "Peoria, IL  61602"};
  QList<StationeryPrint::Page> pages;
  StationeryPrint::EnvelopeSwitches switches;
  switches.barcode = true;
  switches.landscape = true;
  for (const QStringList& lines : guestLines())
    pages << StationeryPrint::guestEnvelope(block(lines, true, 2, 0),
                                            block(sender, false, 0.25, 0.25), switches);
  SystemDialogs dialogs;
  PainterCanvas canvas(dialogs);
  canvas.printer().setOutputFormat(QPrinter::PdfFormat);
  canvas.printer().setPageSize(QPageSize(QPageSize::Letter)); // as the baseline, in any locale
  canvas.printer().setOutputFileName(outputDir().filePath("canvas.pdf"));
  // Each iteration prints all 1,000 pages again to the same canvas.pdf.
  for (auto _ : state) {
    PrintNotes notes;
    StationeryPrint::printPages(canvas, pages, notes);
  }
  state.counters["pages"] = double(pages.size());
}

void BM_BaselineQPainter(benchmark::State& state) {
  const QStringList sender{"Kim & Lee", "1 Oak Ave", "Peoria, IL  61602"};
  for (auto _ : state) {
    // A new writer on each pass restarts baseline.pdf from empty.
    QPdfWriter writer(outputDir().filePath("baseline.pdf"));
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageOrientation(QPageLayout::Landscape);
    const int dpi = writer.resolution();
    QPainter painter(&writer);
    painter.setFont(QFont("Arial", 12));
    const QFontMetrics metrics(painter.font(), &writer);
    const int h = metrics.height();
    const int width = writer.width();
    bool first = true;
    for (const QStringList& lines : guestLines()) {
      if (!first)
        writer.newPage();
      first = false;
      // Guest lines start two inches down. Each line sits at (i + 1) line heights below that, so
      // the first line lies one line lower.
      const int top = 2 * dpi;
      int lastDx = 0;
      for (int i = 0; i < lines.size(); ++i) {
        // Each line is centred. lastDx keeps the last line's left edge, and the barcode starts
        // there.
        lastDx = (width - metrics.horizontalAdvance(lines[i])) / 2;
        painter.drawText(lastDx, (i + 1) * h + top + metrics.ascent(), lines[i]);
      }
      const QString bars = PostalBarcode::bars(PostalBarcode::codeDigits(lines, false));
      // Bar pitch is 0.049 in, a short bar 0.05 in and a tall bar 0.125 in. At 1200 dpi these come
      // to 58, 60 and 150 units.
      const int pitch = int(dpi * 0.049), half = int(dpi * 0.05), full = int(dpi * 0.125);
      // The bar baseline lies half an inch below the line that follows the last address line.
      const int bottom = int((lines.size() + 1) * h + top + dpi * 0.5);
      painter.setPen(QPen(Qt::black, int(dpi * 0.02)));
      int x = lastDx;
      for (const QChar bar : bars) {
        // A '1' in the bar string draws a tall bar, and any other character a short one.
        painter.drawLine(x, bottom, x, bottom - (bar == u'1' ? full : half));
        x += pitch;
      }
      // The sender block goes a quarter inch from the top and left, one line height below that
      // edge.
      for (int i = 0; i < sender.size(); ++i)
        painter.drawText(dpi / 4, (i + 1) * h + dpi / 4 + metrics.ascent(), sender[i]);
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  guestLines();
  // Font loading and shaping caches are first-use costs of the process, not of either path:
  // both paths run once before anything is timed. The printer canvas's first document also
  // sets the heap up for print jobs (see PainterCanvas::beginDocument); that setting is the
  // process's, so the baseline after it runs under the same heap as the canvas.
  benchmark::RegisterBenchmark("Warmup/Canvas", BM_PrintAllThroughCanvas)->Iterations(1);
  // Each path runs once untimed, so the timed runs below start with warm caches.
  benchmark::RegisterBenchmark("Warmup/Baseline", BM_BaselineQPainter)->Iterations(1);
  benchmark::RegisterBenchmark("BM_PrintAllThroughCanvas", BM_PrintAllThroughCanvas)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("BM_BaselineQPainter", BM_BaselineQPainter)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  // Only the benchmarks registered above run, and in the order they were registered.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
