// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/pagescreen.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class AboutBox;
class AppContext;
class CoverPage;
class HelpWindow;
class NamesWindow;
class QTabWidget;

// The main window: eight tab pages, each hosting one screen made the first time its page
// is shown; the menu; the closing save.
class MainWindow : public QMainWindow {
  Q_OBJECT

public:
  static constexpr QSize DesignClientSize{792, 472};

  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The data folder, the home folder written as ~. The desktop adds the program's name
  // (the application's display name) to the title itself.
  static QString titleFor(const QString& dataFolder);

  QTabWidget* pageControl() const { return m_pages; }
  CoverPage* cover() const { return m_cover; }
  PageScreen* screen(Page page) const { return m_screens[int(page)]; }
  Page currentPage() const { return m_current; }
  void showPage(Page page);

  // Lays out the cover names from the settings record.
  void layoutCoverNames();

  NamesWindow* namesWindow();
  void showNamesWindow();
  void showAbout();
  void showHelp();
  void saveAllAndConfirm();
  void exitProgram();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void createMenu();
  PageScreen* ensureScreen(Page page);
  void onPageChanged(int index);
  void leavingPage(Page page);
  void arrivingAtPage(Page page);
  // A page's screen fills its page whenever the page changes size.
  void resizeScreen(Page page, const QSize& pageSize);

  AppContext& m_context;
  QTabWidget* m_pages;
  CoverPage* m_cover;
  std::array<QPointer<PageScreen>, 8> m_screens{};
  Page m_current = Page::Cover;
  QPointer<NamesWindow> m_names;
  QPointer<AboutBox> m_about;
  QPointer<HelpWindow> m_help;
};
