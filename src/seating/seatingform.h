// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "seating/caterersheet.h"
#include "seating/file/seatingfile.h"
#include "seating/seatingcommandpanel.h"
#include "seating/seatingdocument.h"
#include "seating/seatingplancolumn.h"
#include "seating/seatingplanfile.h"
#include "seating/seatingprinter.h"
#include "seating/seatingtreearea.h"
#include "shell/pagescreen.h"

#include <optional>

class AppContext;
class Dialogs;
class NotSeatedPanel;
class QMenu;
class SeatRulesPanel;
class SeatingTreeWidget;
class Table;

// The "Seating Tree" page: a panel of commands, options and picture buttons on the left and
// the plan's two trees side by side in the rest of the width. It builds the plan from the guest
// list, finds guests added later, lets the user rearrange it by dragging, mark people with
// icons and undo any edit, and saves, opens and prints it. Above the trees, the arranger's
// buttons and the selected table's seats; beside them, the couple's seating rules and who is
// not seated yet.
class SeatingForm : public PageScreen {
  Q_OBJECT

public:
  explicit SeatingForm(AppContext& context, QWidget* parent = nullptr);

  void pageShown() override;
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("PrintBitBtn")));
  }

  // The closing save's step: a plan edited since it was last saved is written as Save Tree
  // writes it, without a question. Throws SeatingFileError naming the file when it cannot.
  void saveEditedPlan();
  // The plan differs from what was last saved or opened.
  bool isEdited() const;
  // The guest list deleted a record: its rules go.
  void guestDeleted(qint64 recordId) { m_planColumn->guestDeleted(recordId); }
  // SeatRules.dat and SeatTables.dat while they are open.
  QList<Table*> openTables() { return tables().openTables(); }

  SeatingDocument& document() { return m_document; }
  SeatingTreeWidget* tree(PlanSide side) const { return m_treeArea->tree(side); }
  QString seatingFilePath() const;
  SeatRulesPanel* rulesPanel() const { return m_planColumn->rulesPanel(); }
  NotSeatedPanel* notSeatedPanel() const { return m_planColumn->notSeatedPanel(); }
  QMenu* ruleMenu() const { return m_planColumn->ruleMenu(); }

private:
  QWidget* createPlanColumn();
  void connectDocument();
  Table& guests() const;
  Table& settings() const;
  Dialogs& dialogs() const;
  SeatingTables& tables() const { return m_planColumn->tables(); }
  SeatingOptions options() const { return m_commands->options(); }

  // The commands of the left panel.
  void runCommand(SeatingCommand command);
  void showFirstTime();
  void createPlan();
  void findNewGuests();
  void addTable();
  void addGuest();
  void deleteSelected();
  void findName(bool next);
  void setIcon(SetIconCommand::Column column, int index);
  void maxPerTableEdited();
  // `ask`: the "&Save Tree" button asks and tells; creation and find-new save silently.
  void savePlan(bool ask);
  void openPlan();
  void printPlan();
  void printTo(PrintTarget target, const SeatingPrintOptions& options);
  // A click in the trees: the count follows, and a plan may have tables and guests added.
  void treeClicked();

  // The arranger's row.
  void arrange(bool reseat);
  void showCatererSheet();
  void printCatererSheet(const CatererSheet& sheet);

  void writePlan();
  void enableAfterCreate();
  void enableAll();
  void refreshCount();
  void inform(const QString& text, const QString& caption = QString());
  bool askOk(const QString& text, const QString& caption);

  AppContext& m_context;
  SeatingDocument m_document;
  SeatingPlanFile m_file;
  bool m_shown = false;
  NodePath m_searchPosition;
  SeatingPrintOptions m_printOptions; // as the print options dialog was left

  SeatingCommandPanel* m_commands = nullptr;
  SeatingPlanColumn* m_planColumn = nullptr;
  SeatingTreeArea* m_treeArea = nullptr;
};
