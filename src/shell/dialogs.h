#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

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

  // The service in force (the real dialogs unless a test installed its own).
  static Dialogs& instance();
  // Takes no ownership; nullptr restores the real dialogs.
  static void setInstance(Dialogs* dialogs);

  // The font with its family as it is installed: a name fontconfig only knows as an alias
  // ("Arial", "Courier", "MS Sans Serif") becomes the family it stands for, which the font
  // dialog lists and the printer draws with.
  static QFont installedFont(const QFont& font);

  // Shorthands for the common boxes.
  static void inform(const QString& text, const QString& caption = QString());
  static bool confirm(const QString& text, const QString& caption = QString()); // Yes/No
};

// Runs a handler of the program's windows: an error that escapes it is shown in a message
// box and the program goes on.
void runGuarded(const std::function<void()>& handler);
