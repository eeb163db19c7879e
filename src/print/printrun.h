// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/listpager.h"
#include "print/printpreview.h"

#include <QString>
#include <functional>

class AppContext;
class Dialogs;
class PrinterCanvas;
class QWidget;
class StopWindow;

// What a print run uses of the program: its printer, its dialogs and the stop window of list
// printouts. A screen built on the context takes them from there (`of`); the screens built
// from their own services name them.
struct PrintServices {
  PrinterCanvas& printer;
  Dialogs& dialogs;
  StopWindow* stopWindow = nullptr; // none: no job of the screen shows it

  static PrintServices of(AppContext& context);
};

// One print job of a screen: what it reads, what it draws and how it is asked for.
struct PrintJob {
  // The caption of the messages the run shows.
  QString caption = QStringLiteral("Print");
  // Printing starts with the print dialog; off for the jobs that go straight to the printer
  // chosen beforehand with a page's "Printer Setup". A preview never asks.
  bool askPrinter = true;
  // List printouts show the stop window while they draw.
  bool stopWindow = false;
  // Reads what is printed into plain values once, after the print dialog and before any
  // drawing, so the preview's pages and the paper show the same; may be empty. A StoreError
  // is told to the user and nothing is printed.
  std::function<void()> read = {};
  // Draws the whole job on the canvas, beginning and ending its own documents; false when
  // the printer could not start. In the preview it runs once for every rendering.
  std::function<bool(PrinterCanvas& canvas)> draw = {};
};

// The one way a screen prints: the print dialog (a scripted run's print folder confirms it),
// the read, then the drawing on the printer with the screen page disabled, or in the preview
// parented to the enabled page; the stop window while a list printout draws; the "could not
// start printing" message. The page is enabled again however the job ends. True when the job
// was drawn; false when the user cancelled, the read failed or the printer did not start.
bool runPrintJob(const PrintServices& services, PrintTarget target, QWidget* page,
                 const PrintJob& job);

// What a list printout of a screen built on the context takes besides its rows: the clock and
// date format of its page headers and the stop of the run showing the stop window. Made
// inside the job's `draw`, where that run has begun.
PrintControl printControl(AppContext& context);
