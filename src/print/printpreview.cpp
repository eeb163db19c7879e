// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printpreview.h"

#include "print/paintercanvas.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>

void renderPrintout(QPrinter* printer, const PrinterCanvas& program, const Printout& printout) {
  PainterCanvas canvas(printer);
  canvas.holdPaperAfterDocument();
  canvas.setOrientation(program.orientation());
  printout(canvas);
  canvas.endDocument(); // in case the printout stopped early
}

bool showsPreview(const PrinterCanvas& canvas) {
  const auto* system = dynamic_cast<const PainterCanvas*>(&canvas);
  return system && system->printFolder().isEmpty();
}

void showPreview(PrinterCanvas& canvas, const Printout& printout, QWidget* parent) {
  if (!showsPreview(canvas)) {
    printout(canvas);
    return;
  }
  auto& system = dynamic_cast<PainterCanvas&>(canvas);
  QPrintPreviewDialog preview(&system.printer(), parent);
  preview.setWindowTitle(QStringLiteral("Print Preview"));
  preview.resize(900, 700);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* printer) { renderPrintout(printer, canvas, printout); });
  // A printout on a paper of its own leaves it on the printer for the preview's pages.
  const QPageSize paper = system.paperSize();
  const auto paperBack = qScopeGuard([&] { system.setPaperSize(paper); });
  preview.exec();
}
