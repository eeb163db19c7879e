// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.h"

#include "commandline.h"
#include "datafolder.h"
#include "endsignals.h"
#include "folderlock.h"

#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

namespace {

const QString Caption = QStringLiteral("Vowcraft");

QIcon programIcon() {
  QIcon fallback;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    fallback.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  return QIcon::fromTheme(QString::fromLatin1(DesktopSession::DesktopId), fallback);
}

} // namespace

DesktopSession::DesktopSession(AppContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_dialogs(context.dialogs()),
      m_signals(new EndSignals(this)) {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));
  QApplication::setWindowIcon(programIcon());
  connect(m_signals, &EndSignals::endRequested, this, &DesktopSession::end);
  // The session manager asks for the data before logging out: the closing save runs then,
  // asking when the session lets it, and a "Cancel" cancels the logout.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    const bool goOn = logout(mayAsk);
    if (mayAsk)
      manager.release();
    if (!goOn)
      manager.cancel();
  });
  // A quit that went past the window (the run ended by some other way) still saves, once.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (m_window && !m_window->hasEnded())
      m_window->endWithoutAsking();
  });
}

DesktopSession::~DesktopSession() = default;

bool DesktopSession::begin(const CommandLine& command) {
  // A restarted copy is started by one that still holds the folder until it has ended.
  return begin(command.dataFolder, qEnvironmentVariable("VOWCRAFT_DATA"), QDir::currentPath(),
               QDir::homePath(), command.restarted ? RestartLockWaitMs : 0);
}

bool DesktopSession::begin(const QString& optionFolder, const QString& environmentFolder,
                           const QString& workingFolder, const QString& home, int lockWaitMs) {
  m_folder = DataFolderChoice::choose(optionFolder, environmentFolder, workingFolder, home).path;
  if (const QString problem = prepareDataFolder(m_folder); !problem.isEmpty()) {
    std::fprintf(stderr, "vowcraft: %s\n", qPrintable(QString(problem).replace(u'\n', u' ')));
    m_dialogs.message(problem, Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
    m_exitCode = 1;
    return false;
  }
  m_lock = new FolderLock(m_folder, this);
  switch (m_lock->acquire(lockWaitMs)) {
  case FolderLock::Result::Acquired:
    return true;
  case FolderLock::Result::InUse:
    return refuseSecondCopy(*m_lock);
  case FolderLock::Result::Failed:
    break;
  }
  // The lock is the first thing written in the folder: a full disk shows here first.
  m_dialogs.message(isDiskFull(m_folder)
                        ? diskFullMessage(m_folder)
                        : QStringLiteral("The data folder \"%1\" could not be locked for this "
                                         "copy of Vowcraft.\n\nCheck that you may write in it.")
                              .arg(m_folder),
                    Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
  m_exitCode = 1;
  return false;
}

bool DesktopSession::refuseSecondCopy(FolderLock& lock) {
  m_exitCode = 1;
  const Dialogs::Answer answer = m_dialogs.message(
      QStringLiteral("The data folder \"%1\" is in use by another copy of Vowcraft.\n\nTwo "
                     "copies would overwrite each other's changes, so this one will not open "
                     "it.\n\nShow the running copy's window instead?")
          .arg(m_folder),
      Caption, Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
  if (answer != Dialogs::Answer::Yes)
    return false;
  if (lock.askOwnerToShow()) {
    m_exitCode = 0;
    return false;
  }
  m_dialogs.message(QStringLiteral("The running copy of Vowcraft did not answer.\n\nLook for "
                                   "its window, or end it and start Vowcraft again."),
                    Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  return false;
}

void DesktopSession::watch(MainWindow& window) {
  m_window = &window;
  if (m_lock)
    connect(m_lock, &FolderLock::showRequested, &window, [&window] { bringForward(window); });
  if (m_endPending)
    QTimer::singleShot(0, this, &DesktopSession::end);
}

void DesktopSession::end() {
  if (!m_window) {
    // Still starting, perhaps inside a message box: let that return; the window closes as
    // soon as it is watched.
    m_endPending = true;
    QCoreApplication::exit(0);
    return;
  }
  // Nobody can answer a signal's end: what cannot be saved goes to recovery files.
  m_window->endWithoutAsking();
  QCoreApplication::exit(m_window->exitCode());
}

bool DesktopSession::logout(bool mayAsk) { return !m_window || m_window->saveForLogout(mayAsk); }

void bringForward(QWidget& window) {
  window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window.show();
  window.raise();
  window.activateWindow();
}
