// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"
#include "budget/budgetrules.h"
#include "print/printpreview.h"
#include "shell/pagescreen.h"

#include <QModelIndex>

class AppContext;
class BudgetGridModel;
class GridFooter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;
class QWidget;
class RecordNavigator;
class TBudgetDataModule;
class TSuggestBudgetForm;

// The budget page: categories above, the current category's items below, each with a
// footer of totals; notes beside them; the payer selector that narrows the totals.
class TBudgetForm : public PageScreen {
  Q_OBJECT

public:
  TBudgetForm(AppContext& context, TBudgetDataModule& module, QWidget* parent = nullptr);
  ~TBudgetForm() override;

  void pageShown() override;
  void pageLeaving() override;

  // Also run by the shell's deferred refresh after every change of the shown data.
  void RefreshCategoryFooter();
  void RefreshItemFooter();
  void FillPayerSelector();

  // Opens the payer dialog (the "Setup/Suggestions" button).
  void SetupButtonClick();

  // "Print Budget" (and "Preview"): the budget as the "Print Options" ask.
  void PrintBudget(PrintTarget target = PrintTarget::Printer);

  PayerFilter payerFilter() const { return m_filter; }
  QTableView* categoryGrid() const { return m_categoryGrid; }
  QTableView* itemGrid() const { return m_itemGrid; }

  // Called by the grids' editors: a payer typed into a category's "Who Pays" cell.
  void payerTyped(const QString& text);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  AppContext& m_context;
  // The suggestions window, made on first use and kept while the screen lives.
  TSuggestBudgetForm& suggestions();
  TSuggestBudgetForm* m_suggestions = nullptr;
  QWidget* createLeftPanel();
  QWidget* createCategoryArea();
  QWidget* createItemArea();
  void connectTables();

  void categoryCellChanged(const QModelIndex& current, const QModelIndex& previous);
  void itemCellChanged(const QModelIndex& current, const QModelIndex& previous);
  void followTable(QTableView* grid, Table& table);
  void PayerSelectorChange();
  void resizeGrids(int action);
  void fitItemColumns();
  void scheduleFooters(bool category, bool item);
  void postGridTable(Table& table);
  void showCategoryName();
  bool confirmDelete();

  TBudgetDataModule& m_module;
  BudgetRules m_rules;
  PayerFilter m_filter;
  bool m_moving = false; // the form itself is moving a grid's cell
  bool m_categoryFooterDue = false;
  bool m_itemFooterDue = false;
  int m_itemAreaHeight = 170;

  BudgetGridModel* m_categoryModel = nullptr;
  BudgetGridModel* m_itemModel = nullptr;
  QTableView* m_categoryGrid = nullptr;
  QTableView* m_itemGrid = nullptr;
  GridFooter* m_categoryFooter = nullptr;
  GridFooter* m_itemFooter = nullptr;
  RecordNavigator* m_categoryNavigator = nullptr;
  RecordNavigator* m_itemNavigator = nullptr;
  QComboBox* m_payerSelector = nullptr;
  QLineEdit* m_dateFormat = nullptr;
  QLabel* m_categoryName = nullptr;
  QPlainTextEdit* m_categoryNotes = nullptr;
  QPlainTextEdit* m_itemNotes = nullptr;
  QScrollBar* m_resizeBar = nullptr;
  QWidget* m_itemArea = nullptr;
  QRadioButton* m_allRows = nullptr;
  QCheckBox* m_printNotes = nullptr;
  QCheckBox* m_printItems = nullptr;
};
