// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"

#include "budget/budgetrules.h"

#include <QFont>
#include <QList>
#include <QVariant>
#include <array>
#include <optional>

class PrinterCanvas;
struct PrintControl;
class BudgetTables;

// The printed budget: ruled tables of categories, each optionally followed by its notes and
// a table of its items with their notes and totals, and for all rows a grand total row.
struct BudgetPrintOptions {
  bool allRows = false; // "Print All Rows"; otherwise "Just Selected Row"
  bool notes = true;    // "Print Notes"
  bool items = true;    // "Items (bottom)"
  QFont font{QStringLiteral("Arial"), 10};
  PayerFilter filter; // the payer selector: all rows print only its categories
  // On-screen widths in pixels of the grids' columns. The printout has the category grid's
  // Item, Pays, Budget, Balance and OverUnder columns and the item grid's Item, Total,
  // Deposit and Balance columns.
  std::array<int, CategoryColumnCount> categoryWidths{220, 0, 120, 84, 84, 84, 0};
  std::array<int, ItemColumnCount> itemWidths{220, 70, 70, 70, 0};
  int width(CategoryColumn column) const { return categoryWidths[size_t(column)]; }
  int width(ItemColumn column) const { return itemWidths[size_t(column)]; }
  int screenDpi = 96;
};

// What a budget printout shows, read from the tables before anything is drawn. Amounts are
// currency values (ten-thousandths) or invalid when empty; dates are in the short format.
struct BudgetPrintItem {
  QString item;
  QVariant total, deposit, balance;
  QString dueDate;
  QString notes;
};
struct BudgetPrintCategory {
  QString item, pays;
  QVariant budget, balance, overUnder;
  QString days;
  QString notes;
  QList<BudgetPrintItem> items; // read only when the options print items
};
struct BudgetPrintData {
  QList<BudgetPrintCategory> categories;
  std::optional<CategoryTotals> totals; // all rows: the grand total row
  QString currencySymbol;               // before the footers' amounts
};

// Saves pending edits of the current category and item, then reads the printed categories
// (all rows the payer filter admits, or the current one) with their items in one pass over
// the items. No cursor the user sees moves.
BudgetPrintData readBudget(BudgetTables& tables, const BudgetPrintOptions& options);

// Draws the whole document from what was read. Between categories pending screen work runs
// and the print-abort flag is read; a stop ends the document with the pages drawn so far
// and without the grand total. False when the job could not start.
bool drawBudget(PrinterCanvas& canvas, const BudgetPrintData& data,
                const BudgetPrintOptions& options, PrintControl control);

// Reads, then draws; the category table stays on the category it was on. False when the
// categories are not open or the job could not start.
bool printBudget(PrinterCanvas& canvas, BudgetTables& tables, const BudgetPrintOptions& options,
                 PrintControl control);
