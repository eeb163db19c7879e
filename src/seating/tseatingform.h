// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "seating/caterersheet.h"
#include "seating/file/seatingfile.h"
#include "seating/seatingdocument.h"
#include "seating/seatingprinter.h"
#include "seating/seatingrules.h"
#include "seating/seatplanner.h"
#include "shell/pagescreen.h"
#include "store/table.h"

#include <array>
#include <functional>
#include <optional>

class AppContext;
class Dialogs;
class NotSeatedPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class SeatRulesPanel;
class SeatingTreeWidget;
class TForm3;

// The "Seating Tree" page: a panel of commands, options and picture buttons on the left and
// the plan's two trees side by side in the rest of the width. It builds the plan from the guest
// list, finds guests added later, lets the user rearrange it by dragging, mark people with
// icons and undo any edit, and saves, opens and prints it. Above the trees, the arranger's
// buttons and the selected table's seats; beside them, the couple's seating rules and who is
// not seated yet.
class TSeatingForm : public PageScreen {
  Q_OBJECT

public:
  explicit TSeatingForm(AppContext& context, QWidget* parent = nullptr);

  void pageShown() override;

  void FormShow();
  void CreateButtonClick();
  void FindNewGuestsBitBtnClick();
  void NewTableButtonClick();
  void NewGuestButtonClick();
  void DeleteItemButtonClick();
  void FindFirstBitBtnClick(bool next);
  // The 22 icon buttons: a state icon (left column) or an image icon (right column).
  void NoneBitBtnClick(SetIconCommand::Column column, int index);
  void MaxEditExit();
  // `fromButton`: the "&Save Tree" button asks and tells; creation and find-new save silently.
  void SaveButtonClick(bool fromButton);
  void LoadBitBtnClick();
  void PrintBitBtnClick();
  // "Arrange Seats" (`reseat` false) and "Re-seat".
  void arrangeClick(bool reseat);
  void catererSheetClick();
  // A rule between the two people chosen in the trees and the not-seated list.
  void makeRule(SeatRuleKind kind);
  void removeRule(qint64 ruleId);
  // The seats of the selected table.
  void seatsChanged(int seats);
  // The guest list deleted a record: its rules go.
  void guestDeleted(qint64 recordId);

  // The closing save's step: a plan edited since it was last saved is written as Save Tree
  // writes it, without a question. Throws SeatingFileError naming the file when it cannot.
  void saveEditedPlan();
  // The plan differs from what was last saved or opened.
  bool isEdited() const;

  SeatingDocument& document() { return m_document; }
  SeatingTreeWidget* tree(PlanSide side) const { return m_trees[int(side)]; }
  TForm3* printOptions() const { return m_printOptions; }
  QString seatingFilePath() const;
  SeatRulesPanel* rulesPanel() const { return m_rulesPanel; }
  NotSeatedPanel* notSeatedPanel() const { return m_notSeatedPanel; }
  QMenu* ruleMenu() const { return m_ruleMenu; }
  // SeatRules.dat and SeatTables.dat while they are open.
  QList<Table*> openTables();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* createCommandPanel();
  QWidget* createIconPanel(QWidget* parent);
  QWidget* createArrangeRow();
  QWidget* createSidePanels();
  QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent);
  void connectDocument();
  Table& guests() const;
  Table& settings() const;
  Dialogs& dialogs() const;

  SeatingOptions readOptions();
  void TreeView1Click(PlanSide side);
  void nodeDropped(const NodePath& dragged, PlanSide targetSide, const NodePath& target);
  void nodeRenamed(const NodePath& path, const QString& text);
  void personDropped(const SeatPerson& person, PlanSide side, const NodePath& target);
  void showRuleMenu(PlanSide side, const QPoint& viewportPoint);
  // Opens SeatRules.dat and SeatTables.dat, making them when missing; false (and told) when
  // they cannot be opened.
  bool openSeatingTables();
  bool seatingTablesOpen() const;
  // Reads the guest list, the rules and the table sizes again, and shows them.
  void refreshSituation();
  void refreshRules();
  // The not-seated list, the tables' notes and the seats box follow the plan.
  void refreshPlanViews();
  void refreshSeatsBox();
  std::optional<SeatTableEntry> seatTableRecord(const QString& name) const;
  QString personName(const SeatPerson& person) const;
  void requireSavablePlan() const;
  void printCatererSheet(const CatererSheet& sheet);
  NodePath selectedNode() const;
  void select(const NodePath& path);
  void showEditedMarker();
  void writePlan();
  void enableAfterCreate();
  void enableAll();
  void refreshCount();
  void applyTreeFont();
  void inform(const QString& text, const QString& caption = QString());
  bool askOk(const QString& text, const QString& caption);
  void printTo(PrintTarget target, const SeatingPrintOptions& options);
  void layoutTrees();

  AppContext& m_context;
  Table m_seatRules;
  Table m_seatTables;
  SeatingSituation m_situation;
  QList<PlanPerson> m_people;

  SeatingDocument m_document;
  SeatingFont m_treeFont;
  int m_keptNumber = 0; // line 8 of the seating file, written back as read
  bool m_shown = false;
  // False while the plan on screen is what a read that stopped part way left: saving it
  // would replace the whole file with a part of it.
  bool m_planSavable = true;
  std::optional<PlanSide> m_currentSide;
  NodePath m_searchPosition;

  QWidget* m_commandPanel = nullptr;
  QWidget* m_treeArea = nullptr;
  QWidget* m_iconPanel = nullptr;
  std::array<SeatingTreeWidget*, 2> m_trees{};
  QPushButton* m_create = nullptr;
  QPushButton* m_findNew = nullptr;
  QPushButton* m_newTable = nullptr;
  QPushButton* m_newGuest = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_findFirst = nullptr;
  QPushButton* m_next = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_load = nullptr;
  QPushButton* m_print = nullptr;
  QPushButton* m_undo = nullptr;
  QPushButton* m_redo = nullptr;
  QCheckBox* m_onlyRsvp = nullptr;
  QCheckBox* m_titles = nullptr;
  QCheckBox* m_showMenus = nullptr;
  QCheckBox* m_useIcons = nullptr;
  QCheckBox* m_groupsTogether = nullptr;
  QLineEdit* m_maxEdit = nullptr;
  QLineEdit* m_findEdit = nullptr;
  QLabel* m_countLabel = nullptr;
  QLabel* m_editedLabel = nullptr;
  QProgressBar* m_progress = nullptr;
  TForm3* m_printOptions = nullptr;
  QWidget* m_rightColumn = nullptr;
  QSplitter* m_splitter = nullptr;
  QTabWidget* m_sidePanels = nullptr;
  SeatRulesPanel* m_rulesPanel = nullptr;
  NotSeatedPanel* m_notSeatedPanel = nullptr;
  QPushButton* m_arrange = nullptr;
  QPushButton* m_reseat = nullptr;
  QPushButton* m_caterer = nullptr;
  QSpinBox* m_seatsBox = nullptr;
  QMenu* m_ruleMenu = nullptr;
  QAction* m_togetherAction = nullptr;
  QAction* m_apartAction = nullptr;
};
