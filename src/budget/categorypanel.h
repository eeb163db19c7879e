// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"
#include "budget/budgetgridpanel.h"

class BudgetRules;
class BudgetTables;
class Dialogs;
class QComboBox;
struct CategoryTotals;

// The budget's categories: their grid (`CategoryGrid`) with its navigator
// (`CategoryNavigator`), the footer of totals and the payer selector (`PayerSelector`) that
// narrows the totals and the colours to one payer.
class CategoryPanel : public BudgetGridPanel {
  Q_OBJECT

public:
  CategoryPanel(Dialogs& dialogs, BudgetTables& tables, BudgetRules& rules,
                QWidget* parent = nullptr);

  PayerFilter filter() const { return m_filter; }
  // The navigators' buttons take this height, so that the footer row lines up.
  int payerSelectorHeight() const;

  // The payers to choose from, after "Everyone"; the choice goes back to everyone.
  void fillPayerSelector(const QStringList& payers);
  void addPayer(const QString& name);
  // Back to "Everyone" without a word.
  void showEveryone();
  void showTotals(const CategoryTotals& totals, const QString& currencySymbol);

  // Moves the cursor along its row to `column`, quietly.
  void moveCursorTo(CategoryColumn column) { moveCursorToColumn(int(column)); }

Q_SIGNALS:
  // A payer was typed into a category's "Who Pays" cell and stored.
  void payerTyped(const QString& text);
  void payerFilterChanged();

private:
  void createCategoryGrid(Dialogs& dialogs, BudgetRules& rules);
  void createFooter(Dialogs& dialogs);
  void payerChosen(const QString& text);

  BudgetTables& m_tables;
  PayerFilter m_filter;
  QComboBox* m_payerSelector = nullptr;
};
