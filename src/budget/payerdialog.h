// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetrules.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class Dialogs;
class BudgetTables;
class SuggestionsWindow;

// The payer dialog: a picture for payers the user added, their removal, and the way to
// the budget suggestions. The eight default payers cannot be changed here.
class PayerDialog : public QDialog {
  Q_OBJECT

public:
  static constexpr int DefaultPayerCount = 8;

  // "Suggestions" opens the given window.
  PayerDialog(BudgetTables& tables, Dialogs& dialogs, SuggestionsWindow& suggestions,
              QWidget* parent = nullptr);

  QComboBox* payerList() const { return m_payerList; }

private:
  void fillPayerList();
  // The chosen payer's picture; the picture buttons and "Remove Name" for added payers only.
  void showPayerChoice();
  // A picture button: the chosen payer and every category naming it take the picture `key`.
  void givePicture(int key);
  // "Remove Name": a payer no category names.
  void removeName();
  // "Budget Suggestions".
  void showSuggestions();

  BudgetTables& m_tables;
  Dialogs& m_dialogs;
  SuggestionsWindow& m_suggestions;
  BudgetRules m_rules;
  QComboBox* m_payerList = nullptr;
  QLabel* m_picture = nullptr;
  QList<QPushButton*> m_pictureButtons;
  QPushButton* m_removeButton = nullptr;
};
