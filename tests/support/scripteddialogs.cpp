// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripteddialogs.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>

QStringList ScriptedDialogs::shownTexts() const {
  QStringList texts;
  for (const Shown& s : m_shown)
    texts << s.text;
  return texts;
}

Dialogs::Answer ScriptedDialogs::message(const QString& text, const QString& caption,
                                         Buttons buttons, Icon icon) {
  // The override cursor's shape, or the arrow when none is set, so a test can see whether a busy
  // cursor was still up while the box showed.
  const QCursor* busy = QGuiApplication::overrideCursor();
  m_shown.append({text, caption, buttons, icon, busy ? busy->shape() : Qt::ArrowCursor});
  if (!m_answers.isEmpty())
    return m_answers.dequeue();
  // Yes for the two Yes/No kinds of box, Ok for every other kind.
  return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont& initial, QWidget*) {
  ++m_fontDialogs;
  if (!m_fonts.isEmpty())
    return m_fonts.dequeue();
  return initial;
}

// All three file dialogs take from one queue, so the names are used in order whichever kind of
// dialog asks. An empty queue gives an empty string.
QString ScriptedDialogs::openFileName(const QString&, const QString&, const QString&, QWidget*) {
  return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString ScriptedDialogs::saveFileName(const QString&, const QString&, const QString&, QWidget*) {
  return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString ScriptedDialogs::existingDirectory(const QString&, const QString&, QWidget*) {
  return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

bool ScriptedDialogs::print(QPrinter&, QWidget*) {
  ++m_printDialogs;
  return m_prints.isEmpty() ? true : m_prints.dequeue();
}

bool ScriptedDialogs::printerSetup(QPrinter&, QWidget*) {
  // It shares the confirmation queue with print, but only print adds to printDialogs.
  return m_prints.isEmpty() ? true : m_prints.dequeue();
}

int ScriptedDialogs::exec(QDialog& dialog) {
  // The count goes up before the script is looked up, so dialogs without a script are counted too.
  ++m_dialogsRun[dialog.objectName()];
  // Run in place: a script may keep state (the answers still to give) between dialogs.
  const auto script = m_dialogScripts.find(dialog.objectName());
  // A missing or empty script rejects the dialog, so exec returns its rejected result and never
  // blocks.
  if (script == m_dialogScripts.end() || !*script) {
    dialog.reject();
    return dialog.result();
  }
  return (*script)(dialog);
}
