// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/floorplanscene.h"

#include "seating/seatingicons.h"
#include "seating/seatingtree.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

#include <cmath>

namespace {

// The seat's radius in scene units.
constexpr double SeatRadius = SeatDiameter / 2 * SceneUnitsPerMetre;
// Used when a table has under two seats, and the cap on any name's width.
constexpr double NameWidth = 110; // the room a name takes beside its seat
constexpr double NameHeight = 16;
// Below this many device pixels to a scene unit the names are left out, below the next the
// seats too: a room seen whole shows its tables, a table seen near shows its people.
constexpr double NamesDetail = 0.45;
// At a level of detail of 0.3, seats show but names do not; under 0.12 only the tables' outlines
// remain.
constexpr double SeatsDetail = 0.12;

QFont nameFont() {
  QFont font(QStringLiteral("Sans Serif"));
  // A pixel size, so names keep one size in scene units whatever the screen's resolution.
  font.setPixelSize(12);
  return font;
}

// Goes through metres, snaps to the grid there and returns to scene units, so dragged items land
// on the metre grid.
QPointF snapped(const QPointF& scene) { return toScene(snapToGrid(toMetres(scene))); }

} // namespace

// --- Tables ------------------------------------------------------------------------------

TableItem::TableItem(const FloorTable& table, FloorPlanScene& scene)
    : m_table(table), m_scene(scene) {
  // Placed where it stands, on the grid or not; only a drag snaps.
  setPos(toScene({table.entry.x.value_or(0), table.entry.y.value_or(0)}));
  // ItemSendsGeometryChanges makes itemChange see each move, which snaps it; it is set after
  // setPos, so the stored place is kept unsnapped.
  setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
  setAcceptDrops(true);
  setCacheMode(DeviceCoordinateCache);
  const QSizeF size = table.size * SceneUnitsPerMetre;
  QTransform turn;
  turn.rotate(table.entry.rotation);
  // The table's rectangle centred on the item's origin and turned by the entry's rotation in
  // degrees; it gives the outline, shape and bounds of every table that is not round.
  m_top = turn.map(QPolygonF(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size)));
  setToolTip(accessibleName());
  // As in print, seats number the larger of people and seats, so extra people get a seat drawn
  // round the table.
  const QList<QPointF> offsets = seatOffsets(
      table.entry.shape, std::max(int(table.people.size()), table.entry.seats), table.size);
  // Names take the room between two seats, on a long side a little more.
  const double room =
      offsets.size() > 1
          ? std::max(QLineF(offsets[0], offsets[1]).length() * SceneUnitsPerMetre * 1.1, 50.0)
          : NameWidth;
  // People past the table's seats get seats of their own round it, outlined in red.
  for (int seat = 0; seat < offsets.size(); ++seat) {
    const QPointF offset = offsets[seat];
    // Away from a round table's centre; straight out from a long table's side.
    const QPointF out =
        table.entry.shape == TableShape::Round ? offset : QPointF(0, offset.y() < 0 ? -1 : 1);
    // Each seat is a child of this item, so it moves and is deleted with it; its offset and
    // direction are turned with the table, and they are created in seat order.
    new SeatItem(*this, seat, turn.map(offset * SceneUnitsPerMetre), turn.map(out),
                 std::min(room, NameWidth), scene);
  }
}

QString TableItem::accessibleName() const { return tableAccessibleName(m_table); }

// A round table's bounds are a square from its width alone, centred on the origin, padded 2 units
// so the 4-unit selected pen is not clipped.
QRectF TableItem::boundingRect() const {
  if (m_table.entry.shape == TableShape::Round)
    return QRectF(-m_table.size.width() * 50, -m_table.size.width() * 50,
                  m_table.size.width() * 100, m_table.size.width() * 100)
        .adjusted(-2, -2, 2, 2);
  return m_top.boundingRect().adjusted(-2, -2, 2, 2);
}

// Hit testing follows the drawn outline, not the padded bounds.
QPainterPath TableItem::shape() const {
  QPainterPath path;
  if (m_table.entry.shape == TableShape::Round)
    path.addEllipse(boundingRect().adjusted(2, 2, -2, -2));
  else
    path.addPolygon(m_top);
  return path;
}

void TableItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
  const bool over = m_table.over();
  painter->setPen(
      QPen(isSelected() ? QColor(30, 90, 200) : QColor(90, 70, 40), isSelected() ? 4 : 2));
  painter->setBrush(m_table.entry.shape == TableShape::Head ? QColor(246, 232, 200)
                                                            : QColor(250, 245, 232));
  if (m_table.entry.shape == TableShape::Round)
    painter->drawEllipse(boundingRect().adjusted(2, 2, -2, -2));
  else
    painter->drawPolygon(m_top);
  // Zoomed far out, a table is only its outline: no name and no count.
  if (option->levelOfDetailFromTransform(painter->worldTransform()) < SeatsDetail)
    return;
  // Large enough to read with the whole room in sight.
  QFont font = nameFont();
  font.setPixelSize(22);
  font.setBold(true);
  painter->setFont(font);
  painter->setPen(Qt::black);
  // Two 26-unit rows: the name in the row ending at the centre, the count in the row below it.
  const QRectF text(-90, -26, 180, 26);
  painter->drawText(text, Qt::AlignCenter, m_table.entry.name);
  font.setBold(false);
  painter->setFont(font);
  painter->setPen(over ? Qt::red : Qt::black);
  painter->drawText(text.translated(0, 26), Qt::AlignCenter,
                    QStringLiteral("%1 / %2").arg(m_table.people.size()).arg(m_table.entry.seats));
}

QVariant TableItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  // Each move, the drags included, goes to the grid.
  if (change == ItemPositionChange)
    return snapped(value.toPointF());
  return QGraphicsObject::itemChange(change, value);
}

void TableItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Kept so that the release can tell a move from a click.
  m_pressedAt = pos();
  QGraphicsObject::mousePressEvent(event);
}

void TableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsObject::mouseReleaseEvent(event);
  // Only a real move is reported, in metres; a plain click emits nothing.
  if (pos() != m_pressedAt)
    Q_EMIT m_scene.tableMoved(m_table.path, toMetres(pos()));
}

void TableItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event) {
  // Only a tree node's path or a person can be dropped.
  event->setAccepted(FloorPlanScene::canDrop(event->mimeData()));
}

void TableItem::dropEvent(QGraphicsSceneDragDropEvent* event) {
  event->acceptProposedAction();
  // Seat −1 means the table itself, which dropOn takes as its next free seat.
  m_scene.dropOn(event->mimeData(), m_table.path, -1);
}

// --- Seats -------------------------------------------------------------------------------

SeatItem::SeatItem(TableItem& table, int seat, const QPointF& offset, const QPointF& outward,
                   double room, FloorPlanScene& scene)
    : QGraphicsItem(&table), m_tableItem(table), m_scene(scene), m_seat(seat) {
  // Seats can be picked but are not movable.
  setFlags(ItemIsSelectable | ItemIsFocusable);
  setAcceptDrops(true);
  setCacheMode(DeviceCoordinateCache);
  setPos(offset);
  const double length = std::hypot(outward.x(), outward.y());
  // The direction is made unit length; a zero direction falls back to straight up.
  m_outward = length > 0 ? outward / length : QPointF(0, -1);
  // A name beside the table reaches towards the next table: it keeps short.
  if (std::abs(m_outward.x()) > 0.7)
    room = std::min(room, 70.0);
  // The name's near edge just past the seat, so names beside a table read away from it.
  const QPointF centre = m_outward * (SeatRadius + 3) +
                         QPointF(m_outward.x() * room / 2, m_outward.y() * NameHeight / 2);
  m_label = QRectF(centre - QPointF(room / 2, NameHeight / 2), QSizeF(room, NameHeight));
  const FloorTable& t = table.table();
  // Only seats below the people count hold someone; seats past it stay nameless.
  if (seat < t.people.size()) {
    const SeatNode& node = t.people[seat];
    m_name = seatName(node.text);
    m_shortName = shortPersonName(m_name);
    m_state = node.state;
    // Broken-rule messages are looked up by the person's path.
    m_problems = scene.content().brokenRules.value(personPath());
  }
  // A seat past the table's seat count always carries this message first, whether or not it is
  // filled.
  if (seat >= t.entry.seats)
    m_problems.prepend(
        QStringLiteral("%1 has %2 seats: no seat here").arg(t.entry.name).arg(t.entry.seats));
  // The circle with a 3-unit margin, united with the label, so the name is painted inside the
  // bounds.
  m_bounds = QRectF(-SeatRadius - 3, -SeatRadius - 3, 2 * SeatRadius + 6, 2 * SeatRadius + 6)
                 .united(m_label);
  QString tip = accessibleName();
  if (!m_problems.isEmpty())
    tip += QLatin1Char('\n') + m_problems.join(QLatin1Char('\n'));
  setToolTip(tip);
}

NodePath SeatItem::personPath() const {
  const NodePath table = m_tableItem.table().path;
  // An empty path for an empty seat; mouseMoveEvent uses it to refuse a drag.
  if (m_seat >= m_tableItem.table().people.size())
    return {};
  return {table.side, table.table, m_seat};
}

QString SeatItem::accessibleName() const {
  return seatAccessibleName(m_tableItem.table().entry.name, m_seat + 1, m_name);
}

QRectF SeatItem::boundingRect() const { return m_bounds; }

void SeatItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
  const double detail = option->levelOfDetailFromTransform(painter->worldTransform());
  if (detail < SeatsDetail)
    return;
  const bool marked = isMarked();
  painter->setPen(QPen(marked         ? QColor(Qt::red)
                       : isSelected() ? QColor(30, 90, 200)
                                      : QColor(120, 120, 120),
                       marked || isSelected() ? 5 : 2));
  // Filled blue when the seat is taken, white when it is free.
  painter->setBrush(m_name.isEmpty() ? QColor(Qt::white) : QColor(214, 230, 250));
  const QRectF circle(-SeatRadius, -SeatRadius, 2 * SeatRadius, 2 * SeatRadius);
  painter->drawEllipse(circle);
  if (detail < NamesDetail)
    return;
  // Only states above 0 show an icon, and only when its picture loads.
  if (m_state > 0) {
    const QPixmap icon = m_scene.statePixmap(m_state);
    if (!icon.isNull())
      painter->drawPixmap(QRectF(-12, -12, 24, 24), icon, icon.rect());
  }
  if (m_name.isEmpty())
    return;
  painter->setFont(nameFont());
  painter->setPen(Qt::black);
  const QFontMetricsF metrics(painter->font());
  const double room = m_label.width();
  // The full name when it fits, else the short name, cut with an ellipsis if still too wide.
  const QString text = metrics.horizontalAdvance(m_name) <= room ? m_name : m_shortName;
  painter->drawText(m_label, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, room));
}

void SeatItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // A press on a seat picks it; it never moves the table.
  m_scene.clearSelection();
  setSelected(true);
  event->accept();
}

void SeatItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  const NodePath person = personPath();
  // The drag starts only for a filled seat, after the pointer has moved the platform's drag
  // distance.
  if (!person.isValid() ||
      QLineF(event->screenPos(), event->buttonDownScreenPos(Qt::LeftButton)).length() <
          QApplication::startDragDistance())
    return;
  auto* drag = new QDrag(event->widget());
  drag->setMimeData(SeatingTreeWidget::mimeFor(person));
  // A reference to the scene is taken before exec, because the drop can delete this item.
  FloorPlanScene& scene = m_scene;
  scene.setDragging(true);
  drag->exec(Qt::MoveAction);
  // Nothing of this seat is touched from here: the drop may have rebuilt the scene.
  scene.setDragging(false);
  Q_EMIT scene.dragEnded();
}

void SeatItem::dragEnterEvent(QGraphicsSceneDragDropEvent* event) {
  event->setAccepted(FloorPlanScene::canDrop(event->mimeData()));
}

void SeatItem::dropEvent(QGraphicsSceneDragDropEvent* event) {
  event->acceptProposedAction();
  // The seat index goes with the drop, so dropOn can aim at this seat.
  m_scene.dropOn(event->mimeData(), m_tableItem.table().path, m_seat);
}

// --- Features ----------------------------------------------------------------------------

FeatureItem::FeatureItem(int index, const RoomFeature& feature, FloorPlanScene& scene)
    : m_index(index), m_feature(feature), m_scene(scene) {
  // Placed at the feature's top-left corner; it paints from its own origin.
  setPos(toScene(feature.rect.topLeft()));
  setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
  // Above the grid (−2) and the walls (−3), under the tables and seats.
  setZValue(-1);
  setToolTip(accessibleName());
}

QString FeatureItem::accessibleName() const {
  return QStringLiteral("%1, %2 by %3")
      .arg(m_feature.caption.isEmpty() ? roomFeatureText(m_feature.kind) : m_feature.caption,
           lengthText(m_feature.rect.width(), m_scene.content().unit),
           lengthText(m_feature.rect.height(), m_scene.content().unit));
}

QRectF FeatureItem::boundingRect() const {
  return QRectF(QPointF(), m_feature.rect.size() * SceneUnitsPerMetre).adjusted(-2, -2, 2, 2);
}

void FeatureItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QRectF rect(QPointF(), m_feature.rect.size() * SceneUnitsPerMetre);
  // One colour for each kind, indexed by the kind's value.
  static const QColor colours[RoomFeatureKindCount] = {
      QColor(225, 215, 240), QColor(230, 225, 210), QColor(215, 235, 220), QColor(200, 200, 200)};
  painter->setPen(QPen(isSelected() ? QColor(30, 90, 200) : QColor(110, 110, 110),
                       isSelected() ? 4 : 2, Qt::DashLine));
  painter->setBrush(colours[int(m_feature.kind)]);
  painter->drawRect(rect);
  QFont font = nameFont();
  font.setPixelSize(18);
  painter->setFont(font);
  painter->setPen(QColor(70, 70, 70));
  painter->drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, m_feature.caption);
}

QVariant FeatureItem::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemPositionChange)
    return snapped(value.toPointF());
  return QGraphicsObject::itemChange(change, value);
}

void FeatureItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  QGraphicsObject::mouseReleaseEvent(event);
  const QPointF at = toMetres(pos());
  // Only a real move is reported, in metres, with the size unchanged.
  if (at != m_feature.rect.topLeft())
    Q_EMIT m_scene.featureMoved(m_index, QRectF(at, m_feature.rect.size()));
}

// --- The scene ---------------------------------------------------------------------------

FloorPlanScene::FloorPlanScene(QObject* parent) : QGraphicsScene(parent) {
  setItemIndexMethod(BspTreeIndex);
}

void FloorPlanScene::setContent(const FloorPlanContent& content) {
  // clear deletes every item, so the lists of item pointers are emptied with it.
  clear();
  m_tables.clear();
  m_features.clear();
  m_content = content;
  const QRectF room(QPointF(), content.room.size * SceneUnitsPerMetre);
  auto* walls = addRect(room, QPen(QColor(60, 60, 60), 6), QColor(255, 255, 255));
  // The walls sit lowest of all.
  walls->setZValue(-3);
  // A light line every metre, for placing by eye.
  const QPen grid(QColor(228, 228, 228), 1);
  // Lines at each whole metre strictly inside the room: a room 10 m wide gets 9 upright lines.
  for (double x = SceneUnitsPerMetre; x < room.width(); x += SceneUnitsPerMetre)
    addLine(x, 0, x, room.height(), grid)->setZValue(-2);
  for (double y = SceneUnitsPerMetre; y < room.height(); y += SceneUnitsPerMetre)
    addLine(0, y, room.width(), y, grid)->setZValue(-2);
  // A feature's index is its place in the room's list; moves and picks report it.
  for (int i = 0; i < content.room.features.size(); ++i) {
    auto* feature = new FeatureItem(i, content.room.features[i], *this);
    addItem(feature);
    m_features.append(feature);
  }
  for (const FloorTable& table : content.tables) {
    auto* item = new TableItem(table, *this);
    addItem(item);
    m_tables.append(item);
  }
  // Room to drag past the walls, and the tables placed past them in sight.
  setSceneRect(itemsBoundingRect().united(room).adjusted(-200, -200, 200, 200));
}

// A linear search by the table's path; nullptr when no table has it.
TableItem* FloorPlanScene::tableItem(const NodePath& table) const {
  for (TableItem* item : m_tables)
    if (item->table().path == table)
      return item;
  return nullptr;
}

SeatItem* FloorPlanScene::seatItem(const NodePath& table, int seat) const {
  TableItem* item = tableItem(table);
  if (!item)
    return nullptr;
  // This takes every child to be a seat, stored in seat order, as the table's constructor makes
  // them.
  const QList<QGraphicsItem*> children = item->childItems();
  if (seat < 0 || seat >= children.size())
    return nullptr;
  return static_cast<SeatItem*>(children[seat]);
}

// Each state's picture is loaded once at 32 px and kept for later paints.
QPixmap FloorPlanScene::statePixmap(int state) {
  auto found = m_pixmaps.find(state);
  if (found == m_pixmaps.end())
    found =
        m_pixmaps.insert(state, QPixmap::fromImage(seatingPicture(statePictureName(state), 32)));
  return *found;
}

// Only the first selected item counts.
FloorPlanPick FloorPlanScene::pick() const {
  const QList<QGraphicsItem*> chosen = selectedItems();
  if (chosen.isEmpty())
    return {};
  QGraphicsItem* item = chosen.first();
  if (auto* table = dynamic_cast<TableItem*>(item))
    return {FloorPlanPick::Kind::Table, table->table().path, -1};
  if (auto* seat = dynamic_cast<SeatItem*>(item))
    return {FloorPlanPick::Kind::Seat, seat->tableItem().table().path, seat->seat()};
  // A feature's pick has an empty table path and carries the feature's index.
  if (auto* feature = dynamic_cast<FeatureItem*>(item))
    return {FloorPlanPick::Kind::Feature, {}, feature->index()};
  return {};
}

// Selects the item a pick names, as after a rebuild; a pick whose item no longer exists leaves
// nothing selected.
void FloorPlanScene::setPick(const FloorPlanPick& pick) {
  clearSelection();
  QGraphicsItem* item = nullptr;
  switch (pick.kind) {
  case FloorPlanPick::Kind::Table:
    item = tableItem(pick.table);
    break;
  case FloorPlanPick::Kind::Seat:
    item = seatItem(pick.table, pick.index);
    break;
  case FloorPlanPick::Kind::Feature:
    item = pick.index >= 0 && pick.index < m_features.size() ? m_features[pick.index] : nullptr;
    break;
  case FloorPlanPick::Kind::None:
    break;
  }
  if (item) {
    item->setSelected(true);
    setFocusItem(item);
  }
}

QString FloorPlanScene::pickName() const {
  const QList<QGraphicsItem*> chosen = selectedItems();
  if (chosen.isEmpty())
    return {};
  if (auto* table = dynamic_cast<TableItem*>(chosen.first()))
    return table->accessibleName();
  if (auto* seat = dynamic_cast<SeatItem*>(chosen.first()))
    return seat->accessibleName();
  if (auto* feature = dynamic_cast<FeatureItem*>(chosen.first()))
    return feature->accessibleName();
  return {};
}

bool FloorPlanScene::canDrop(const QMimeData* mime) {
  return SeatingTreeWidget::pathFromMime(mime) || SeatingTreeWidget::personFromMime(mime);
}

void FloorPlanScene::dropOn(const QMimeData* mime, const NodePath& table, int seat) {
  const TableItem* item = tableItem(table);
  if (!item)
    return;
  // A seat beyond the people seated is the table's next free seat.
  const NodePath target = seat >= 0 && seat < item->table().people.size()
                              ? NodePath{table.side, table.table, seat}
                              : table;
  if (const std::optional<NodePath> dragged = SeatingTreeWidget::pathFromMime(mime)) {
    // Only a person's path is passed on; other tree nodes dropped here are ignored.
    if (dragged->isPerson())
      Q_EMIT nodeDropped(*dragged, table.side, target);
  } else if (const std::optional<SeatPerson> person = SeatingTreeWidget::personFromMime(mime)) {
    Q_EMIT personDropped(*person, table.side, target);
  }
}
