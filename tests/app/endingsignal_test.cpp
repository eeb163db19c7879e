// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.h"

#include "guests/guestsmodule.h"
#include "shell/mainwindow.h"
#include "shell/pagescreen.h"
#include "shell/recoveryfile.h"
#include "shell/startup.h"
#include "store/table.h"

#include "readonlypath.h"
#include "testenvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

  // Runs the program's main loop until the program ends it; false if it never does or ends
  // with another code than `expected`.
  static bool runUntilExit(int expected = 0) {
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
      timedOut = true;
      QCoreApplication::exit(-1);
    });
    timeout.start(10000);
    const int code = QApplication::exec();
    return !timedOut && code == expected;
  }

  // Opens the guest page, starts a new guest and types a first name without posting it.
  void typeNewGuest(const QString& name) {
    window->showPage(Page::Guest);
    auto* page = window->pageControl()->widget(int(Page::Guest));
    page->findChild<QAbstractButton*>(QStringLiteral("NewGuestNewBitBtn"))->click();
    QLineEdit* first = page->findChild<QLineEdit*>(QStringLiteral("FirstN"));
    ASSERT_TRUE(first);
    QTest::keyClicks(first, name);
    ASSERT_FALSE(storedFirstNames().contains(name)) << "not posted yet";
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
    const QString name = QStringLiteral("Guest%1").arg(signal);
    typeNewGuest(name);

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

// A signal cannot ask: the guest the table could not take goes to a recovery file beside it,
// the run ends with 1, and the next start offers the guest back.
TEST_F(EndingSignalTest, ASignalEndThatCannotSaveKeepsTheGuestForTheNextStartAndEndsWithOne) {
  if (!ReadOnlyPath::holdsOpenFiles())
    GTEST_SKIP() << "needs a file that turns read-only while open (the superuser's attribute)";
  const QString folder = env->path();
  const QString guestFile = env->dir().file(QStringLiteral("GuestLst.dat"));
  {
    DesktopSession session(env->context());
    start(session);
    typeNewGuest(QStringLiteral("Rosalind"));
    ReadOnlyPath readOnly(guestFile);
    ASSERT_TRUE(readOnly.inForce());
    ::kill(::getpid(), SIGTERM);
    ASSERT_TRUE(runUntilExit(1)) << "data left unsaved ends the run with 1";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(env->dialogs().dialogsRun(QStringLiteral("ClosingSaveFailed")), 0);
    EXPECT_EQ(window->exitCode(), 1);
    // The run is over: what it still held goes with it.
    env->data().guests.cancel();
    window.reset();
  }
  ASSERT_TRUE(QFile::exists(RecoveryFile::pathFor(guestFile)));
  EXPECT_FALSE(storedFirstNames().contains(QStringLiteral("Rosalind")));

  // The next start, on the same folder, in a context of its own.
  TestEnvironment next;
  DesktopSession session(next.context());
  ASSERT_TRUE(session.begin(QString(), folder, folder, folder));
  registerGuests(next.context());
  next.dialogs().answerNext(Dialogs::Answer::Yes);
  window = Startup::run(next.context(), session.dataFolder());
  ASSERT_TRUE(window);
  ASSERT_FALSE(next.dialogs().shown().isEmpty());
  const QString offer = next.dialogs().shown()[0].text;
  EXPECT_TRUE(offer.contains(QStringLiteral("could not save what was typed into GuestLst.dat")))
      << offer.toStdString();
  EXPECT_TRUE(offer.contains(QStringLiteral("FirstN: Rosalind"))) << offer.toStdString();
  EXPECT_TRUE(storedFirstNames().contains(QStringLiteral("Rosalind")));
  EXPECT_FALSE(QFile::exists(RecoveryFile::pathFor(guestFile)));
  window.reset();
}

// File > Exit, a signal and the quit that follows each: the closing save runs once per end,
// and a run that saved everything ends with 0.
TEST_F(EndingSignalTest, TheClosingSaveRunsOnceWhicheverWayTheRunEnds) {
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "signal" : "File > Exit");
    DesktopSession session(restart().context());
    int runs = 0;
    env->context().hooks().closingSave.push_back({QStringLiteral("Counting"), [&runs] { ++runs; }});
    start(session);
    QTimer::singleShot(0, [this, bySignal] {
      if (bySignal)
        ::kill(::getpid(), SIGTERM);
      else
        window->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    });
    ASSERT_TRUE(runUntilExit(0));
    EXPECT_EQ(runs, 1);
    window.reset();
  }
}

// A logout the session lets the program answer asks as File > Exit does, and "Cancel"
// cancels the logout; one that may not ask keeps what cannot be saved for the next start,
// and the close that follows it asks nothing.
TEST_F(EndingSignalTest, ALogoutAsksWhenItMayAndKeepsForRecoveryWhenItMayNot) {
  if (!ReadOnlyPath::holdsOpenFiles())
    GTEST_SKIP() << "needs a file that turns read-only while open (the superuser's attribute)";
  DesktopSession session(env->context());
  start(session);
  typeNewGuest(QStringLiteral("Beatrix"));
  const QString guestFile = env->dir().file(QStringLiteral("GuestLst.dat"));
  ReadOnlyPath readOnly(guestFile);
  ASSERT_TRUE(readOnly.inForce());

  QString told;
  env->dialogs().onDialog(QStringLiteral("ClosingSaveFailed"), [&told](QDialog& box) {
    told = box.findChild<QLabel*>(QStringLiteral("FailureText"))->text();
    box.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    return box.result();
  });
  EXPECT_FALSE(session.logout(true)) << "Cancel cancels the logout";
  EXPECT_TRUE(told.contains(QStringLiteral("GuestLst.dat could not be written")))
      << told.toStdString();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(QFile::exists(RecoveryFile::pathFor(guestFile)));

  EXPECT_TRUE(session.logout(false));
  EXPECT_TRUE(QFile::exists(RecoveryFile::pathFor(guestFile)));
  EXPECT_EQ(env->dialogs().dialogsRun(QStringLiteral("ClosingSaveFailed")), 1);
  EXPECT_TRUE(window->close()) << "the close after the logout does not ask";
  EXPECT_EQ(env->dialogs().dialogsRun(QStringLiteral("ClosingSaveFailed")), 1);
  EXPECT_EQ(window->exitCode(), 1);
  env->data().guests.cancel();
}

} // namespace
