// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Dialogs;
class QCheckBox;
class QLabel;
class QRadioButton;
class Table;
struct BudgetPrintOptions;

// The column at the budget page's left: the current category's name and vendor notes, the
// "Print Options" with "Print Budget" (`PrintBudgetButton`) and "Preview"
// (`PreviewBudgetButton`), and "Setup/Suggestions".
class BudgetSidePanel : public QWidget {
  Q_OBJECT

public:
  // The notes are those of `categories`' current record.
  BudgetSidePanel(Dialogs& dialogs, Table& categories, QWidget* parent = nullptr);

  void showCategoryName(const QString& name);
  // What is ticked under "Print Options".
  void readPrintChoices(BudgetPrintOptions& options) const;

Q_SIGNALS:
  void printRequested();
  void previewRequested();
  void setupRequested();

private:
  QLabel* m_categoryName = nullptr;
  QRadioButton* m_allRows = nullptr;
  QCheckBox* m_printNotes = nullptr;
  QCheckBox* m_printItems = nullptr;
};
