// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mainwindow.h"

#include "shell/aboutbox.h"
#include "shell/appcontext.h"
#include "shell/closingsave.h"
#include "shell/coverpage.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/guestfields.h"
#include "shell/helpwindow.h"
#include "shell/localeformats.h"
#include "shell/nameswindow.h"
#include "shell/waitcursor.h"
#include "shell/windowplace.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// name gives the object names of the page's scroll area and its "Show<name>" menu action. caption
// is the tab text. help is a file under ":/help/".
struct PageInfo {
  const char* name;
  const char* caption;
  const char* help; // the user guide's chapter of the page
};
// Indexed by int(Page), like the tabs, the Ctrl+digit actions and the help lookup, so the entries
// must follow the order of the Page enum.
constexpr PageInfo Pages[PageCount] = {
    {"Cover", "Cover", "12-cover.html"},
    {"Overview", "Overview", "15-overview.html"},
    {"Guest", "Guest List - Events", "20-guests.html"},
    {"Reports", "Reports", "50-reports.html"},
    {"Budget", "Budget", "30-budget.html"},
    {"ToDo", "To-Do Lists", "40-todo.html"},
    {"Printing", "Printing", "61-stationery.html"},
    {"Seating", "Seating Tree", "70-seating.html"},
    {"FileUtilities", "File Utilities", "80-files.html"},
};

// Active tab bold red on the face colour, the others bold black on grey-blue.
const char* const TabStyle = R"(
QTabBar::tab {
  font-weight: bold; color: black; background: rgb(160, 160, 164);
  border: 1px solid rgb(120, 120, 126); border-bottom: none;
  border-top-left-radius: 4px; border-top-right-radius: 4px;
  padding: 4px 10px; margin-right: 1px; margin-top: 2px;
}
QTabBar::tab:selected { color: red; background: palette(window); margin-top: 0px; }
)";

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Vowcraft"));

  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl"));
  // The style sheet is set on the tab bar only, so it does not cascade into the page screens
  // inside the tabs.
  m_pages->tabBar()->setStyleSheet(QString::fromLatin1(TabStyle));
  m_pages->setDocumentMode(false);
  // A page smaller than its screen needs scrolls, so no control is ever cut.
  for (const PageInfo& info : Pages) {
    auto* page = new QScrollArea;
    page->setObjectName(QString::fromLatin1(info.name));
    page->setFrameShape(QFrame::NoFrame);
    // Resizes of each viewport reach eventFilter, which refits that page's screen to the new room.
    page->viewport()->installEventFilter(this);
    m_pages->addTab(page, QString::fromLatin1(info.caption));
  }
  m_cover = new CoverPage;
  pageArea(Page::Cover)->setWidget(m_cover);
  // The cover also gets the filter, so its resizes and layout requests refit it as they do for the
  // other screens.
  m_cover->installEventFilter(this);
  connectGuarded(m_context.dialogs(), m_cover, &CoverPage::namesClicked, this,
                 &MainWindow::showNamesWindow);
  setCentralWidget(m_pages);
  createMenu();

  // The printing screen is part of the window from the start.
  ensureScreen(Page::Printing);

  // The slot is connected only after all tabs exist, so the switch to index 0 that adding the
  // first tab causes does not run a page change during construction.
  connectGuarded(m_context.dialogs(), m_pages, &QTabWidget::currentChanged, this,
                 &MainWindow::onPageChanged);

  placeAtFirstSize();
}

void MainWindow::placeAtFirstSize() {
  // Room below the menu plus the menu bar itself. For example, with a 22-pixel menu bar the window
  // asks for 1340x582.
  const QSize wanted(FirstClientSize.width(),
                     FirstClientSize.height() + menuBar()->sizeHint().height());
  resize(wanted);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  // The frame is not known before the window is shown: leave room for a title bar.
  const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
  // For example, a 1280-pixel-wide work area is narrower than 1340, so the window is bounded,
  // moved to the area's top-left and maximised instead of being centred.
  if (wanted.width() > area.width() || wanted.height() + titleBar > area.height()) {
    resize(wanted.boundedTo(area.size()));
    move(area.topLeft());
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // rect() is in local coordinates, so subtracting its centre from the area's centre gives the
  // top-left that centres the window.
  move(area.center() - rect().center());
}

MainWindow::~MainWindow() {
  m_context.state().busy = true;
  // The date format is restored only when one was saved at start.
  if (const std::optional<ShortDateFormat> saved = savedShortDateFormat(m_context.state()))
    m_context.setDateFormat(*saved);
}

QString MainWindow::titleFor(const QString& dataFolder) {
  const QString home = QDir::homePath();
  QString shown = QDir::toNativeSeparators(dataFolder);
  // Home "/" is excluded so that every path is not shortened. The check for home plus '/' keeps
  // "/home/u2" from being shortened when home is "/home/u". "/home/u/Wedding" becomes "~/Wedding".
  if (home != QStringLiteral("/") && (shown == home || shown.startsWith(home + u'/')))
    shown = u'~' + shown.mid(home.size());
  return shown;
}

void MainWindow::createMenu() {
  Dialogs& dialogs = m_context.dialogs();
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QAction* print = file->addAction(tr("&Print This Page"));
  print->setObjectName(QStringLiteral("PrintThisPage"));
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connectGuarded(dialogs, print, &QAction::triggered, this, &MainWindow::printCurrentPage);
  QAction* save = file->addAction(tr("&Save All Data Files"));
  save->setObjectName(QStringLiteral("SaveAllDataFiles"));
  connectGuarded(dialogs, save, &QAction::triggered, this, &MainWindow::saveAllAndConfirm);
  QAction* exit = file->addAction(tr("E&xit"));
  exit->setObjectName(QStringLiteral("Exit"));
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connectGuarded(dialogs, exit, &QAction::triggered, this, &MainWindow::exitProgram);

  QMenu* go = menuBar()->addMenu(tr("&Page"));
  QAction* previous = go->addAction(tr("P&revious Page"));
  previous->setObjectName(QStringLiteral("PreviousPage"));
  previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  connectGuarded(dialogs, previous, &QAction::triggered, this, [this] { stepPage(-1); });
  QAction* next = go->addAction(tr("&Next Page"));
  next->setObjectName(QStringLiteral("NextPage"));
  next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  connectGuarded(dialogs, next, &QAction::triggered, this, [this] { stepPage(1); });
  go->addSeparator();
  for (int page = 0; page < PageCount; ++page) {
    QAction* action = go->addAction(QString::fromLatin1(Pages[page].caption));
    action->setObjectName(QStringLiteral("Show%1").arg(QLatin1String(Pages[page].name)));
    // Page 0 (Cover) gets Ctrl+1, and page 8 (FileUtilities) gets Ctrl+9.
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)));
    connectGuarded(dialogs, action, &QAction::triggered, this,
                   [this, page] { showPage(Page(page)); });
  }

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  QAction* pageHelp = help->addAction(tr("Help on This &Page"));
  pageHelp->setObjectName(QStringLiteral("PageHelp"));
  pageHelp->setShortcut(QKeySequence(Qt::Key_F1));
  connectGuarded(dialogs, pageHelp, &QAction::triggered, this, &MainWindow::showPageHelp);
  QAction* guide = help->addAction(tr("&Vowcraft Help"));
  guide->setObjectName(QStringLiteral("VowcraftHelp"));
  connectGuarded(dialogs, guide, &QAction::triggered, this, &MainWindow::showHelp);
  QAction* about = help->addAction(tr("&About Vowcraft"));
  about->setObjectName(QStringLiteral("AboutVowcraft"));
  connectGuarded(m_context.dialogs(), about, &QAction::triggered, this, &MainWindow::showAbout);
}

// Changing the index emits currentChanged, which runs onPageChanged. Showing the page already
// current emits nothing.
void MainWindow::showPage(Page page) { m_pages->setCurrentIndex(int(page)); }

QScrollArea* MainWindow::pageArea(Page page) const {
  // Null when the index has no tab yet or its widget is not a scroll area.
  return qobject_cast<QScrollArea*>(m_pages->widget(int(page))); // none while the pages are made
}

void MainWindow::stepPage(int step) {
  // PageCount is added so the left operand of % is never negative. From Cover, step -1 gives (0 -
  // 1 + 9) % 9 = 8, FileUtilities. From FileUtilities, step +1 gives 9 % 9 = 0.
  showPage(Page((int(m_current) + step + PageCount) % PageCount));
}

void MainWindow::printCurrentPage() {
  // Does nothing on the cover, and on a page whose screen was never made.
  if (PageScreen* shown = screen(m_current))
    shown->printCurrent();
}

QString MainWindow::helpChapterFor(Page page) const {
  // A screen's own chapter wins. Otherwise the table gives, for Guest, ":/help/20-guests.html".
  if (const PageScreen* shown = screen(page)) {
    QString own = shown->helpChapter();
    if (!own.isEmpty())
      return own;
  }
  return QStringLiteral(":/help/") + QLatin1String(Pages[int(page)].help);
}

void MainWindow::showPageHelp() {
  // One help window, shared with showHelp. The QPointer turns null if the window is destroyed, and
  // a new one is then made.
  if (!m_help)
    m_help = new HelpWindow(this);
  m_help->showChapter(helpChapterFor(m_current));
  m_help->show();
  m_help->raise();
}

void MainWindow::layoutCoverNames() { m_cover->layoutNames(m_context.data().settings); }

NamesWindow* MainWindow::namesWindow() {
  // Made once, and namesChosen is connected at creation, so each "&Done" lays out the cover names
  // again.
  if (!m_names) {
    m_names = new NamesWindow(m_context.data().settings, m_context.dialogs(), this);
    connectGuarded(m_context.dialogs(), m_names.data(), &NamesWindow::namesChosen, this,
                   &MainWindow::layoutCoverNames);
  }
  return m_names;
}

void MainWindow::showNamesWindow() {
  NamesWindow* names = namesWindow();
  names->show();
  names->raise();
  names->activateWindow();
}

void MainWindow::showAbout() {
  if (!m_about)
    m_about = new AboutBox(m_context.state().dataDirectory, this);
  m_about->show();
  m_about->raise();
}

void MainWindow::showHelp() {
  if (!m_help)
    m_help = new HelpWindow(this);
  m_help->showContents();
  m_help->show();
  m_help->raise();
}

void MainWindow::saveAllAndConfirm() {
  const QList<SaveFailure> failures = saveAllDataFiles(m_context);
  // Recovery files are kept on failure and removed only after every file saved.
  if (!failures.isEmpty()) {
    m_context.dialogs().message(
        QStringLiteral("Not everything could be saved:\n\n%1\n\nWhat was typed is still on "
                       "screen. Mend the cause (free some disk space, or make the file "
                       "writable), then use Save All Data Files again.")
            .arg(describeFailures(failures)),
        QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  forgetRecoveryFiles();
  m_context.dialogs().message(
      QStringLiteral("Data Files Saved.\n\nPlease Note: Your data files are automatically "
                     "saved.\nYou do not need to use Save All Files with normal usage."));
}

void MainWindow::exitProgram() {
  // close() returns false when closeEvent ignored the close (the user cancelled). exitCode
  // reflects m_unsaved as closeEvent left it.
  if (close())
    QCoreApplication::exit(exitCode());
}

void MainWindow::endWithoutAsking() {
  // The closing save runs at most once. With m_ended set, closeEvent skips its own save and only
  // records the window place.
  if (!m_ended) {
    keepForRecovery();
    m_ended = true;
  }
  close();
}

bool MainWindow::saveForLogout(bool mayAsk) {
  // Returns true at once when the run already ended or a question is already up, so the logout is
  // not held by a second question.
  if (m_ended || m_asking)
    return true;
  if (!mayAsk) {
    // Whatever becomes of the logout, the close that follows asks nobody either.
    m_endMode = EndMode::Recover;
    // m_ended stays false here, so the later close in Recover mode runs keepForRecovery again.
    keepForRecovery();
    return true;
  }
  // m_asking makes closeEvent ignore closes while the question is up.
  m_asking = true;
  const EndChoice choice = saveBeforeEnd(m_context, this);
  m_asking = false;
  switch (choice) {
  case EndChoice::Cancel:
    return false;
  case EndChoice::ExitWithoutSaving:
    // The close that follows the logout must not ask a second time.
    m_unsaved = true;
    m_endMode = EndMode::Discard;
    return true;
  case EndChoice::Saved:
    // Recovery files from earlier attempts in this run are now older than the tables.
    forgetRecoveryFiles();
    return true;
  }
  // Reached only for a value outside EndChoice's enumerators.
  return true;
}

void MainWindow::keepForRecovery() {
  // m_recoveryFiles collects the recovery files made. An empty result means everything was
  // written, so earlier recovery files go. Otherwise the run counts as unsaved and exitCode
  // becomes 1.
  if (saveOrKeepForRecovery(m_context, &m_recoveryFiles).isEmpty())
    forgetRecoveryFiles();
  else
    m_unsaved = true;
}

void MainWindow::forgetRecoveryFiles() {
  // Everything is saved now: what an earlier end of this run kept is older than the tables.
  for (const QString& file : std::as_const(m_recoveryFiles))
    QFile::remove(file);
  // Cleared so a later call does not try to remove the same files again.
  m_recoveryFiles.clear();
}

// The closing save runs on the first accepted close only. Later closes, or those after
// endWithoutAsking, skip straight to recording the window place.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (!m_ended) {
    if (m_asking) {
      event->ignore(); // the end's question is up already
      return;
    }
    switch (m_endMode) {
    case EndMode::Ask: {
      m_asking = true;
      const EndChoice choice = saveBeforeEnd(m_context, this);
      m_asking = false;
      // endWithoutAsking ran while the dialog was open and has already done the save, so this
      // close is accepted without acting on the choice.
      if (m_ended)
        break; // an ending signal ended the run while the question was up
      if (choice == EndChoice::Cancel) {
        event->ignore();
        return;
      }
      if (choice == EndChoice::ExitWithoutSaving)
        m_unsaved = true;
      else
        forgetRecoveryFiles();
      break;
    }
    case EndMode::Discard:
      if (saveAllDataFiles(m_context).isEmpty())
        forgetRecoveryFiles();
      break;
    case EndMode::Recover:
      keepForRecovery();
      break;
    }
    // Set whichever mode ran, so a further close does not save again.
    m_ended = true;
  }
  // The window place is recorded only when user settings are available.
  if (QSettings* settings = m_context.userSettings())
    saveWindowPlace(*this, *settings);
  event->accept();
}

void MainWindow::tellReadOnlyTables() {
  DataModule& data = m_context.data();
  // The four shared tables, to which each subsystem hook adds its own.
  QList<Table*> tables = {&data.settings, &data.guests, &data.groups, &data.toDo};
  for (const auto& openTables : m_context.hooks().openTables) {
    // A failing hook is logged and skipped, and the remaining hooks are still asked.
    try {
      tables += openTables();
    } catch (const std::exception& error) {
      // The closing save reports tables that cannot be listed; here they are only not told.
      logIgnoredError(QStringLiteral("a page's tables"), "looking for read-only tables", error);
    }
  }
  for (const Table* table : std::as_const(tables)) {
    // Deduplicated by file path, so each read-only file is reported once per run even when two
    // hooks list it. Null, closed and writable tables are skipped.
    if (!table || !table->isOpen() || !table->isReadOnly() ||
        m_toldReadOnly.contains(table->filePath()))
      continue;
    m_toldReadOnly.insert(table->filePath());
    m_context.dialogs().message(
        QStringLiteral("%1 is read-only.\n\nVowcraft shows what it holds, but nothing kept "
                       "in it can be changed. To make changes, make the file and its folder "
                       "writable and start Vowcraft again.")
            .arg(QDir::toNativeSeparators(table->filePath())),
        QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Resize || type == QEvent::LayoutRequest) {
    // Every page is checked, since the watched object may be a viewport or a screen, including the
    // cover.
    for (int page = 0; page < PageCount; ++page) {
      QScrollArea* area = pageArea(Page(page));
      if (area && (watched == area->viewport() || watched == area->widget()))
        fitScreen(Page(page));
    }
  }
  // Events are never consumed here; every one goes on to the base class.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitScreen(Page page) {
  QScrollArea* area = pageArea(page);
  // Only the current page's room is recorded in the state.
  if (page == m_current)
    m_context.state().pageSize = area->viewport()->size();
  QWidget* screen = area->widget();
  if (!screen)
    return;
  // The page's room, but never less than the screen's layout needs: the page scrolls then.
  // (The scroll area's own fitting would take a word-wrapped label's preferred height.)
  const QSize size = area->viewport()->size().expandedTo(screen->minimumSizeHint());
  // The resize is skipped when the size is unchanged. The screen's own Resize event comes back
  // through eventFilter, and this check stops that loop.
  if (screen->size() != size)
    screen->resize(size);
}

PageScreen* MainWindow::ensureScreen(Page page) {
  QPointer<PageScreen>& screen = m_screens[int(page)];
  // Each screen is made at most once while it lives. The cover has no PageScreen, so it always
  // returns null.
  if (screen || page == Page::Cover)
    return screen;
  const PageScreenFactory& factory = m_context.hooks().screens[int(page)];
  // An empty factory leaves the page blank. So does a factory that returns null.
  if (!factory)
    return nullptr;
  QScrollArea* host = pageArea(page);
  screen = factory(m_context, host);
  if (!screen)
    return nullptr;
  host->setWidget(screen);
  // The filter lets the screen's layout requests refit it.
  screen->installEventFilter(this);
  // The screen is sized to its room before it is first shown.
  fitScreen(page);
  screen->show();
  connectGuarded(m_context.dialogs(), screen.data(), &PageScreen::pageRequested, this,
                 &MainWindow::showPageFor);
  return screen;
}

void MainWindow::showPageFor(Page page, const QVariant& subject) {
  showPage(page);
  // A page that could not open what it shows has sent the user back to the cover.
  if (PageScreen* shown = screen(page); shown && m_current == page)
    shown->showSubject(subject);
}

void MainWindow::onPageChanged(int index) {
  const Page left = m_current;
  const Page arrived = Page(index);
  // m_current changes before the steps run, so fitScreen and pageSize treat the arriving page as
  // current.
  m_current = arrived;
  m_context.state().pageSize = pageArea(arrived)->viewport()->size();
  {
    // The wait cursor covers leaving and arriving only. The read-only notices below come up with
    // the normal cursor.
    WaitCursor wait;
    // Leaving and arriving run as separate steps, so a failure while leaving still lets the
    // arriving page open.
    tellOnce([&] { leavingPage(left); });
    tellOnce([&] { arrivingAtPage(arrived); });
  }
  tellOnce([this] { tellReadOnlyTables(); });
  // A screen that could not open what it shows (a to-do list) sends the user back to the cover.
  if (PageScreen* shown = screen(arrived); shown && shown->takeOpenFailure())
    showPage(Page::Cover);
}

void MainWindow::tellOnce(const std::function<void()>& step) {
  // Only std::exception is caught. Other exceptions propagate out of the page change.
  try {
    step();
  } catch (const std::exception& error) {
    // A table that cannot be opened (damaged, a folder in its place) fails again at every
    // change of page with the same words: the user hears them once, the log every time.
    const QString message = QString::fromUtf8(error.what());
    // Messages are compared by their exact text.
    if (m_toldPageErrors.contains(message)) {
      logIgnoredError(QStringLiteral("a page"), "changing pages, told before", error);
      return;
    }
    m_toldPageErrors.insert(message);
    m_context.dialogs().showError(message);
  }
}

void MainWindow::leavingPage(Page page) {
  DataModule& data = m_context.data();
  // The subsystems' tables open at the first change of page.
  for (const auto& open : m_context.hooks().openingSteps)
    open();

  if (PageScreen* left = screen(page)) {
    if (page == Page::Guest) {
      // The guest screen's leaving step only posts the guest; a failure there must not keep
      // the user on the page.
      try {
        left->pageLeaving();
      } catch (const std::exception& error) {
        logIgnoredError(QStringLiteral("GuestLst.dat"), "leaving the guest page", error);
      }
    } else {
      // An exception from any other page skips the guest reset below, and tellOnce reports it, but
      // arrivingAtPage still runs.
      left->pageLeaving();
    }
  }

  // Every page starts from all guests in last-name order on the first guest.
  Table& guests = data.guests;
  // The guest table is reset only when it is open.
  if (guests.isOpen()) {
    guests.setFilter(QString());
    guests.setFiltered(false);
    guests.setOrderByFields(GuestField::LastN);
    guests.first();
  }
  // Pending events other than user input, such as paints, run now. Clicks and keys wait until the
  // page change has finished.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::arrivingAtPage(Page page) {
  // The cover has no screen to make or tell.
  if (page == Page::Cover)
    return;
  // The screen is made on the first arrival, and pageShown runs on every arrival.
  PageScreen* arrived = ensureScreen(page);
  if (!arrived)
    return;
  arrived->pageShown();
}
