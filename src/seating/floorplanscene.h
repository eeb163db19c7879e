// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/floorplan.h"
#include "seating/seatroom.h"

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QHash>
#include <QPixmap>

#include <optional>

class QMimeData;

// What the floor plan shows: the room, its tables placed, and the seats that break a rule.
struct FloorPlanContent {
  SeatRoom room;
  QList<FloorTable> tables;
  QHash<NodePath, QStringList> brokenRules; // by person node
  LengthUnit unit = LengthUnit::Metres;
};

// The scene's units: centimetres of the room.
inline constexpr double SceneUnitsPerMetre = 100;

class FloorPlanScene;

// What the user picked in the floor plan, kept across a rebuild of the scene.
struct FloorPlanPick {
  enum class Kind { None, Table, Seat, Feature };
  Kind kind = Kind::None;
  NodePath table; // a table or a seat's table
  int index = -1; // the seat, or the feature

  bool operator==(const FloorPlanPick&) const = default;
};

// A table with its top drawn turned; its seats are its children, kept upright.
class TableItem : public QGraphicsObject {
  Q_OBJECT

public:
  TableItem(const FloorTable& table, FloorPlanScene& scene);
  const FloorTable& table() const { return m_table; }
  QString accessibleName() const;
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
  FloorTable m_table;
  FloorPlanScene& m_scene;
  QPolygonF m_top; // in item units, turned
  QPointF m_pressedAt;
};

// One seat of a table: a circle with the state icon, the person's name beside it; outlined in
// red when its person breaks a rule or has no seat, the reason in its tooltip.
class SeatItem : public QGraphicsItem {
public:
  // `outward` points away from the table, where the name goes; `room` is the width a name
  // may take before it is shortened.
  SeatItem(TableItem& table, int seat, const QPointF& offset, const QPointF& outward, double room,
           FloorPlanScene& scene);
  int seat() const { return m_seat; }
  const TableItem& tableItem() const { return m_tableItem; }
  // The person's node; invalid for an empty seat.
  NodePath personPath() const;
  bool isMarked() const { return !m_problems.isEmpty(); }
  QString name() const { return m_name; }
  QString accessibleName() const;
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
  TableItem& m_tableItem;
  FloorPlanScene& m_scene;
  int m_seat;
  QString m_name;      // full
  QString m_shortName; // when space is short
  QPointF m_outward;   // unit vector away from the table, where the name goes
  QRectF m_label;      // where the name is written
  QStringList m_problems;
  int m_state = 0;
  QRectF m_bounds;
};

// A fixed feature of the room: a captioned rectangle moved by dragging.
class FeatureItem : public QGraphicsObject {
  Q_OBJECT

public:
  FeatureItem(int index, const RoomFeature& feature, FloorPlanScene& scene);
  int index() const { return m_index; }
  QString accessibleName() const;
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
  int m_index;
  RoomFeature m_feature;
  FloorPlanScene& m_scene;
};

// The room drawn at SceneUnitsPerMetre: its walls and a one-metre grid, the features, the
// tables. It is built afresh from the content; the edits the user makes on it come back as
// signals, for the panel to turn into steps of the plan's history.
class FloorPlanScene : public QGraphicsScene {
  Q_OBJECT

public:
  explicit FloorPlanScene(QObject* parent = nullptr);

  void setContent(const FloorPlanContent& content);
  const FloorPlanContent& content() const { return m_content; }
  QList<TableItem*> tableItems() const { return m_tables; }
  TableItem* tableItem(const NodePath& table) const;
  SeatItem* seatItem(const NodePath& table, int seat) const;
  QList<FeatureItem*> featureItems() const { return m_features; }
  QPixmap statePixmap(int state);

  FloorPlanPick pick() const;
  void setPick(const FloorPlanPick& pick);
  // The accessible name of the picked item; empty when nothing is picked.
  QString pickName() const;

  // A person is being dragged from a seat: the scene may not be built again until the drag
  // ends, as the seat it started from is still answering the mouse.
  bool isDragging() const { return m_dragging; }
  void setDragging(bool dragging) { m_dragging = dragging; }

  // Drops of a plan node or a not-seated person on a table (seat < 0) or a seat.
  void dropOn(const QMimeData* mime, const NodePath& table, int seat);
  static bool canDrop(const QMimeData* mime);

Q_SIGNALS:
  void tableMoved(const NodePath& table, const QPointF& centre);
  void featureMoved(int index, const QRectF& rect);
  void nodeDropped(const NodePath& dragged, PlanSide side, const NodePath& target);
  void personDropped(const SeatPerson& person, PlanSide side, const NodePath& target);
  void dragEnded();

private:
  friend class TableItem;
  friend class FeatureItem;
  FloorPlanContent m_content;
  QList<TableItem*> m_tables;
  QList<FeatureItem*> m_features;
  QHash<int, QPixmap> m_pixmaps;
  bool m_dragging = false;
};

inline QPointF toScene(const QPointF& metres) { return metres * SceneUnitsPerMetre; }
inline QPointF toMetres(const QPointF& scene) { return scene / SceneUnitsPerMetre; }
