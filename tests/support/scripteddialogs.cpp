#include "scripteddialogs.h"

#include <QCursor>
#include <QGuiApplication>

ScriptedDialogs::ScriptedDialogs() { Dialogs::setInstance(this); }

ScriptedDialogs::~ScriptedDialogs() { Dialogs::setInstance(nullptr); }

QStringList ScriptedDialogs::shownTexts() const {
  QStringList texts;
  for (const Shown& s : m_shown)
    texts << s.text;
  return texts;
}

Dialogs::Answer ScriptedDialogs::message(const QString& text, const QString& caption,
                                         Buttons buttons, Icon) {
  const QCursor* busy = QGuiApplication::overrideCursor();
  m_shown.append({text, caption, buttons, busy ? busy->shape() : Qt::ArrowCursor});
  if (!m_answers.isEmpty())
    return m_answers.dequeue();
  return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont& initial, QWidget*) {
  ++m_fontDialogs;
  if (!m_fonts.isEmpty())
    return m_fonts.dequeue();
  return initial;
}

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
  return m_prints.isEmpty() ? true : m_prints.dequeue();
}
