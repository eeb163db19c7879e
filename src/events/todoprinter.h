// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/todotable.h"

#include <QFont>
#include <QList>
#include <QString>
#include <array>

class Clock;
class PrinterCanvas;
struct PrintControl;
class ShortDateFormat;
class Table;

// The printed to-do list: the records the list's filter admits, in its order, each with its
// done mark, days, date, assignee and the item wrapped in the rest of the line.
struct ToDoPrintOptions {
  QFont font;
  int event = 1;        // the miscellaneous list (0) prints no caption in its title
  QString eventCaption; // the event's caption from the settings record
};

// The title line: "<caption> To-Do List    <date> <time>".
QString toDoListTitle(const ToDoPrintOptions& options, const Clock& clock,
                      const ShortDateFormat& dateFormat);

// One printed item: the texts of the grid's columns (the done mark, whole days, the date in
// the short date format, the assignee, the item).
struct ToDoPrintRow {
  std::array<QString, ToDoColumnCount> cells;
  QString& operator[](ToDoColumn column) { return cells[size_t(column)]; }
  const QString& operator[](ToDoColumn column) const { return cells[size_t(column)]; }
};

// The items the list's filter admits, in its order, read without moving the cursor; dates
// in the table's short date format.
QList<ToDoPrintRow> readToDoRows(const Table& toDo);

// Draws the whole document from the rows. Between items pending screen work runs and the
// print-abort flag is read; a stop ends the document with the pages drawn so far. Returns
// false when the job could not start.
bool drawToDoList(PrinterCanvas& canvas, const QList<ToDoPrintRow>& rows,
                  const ToDoPrintOptions& options, PrintControl control);

// Posts what is being typed (it belongs on paper too), reads the list and draws it. The
// cursor stays on the record it was on.
bool printToDoList(PrinterCanvas& canvas, Table& toDo, const ToDoPrintOptions& options,
                   PrintControl control);

// One row of the legal changes worksheet: which of the eight columns (bride's name,
// address, marital status, beneficiary, then the groom's) get a square to tick.
struct WorksheetRow {
  QString label;
  QList<int> columns;
};
const QList<WorksheetRow>& worksheetRows();

// The one-page worksheet. Returns false when the job could not start.
bool printChangesWorksheet(PrinterCanvas& canvas);
