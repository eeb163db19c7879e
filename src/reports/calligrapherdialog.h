// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Dialogs;

// "Would you prefer to print in this Calligrapher's format?" with a sketch of two address
// blocks side by side; Yes chooses the two-column address layout.
class CalligrapherDialog : public QDialog {
  Q_OBJECT

public:
  explicit CalligrapherDialog(QWidget* parent = nullptr);

  // Asks the user through the dialog service.
  static bool ask(Dialogs& dialogs, QWidget* parent = nullptr);
};
