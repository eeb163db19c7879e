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

// Whether a preview of this canvas is shown to a person: only the program's own printer has
// one to show, and not while it writes its jobs to a print folder with nobody to look. Where
// there is none, a preview draws straight onto the canvas.
bool showsPreview(const PrinterCanvas& canvas);

// Qt's print preview of a printout on the program's printer, through the same drawing code;
// modal, parented to `parent`. The printout begins and ends its own document. A canvas that
// shows no preview gets the printout drawn on it instead.
void showPreview(PrinterCanvas& canvas, const Printout& printout, QWidget* parent = nullptr);

// Draws a printout onto a printer owned elsewhere (the preview's pages), keeping the
// orientation the program's canvas has.
void renderPrintout(QPrinter* printer, const PrinterCanvas& program, const Printout& printout);
