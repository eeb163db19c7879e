// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"

#include <functional>

class Clock;
class PrinterCanvas;
class ShortDateFormat;

// The boxes of the print options dialog.
struct SeatingPrintOptions {
  bool icons = true;            // "Print Icons"
  bool onePagePerTable = false; // "Print One Page Per Table"
};

// A table's line on paper: its name and how many people sit there.
QString tableHeading(const SeatTable& table);

// Prints the plan as one document, the left tree and then the right tree, each table with
// its people beneath it. With one page per table, every table after the first of the whole
// printout starts a page of its own, the right tree's first included. A table whose people
// run over a page break repeats its name with "(continued)" above them. `stopRequested` is
// asked before each node; a stop ends the whole printout with the pages drawn so far.
// The clock and the short date format date the page headers. False when the job could not
// start.
bool printSeatingPlan(PrinterCanvas& canvas, const Clock& clock, const ShortDateFormat& dateFormat,
                      const SeatingPlan& plan, const SeatingPrintOptions& options,
                      const std::function<bool()>& stopRequested = {});
