// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

class ToDoModel;

// The to-do grid ("wwDBGrid1"): fixed columns with the item text taking the rest, single or
// double line rows, Enter walking along the row. It has a say over its open cell editor: an
// edit is written before the program moves the cursor, and dropped when the cursor has
// already moved under it.
class ToDoGrid : public QTableView {
  Q_OBJECT

public:
  explicit ToDoGrid(ToDoModel* model, QWidget* parent = nullptr);

  void commitEdit();
  void discardEdit();

  // Fits the fixed columns to their contents and gives the item text what is left.
  void sizeColumns();
  bool doubleLines() const { return m_doubleLines; }
  void setDoubleLines(bool on);

  // What the status line says while the cursor is in `column`.
  static QString columnHint(int column);

Q_SIGNALS:
  // The focus went from the grid (or its editor) to a control outside it.
  void left();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* openEditor() const;

  int m_normalRowHeight = 0;
  bool m_doubleLines = false;
};
