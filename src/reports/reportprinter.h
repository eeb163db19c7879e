#pragma once

#include <QFont>
#include <QList>
#include <QString>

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

// Draws the whole document through the canvas. Between guests pending screen work runs and
// the print-abort flag is read; a stop ends the document with the pages drawn so far.
// Returns false when the job could not start. Leaves the table on its first guest.
bool printReport(PrinterCanvas& canvas, Table& guests, const ReportPrintOptions& options,
                 PrintControl control);

// The caption line and the value line of a guest's gift are printed only when one of its
// four texts is filled in.
bool guestHasGift(const Table& guests, int event);
