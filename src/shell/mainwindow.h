// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/pagescreen.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>

class AboutBox;
class AppContext;
class CoverPage;
class HelpWindow;
class NamesWindow;
class QScrollArea;
class QTabWidget;

// The main window: a tab page per Page, each scrolling one screen made the first time its page
// is shown; the menu; the closing save, which runs once when the run ends.
class MainWindow : public QMainWindow {
  Q_OBJECT

public:
  // The room below the menu that every page needs to show each control whole; the window
  // opens at it on first start (maximised on a smaller screen), later where it was left.
  static constexpr QSize FirstClientSize{1340, 560};

  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The data folder, the home folder written as ~. The desktop adds the program's name
  // (the application's display name) to the title itself.
  static QString titleFor(const QString& dataFolder);

  QTabWidget* pageControl() const { return m_pages; }
  // The scrolling area of a page, which holds its screen.
  QScrollArea* pageArea(Page page) const;
  CoverPage* cover() const { return m_cover; }
  PageScreen* screen(Page page) const { return m_screens[int(page)]; }
  Page currentPage() const { return m_current; }
  void showPage(Page page);
  // Brings up the page, then lets its screen show `subject` (a screen's pageRequested).
  void showPageFor(Page page, const QVariant& subject);

  // Lays out the cover names from the settings record.
  void layoutCoverNames();

  NamesWindow* namesWindow();
  void showNamesWindow();
  void showAbout();
  void showHelp();
  // F1: the user guide at the chapter of the page on show.
  void showPageHelp();
  QString helpChapterFor(Page page) const;
  // Ctrl+P: the page's own printout.
  void printCurrentPage();
  // Ctrl+PgUp, Ctrl+PgDown: the page before or after, round the ends.
  void stepPage(int step);
  void saveAllAndConfirm();
  void exitProgram();

  // How the next close of the window ends the run. Ask: the closing save asks when something
  // cannot be written. Discard: the user already chose to leave it unsaved (at logout).
  // Recover: nobody can answer; what cannot be written goes to recovery files.
  enum class EndMode { Ask, Discard, Recover };
  void setEndMode(EndMode mode) { m_endMode = mode; }
  // Ends the run without a question: the closing save keeps what it cannot write in
  // recovery files, then the window closes (ending signals, a quit past the window).
  void endWithoutAsking();
  // The closing save for a logout: asks when the session allows it, otherwise keeps what
  // cannot be written for the next start. False when the user cancels the logout.
  bool saveForLogout(bool mayAsk);
  // The closing save ran and the run is over.
  bool hasEnded() const { return m_ended; }
  // 1 when something typed was not saved during the end, else 0.
  int exitCode() const { return m_unsaved ? 1 : 0; }

  // Tells once per file of a shared or subsystem table that opened read-only.
  void tellReadOnlyTables();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void createMenu();
  void placeAtFirstSize();
  // The screen of a page fills its room, or scrolls when the room is smaller than it needs.
  void fitScreen(Page page);
  PageScreen* ensureScreen(Page page);
  void onPageChanged(int index);
  // Runs a step of a page change; an error is shown the first time its words come up.
  void tellOnce(const std::function<void()>& step);
  void leavingPage(Page page);
  void arrivingAtPage(Page page);
  // The closing save that asks nobody; what it cannot write goes to recovery files.
  void keepForRecovery();
  // Removes the recovery files of this run once everything is saved.
  void forgetRecoveryFiles();

  AppContext& m_context;
  QTabWidget* m_pages;
  CoverPage* m_cover;
  std::array<QPointer<PageScreen>, PageCount> m_screens{};
  Page m_current = Page::Cover;
  QPointer<NamesWindow> m_names;
  QPointer<AboutBox> m_about;
  QPointer<HelpWindow> m_help;
  EndMode m_endMode = EndMode::Ask;
  bool m_asking = false;       // the end's question is up
  bool m_ended = false;        // the closing save ran; a further close just closes
  bool m_unsaved = false;      // something typed was left unsaved at the end
  QStringList m_recoveryFiles; // kept during this run, while their save fails
  QSet<QString> m_toldReadOnly;
  QSet<QString> m_toldPageErrors;
};
