// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "seating/file/seatingfile.h"
#include "seating/seatingdocument.h"
#include "seating/seatingprinter.h"
#include "seating/seatingrules.h"
#include "shell/pagescreen.h"

#include <array>
#include <functional>
#include <optional>

class AppContext;
class Dialogs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class SeatingTreeWidget;
class Table;
class TForm3;

// The "Seating Tree" page: a panel of commands, options and picture buttons on the left and
// the plan's two trees side by side in the rest of the width. It builds the plan from the guest
// list, finds guests added later, lets the user rearrange it by dragging, mark people with
// icons and undo any edit, and saves, opens and prints it.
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

  // The closing save's step: a plan edited since it was last saved is written as Save Tree
  // writes it, without a question. Throws SeatingFileError naming the file when it cannot.
  void saveEditedPlan();
  // The plan differs from what was last saved or opened.
  bool isEdited() const;

  SeatingDocument& document() { return m_document; }
  SeatingTreeWidget* tree(PlanSide side) const { return m_trees[int(side)]; }
  TForm3* printOptions() const { return m_printOptions; }
  QString seatingFilePath() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* createCommandPanel();
  QWidget* createIconPanel(QWidget* parent);
  QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent);
  void connectDocument();
  Table& guests() const;
  Table& settings() const;
  Dialogs& dialogs() const;

  SeatingOptions readOptions();
  void TreeView1Click(PlanSide side);
  void nodeDropped(const NodePath& dragged, PlanSide targetSide, const NodePath& target);
  void nodeRenamed(const NodePath& path, const QString& text);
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
};
