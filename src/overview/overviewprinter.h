// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PrinterCanvas;
class ShortDateFormat;
struct WeddingOverview;

// What the overview printout shows besides the figures.
struct OverviewPrintHeading {
  QString couple;         // "Emily & James", or empty
  QString printedOn;      // the date, in the program's format
  QString currencySymbol; // of the budget's amounts
};

// The overview on one page: the replies per event and the main event's meals as bars with
// their lines of text, the budget's totals and planned against paid per category, who pays,
// what is due and the to-do items due soon. Long lists end with "and N more", so it always
// fits one page. False when the printer could not start.
bool printOverview(PrinterCanvas& canvas, const WeddingOverview& overview,
                   const OverviewPrintHeading& heading, const ShortDateFormat& format);
