// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/printpreview.h"

#include "printing/paintercanvas.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

// Each paint request gets a fresh canvas over the preview's printer, with the program canvas's
// orientation. Ending the document afterwards closes a painter the printout left open.
void renderPrintout(QPrinter* printer, const PrinterCanvas& program, const Printout& printout) {
  PainterCanvas canvas(printer);
  canvas.setOrientation(program.orientation());
  printout(canvas);
  canvas.endDocument(); // in case the printout stopped early
}

void runPrintout(PrinterCanvas& canvas, PrintTarget target, const Printout& printout,
                 QWidget* parent) {
  auto* system = dynamic_cast<PainterCanvas*>(&canvas);
  // The preview needs a real QPrinter, so other canvases draw directly, and so does every run
  // while a print folder is set.
  if (target == PrintTarget::Printer || !system || !PainterCanvas::printToFolder().isEmpty()) {
    printout(canvas);
    return;
  }
  QPrintPreviewDialog preview(&system->printer(), parent);
  preview.setWindowTitle(QStringLiteral("Print Preview"));
  preview.resize(900, 700);
  // The lambda captures by reference, which holds because exec blocks until the preview closes.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* printer) { renderPrintout(printer, canvas, printout); });
  preview.exec();
}
