#include "shell/dialogs.h"

#include "store/storeerror.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The real dialogs. With VOWCRAFT_PRINT_TO set, print jobs go to PDF files in that folder
// and the print dialogs count as confirmed, so scripted runs never wait for a person.
class SystemDialogs final : public Dialogs {
public:
  Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) override {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    box.setText(text);
    switch (icon) {
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case Icon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    }
    switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
    }
  }

  std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, installedFont(initial), parent);
    if (!ok)
      return std::nullopt;
    return font;
  }

  QString openFileName(const QString& caption, const QString& directory, const QString& filter,
                       QWidget* parent) override {
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
  }

  QString saveFileName(const QString& caption, const QString& directory, const QString& filter,
                       QWidget* parent) override {
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
  }

  QString existingDirectory(const QString& caption, const QString& directory,
                            QWidget* parent) override {
    return QFileDialog::getExistingDirectory(parent, caption, directory);
  }

  bool print(QPrinter& printer, QWidget* parent) override {
    if (printingToFolder())
      return true;
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }

  bool printerSetup(QPrinter& printer, QWidget* parent) override {
    if (printingToFolder())
      return true;
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }

private:
  static bool printingToFolder() { return !qEnvironmentVariableIsEmpty("VOWCRAFT_PRINT_TO"); }
};

Dialogs* g_override = nullptr;

} // namespace

Dialogs& Dialogs::instance() {
  static SystemDialogs system;
  return g_override ? *g_override : system;
}

void Dialogs::setInstance(Dialogs* dialogs) { g_override = dialogs; }

QFont Dialogs::installedFont(const QFont& font) {
  if (font.family().isEmpty() || QFontDatabase::hasFamily(font.family()))
    return font;
  QFont installed = font;
  installed.setFamily(QFontInfo(font).family());
  return installed;
}

void Dialogs::inform(const QString& text, const QString& caption) {
  instance().message(text, caption, Buttons::Ok);
}

bool Dialogs::confirm(const QString& text, const QString& caption) {
  return instance().message(text, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

void runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const StoreError& error) {
    Dialogs::instance().message(error.message(), QString(), Dialogs::Buttons::Ok,
                                Dialogs::Icon::Critical);
  } catch (const std::exception& error) {
    Dialogs::instance().message(QString::fromLocal8Bit(error.what()), QString(),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
  }
}
