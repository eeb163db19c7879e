// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class PrinterCanvas;
struct PrintControl;
class Table;

// The printed guest report: the guests the report's filter leaves in the table, in its
// order, one line each with the visible columns (and the guest's gift for the event), or
// as address blocks in two columns for a calligrapher.
struct ReportPrintOptions {
  struct Column {
    QString field;
    int screenWidth = 0; // the grid column's width on screen, in pixels
  };
  QList<Column> columns; // the grid's visible columns, in order
  QString hint;          // the page's hint line; becomes the title
  bool showAll = false;  // "Show All Records": no title line
  bool giftOption = false;
  int event = 1;
  QFont font;
  bool landscape = true;
  bool calligrapher = false;
  int screenDpi = 96;
};

// A guest's gift for the event as printed: description, store, date received, date
// thank-you, thank-you sent, registered and return/exchange, then the notes.
struct ReportGift {
  std::array<QString, 7> columns;
  QString notes;
};

// One printed guest, read before anything is drawn.
struct ReportPrintRow {
  QStringList cells;              // the visible columns' texts, in their order
  std::optional<ReportGift> gift; // with the gift option, when the guest has one
  QStringList block;              // the calligrapher's address block, empty lines left out
};

// Reads every guest the table's filter admits, in its order, in one pass with the bound
// controls frozen; leaves the table on its first guest.
QList<ReportPrintRow> readReportRows(Table& guests, const ReportPrintOptions& options);

// Draws the whole document from the rows. Between guests pending screen work runs and the
// print-abort flag is read; a stop ends the document with the pages drawn so far. Returns
// false when the job could not start.
bool drawReport(PrinterCanvas& canvas, const QList<ReportPrintRow>& rows,
                const ReportPrintOptions& options, PrintControl control);

// Reads the guests, then draws them. Leaves the table on its first guest.
bool printReport(PrinterCanvas& canvas, Table& guests, const ReportPrintOptions& options,
                 PrintControl control);

// The caption line and the value line of a guest's gift are printed only when one of its
// four texts is filled in.
bool guestHasGift(const Table& guests, int event);
