// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/todoselection.h"

#include <QDialog>

class Dialogs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class Table;

// "Set To-Do List Filter": narrows the to-do list, on screen and on paper, to items done or
// not done, assigned to someone, or due between two dates. It keeps its choices between
// uses; Done (or Esc) applies them to the list.
class ToDoFilterDialog : public QDialog {
  Q_OBJECT

public:
  ToDoFilterDialog(Table& toDo, Dialogs& dialogs, QWidget* parent = nullptr);

  ToDoSelection selection() const;

  // Shows the dialog modally (through the dialog service).
  int run();

public slots:
  void reject() override; // Esc is Done here, as the button says

private:
  // "All" and a narrowing check box contradict each other: the later click wins.
  void reconcileChoices(QWidget* clicked);
  // Done: builds and applies the filter; the dialog stays open on a bad date.
  void applyFilter();

  Table& m_toDo;
  Dialogs& m_dialogs;
  QRadioButton* m_all;
  QRadioButton* m_unchecked;
  QRadioButton* m_checked;
  QCheckBox* m_assign;
  QLineEdit* m_name;
  QCheckBox* m_dates;
  QLineEdit* m_start;
  QLineEdit* m_end;
  QLabel* m_dateLabel;
  bool m_inClick = false;
};
