// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/floorplan.h"

#include <QSet>
#include <QSizeF>
#include <QString>

class PrinterCanvas;
struct PrintControl;

// The room as it is printed: its size and features, the tables with their people, and the
// seats marked for a broken rule or a missing seat.
struct FloorPlanPrint {
  SeatRoom room;
  QList<FloorTable> tables;
  QSet<NodePath> marked;
  LengthUnit unit = LengthUnit::Metres;
};

// The scale of the printed room: paper length to room length as 1 to `ratio`, and the note
// saying it ("Scale 1:100 (1 cm is 1 m)", "Scale 1 in = 8 ft").
struct FloorPlanScale {
  int ratio = 100;
  QString note;
};

// The largest usual scale at which a room of `room` metres fits an area of `area` inches; a
// room too large for the smallest readable scale (1:200, or 1 in = 16 ft) gets that scale
// and is tiled over pages.
FloorPlanScale floorPlanScale(const QSizeF& room, const QSizeF& area, LengthUnit unit);

// Prints the room to scale: on one page when it fits (turned to landscape for a wide room),
// else tiled over pages, each saying its place ("Page 2 of 4: columns 2 of 2, rows 1 of 2")
// beside the scale. False when the job could not start.
bool printFloorPlan(PrinterCanvas& canvas, const FloorPlanPrint& print,
                    const PrintControl& control);

// Prints "place card order": for every table its name and its people clockwise from the
// seat nearest the head table, a list whoever sets the place cards can walk round with.
bool printPlaceCardOrder(PrinterCanvas& canvas, const QList<PlaceCardTable>& tables,
                         const PrintControl& control);
