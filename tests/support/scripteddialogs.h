// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/dialogs.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

// A Dialogs service for tests: answers come from queues the test fills, and every message
// shown is recorded with its buttons and icon. TestEnvironment puts one in the context.
class ScriptedDialogs : public Dialogs {
public:
  struct Shown {
    QString text;
    QString caption;
    Buttons buttons;
    Icon icon;
    Qt::CursorShape cursor; // what the mouse showed while the box was up
  };

  // Answers for the next message boxes; with none queued a box answers Ok, or Yes for
  // Yes/No boxes.
  void answerNext(Answer answer) { m_answers.enqueue(answer); }
  // The next font dialog returns this font; std::nullopt cancels.
  void chooseFontNext(const std::optional<QFont>& font) { m_fonts.enqueue(font); }
  void fileNameNext(const QString& name) { m_fileNames.enqueue(name); }
  void printNext(bool confirmed) { m_prints.enqueue(confirmed); }
  // How the program's own dialog of this objectName is answered, until replaced: the script
  // sets controls, presses buttons and returns the dialog's result. A dialog without a script
  // is cancelled, never left waiting.
  using DialogScript = std::function<int(QDialog& dialog)>;
  void onDialog(const QString& objectName, const DialogScript& script) {
    m_dialogScripts.insert(objectName, script);
  }
  int dialogsRun(const QString& objectName) const { return m_dialogsRun.value(objectName); }

  const QList<Shown>& shown() const { return m_shown; }
  QStringList shownTexts() const;
  void clearShown() { m_shown.clear(); }
  int fontDialogs() const { return m_fontDialogs; }
  int printDialogs() const { return m_printDialogs; }

  Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
  std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override;
  QString openFileName(const QString&, const QString&, const QString&, QWidget*) override;
  QString saveFileName(const QString&, const QString&, const QString&, QWidget*) override;
  QString existingDirectory(const QString&, const QString&, QWidget*) override;
  bool print(QPrinter& printer, QWidget* parent) override;
  bool printerSetup(QPrinter& printer, QWidget* parent) override;
  int exec(QDialog& dialog) override;

private:
  QQueue<Answer> m_answers;
  QQueue<std::optional<QFont>> m_fonts;
  QQueue<QString> m_fileNames;
  QQueue<bool> m_prints;
  QHash<QString, DialogScript> m_dialogScripts;
  QHash<QString, int> m_dialogsRun;
  QList<Shown> m_shown;
  int m_fontDialogs = 0;
  int m_printDialogs = 0;
};
