// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"
#include "budget/budgetgridpanel.h"

class BudgetTables;
class Dialogs;
class QLineEdit;
class QScrollBar;
struct ItemTotals;

// The current category's items: their grid (`ItemGrid`) with its navigator (`ItemNavigator`),
// the footer of totals with the date format, and beside them the "Resize Grids" bar and the
// item's notes.
class ItemPanel : public BudgetGridPanel {
  Q_OBJECT

public:
  ItemPanel(Dialogs& dialogs, BudgetTables& tables, QWidget* parent = nullptr);

  void showDateFormat(const QString& pattern);
  void showTotals(const ItemTotals& totals, const QString& currencySymbol);

  // Moves the cursor along its row to `column`, quietly.
  void moveCursorTo(ItemColumn column) { moveCursorToColumn(int(column)); }

Q_SIGNALS:
  // An arrow of the "Resize Grids" bar: QAbstractSlider::SliderSingleStepSub gives the items
  // more room, SliderSingleStepAdd less.
  void resizeStepped(int action);

private:
  QLayout* createItemGrid(Dialogs& dialogs);
  QWidget* createNotes(Dialogs& dialogs);

  BudgetTables& m_tables;
  QLineEdit* m_dateFormat = nullptr;
  QScrollBar* m_resizeBar = nullptr;
};
