#pragma once

#include "shell/dialogs.h"

#include <QFont>
#include <QList>
#include <QQueue>
#include <QString>

// A Dialogs service for tests: answers come from queues the test fills, and every message
// shown is recorded. Installed for the lifetime of the object.
class ScriptedDialogs : public Dialogs {
public:
  struct Shown {
    QString text;
    QString caption;
    Buttons buttons;
    Qt::CursorShape cursor; // what the mouse showed while the box was up
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // Answers for the next message boxes; with none queued a box answers Ok, or Yes for
  // Yes/No boxes.
  void answerNext(Answer answer) { m_answers.enqueue(answer); }
  // The next font dialog returns this font; std::nullopt cancels.
  void chooseFontNext(std::optional<QFont> font) { m_fonts.enqueue(font); }
  void fileNameNext(const QString& name) { m_fileNames.enqueue(name); }
  void printNext(bool confirmed) { m_prints.enqueue(confirmed); }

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

private:
  QQueue<Answer> m_answers;
  QQueue<std::optional<QFont>> m_fonts;
  QQueue<QString> m_fileNames;
  QQueue<bool> m_prints;
  QList<Shown> m_shown;
  int m_fontDialogs = 0;
  int m_printDialogs = 0;
};
