// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/suggestions.h"
#include "print/printpreview.h"

#include <QDialog>
#include <array>

class Dialogs;
class PrinterCanvas;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The suggestions window: the total a couple can spend split over the typical expenses.
// It writes nothing to the budget; its boxes keep their contents while the program runs.
class SuggestionsWindow : public QDialog {
  Q_OBJECT

public:
  // The budget screen keeps one, made on first use: a window of its own that outlives the
  // payer dialog opening it, so that its boxes keep what was typed.
  // The results show `currencySymbol` before their amounts.
  SuggestionsWindow(Dialogs& dialogs, PrinterCanvas& printer, QString currencySymbol,
                    QWidget* parent = nullptr);

  // Places the window at the screen's top-left corner and shows it modally.
  void showModal();

  QGroupBox* group(const QString& title) const;

private:
  // "Calculate": the total split over the expenses ticked.
  void calculate();
  // "Print" (and "Preview"): every caption with its result, in the window's groups.
  void printResults(PrintTarget target);
  QGroupBox* createGroup(const QString& title);

  Dialogs& m_dialogs;
  PrinterCanvas& m_printer;
  QString m_currencySymbol;
  std::array<QCheckBox*, Suggestions::Count> m_checks{};
  std::array<QLineEdit*, Suggestions::Count> m_results{};
  QLineEdit* m_total = nullptr;
  QCheckBox* m_miscCheck = nullptr;
  QLineEdit* m_misc = nullptr;
  QHash<QString, QGroupBox*> m_groups;
};
