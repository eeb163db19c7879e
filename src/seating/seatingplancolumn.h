// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingtables.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppContext;
class Dialogs;
class FloorPlanPanel;
class NotSeatedPanel;
class QMenu;
class QTabWidget;
class SeatRulesPanel;
class SeatingArrangeBar;
class SeatingDocument;
class SeatingTreeArea;
class SeatingTreeWidget;

// The seating page beside its commands: the arranger's row on top, the plan's two trees under
// it keeping the whole width, and below them, in a splitter, the couple's rules and the people
// not seated. It answers what is done in the trees (drags, drops, renames, the rule menu), in
// the rules and in the seats box, with the rules and table sizes it holds open; the screen
// answers the arranger's buttons.
class SeatingPlanColumn : public QWidget {
  Q_OBJECT

public:
  SeatingPlanColumn(AppContext& context, SeatingDocument& document,
                    std::function<SeatingOptions()> options, QWidget* parent = nullptr);

  SeatingArrangeBar* arrangeBar() const { return m_arrangeBar; }
  SeatingTreeArea* treeArea() const { return m_treeArea; }
  FloorPlanPanel* floorPlan() const { return m_floorPlan; }
  // "Lists" (the trees) or "Floor Plan" in the place of the trees.
  QTabWidget* planViews() const { return m_planViews; }
  SeatingTreeWidget* tree(PlanSide side) const;
  SeatRulesPanel* rulesPanel() const { return m_rulesPanel; }
  NotSeatedPanel* notSeatedPanel() const { return m_notSeatedPanel; }
  // "Sit Together" and "Sit Apart" for the people chosen.
  QMenu* ruleMenu() const { return m_ruleMenu; }
  SeatingTables& tables() { return m_tables; }

  // The tree last clicked, if any.
  std::optional<PlanSide> currentSide() const { return m_currentSide; }
  NodePath selectedNode() const;
  void select(const NodePath& path);

  // Opens SeatRules.dat and SeatTables.dat, making them when missing; told when they cannot
  // be opened.
  void openSeatingTables();
  // Reads the guest list, the rules and the table sizes again, and shows them.
  void refreshSituation();
  // The not-seated list, the tables' notes and the seats box follow the plan.
  void refreshPlanViews();
  // The guest list deleted a record: its rules go.
  void guestDeleted(qint64 recordId);

Q_SIGNALS:
  // A tree was clicked, after the choice and the seats box followed.
  void treeClicked();

private:
  QWidget* createSidePanels(QWidget* parent);
  QWidget* createPlanViews(QWidget* parent);
  QMenu* createRuleMenu();
  void connectTrees();
  Dialogs& dialogs() const;
  Table& guests() const;
  Table& settings() const;
  void inform(const QString& text, const QString& caption);

  void clicked(PlanSide side);
  void nodeDropped(const NodePath& dragged, PlanSide targetSide, const NodePath& target);
  void nodeRenamed(const NodePath& path, const QString& text);
  void personDropped(const SeatPerson& person, PlanSide side, const NodePath& target);
  void showRuleMenu(PlanSide side, const QPoint& viewportPoint);
  // A rule between the two people chosen in the trees and the not-seated list.
  void makeRule(SeatRuleKind kind);
  void removeRule(qint64 ruleId);
  // The seats of the selected table.
  void seatsChanged(int seats);
  void refreshRules();
  void refreshSeatsBox();

  AppContext& m_context;
  SeatingDocument& m_document;
  std::function<SeatingOptions()> m_options;
  SeatingTables m_tables;
  std::optional<PlanSide> m_currentSide;

  SeatingArrangeBar* m_arrangeBar = nullptr;
  SeatingTreeArea* m_treeArea = nullptr;
  QTabWidget* m_planViews = nullptr;
  FloorPlanPanel* m_floorPlan = nullptr;
  QTabWidget* m_sidePanels = nullptr;
  SeatRulesPanel* m_rulesPanel = nullptr;
  NotSeatedPanel* m_notSeatedPanel = nullptr;
  QMenu* m_ruleMenu = nullptr;
};
