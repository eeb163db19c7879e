// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetgridpanel.h"

#include "budget/budgetgrid.h"
#include "shell/recordnavigator.h"
#include "store/table.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

// Holds the table by reference, so the table must outlive the panel. The grid, model, navigator
// and footer stay null until createGrid and then createNavigator run, and the other methods use
// them without checking.
BudgetGridPanel::BudgetGridPanel(Table& table, QWidget* parent) : QWidget(parent), m_table(table) {}

// Must run before createNavigator, because the footer is built around m_grid.
void BudgetGridPanel::createGrid(BudgetGridModel* model, const QString& name,
                                 const QString& accessibleName) {
  m_model = model;
  m_grid = new QTableView(this);
  m_grid->setObjectName(name);
  m_grid->setAccessibleName(accessibleName);
  m_grid->setModel(m_model);
  // Runs after setModel so that the design widths it sets have the model's columns to apply to.
  setUpBudgetGrid(m_grid);
  // The grid's visible width changes with the page and with its scroll bar.
  m_grid->viewport()->installEventFilter(this);
  // The selection model exists only once a model is set, so this connection must follow setModel.
  // Moves made while m_moving is set come from followTable or moveCursorToColumn and are not
  // reported; an invalid current index, such as the one left when the grid is cleared, is never
  // reported either.
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            if (!m_moving && current.isValid())
              Q_EMIT cellChanged(current, previous);
          });
}

void BudgetGridPanel::createNavigator(Dialogs& dialogs, const QString& navigatorName,
                                      int footerHeight, const QString& footerName) {
  m_navigator = new RecordNavigator(m_table, dialogs);
  m_navigator->setObjectName(navigatorName);
  // The lambda keeps a reference to `dialogs`, so the Dialogs object must outlive the navigator.
  m_navigator->confirmDelete = [&dialogs] { return confirmRecordDelete(dialogs); };
  connect(m_navigator, &RecordNavigator::clicked, this, [this](RecordNavigator::Button b) {
    // After any button, focus goes back to the grid so keyboard editing carries on. Only Delete is
    // passed on.
    m_grid->setFocus();
    if (b == RecordNavigator::Delete)
      Q_EMIT recordDeleted();
  });
  m_footer = new GridFooter(m_grid, m_navigator, footerHeight, this);
  m_footer->setObjectName(footerName);
}

void BudgetGridPanel::setNavigatorButtonHeight(int height) {
  // The footer draws the navigator a pixel inside its top and bottom edges.
  m_navigator->setButtonHeight(std::min(height, m_footer->height() - 2));
}

void BudgetGridPanel::followTable() {
  if (!m_table.isOpen())
    return;
  // recordNumber counts from 1, so record 3 is grid row 2. A row outside the model, or the row
  // that is already current, leaves the grid untouched, and no currentChanged is raised.
  const int row = m_table.recordNumber() - 1;
  const QModelIndex current = m_grid->currentIndex();
  if (row < 0 || row >= m_model->rowCount() || current.row() == row)
    return;
  m_moving = true;
  // The cursor keeps its current column, or takes column 0 when nothing is current.
  m_grid->setCurrentIndex(m_model->index(row, current.isValid() ? current.column() : 0));
  m_moving = false;
}

void BudgetGridPanel::moveCursorToColumn(int column) {
  m_moving = true;
  m_grid->setCurrentIndex(m_model->index(m_grid->currentIndex().row(), column));
  m_moving = false;
}

void BudgetGridPanel::fitColumns() {
  // The first column is sized before the footer relayouts, so the footer cells line up with the
  // final widths.
  fitFirstColumn(m_grid);
  m_footer->relayout();
}

bool BudgetGridPanel::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of this grid's viewport refit the columns. The event always goes on to the base
  // filter and is not consumed here.
  if (event->type() == QEvent::Resize && watched == m_grid->viewport())
    fitColumns();
  return QWidget::eventFilter(watched, event);
}
