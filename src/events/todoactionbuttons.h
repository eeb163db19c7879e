// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"

#include <QWidget>

class QPushButton;

// The buttons beside the event date: the list filter ("ShowButton"), single or double lines,
// printing the list and the legal changes worksheet ("BitBtn1"), each also as a preview.
class ToDoActionButtons : public QWidget {
  Q_OBJECT

public:
  explicit ToDoActionButtons(QWidget* parent = nullptr);

  // The filter button turns yellow and says "ON" while the list is filtered.
  void showFilterOn(bool on);
  // The line button offers the other spacing.
  void showDoubleLines(bool on);

Q_SIGNALS:
  void filterClicked();
  void doubleLinesClicked();
  void printListClicked(PrintTarget target);
  void printWorksheetClicked(PrintTarget target);

private:
  QPushButton* m_doubleLinesButton;
  QPushButton* m_filterButton;
};
