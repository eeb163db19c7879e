// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"
#include "seating/seatingrules.h"
#include "seating/seattables.h"

#include <QList>
#include <QString>
#include <QStringList>

class PrinterCanvas;
struct PrintControl;

// The caterer's sheet: per table of the plan, how many sit there, how many of them are
// children, and how many chose each menu (the guest's FirstNMenu, the guest's guest's
// GuestMenu), with the totals. Read from the plan and the guest records first, then drawn.

inline constexpr int CatererMenuCount = 8; // menus 1..8; 0 counts those with no choice

struct CatererCounts {
  int people = 0;
  int children = 0;
  QList<int> menus = QList<int>(CatererMenuCount + 1, 0); // [0] no choice, [n] menu n

  bool operator==(const CatererCounts&) const = default;
};

struct CatererTable {
  QString name;
  int seats = 0;
  CatererCounts counts;

  bool operator==(const CatererTable&) const = default;
};

struct CatererSheet {
  QStringList menuCaptions; // MenuItem1..MenuItem8
  QList<CatererTable> tables;
  CatererCounts totals;
  // The columns worth printing: menus with a caption or a count, then 0 when anyone has no
  // choice.
  QList<int> shownMenus() const;
  // A menu's column heading: its caption, "Menu n" without one, "No choice" for 0.
  QString menuHeading(int menu) const;
};

// Tables in the order of their names, numbers by value ("Table # 2" before "Table # 10").
// A person node no guest record names counts as a head with the menu its text ends in
// (" - caption"), else none.
CatererSheet readCatererSheet(const SeatingPlan& plan, const QList<SeatingGuest>& guests,
                              const SeatingOptions& options, const QStringList& menuCaptions,
                              const QList<SeatTableEntry>& tableEntries);

// The same from what a seating run reads.
struct SeatingSituation;
CatererSheet readCatererSheet(const SeatingPlan& plan, const SeatingSituation& situation);

// Draws the sheet as one document: a ruled table of the counts, the headings again on every
// page, the totals last. The print-abort flag is read between tables; a stop ends the
// document with what was drawn. False when the job could not start.
bool drawCatererSheet(PrinterCanvas& canvas, const CatererSheet& sheet, PrintControl control);
