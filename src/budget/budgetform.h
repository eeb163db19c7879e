// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetrules.h"
#include "print/printpreview.h"
#include "shell/pagescreen.h"

#include <QModelIndex>

class AppContext;
class BudgetSidePanel;
class BudgetTables;
class CategoryPanel;
class ItemPanel;
class QTableView;
class SuggestionsWindow;

// The budget page: categories above, the current category's items below, each with a
// footer of totals; notes beside them; the payer selector that narrows the totals.
class BudgetForm : public PageScreen {
  Q_OBJECT

public:
  BudgetForm(AppContext& context, BudgetTables& tables, QWidget* parent = nullptr);
  ~BudgetForm() override;

  void pageShown() override;
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("PrintBudgetButton")));
  }
  void pageLeaving() override;

  QTableView* categoryGrid() const;
  QTableView* itemGrid() const;
  // The payer whose totals the footers show.
  PayerFilter payerFilter() const;

private:
  void connectPanels();
  void connectTables();

  void refreshCategoryFooter();
  void refreshItemFooter();
  void scheduleFooters(bool category, bool item);
  void showCategoryName();
  void categoryCellChanged(const QModelIndex& current, const QModelIndex& previous);
  void itemCellChanged(const QModelIndex& current, const QModelIndex& previous);
  void payerTyped(const QString& text);
  void resizeGrids(int action);
  // "Setup/Suggestions": the payer dialog.
  void openPayerDialog();
  // "Print Budget" (and "Preview"): the budget as the "Print Options" ask.
  void printBudget(PrintTarget target);

  // The suggestions window, made on first use and kept while the screen lives.
  SuggestionsWindow& suggestions();

  AppContext& m_context;
  BudgetTables& m_tables;
  BudgetRules m_rules;
  SuggestionsWindow* m_suggestions = nullptr;
  bool m_categoryFooterDue = false;
  bool m_itemFooterDue = false;
  int m_itemAreaHeight = 170;

  BudgetSidePanel* m_side = nullptr;
  CategoryPanel* m_categories = nullptr;
  ItemPanel* m_items = nullptr;
};
