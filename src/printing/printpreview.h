// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class PrinterCanvas;
class QPrinter;
class QWidget;

// Where a printout goes once its options are chosen: the printer (after the print dialog)
// or the on-screen preview, which offers printing in turn.
enum class PrintTarget { Printer, Preview };

using Printout = std::function<void(PrinterCanvas& canvas)>;

// Runs one printout on the program's canvas, or in Qt's print preview through the same
// drawing code. The printout begins and ends its own document. Without a person to look at
// it (a test's canvas, or VOWCRAFT_PRINT_TO) the preview draws straight onto the canvas.
void runPrintout(PrinterCanvas& canvas, PrintTarget target, const Printout& printout,
                 QWidget* parent = nullptr);

// Draws a printout onto a printer owned elsewhere (the preview's pages), keeping the
// orientation the program's canvas has.
void renderPrintout(QPrinter* printer, const PrinterCanvas& program, const Printout& printout);
