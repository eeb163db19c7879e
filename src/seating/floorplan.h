// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"
#include "seating/seatroom.h"
#include "seating/seatrules.h"
#include "seating/seattables.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The floor plan's rules: where a table's seats are, where tables without a place go, who sits
// in which order round a table for the place cards, and which seats break a rule. Lengths are
// metres, angles degrees clockwise; a table's seat n is its n-th person in the plan.

enum class LengthUnit { Metres, Feet };

// Feet where the locale measures in inches (the United States), else metres.
LengthUnit lengthUnitOf(const QLocale& locale);
inline constexpr double FeetPerMetre = 3.280839895;
double toUnit(double metres, LengthUnit unit);
double fromUnit(double value, LengthUnit unit);
QString unitSuffix(LengthUnit unit); // " m" or " ft"
// "12.5 m", "41 ft".
QString lengthText(double metres, LengthUnit unit);

// The table top: the record's, else the usual size for its shape and seats (a round table
// 1.5 m across, 1.8 m from 11 seats; long tables 0.6 m a place).
QSizeF tableSize(const SeatTableEntry& entry, int seats);
// The largest table side and most seats an edit may give.
inline constexpr double TableSideMaximum = 30;
inline constexpr int TableSeatsMaximum = 200;

// The seats' centres round a table standing at the origin unrotated, clockwise in the order
// of the plan: a round table's from the top; a long table's along its far side left to right,
// then its near side back; a head table's all along its far side, facing the room.
QList<QPointF> seatOffsets(TableShape shape, int seats, const QSizeF& size);
// A seat's diameter.
inline constexpr double SeatDiameter = 0.5;

// The centre of seat `index` of a placed table, in the room.
QPointF seatInRoom(const SeatTableEntry& entry, const QPointF& offset);
// The table top's outline in the room (for a round table, the box of its circle, unrotated).
QPolygonF tableOutline(const SeatTableEntry& entry, const QSizeF& size);

// "Ann L." for "Ann Lee"; a one-word name stays as it is.
QString shortPersonName(const QString& name);
// A node's text without what follows " - " (the menu).
QString seatName(const QString& nodeText);

// A table of the plan as the floor plan shows it.
struct FloorTable {
  NodePath path;        // the table in the plan
  SeatTableEntry entry; // name, shape, seats, place and size (the usual ones filled in)
  QSizeF size;
  QList<SeatNode> people; // in seat order
  bool over() const { return people.size() > entry.seats; }
};

// Every table of the plan, placed: those with a place keep it, the others go on a grid
// across the room, row by row, clear of the features and of the tables placed already (past
// the room's far side when it is full). `entries` are SeatTables.dat's records.
QList<FloorTable> floorTables(const SeatingPlan& plan, const QList<SeatTableEntry>& entries,
                              const SeatRoom& room, int maxPerTable);

// The grid a dragged table snaps to.
inline constexpr double GridStep = 0.25;
QPointF snapToGrid(const QPointF& point, double step = GridStep);

// The seats of a table in place card order: clockwise from the seat nearest the head table
// (the first head table of the plan other than this one); from seat 1 when there is none.
QList<int> placeCardOrder(const FloorTable& table, const QList<FloorTable>& tables);

struct PlaceCardTable {
  QString table;
  QStringList lines; // "Seat 3: Ann Lee", in place card order
};
QList<PlaceCardTable> placeCardTables(const QList<FloorTable>& tables);

// The seats that break a rule: for each person node of a known person, the texts of the
// rules their seat breaks ("Ann Lee and Bob Roe sit apart").
QHash<NodePath, QStringList> brokenRuleSeats(const SeatingPlan& plan,
                                             const QHash<SeatPerson, NodePath>& seated,
                                             const QList<SeatRule>& rules,
                                             const SeatPersonNamer& name);

inline size_t qHash(const NodePath& path, size_t seed = 0) {
  return qHashMulti(seed, int(path.side), path.table, path.person);
}

// "Table 4, seat 3, Ann Lee"; an empty seat "Table 4, seat 3, empty".
QString seatAccessibleName(const QString& table, int seat, const QString& person);
// "Table 4, round, 7 of 10 seats taken".
QString tableAccessibleName(const FloorTable& table);
