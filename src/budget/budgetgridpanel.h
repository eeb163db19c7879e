// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>

class BudgetGridModel;
class Dialogs;
class GridFooter;
class QTableView;
class RecordNavigator;
class Table;

// What the category and item panels share: a grid over one budget table with its navigator
// and its footer of totals, the grid's cursor following the table quietly, and the first
// column taking the width the others leave.
class BudgetGridPanel : public QWidget {
  Q_OBJECT

public:
  QTableView* grid() const { return m_grid; }
  BudgetGridModel* model() const { return m_model; }
  RecordNavigator* navigator() const { return m_navigator; }

  // Puts the grid's cursor on the table's current record, quietly.
  void followTable();
  void fitColumns();
  // Buttons of the navigator as high as `height`, or as the footer leaves them room for.
  void setNavigatorButtonHeight(int height);

Q_SIGNALS:
  // The user moved the grid's cursor (never sent for the panel's own moves).
  void cellChanged(const QModelIndex& current, const QModelIndex& previous);
  void recordDeleted();

protected:
  BudgetGridPanel(Table& table, QWidget* parent);

  // The grid over `model`, named as the program knows it.
  void createGrid(BudgetGridModel* model, const QString& name, const QString& accessibleName);
  // The navigator under the grid and the footer beside it, `footerHeight` pixels high.
  void createNavigator(Dialogs& dialogs, const QString& navigatorName, int footerHeight,
                       const QString& footerName);
  // Moves the cursor along its row to `column`, quietly.
  void moveCursorToColumn(int column);
  bool eventFilter(QObject* watched, QEvent* event) override;

  BudgetGridModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
  RecordNavigator* m_navigator = nullptr;
  GridFooter* m_footer = nullptr;

private:
  Table& m_table;
  bool m_moving = false; // the panel itself is moving the grid's cursor
};
