// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AppContext;
struct CommandLine;
class Dialogs;
class EndSignals;
class FolderLock;
class MainWindow;

// The program's place on the desktop around the shell's start: its icon and desktop entry,
// the data folder chosen, prepared and locked against a second copy, and an end without
// loss on SIGTERM, SIGHUP, SIGINT and the session's logout and quit. The signals cannot
// ask: what the closing save cannot write is kept in recovery files for the next start.
class DesktopSession : public QObject {
  Q_OBJECT

public:
  static constexpr const char* DesktopId = "example.vowcraft.Vowcraft";

  // Catches the ending signals from here on.
  explicit DesktopSession(AppContext& context, QObject* parent = nullptr);
  ~DesktopSession() override;

  // How long a restarted copy waits for the copy it replaces to let go of the folder.
  static constexpr int RestartLockWaitMs = 10000;

  // Chooses the data folder from the command line, VOWCRAFT_DATA and the working folder,
  // prepares and locks it, waiting up to `lockWaitMs` for a copy that holds it. False when
  // the program ends here; exitCode() says with what.
  bool begin(const CommandLine& command);
  bool begin(const QString& optionFolder, const QString& environmentFolder,
             const QString& workingFolder, const QString& home, int lockWaitMs = 0);

  QString dataFolder() const { return m_folder; }
  int exitCode() const { return m_exitCode; }

  // Joins the main window once it is shown: another copy's request brings it forward, an
  // ending signal or the session's quit closes it with the closing save.
  void watch(MainWindow& window);

  // The session is logging out: the closing save runs, asking when `mayAsk`. False when
  // the user cancels, which cancels the logout.
  bool logout(bool mayAsk);

private:
  bool refuseSecondCopy(FolderLock& lock);
  void end();

  AppContext& m_context;
  Dialogs& m_dialogs;
  EndSignals* m_signals;
  FolderLock* m_lock = nullptr;
  QPointer<MainWindow> m_window;
  QString m_folder;
  int m_exitCode = 0;
  bool m_endPending = false;
};

// Brings a window to the front, out of its minimised state.
void bringForward(QWidget& window);
