#pragma once

#include "budget/budgetrules.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TBudgetDataModule;

// The payer dialog: a picture for payers the user added, their removal, and the way to
// the budget suggestions. The eight default payers cannot be changed here.
class TBudgetSetupForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int DefaultPayerCount = 8;

  explicit TBudgetSetupForm(TBudgetDataModule& module, QWidget* parent = nullptr);

  void ShowPayerChoice();
  void PictureButtonClick(int key);
  void RemoveNameClick();
  void SuggestionsClick();

  QComboBox* payerList() const { return m_payerList; }

private:
  void fillPayerList();

  TBudgetDataModule& m_module;
  BudgetRules m_rules;
  QComboBox* m_payerList = nullptr;
  QLabel* m_picture = nullptr;
  QList<QPushButton*> m_pictureButtons;
  QPushButton* m_removeButton = nullptr;
};
