// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"

#include <QModelIndex>
#include <QWidget>

class BudgetGridModel;
class BudgetTables;
class Dialogs;
class GridFooter;
class QLineEdit;
class QScrollBar;
class QTableView;
class RecordNavigator;
struct ItemTotals;

// The current category's items: their grid (`ItemGrid`) with its navigator (`ItemNavigator`),
// the footer of totals with the date format, and beside them the "Resize Grids" bar and the
// item's notes.
class ItemPanel : public QWidget {
  Q_OBJECT

public:
  ItemPanel(Dialogs& dialogs, BudgetTables& tables, QWidget* parent = nullptr);

  QTableView* grid() const { return m_grid; }
  BudgetGridModel* model() const { return m_model; }
  RecordNavigator* navigator() const { return m_navigator; }

  void showDateFormat(const QString& pattern);
  void showTotals(const ItemTotals& totals, const QString& currencySymbol);

  // Puts the grid's cursor on the table's current record, quietly.
  void followTable();
  // Moves the cursor along its row to `column`, quietly.
  void moveCursorTo(ItemColumn column);
  void fitColumns();

Q_SIGNALS:
  // The user moved the grid's cursor (never sent for the panel's own moves).
  void cellChanged(const QModelIndex& current, const QModelIndex& previous);
  void recordDeleted();
  // An arrow of the "Resize Grids" bar: QAbstractSlider::SliderSingleStepSub gives the items
  // more room, SliderSingleStepAdd less.
  void resizeStepped(int action);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLayout* createGrid(Dialogs& dialogs);
  QWidget* createNotes(Dialogs& dialogs);

  BudgetTables& m_tables;
  bool m_moving = false; // the panel itself is moving the grid's cursor
  BudgetGridModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
  RecordNavigator* m_navigator = nullptr;
  GridFooter* m_footer = nullptr;
  QLineEdit* m_dateFormat = nullptr;
  QScrollBar* m_resizeBar = nullptr;
};
