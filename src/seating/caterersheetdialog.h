// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/caterersheet.h"

#include <QDialog>

#include <functional>

class Dialogs;
class QPushButton;
class QTableWidget;

// The caterer's sheet on screen, as it prints: a row a table with its seats, head count, children
// and the count of each menu chosen, the totals last. "Print" hands the sheet to the program's
// print run.
class CatererSheetDialog : public QDialog {
  Q_OBJECT

public:
  CatererSheetDialog(const CatererSheet& sheet, Dialogs& dialogs, std::function<void()> print,
                     QWidget* parent = nullptr);

  QTableWidget* grid() const { return m_grid; }
  QPushButton* printButton() const { return m_print; }

private:
  QTableWidget* m_grid = nullptr;
  QPushButton* m_print = nullptr;
};
