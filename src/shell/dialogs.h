// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// Every message box and standard dialog of the program goes through this service, so that
// tests can replace it with scripted answers (see tests/support/scripteddialogs.h).
class Dialogs {
public:
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
  enum class Icon { None, Information, Warning, Question, Critical };
  enum class Answer { Ok, Cancel, Yes, No };

  virtual ~Dialogs() = default;

  virtual Answer message(const QString& text, const QString& caption = QString(),
                         Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;

  virtual std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent = nullptr) = 0;

  // The empty text when the user cancels.
  virtual QString openFileName(const QString& caption, const QString& directory,
                               const QString& filter, QWidget* parent = nullptr) = 0;
  virtual QString saveFileName(const QString& caption, const QString& directory,
                               const QString& filter, QWidget* parent = nullptr) = 0;
  virtual QString existingDirectory(const QString& caption, const QString& directory,
                                    QWidget* parent = nullptr) = 0;

  // The print dialog and the printer setup dialog; true when confirmed.
  virtual bool print(QPrinter& printer, QWidget* parent = nullptr) = 0;
  virtual bool printerSetup(QPrinter& printer, QWidget* parent = nullptr) = 0;

  // Shows one of the program's own modal dialogs and returns its result (QDialog::Accepted
  // or Rejected); tests answer it by script instead.
  virtual int exec(QDialog& dialog) = 0;

  // The font with its family as it is installed: a name fontconfig only knows as an alias
  // ("Arial", "Courier", "MS Sans Serif") becomes the family it stands for, which the font
  // dialog lists and the printer draws with.
  static QFont installedFont(const QFont& font);

  // Shorthands for the common boxes.
  void inform(const QString& text, const QString& caption = QString());
  bool confirm(const QString& text, const QString& caption = QString()); // Yes/No
  // The one way an error of ours reaches the user: its text as it is, OK only, the critical
  // icon, and the program's name as caption unless the screen has its own.
  void showError(const QString& text, const QString& caption = QString());
};

// The real dialogs. A scripted run's printer (a PainterCanvas given a print folder) does not
// ask for its print dialogs, so such runs never wait for a person there.
class SystemDialogs final : public Dialogs {
public:
  Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
  std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override;
  QString openFileName(const QString& caption, const QString& directory, const QString& filter,
                       QWidget* parent) override;
  QString saveFileName(const QString& caption, const QString& directory, const QString& filter,
                       QWidget* parent) override;
  QString existingDirectory(const QString& caption, const QString& directory,
                            QWidget* parent) override;
  bool print(QPrinter& printer, QWidget* parent) override;
  bool printerSetup(QPrinter& printer, QWidget* parent) override;
  int exec(QDialog& dialog) override;
};
