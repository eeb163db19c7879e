// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "desktopsession.h"
#include "folderlock.h"

#include "tempdir.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <signal.h>

namespace {

const QString Program = QStringLiteral(VOWCRAFT_PROGRAM);

// The built program as a separate process, offscreen, with its home and configuration in a
// temporary folder.
class ProgramProcess {
public:
  explicit ProgramProcess(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("VOWCRAFT_DATA"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home);
  }
  ~ProgramProcess() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(5000);
    }
  }
  QProcess process;
};

// Runs the program to its end and returns its exit code; output in `out` and `err`.
int runToEnd(const QStringList& arguments, const QProcessEnvironment& env, QString* out = nullptr,
             QString* err = nullptr) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(Program, arguments);
  EXPECT_TRUE(process.waitForFinished(20000));
  if (out)
    *out = QString::fromLocal8Bit(process.readAllStandardOutput());
  if (err)
    *err = QString::fromLocal8Bit(process.readAllStandardError());
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return process.exitCode();
}

// True once the running copy holds `folder` and answers a request to show its window.
bool waitUntilServing(const QString& folder, QProcess& process) {
  if (!process.waitForStarted(10000))
    return false;
  FolderLock probe(folder);
  for (int i = 0; i < 200 && process.state() == QProcess::Running; ++i) {
    if (QFile::exists(QDir(folder).filePath(FolderLock::lockFileName())) &&
        probe.askOwnerToShow(500))
      return true;
    QTest::qWait(100);
  }
  return false;
}

TEST(ProgramCommandLine, VersionAndHelpNeedNoDisplayAndAWrongOptionIsAUsageError) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no display to reach, creating the windowing system would fail.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  QString out, err;
  EXPECT_EQ(runToEnd({QStringLiteral("--version")}, env, &out, &err), 0);
  EXPECT_EQ(out, QStringLiteral("Vowcraft 5.1.4\n"));
  EXPECT_EQ(runToEnd({QStringLiteral("--help")}, env, &out), 0);
  EXPECT_TRUE(out.contains(QStringLiteral("--data DIR")));
  EXPECT_EQ(runToEnd({QStringLiteral("--frobnicate")}, env, &out, &err), 2);
  EXPECT_TRUE(out.isEmpty());
  EXPECT_TRUE(err.contains(QStringLiteral("Unknown option 'frobnicate'."))) << err.toStdString();
}

// Started from the menu (working folder: home), the program takes ~/Vowcraft, creating it; a
// second copy is kept off that folder; SIGTERM ends the first as File > Exit does.
TEST(ProgramLock, ASecondCopyIsKeptOffTheFolderAndMayRaiseTheFirst) {
  TempDataDir home;
  ProgramProcess first(home.path());
  first.process.start(Program, QStringList());
  const QString folder = home.file(QStringLiteral("Vowcraft"));
  ASSERT_TRUE(waitUntilServing(folder, first.process))
      << first.process.readAllStandardError().toStdString();
  // The copy answers while its start is still opening the tables, so the file may come a
  // moment after the answer.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QFile::exists(QDir(folder).filePath(QStringLiteral("WedDat2.dat"))); }, 20000));

  FolderLock second(folder);
  EXPECT_EQ(second.acquire(), FolderLock::Result::InUse);

  // A second copy's own start: the user is told and offered the running window.
  TestEnvironment env;
  ScriptedDialogs& dialogs = env.dialogs();
  {
    DesktopSession session(env.context());
    dialogs.answerNext(Dialogs::Answer::No);
    EXPECT_FALSE(session.begin(folder, QString(), home.path(), home.path()));
    EXPECT_EQ(session.exitCode(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("The data folder \"%1\" is in use by another copy of Vowcraft.\n\n"
                             "Two copies would overwrite each other's changes, so this one will "
                             "not open it.\n\nShow the running copy's window instead?")
                  .arg(folder));
    EXPECT_EQ(dialogs.shown()[0].buttons, Dialogs::Buttons::YesNo);
  }
  {
    DesktopSession session(env.context());
    dialogs.answerNext(Dialogs::Answer::Yes);
    EXPECT_FALSE(session.begin(QString(), folder, home.path(), home.path()));
    EXPECT_EQ(session.exitCode(), 0) << "the running copy showed its window";
  }

  ::kill(first.process.processId(), SIGTERM);
  ASSERT_TRUE(first.process.waitForFinished(20000));
  EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.process.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath(FolderLock::lockFileName())));
  EXPECT_EQ(second.acquire(), FolderLock::Result::Acquired) << "the folder is free again";
}

// A restart used to start the new copy while the old one still held the folder: the new copy
// said the folder was in use. Now it waits for the old one to end.
TEST(ProgramLock, ARestartedCopyWaitsForTheEndingOneToLetGoOfTheFolder) {
  TempDataDir folder;
  ProgramProcess first(folder.path());
  first.process.start(Program, {QStringLiteral("--data"), folder.path()});
  ASSERT_TRUE(waitUntilServing(folder.path(), first.process));

  ProgramProcess restarted(folder.path());
  restarted.process.start(Program, CommandLine::restartArguments(folder.path()));
  ASSERT_TRUE(restarted.process.waitForStarted(10000));
  QTest::qWait(1000); // it is waiting for the lock now
  EXPECT_EQ(restarted.process.state(), QProcess::Running);
  ::kill(first.process.processId(), SIGTERM);
  ASSERT_TRUE(first.process.waitForFinished(20000));

  // The restarted copy holds the folder: it answers a third copy's request.
  FolderLock probe(folder.path());
  bool serving = false;
  for (int i = 0; i < 100 && !serving && restarted.process.state() == QProcess::Running; ++i) {
    serving = probe.askOwnerToShow(500);
    if (!serving)
      QTest::qWait(100);
  }
  EXPECT_TRUE(serving) << restarted.process.readAllStandardError().toStdString();
  EXPECT_EQ(probe.acquire(), FolderLock::Result::InUse);
  ::kill(restarted.process.processId(), SIGTERM);
  EXPECT_TRUE(restarted.process.waitForFinished(20000));
}

TEST(ProgramLock, ALockLeftByACopyThatDiedIsTakenOver) {
  TempDataDir folder;
  ProgramProcess first(folder.path());
  first.process.start(Program, {QStringLiteral("--data"), folder.path()});
  ASSERT_TRUE(waitUntilServing(folder.path(), first.process));
  first.process.kill(); // no chance to remove its lock
  first.process.waitForFinished(5000);
  ASSERT_TRUE(QFile::exists(folder.file(FolderLock::lockFileName())));

  FolderLock next(folder.path());
  EXPECT_EQ(next.acquire(), FolderLock::Result::Acquired);
}

TEST(ProgramLock, AnUnusableDataFolderIsReportedAndEndsTheStart) {
  TempDataDir home;
  QFile blocker(home.file(QStringLiteral("Vowcraft")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder would go
  TestEnvironment env;
  ScriptedDialogs& dialogs = env.dialogs();
  DesktopSession session(env.context());
  EXPECT_FALSE(session.begin(QString(), QString(), home.path(), home.path()));
  EXPECT_EQ(session.exitCode(), 1);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("it is a file, not a folder")));
}

} // namespace
