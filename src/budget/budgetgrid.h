// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"
#include "shell/recordnavigator.h"
#include "shell/tablemodel.h"

#include <QList>
#include <QWidget>
#include <functional>

class Dialogs;
class QHeaderView;
class QLabel;
class QTableView;
class QToolButton;

// A grid model over a budget table: money columns show and take amounts in the budget's
// formats, the picture column shows the payer's picture, titles are centred and coloured.
class BudgetGridModel : public TableModel {
  Q_OBJECT

public:
  // Typed amounts may carry `currencySymbol`.
  BudgetGridModel(Dialogs& dialogs, Table& table, QList<GridColumn> columns, QString currencySymbol,
                  QObject* parent = nullptr);

  void setMoneyColumns(QList<int> columns) { m_moneyColumns = std::move(columns); }
  void setPictureColumn(int column) { m_pictureColumn = column; }
  void setTitleColor(int column, const QColor& color) { m_titleColors[column] = color; }

  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  QString m_currencySymbol;
  QList<int> m_moneyColumns;
  int m_pictureColumn = -1;
  QHash<int, QColor> m_titleColors;
};

// The footer row under a grid: a navigator at the left, then one cell under each column
// that has a footer, kept aligned with the grid's columns as they are resized.
class GridFooter : public QWidget {
  Q_OBJECT

public:
  GridFooter(QTableView* grid, RecordNavigator* navigator, int height, QWidget* parent = nullptr);

  // A text cell under the grid's column; returns its label.
  QLabel* addCell(int column, const QString& objectName);
  // Any widget under a column (the payer selector).
  void placeUnder(int column, QWidget* widget);
  // A widget at the right end of the row (the date format field).
  void placeAtRight(QWidget* widget);

  void setColors(int column, const BudgetColors& colors);
  QLabel* cell(int column) const { return m_cells.value(column); }

  void relayout();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QTableView* m_grid;
  RecordNavigator* m_navigator;
  QHash<int, QWidget*> m_under;
  QHash<int, QLabel*> m_cells;
  QWidget* m_right = nullptr;
};

// A column of a budget grid; `display` gives the text shown for a stored value.
GridColumn budgetColumn(const QString& field, const char* title, int width,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                        bool readOnly = false,
                        std::function<QString(const QVariant&, const QVariantList&)> display = {});
// The text of a money cell: the amount in the grids' format, empty for no value.
QString moneyCellText(const QVariant& value, const QVariantList& record);
// A stored amount as the colour rules take it: zero for no value.
qint64 storedMoney(const QVariant& value);
// A field of a record as a grid model hands it to a colour rule.
QVariant recordField(const Table& table, const QVariantList& record, const QString& field);

// What both budget grids share: one cell selected at a time, the keys that start an edit, no
// row headers, and each column at its design width.
void setUpBudgetGrid(QTableView* grid);
// The first column (the description) takes whatever width the other columns leave.
void fitFirstColumn(QTableView* grid);
// The navigators' question before a record is deleted.
bool confirmRecordDelete(Dialogs& dialogs);
