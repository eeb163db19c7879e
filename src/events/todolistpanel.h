// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

class Dialogs;
class QLabel;
class Table;
class ToDoGrid;
class ToDoModel;

// The open list: the grid ("wwDBGrid1") kept in step with the to-do table, the navigator
// ("wwDBNavigator1") under it with the status line beside. An item the navigator adds is
// dropped again when it is left without a text.
class ToDoListPanel : public QWidget {
  Q_OBJECT

public:
  ToDoListPanel(Table& toDo, Dialogs& dialogs, QWidget* parent = nullptr);

  ToDoGrid* grid() const { return m_grid; }
  // The day a new item starts on.
  void setNewItemDay(std::function<QDate()> day) { m_newItemDay = std::move(day); }

  // The list was opened afresh: the grid starts on the first item's text.
  void showOpened();
  // The list was closed or refiltered.
  void reload();
  void clearHint();
  // Writes an open cell edit and drops a new item left blank.
  void settleEdit();
  // The grid's cursor goes to the table's record.
  void followTableCursor();

Q_SIGNALS:
  // The cursor came to another item.
  void currentItemChanged();

private:
  QWidget* createNavigator();
  void showColumnHint(int column);
  void postOnLeavingGrid();
  void followGridCursor();
  void insertItem();
  void deleteItem();
  void cancelEdit();
  void dropEmptyNewItem();

  Table& m_toDo;
  Dialogs& m_dialogs;
  ToDoModel* m_model;
  ToDoGrid* m_grid;
  QLabel* m_hint;
  std::function<QDate()> m_newItemDay;
  bool m_syncingView = false;
  qint64 m_lastRecordId = -1;
  qint64 m_newItemId = 0;
};
