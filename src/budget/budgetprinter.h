#pragma once

#include "budget/budgetcolors.h"

#include <QFont>
#include <array>

class PrinterCanvas;
struct PrintControl;
class TBudgetDataModule;

// The printed budget: ruled tables of categories, each optionally followed by its notes and
// a table of its items with their notes and totals, and for all rows a grand total row.
struct BudgetPrintOptions {
  bool allRows = false; // "Print All Rows"; otherwise "Just Selected Row"
  bool notes = true;    // "Print Notes"
  bool items = true;    // "Items (bottom)"
  QFont font{QStringLiteral("Arial"), 10};
  PayerFilter filter; // the payer selector: all rows print only its categories
  // On-screen widths in pixels of the category grid's Item, Pays, Budget, Balance and
  // OverUnder columns, and of the item grid's Item, Total, Deposit and Balance columns.
  std::array<int, 5> categoryWidths{220, 120, 84, 84, 84};
  std::array<int, 4> itemWidths{220, 70, 70, 70};
  int screenDpi = 96;
};

// Draws the whole document through the canvas. Pending edits of the current category and
// item are saved first. The category table walks the printed categories with its bound
// controls frozen and is back on the category it started from afterwards. Between
// categories pending screen work runs and the print-abort flag is read; a stop ends the
// document with the pages drawn so far. False when the job could not start.
bool printBudget(PrinterCanvas& canvas, TBudgetDataModule& module,
                 const BudgetPrintOptions& options, PrintControl control);
