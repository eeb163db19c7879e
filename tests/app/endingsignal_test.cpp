// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.h"

#include "guests/guestsmodule.h"
#include "shell/mainwindow.h"
#include "shell/pagescreen.h"
#include "shell/startup.h"
#include "store/table.h"

#include "testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The program's own pieces in this process: the session, the shell and the guest screen, on
// a fresh data folder. The test delivers real signals to itself.
class EndingSignalTest : public ::testing::Test {
protected:
  void TearDown() override {
    window.reset();
    env.reset();
  }

  // A fresh context on a fresh data folder, as a new start of the program has.
  TestEnvironment& restart() {
    window.reset();
    env = std::make_unique<TestEnvironment>();
    return *env;
  }

  void start(DesktopSession& session) {
    ASSERT_TRUE(session.begin(QString(), env->path(), env->path(), env->path()));
    registerGuests(env->context());
    window = Startup::run(env->context(), session.dataFolder());
    ASSERT_TRUE(window);
    session.watch(*window);
  }

  // Runs the program's main loop until the program ends it; false if it never does.
  static bool runUntilExit() {
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
      timedOut = true;
      QCoreApplication::exit(1);
    });
    timeout.start(10000);
    const int code = QApplication::exec();
    return !timedOut && code == 0;
  }

  // The first name of every guest, as the file holds it, read through a table of its own.
  QStringList storedFirstNames() {
    Table guests;
    guests.setDatabaseName(env->path());
    guests.setTableName(QStringLiteral("GuestLst.dat"));
    guests.open();
    QStringList names;
    for (guests.first(); !guests.eof(); guests.next())
      names << guests.asString(QStringLiteral("FirstN"));
    return names;
  }

  std::unique_ptr<TestEnvironment> env = std::make_unique<TestEnvironment>();
  std::unique_ptr<MainWindow> window;
};

TEST_F(EndingSignalTest, SigtermKeepsAGuestNameTypedButNotPosted) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(::strsignal(signal));
    DesktopSession session(restart().context());
    start(session);
    window->showPage(Page::Guest);
    auto* page = window->pageControl()->widget(int(Page::Guest));
    page->findChild<QAbstractButton*>(QStringLiteral("NewGuestNewBitBtn"))->click();
    QLineEdit* first = page->findChild<QLineEdit*>(QStringLiteral("FirstN"));
    ASSERT_TRUE(first);
    const QString name = QStringLiteral("Guest%1").arg(signal);
    QTest::keyClicks(first, name);
    ASSERT_FALSE(storedFirstNames().contains(name)) << "not posted before the signal";

    ::kill(::getpid(), signal);
    ASSERT_TRUE(runUntilExit());
    EXPECT_FALSE(window->isVisible()) << "closed as File > Exit closes it";
    EXPECT_TRUE(storedFirstNames().contains(name));
    window.reset();
  }
}

// A signal while the program is still starting (here: in the first start's welcome box)
// ends it as soon as its window is up.
TEST_F(EndingSignalTest, ASignalDuringTheStartEndsTheProgramOnceItsWindowIsUp) {
  DesktopSession session(env->context());
  ASSERT_TRUE(session.begin(QString(), env->path(), env->path(), env->path()));
  ::kill(::getpid(), SIGTERM);
  QCoreApplication::processEvents(); // the notifier reads it before the window exists
  window = Startup::run(env->context(), session.dataFolder());
  ASSERT_TRUE(window);
  session.watch(*window);
  EXPECT_TRUE(runUntilExit());
  EXPECT_FALSE(window->isVisible());
}

} // namespace
