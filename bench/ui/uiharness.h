// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgettables.h"
#include "print/paintercanvas.h"
#include "print/stopwindow.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/mainwindow.h"

#include <QDate>
#include <memory>

// Answers every question with its first button and every dialog of the program with Cancel,
// so a benchmark never waits for a person.
class QuietDialogs final : public Dialogs {
public:
  Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
  std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override;
  QString openFileName(const QString&, const QString&, const QString&, QWidget*) override;
  QString saveFileName(const QString&, const QString&, const QString&, QWidget*) override;
  QString existingDirectory(const QString&, const QString&, QWidget*) override;
  bool print(QPrinter& printer, QWidget* parent) override;
  bool printerSetup(QPrinter& printer, QWidget* parent) override;
  int exec(QDialog& dialog) override;

  int messages = 0;
};

// The program as app/main.cpp builds it, every subsystem registered, on a data folder with
// the clock at noon of `today`.
class Program {
public:
  Program(const QString& dataFolder, const QDate& today);
  ~Program();

  // A new main window, shown on the cover; the old one goes first.
  void start();
  MainWindow& window() { return *m_window; }
  AppContext& context() { return m_context; }
  QuietDialogs& dialogs() { return m_dialogs; }
  // The widget hosting the page.
  QWidget* page(Page page) const;
  template <typename T> T* find(Page at, const char* name) const {
    return page(at)->findChild<T*>(QString::fromLatin1(name));
  }

private:
  QString m_folder;
  QuietDialogs m_dialogs;
  PainterCanvas m_printer{m_dialogs};
  AppContext m_context{m_dialogs, m_printer};
  StopWindow m_stopWindow;
  BudgetTables m_budget;
  std::unique_ptr<MainWindow> m_window;
};

// What "the screen is up to date" means here: pending events processed, then the widget
// painted into an image.
void settle(QWidget* widget);

// The resident memory of this process in megabytes.
double residentMegabytes();
