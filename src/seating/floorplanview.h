// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"

#include <QGraphicsView>

class FloorPlanScene;

// The floor plan on screen: the wheel zooms about the mouse, Ctrl+0 fits the room, the arrow
// keys go from table to seat to table, and Ctrl+Right or Ctrl+Left moves the person on the
// picked seat to the next or the previous table. Its accessible description is the name of
// what is picked ("Table 4, seat 3, Ann Lee").
class FloorPlanView : public QGraphicsView {
  Q_OBJECT

public:
  explicit FloorPlanView(FloorPlanScene* scene, QWidget* parent = nullptr);

  FloorPlanScene* floorScene() const { return m_scene; }
  void fitRoom();
  double zoom() const { return transform().m11(); }
  // Picks the next (or previous) item in tab order: each table, then its seats.
  void pickNext(bool forward);

Q_SIGNALS:
  // The person on `person`'s seat goes to the next table (step 1) or the previous (-1).
  void moveToTableRequested(const NodePath& person, int step);

protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void pickChanged();

  FloorPlanScene* m_scene;
};
