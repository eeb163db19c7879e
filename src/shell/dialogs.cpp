// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs.h"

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

// None breaks out of the switch to NoIcon, and so does any value outside the enum.
QMessageBox::Icon boxIcon(Dialogs::Icon icon) {
  switch (icon) {
  case Dialogs::Icon::None:
    break;
  case Dialogs::Icon::Information:
    return QMessageBox::Information;
  case Dialogs::Icon::Warning:
    return QMessageBox::Warning;
  case Dialogs::Icon::Question:
    return QMessageBox::Question;
  case Dialogs::Icon::Critical:
    return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Ok breaks out to the single OK button, and so does any value outside the enum.
QMessageBox::StandardButtons boxButtons(Dialogs::Buttons buttons) {
  switch (buttons) {
  case Dialogs::Buttons::Ok:
    break;
  case Dialogs::Buttons::OkCancel:
    return QMessageBox::Ok | QMessageBox::Cancel;
  case Dialogs::Buttons::YesNo:
    return QMessageBox::Yes | QMessageBox::No;
  case Dialogs::Buttons::YesNoCancel:
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

} // namespace

// An empty family or one the font database knows is returned unchanged; otherwise only the family
// is replaced by the one QFontInfo says the font resolves to, keeping size and style.
QFont Dialogs::installedFont(const QFont& font) {
  if (font.family().isEmpty() || QFontDatabase::hasFamily(font.family()))
    return font;
  QFont installed = font;
  installed.setFamily(QFontInfo(font).family());
  return installed;
}

void Dialogs::inform(const QString& text, const QString& caption) {
  message(text, caption, Buttons::Ok);
}

bool Dialogs::confirm(const QString& text, const QString& caption) {
  // Any answer but Yes counts as no, including Cancel from a box closed another way.
  return message(text, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

void Dialogs::showError(const QString& text, const QString& caption) {
  message(text, caption, Buttons::Ok, Icon::Critical);
}

Dialogs::Answer SystemDialogs::message(const QString& text, const QString& caption, Buttons buttons,
                                       Icon icon) {
  // The box is parented to the active window, which may be none.
  QMessageBox box(QApplication::activeWindow());
  // An empty caption falls back to the application's display name.
  box.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
  box.setText(text);
  box.setIcon(boxIcon(icon));
  box.setStandardButtons(boxButtons(buttons));
  switch (box.exec()) {
  case QMessageBox::Ok:
    return Answer::Ok;
  case QMessageBox::Yes:
    return Answer::Yes;
  case QMessageBox::No:
    return Answer::No;
  // Any other exec result, such as Cancel or a close without a button, becomes Cancel.
  default:
    return Answer::Cancel;
  }
}

std::optional<QFont> SystemDialogs::chooseFont(const QFont& initial, QWidget* parent) {
  bool ok = false;
  // The initial font goes through installedFont so the dialog can preselect a family it lists.
  const QFont font = QFontDialog::getFont(&ok, installedFont(initial), parent);
  // Cancelling gives no font at all rather than the initial one.
  if (!ok)
    return std::nullopt;
  return font;
}

QString SystemDialogs::openFileName(const QString& caption, const QString& directory,
                                    const QString& filter, QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString SystemDialogs::saveFileName(const QString& caption, const QString& directory,
                                    const QString& filter, QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString SystemDialogs::existingDirectory(const QString& caption, const QString& directory,
                                         QWidget* parent) {
  return QFileDialog::getExistingDirectory(parent, caption, directory);
}

bool SystemDialogs::print(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  // True only when the dialog is accepted; the dialog writes the chosen settings into the printer.
  return dialog.exec() == QDialog::Accepted;
}

// The dialog's own result code is passed back unchanged.
int SystemDialogs::exec(QDialog& dialog) { return dialog.exec(); }

bool SystemDialogs::printerSetup(QPrinter& printer, QWidget* parent) {
  QPageSetupDialog dialog(&printer, parent);
  // True only when accepted; the page settings go into the printer.
  return dialog.exec() == QDialog::Accepted;
}
