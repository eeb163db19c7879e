// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"

#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/installationfiles.h"
#include "shell/localeformats.h"
#include "shell/mainwindow.h"
#include "shell/settingsrecord.h"
#include "shell/windowplace.h"
#include "shell/workingnotice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

QString Startup::workingDataDirectory() {
  const QString path = QDir::currentPath();
  if (path.isEmpty() || !QFileInfo(path).isDir() || !QFileInfo(path).isReadable())
    return QString();
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<MainWindow> Startup::run(AppContext& context, const QString& dataDirectory,
                                         SplashWindow* splash) {
  AppState& state = context.state();
  Dialogs& dialogs = context.dialogs();
  state.busy = true;
  state.hiddenReportFields.fill(-1);
  context.setDateFormat(saveSystemShortDateFormat(state));

  if (dataDirectory.isEmpty()) {
    // Without a readable folder there is nowhere to keep data: say so and stop cleanly.
    if (splash)
      splash->close();
    dialogs.message(QStringLiteral("Problem Reading Current Directory. Cannot Use Data Files."),
                    QStringLiteral("Problem"));
    return nullptr;
  }
  state.dataDirectory = dataDirectory;
  InstallationFiles::writeMissing(dataDirectory);

  state.printAbort = false;
  state.guestScroll = false;
  state.toDoOpenFailed = false;
  state.currentEvent = 1;

  auto window = std::make_unique<MainWindow>(context);
  window->setWindowTitle(MainWindow::titleFor(dataDirectory));
  if (splash)
    splash->close();
  // What follows may wait for the user (the welcome): the arrow, not the busy cursor.
  while (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
  state.busy = false;

  DataModule& data = context.data();
  data.bindTo(dataDirectory);
  const bool created =
      SettingsRecord::openOrCreate(data.settings, dataDirectory, state, context.fonts());
  if (created) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->size() == QSize(640, 480))
      dialogs.message(QStringLiteral(
          "Your Screen Resolution needs to be at least 800x600\n\nYour computer set to 640x480 "
          "which does not show all of Vowcraft\n\nThis message will not repeat."));
    dialogs.message(QStringLiteral(
        "Welcome:\n\nAll your data files are saved automatically when you exit the "
        "program.\n\nClick on \"Brides Name\" to change caption and font.\n\nThis message "
        "will not repeat."));
  }
  window->layoutCoverNames();
  if (QSettings* settings = context.userSettings())
    restoreWindowPlace(*window, *settings);
  window->show();
  return window;
}
