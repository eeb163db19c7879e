// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/floorplanview.h"

#include "seating/floorplanscene.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Limits for zoom(), the view's horizontal scale. The wheel never takes the zoom past them, but
// fitRoom does not check them.
constexpr double ZoomMinimum = 0.02;
constexpr double ZoomMaximum = 8;

} // namespace

FloorPlanView::FloorPlanView(FloorPlanScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent), m_scene(scene) {
  setObjectName(QStringLiteral("FloorPlanView"));
  setAccessibleName(QStringLiteral("Floor plan"));
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  setDragMode(RubberBandDrag);
  // Scaling about the anchor keeps the scene point under the mouse still, so the wheel zooms about
  // the mouse.
  setTransformationAnchor(AnchorUnderMouse);
  setViewportUpdateMode(SmartViewportUpdate);
  setOptimizationFlags(DontSavePainterState | DontAdjustForAntialiasing);
  setBackgroundBrush(QColor(238, 236, 232));
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every selection change in the scene refreshes the accessible description.
  connect(scene, &QGraphicsScene::selectionChanged, this, &FloorPlanView::pickChanged);
}

// Fits the room's rectangle in scene units, grown to take in any table that sits outside the
// walls, with a 40-unit (40 cm) margin on every side.
void FloorPlanView::fitRoom() {
  const QRectF room(QPointF(), m_scene->content().room.size * SceneUnitsPerMetre);
  QRectF shown = room;
  for (TableItem* table : m_scene->tableItems())
    shown |= table->sceneBoundingRect();
  fitInView(shown.adjusted(-40, -40, 40, 40), Qt::KeepAspectRatio);
}

void FloorPlanView::wheelEvent(QWheelEvent* event) {
  // A wheel notch is 120 units of angle delta, so one notch is one step. A delta with no vertical
  // part goes to the base class unchanged.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  const double factor = std::pow(1.2, steps);
  // Each step multiplies the zoom by 1.2, and the result is clamped. Scaling by target over
  // current lands exactly on that target. Example: at 7.5, one notch asks for 9, which is clamped
  // to 8, so the scale is 8/7.5.
  const double target = std::clamp(zoom() * factor, ZoomMinimum, ZoomMaximum);
  scale(target / zoom(), target / zoom());
  event->accept();
}

// Ctrl+0 fits the room, and a plain arrow walks the pick. Ctrl+arrow on a picked seat is consumed
// even when the seat is empty. Every other key, including Ctrl+arrow with no seat picked, reaches
// the base view. Right and Down go forward; Left and Up go back.
void FloorPlanView::keyPressEvent(QKeyEvent* event) {
  const FloorPlanPick pick = m_scene->pick();
  const bool control = event->modifiers().testFlag(Qt::ControlModifier);
  switch (event->key()) {
  case Qt::Key_0:
    if (control) {
      fitRoom();
      return;
    }
    break;
  case Qt::Key_Right:
  case Qt::Key_Left:
  case Qt::Key_Down:
  case Qt::Key_Up: {
    const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
    if (control && pick.kind == FloorPlanPick::Kind::Seat) {
      if (SeatItem* seat = m_scene->seatItem(pick.table, pick.index);
          seat && seat->personPath().isValid())
        Q_EMIT moveToTableRequested(seat->personPath(), forward ? 1 : -1);
      return;
    }
    if (!control) {
      pickNext(forward);
      return;
    }
    break;
  }
  default:
    break;
  }
  QGraphicsView::keyPressEvent(event);
}

void FloorPlanView::pickNext(bool forward) {
  // Tables in the plan's order, each followed by its seats.
  QList<QGraphicsItem*> order;
  for (TableItem* table : m_scene->tableItems()) {
    order.append(table);
    order.append(table->childItems());
  }
  if (order.isEmpty())
    return;
  const QList<QGraphicsItem*> chosen = m_scene->selectedItems();
  qsizetype at = chosen.isEmpty() ? -1 : order.indexOf(chosen.first());
  // With nothing picked, or a pick outside the order, forward lands on the first item and backward
  // on the last. The index wraps around. Example: with five items and at = 4, forward gives (4 + 1
  // + 5) % 5 = 0.
  if (at < 0)
    at = forward ? -1 : 0;
  const qsizetype next = (at + (forward ? 1 : -1) + order.size()) % order.size();
  m_scene->clearSelection();
  order[next]->setSelected(true);
  // Focus follows the pick, so key events go to the chosen item.
  m_scene->setFocusItem(order[next]);
  ensureVisible(order[next]);
}

void FloorPlanView::pickChanged() {
  const QString name = m_scene->pickName();
  // Only a real change is announced, so repeated selection signals raise no accessibility event.
  if (accessibleDescription() == name)
    return;
  setAccessibleDescription(name);
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
}
