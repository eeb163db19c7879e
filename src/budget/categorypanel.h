// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"

#include <QModelIndex>
#include <QWidget>

class BudgetGridModel;
class BudgetRules;
class BudgetTables;
class Dialogs;
class GridFooter;
class QComboBox;
class QTableView;
class RecordNavigator;
struct CategoryTotals;

// The budget's categories: their grid (`CategoryGrid`) with its navigator
// (`CategoryNavigator`), the footer of totals and the payer selector (`PayerSelector`) that
// narrows the totals and the colours to one payer.
class CategoryPanel : public QWidget {
  Q_OBJECT

public:
  CategoryPanel(Dialogs& dialogs, BudgetTables& tables, BudgetRules& rules,
                QWidget* parent = nullptr);

  QTableView* grid() const { return m_grid; }
  BudgetGridModel* model() const { return m_model; }
  RecordNavigator* navigator() const { return m_navigator; }
  PayerFilter filter() const { return m_filter; }
  // The navigators' buttons take this height, so that the footer row lines up.
  int payerSelectorHeight() const;

  // The payers to choose from, after "Everyone"; the choice goes back to everyone.
  void fillPayerSelector(const QStringList& payers);
  void addPayer(const QString& name);
  // Back to "Everyone" without a word.
  void showEveryone();
  void showTotals(const CategoryTotals& totals, const QString& currencySymbol);

  // Puts the grid's cursor on the table's current record, quietly.
  void followTable();
  // Moves the cursor along its row to `column`, quietly.
  void moveCursorTo(CategoryColumn column);
  void fitColumns();

Q_SIGNALS:
  // The user moved the grid's cursor (never sent for the panel's own moves).
  void cellChanged(const QModelIndex& current, const QModelIndex& previous);
  // A payer was typed into a category's "Who Pays" cell and stored.
  void payerTyped(const QString& text);
  void payerFilterChanged();
  void recordDeleted();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void createGrid(Dialogs& dialogs, BudgetRules& rules);
  void createFooter(Dialogs& dialogs);
  void payerChosen(const QString& text);

  BudgetTables& m_tables;
  PayerFilter m_filter;
  bool m_moving = false; // the panel itself is moving the grid's cursor
  BudgetGridModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
  RecordNavigator* m_navigator = nullptr;
  GridFooter* m_footer = nullptr;
  QComboBox* m_payerSelector = nullptr;
};
