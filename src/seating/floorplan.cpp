// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/floorplan.h"

#include "seating/seatpeople.h"

#include <QLineF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Lengths in this file are in metres, the unit that toUnit and lengthText convert from.
constexpr double PlaceWidth = 0.6; // the table edge one person takes
constexpr double SeatGap = 0.35;   // from the table's edge to a seat's centre
constexpr double Pi = 3.14159265358979323846;

// An empty optional and a NaN or infinite value both count as not set.
bool finite(const std::optional<double>& value) { return value && std::isfinite(*value); }

// The ground a table takes with its seats, for keeping tables apart.
QRectF footprint(const QPointF& centre, const QSizeF& size, TableShape shape) {
  // The table reaches beyond its edge by the seat gap, a seat's radius and 0.3 more. The ground is
  // a square, so a turned table never reaches outside it.
  const double reach = SeatGap + SeatDiameter / 2 + 0.3;
  // A long table may stand turned any way: its longer side counts both ways.
  const double side =
      shape == TableShape::Round ? size.width() : std::max(size.width(), size.height());
  const QSizeF ground(side + 2 * reach, side + 2 * reach);
  return {centre - QPointF(ground.width(), ground.height()) / 2, ground};
}

} // namespace

// Only the US imperial system gives feet. Every other system, the UK imperial one included, gives
// metres.
LengthUnit lengthUnitOf(const QLocale& locale) {
  return locale.measurementSystem() == QLocale::ImperialUSSystem ? LengthUnit::Feet
                                                                 : LengthUnit::Metres;
}

double toUnit(double metres, LengthUnit unit) {
  return unit == LengthUnit::Feet ? metres * FeetPerMetre : metres;
}

double fromUnit(double value, LengthUnit unit) {
  return unit == LengthUnit::Feet ? value / FeetPerMetre : value;
}

QString unitSuffix(LengthUnit unit) {
  return unit == LengthUnit::Feet ? QStringLiteral(" ft") : QStringLiteral(" m");
}

// The value is rounded to one decimal place, and values of 10 or more are shown with none. For
// example, 2.345 m gives "2.3 m" and 12.34 m gives "12 m".
QString lengthText(double metres, LengthUnit unit) {
  const double value = toUnit(metres, unit);
  return QString::number(std::round(value * 10) / 10, 'f', value >= 10 ? 0 : 1) + unitSuffix(unit);
}

// The seat count is raised to at least 1 before sizing. Usual sizes: a round table is 1.5 across,
// or 1.8 above 10 seats. A rectangle shares its seats over two long sides, so 8 seats give 0.6 × 4
// = 2.4 by 0.9, and 3 seats give 1.2 by 0.9. A head table seats everyone on one side, so 5 seats
// give 3.0 by 0.8.
QSizeF tableSize(const SeatTableEntry& entry, int seats) {
  seats = std::max(1, seats);
  QSizeF usual;
  switch (entry.shape) {
  case TableShape::Round: {
    const double across = seats > 10 ? 1.8 : 1.5;
    usual = {across, across};
    break;
  }
  case TableShape::Rectangle:
    usual = {std::max(1.2, PlaceWidth * std::ceil(seats / 2.0)), 0.9};
    break;
  case TableShape::Head:
    usual = {std::max(1.2, PlaceWidth * seats), 0.8};
    break;
  }
  const auto side = [](const std::optional<double>& value, double fallback) {
    // A given side is used only when it is finite and above 0.1, and it is capped at
    // TableSideMaximum. Anything else falls back to the usual size.
    return finite(value) && *value > 0.1 ? std::min(*value, TableSideMaximum) : fallback;
  };
  const double width = side(entry.width, usual.width());
  // A round table is as deep as it is wide.
  const double depth = entry.shape == TableShape::Round ? width : side(entry.depth, usual.height());
  return {width, depth};
}

// Offsets are from the table's centre before any turn. A count below 1 gives no seats. On a round
// table seat 0 is at the top, and since y grows downward the seats go clockwise.
QList<QPointF> seatOffsets(TableShape shape, int seats, const QSizeF& size) {
  QList<QPointF> offsets;
  if (seats < 1)
    return offsets;
  const double halfW = size.width() / 2, halfD = size.height() / 2;
  switch (shape) {
  case TableShape::Round: {
    const double radius = halfW + SeatGap;
    for (int i = 0; i < seats; ++i) {
      const double angle = -Pi / 2 + 2 * Pi * i / seats;
      offsets.append({radius * std::cos(angle), radius * std::sin(angle)});
    }
    break;
  }
  case TableShape::Rectangle: {
    // The far side takes the odd seat, so 5 seats put 3 on the far side and 2 on the near side.
    // The near side runs from right to left so the seat numbers go round the table. Each seat sits
    // in the middle of an equal share of the width: at width 1.8 with 3 seats, the x offsets are
    // -0.6, 0 and 0.6.
    const int far = (seats + 1) / 2, near = seats - far;
    for (int i = 0; i < far; ++i)
      offsets.append({-halfW + size.width() * (i + 0.5) / far, -halfD - SeatGap});
    for (int i = near - 1; i >= 0; --i)
      offsets.append({-halfW + size.width() * (i + 0.5) / near, halfD + SeatGap});
    break;
  }
  case TableShape::Head:
    for (int i = 0; i < seats; ++i)
      offsets.append({-halfW + size.width() * (i + 0.5) / seats, -halfD - SeatGap});
    break;
  }
  return offsets;
}

// The offset is turned by the table's rotation in degrees, then moved to the table's centre. A
// missing coordinate counts as 0.
QPointF seatInRoom(const SeatTableEntry& entry, const QPointF& offset) {
  QTransform turn;
  turn.rotate(entry.rotation);
  return QPointF(entry.x.value_or(0), entry.y.value_or(0)) + turn.map(offset);
}

QPolygonF tableOutline(const SeatTableEntry& entry, const QSizeF& size) {
  const QRectF top(-size.width() / 2, -size.height() / 2, size.width(), size.height());
  // A round table's outline is its square extent with no turn. Other tables are turned about their
  // centre first and then moved, which is how QTransform applies translate followed by rotate.
  if (entry.shape == TableShape::Round)
    return QPolygonF(top.translated(entry.x.value_or(0), entry.y.value_or(0)));
  QTransform place;
  place.translate(entry.x.value_or(0), entry.y.value_or(0));
  place.rotate(entry.rotation);
  return place.map(QPolygonF(top));
}

// Keeps the text before the first " - ", trimmed. For example, "Jane Doe - Fish" gives "Jane Doe".
QString seatName(const QString& nodeText) {
  const qsizetype dash = nodeText.indexOf(QStringLiteral(" - "));
  return (dash < 0 ? nodeText : nodeText.left(dash)).trimmed();
}

// "Mary Ann Smith" gives "Mary S.". A name of one word comes back with its spaces simplified.
QString shortPersonName(const QString& name) {
  const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.size() < 2)
    return name.simplified();
  return words.first() + QLatin1Char(' ') + words.last().left(1) + QLatin1Char('.');
}

// Room features and tables that already have a place mark ground as taken. Each table's name is
// set from the plan node, and its seats come from seatsOf, capped at TableSeatsMaximum.
QList<FloorTable> floorTables(const SeatingPlan& plan, const QList<SeatTableEntry>& entries,
                              const SeatRoom& room, int maxPerTable) {
  QList<FloorTable> tables;
  QList<QRectF> taken;
  for (const RoomFeature& feature : room.features)
    taken.append(feature.rect);
  for (const NodePath& path : planTables(plan)) {
    const SeatTable& planTable = plan.tree(path.side)[path.table];
    FloorTable table;
    table.path = path;
    table.entry = seatTableNamed(entries, planTable.node.text)
                      .value_or(tableWithSeats(planTable.node.text, 0));
    table.entry.name = planTable.node.text;
    table.entry.seats = seatsOf(entries, planTable.node.text, maxPerTable);
    table.entry.seats = std::min(table.entry.seats, TableSeatsMaximum);
    if (!std::isfinite(table.entry.rotation))
      table.entry.rotation = 0;
    table.size = tableSize(table.entry, table.entry.seats);
    table.people = planTable.people;
    const bool placed = finite(table.entry.x) && finite(table.entry.y);
    if (placed)
      taken.append(footprint({*table.entry.x, *table.entry.y}, table.size, table.entry.shape));
    else
      table.entry.x.reset();
    tables.append(table);
  }
  // Those without a place: the first free cell of a grid of the largest such table's ground.
  double cell = 0;
  for (const FloorTable& table : std::as_const(tables))
    if (!table.entry.x)
      cell = std::max(cell, footprint({}, table.size, table.entry.shape).width());
  if (cell <= 0)
    return tables;
  // The room gets at least one column, even when it is narrower than a cell.
  const int columns = std::max(1, int(room.size.width() / cell));
  int next = 0;
  for (FloorTable& table : tables) {
    if (table.entry.x)
      continue;
    // `next` is shared by all the tables and moves past each chosen cell, so cells are filled in
    // row order without going back. For example, with 3 columns, next = 4 is row 1, column 1,
    // centred at (1.5 × cell, 1.5 × cell).
    for (;; ++next) {
      const int row = next / columns;
      const QPointF centre((next % columns + 0.5) * cell, (row + 0.5) * cell);
      const QRectF ground = footprint(centre, table.size, table.entry.shape);
      // Past the room's far side every cell is free: nothing is drawn there.
      const bool clear = centre.y() > room.size.height() ||
                         std::none_of(taken.cbegin(), taken.cend(), [&](const QRectF& other) {
                           return other.intersects(ground);
                         });
      if (clear) {
        table.entry.x = centre.x();
        table.entry.y = centre.y();
        taken.append(ground);
        ++next;
        break;
      }
    }
  }
  return tables;
}

// Rounds each coordinate to the nearest multiple of `step`; a step of 0 would divide by zero. For
// example, 1.26 with a step of 0.25 gives 1.25.
QPointF snapToGrid(const QPointF& point, double step) {
  return {std::round(point.x() / step) * step, std::round(point.y() / step) * step};
}

// The order starts at the seat nearest the centre of the first head table in the list, other than
// this table, and then goes round. For example, 8 seats starting at 6 give 6, 7, 0, 1 … 5. A head
// table, or a table when no head table exists, starts at seat 0.
QList<int> placeCardOrder(const FloorTable& table, const QList<FloorTable>& tables) {
  const QList<QPointF> offsets = seatOffsets(table.entry.shape, table.entry.seats, table.size);
  const int seats = int(offsets.size());
  int start = 0;
  const auto head = std::find_if(tables.cbegin(), tables.cend(), [&](const FloorTable& other) {
    return other.entry.shape == TableShape::Head && !(other.path == table.path);
  });
  if (head != tables.cend() && table.entry.shape != TableShape::Head) {
    const QPointF at(head->entry.x.value_or(0), head->entry.y.value_or(0));
    double nearest = 0;
    for (int i = 0; i < seats; ++i) {
      const double distance = QLineF(seatInRoom(table.entry, offsets[i]), at).length();
      // The first of two seats equally near, so the order does not hang on rounding.
      if (i == 0 || distance < nearest - 1e-9) {
        nearest = distance;
        start = i;
      }
    }
  }
  QList<int> order;
  for (int i = 0; i < seats; ++i)
    order.append((start + i) % seats);
  return order;
}

// A seat gets a line only if the person at the same index exists, and its number is shown 1-based.
// With 0 seats the order is empty, so everyone at the table is listed as "No seat".
QList<PlaceCardTable> placeCardTables(const QList<FloorTable>& tables) {
  QList<PlaceCardTable> cards;
  for (const FloorTable& table : tables) {
    PlaceCardTable card{table.entry.name, {}};
    for (int seat : placeCardOrder(table, tables))
      if (seat < table.people.size())
        card.lines.append(
            QStringLiteral("Seat %1: %2").arg(seat + 1).arg(seatName(table.people[seat].text)));
    // People past the table's seats have no seat: they close the list, for the couple to see.
    for (qsizetype extra = table.entry.seats; extra < table.people.size(); ++extra)
      card.lines.append(QStringLiteral("No seat: %1").arg(seatName(table.people[extra].text)));
    cards.append(card);
  }
  return cards;
}

// A rule is skipped when either person is not seated or their path is no longer in the plan. Being
// together means having the same table path, so the same side and the same table. A Together rule
// breaks when the two are at different tables; any other kind breaks when they share one. A broken
// rule's text is added to both people's seats.
QHash<NodePath, QStringList> brokenRuleSeats(const SeatingPlan& plan,
                                             const QHash<SeatPerson, NodePath>& seated,
                                             const QList<SeatRule>& rules,
                                             const SeatPersonNamer& name) {
  QHash<NodePath, QStringList> broken;
  for (const SeatRule& rule : rules) {
    const auto a = seated.constFind(rule.a), b = seated.constFind(rule.b);
    if (a == seated.cend() || b == seated.cend() || !plan.contains(*a) || !plan.contains(*b))
      continue;
    const bool together = a->tablePath() == b->tablePath();
    if (together == (rule.kind == SeatRuleKind::Together))
      continue;
    const QString text = seatRuleText(rule, name);
    broken[*a].append(text);
    broken[*b].append(text);
  }
  return broken;
}

// The seat number is shown as given. An empty name reads "empty", as in "Table # 2, seat 3,
// empty".
QString seatAccessibleName(const QString& table, int seat, const QString& person) {
  return QStringLiteral("%1, seat %2, %3")
      .arg(table)
      .arg(seat)
      .arg(person.isEmpty() ? QStringLiteral("empty") : person);
}

// The taken count is the number of people at the table, so it can be larger than the seat count.
QString tableAccessibleName(const FloorTable& table) {
  return QStringLiteral("%1, %2, %3 of %4 seats taken")
      .arg(table.entry.name, tableShapeText(table.entry.shape).toLower())
      .arg(table.people.size())
      .arg(table.entry.seats);
}
