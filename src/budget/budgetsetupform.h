// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetrules.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class Dialogs;
class TBudgetDataModule;
class TSuggestBudgetForm;

// The payer dialog: a picture for payers the user added, their removal, and the way to
// the budget suggestions. The eight default payers cannot be changed here.
class TBudgetSetupForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int DefaultPayerCount = 8;

  // "Suggestions" opens the given window.
  TBudgetSetupForm(TBudgetDataModule& module, Dialogs& dialogs, TSuggestBudgetForm& suggestions,
                   QWidget* parent = nullptr);

  void ShowPayerChoice();
  void PictureButtonClick(int key);
  void RemoveNameClick();
  void SuggestionsClick();

  QComboBox* payerList() const { return m_payerList; }

private:
  void fillPayerList();

  TBudgetDataModule& m_module;
  Dialogs& m_dialogs;
  TSuggestBudgetForm& m_suggestions;
  BudgetRules m_rules;
  QComboBox* m_payerList = nullptr;
  QLabel* m_picture = nullptr;
  QList<QPushButton*> m_pictureButtons;
  QPushButton* m_removeButton = nullptr;
};
