// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/floorplanscene.h"
#include "seating/seatingrules.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppContext;
class Dialogs;
class FloorPlanBar;
class FloorPlanView;
class SeatingDocument;
class SeatingTables;

// The "Floor Plan" page beside the lists: the room with its tables and seats, the bar of its
// controls above. It shows the document's plan and the table places of SeatTables.dat and
// the room of SeatRoom.dat, and puts every edit made on it into the plan's one history.
// Moving people is told to the column (`nodeDropped`, `personDropped`), which moves them as a
// drop in the trees does.
class FloorPlanPanel : public QWidget {
  Q_OBJECT

public:
  FloorPlanPanel(AppContext& context, SeatingDocument& document, SeatingTables& tables,
                 std::function<SeatingOptions()> options, QWidget* parent = nullptr);

  FloorPlanView* view() const { return m_view; }
  FloorPlanScene* scene() const { return m_scene; }
  FloorPlanBar* bar() const { return m_bar; }
  // The scene is built again from the plan and the files, soon (at once when `now`); while
  // the panel is hidden, when it is next shown.
  void refresh(bool now = false);
  void printRoom();
  void printPlaceCards();

Q_SIGNALS:
  void nodeDropped(const NodePath& dragged, PlanSide side, const NodePath& target);
  void personDropped(const SeatPerson& person, PlanSide side, const NodePath& target);

protected:
  void showEvent(QShowEvent* event) override;

private:
  Dialogs& dialogs() const;
  void rebuild();
  FloorPlanContent readContent();
  const FloorTable* floorTable(const NodePath& path) const;
  // One edit of a table's record; tables still laid out by the grid keep their place from now.
  void editTable(const NodePath& path, const QString& text,
                 const std::function<void(SeatTableEntry&)>& change);
  void editRoom(const QString& text, const std::function<void(SeatRoom&)>& change);
  void tableMoved(const NodePath& path, const QPointF& centre);
  void sizeChosen(const QSizeF& metres);
  void moveToTable(const NodePath& person, int step);
  void pickChanged();

  AppContext& m_context;
  SeatingDocument& m_document;
  SeatingTables& m_tables;
  std::function<SeatingOptions()> m_options;
  LengthUnit m_unit;
  FloorPlanScene* m_scene = nullptr;
  FloorPlanView* m_view = nullptr;
  FloorPlanBar* m_bar = nullptr;
  bool m_stale = true;
  bool m_scheduled = false;
  bool m_fitted = false;
  bool m_roomErrorShown = false;
  std::optional<FloorPlanPick> m_nextPick;
};
