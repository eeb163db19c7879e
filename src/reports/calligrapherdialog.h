#pragma once

#include <QDialog>
#include <optional>

// "Would you prefer to print in this Calligrapher's format?" with a sketch of two address
// blocks side by side; Yes chooses the two-column address layout.
class CalligrapherDialog : public QDialog {
  Q_OBJECT

public:
  explicit CalligrapherDialog(QWidget* parent = nullptr);

  // Asks the user. Tests set the answer beforehand; scripted runs (VOWCRAFT_PRINT_TO),
  // with nobody to answer, keep the line layout.
  static bool ask(QWidget* parent = nullptr);
  static void setScriptedAnswer(std::optional<bool> answer);
};
