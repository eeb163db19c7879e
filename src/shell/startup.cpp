// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"

#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/installationfiles.h"
#include "shell/localeformats.h"
#include "shell/mainwindow.h"
#include "shell/recoveryfile.h"
#include "shell/settingsrecord.h"
#include "shell/windowplace.h"
#include "shell/workingnotice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QSettings>

namespace {

// What an earlier run kept when it ended without being able to save or ask: each is offered
// back, thrown away, or kept for the next start, as the user says.
void offerRecoveredData(Dialogs& dialogs, const QString& dataDirectory) {
  const QString caption = QStringLiteral("Recovered Data");
  // Each kept file is handled on its own: one that cannot be read only gets a warning and is not
  // touched, so the next start finds and reports it again.
  for (const RecoveryFile& kept : RecoveryFile::findIn(dataDirectory)) {
    const QString path = QDir::toNativeSeparators(kept.path());
    if (!kept.problem().isEmpty()) {
      dialogs.message(QStringLiteral("%1 holds data an earlier run of Vowcraft could not save, "
                                     "but it cannot be read: %2.\n\nIt is left where it is.")
                          .arg(path, kept.problem()),
                      caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      continue;
    }
    // The summary may be empty; then the third slot of the question gets nothing, otherwise it
    // follows after a blank line.
    const QString what = kept.summary();
    const Dialogs::Answer answer = dialogs.message(
        QStringLiteral("When Vowcraft ended on %1, it could not save what was typed into %2.%3"
                       "\n\nIt was kept in %4. Put it back into %2 now?\n\nYes puts it back. "
                       "No throws it away. Cancel keeps it and asks again at the next start.")
            .arg(QLocale().toString(kept.written(), QLocale::ShortFormat), kept.tableFile(),
                 what.isEmpty() ? QString() : QStringLiteral("\n\n") + what, path),
        caption, Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
    // Only No and Yes act; Cancel, or any other answer, leaves the file as it is, so the next
    // start offers it again.
    if (answer == Dialogs::Answer::No) {
      kept.discard();
    } else if (answer == Dialogs::Answer::Yes) {
      try {
        kept.putBack();
      } catch (const std::exception& error) {
        dialogs.message(QStringLiteral("What was kept in %1 could not be put back: %2\n\nIt "
                                       "stays there; the next start offers it again.")
                            .arg(path, QString::fromUtf8(error.what())),
                        caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      }
    }
  }
}

} // namespace

QString Startup::workingDataDirectory() {
  // Empty is returned when the current path is empty, not a folder or not readable; otherwise the
  // absolute path goes through cleanPath, which removes "." segments and doubled separators.
  const QString path = QDir::currentPath();
  if (path.isEmpty() || !QFileInfo(path).isDir() || !QFileInfo(path).isReadable())
    return QString();
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<MainWindow> Startup::run(AppContext& context, const QString& dataDirectory,
                                         SplashWindow* splash) {
  AppState& state = context.state();
  Dialogs& dialogs = context.dialogs();
  // Busy covers the time until the splash is closed; it is cleared before anything can wait for
  // the user.
  state.busy = true;
  context.setDateFormat(saveSystemShortDateFormat(state));

  // An empty directory is how workingDataDirectory reports an unreadable folder.
  if (dataDirectory.isEmpty()) {
    // Without a readable folder there is nowhere to keep data: say so and stop cleanly.
    if (splash)
      splash->close();
    dialogs.message(QStringLiteral("Problem Reading Current Directory. Cannot Use Data Files."),
                    QStringLiteral("Problem"));
    return nullptr;
  }
  state.dataDirectory = dataDirectory;
  // This runs before openOrCreate, which reads sample.rtf and sample2.rtf from this same folder
  // when it creates the settings record.
  InstallationFiles::writeMissing(dataDirectory);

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
  // Created is true only when this folder had no settings file, so the two messages below show
  // once per data folder; store and file errors thrown here go to the caller of run.
  const bool created =
      SettingsRecord::openOrCreate(data.settings, dataDirectory, state, context.fonts());
  if (created) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Only a primary screen of exactly 640 by 480 gets the warning; any other size, or no screen
    // at all, skips it.
    if (screen && screen->size() == QSize(640, 480))
      dialogs.message(QStringLiteral(
          "Your Screen Resolution needs to be at least 800x600\n\nYour computer set to 640x480 "
          "which does not show all of Vowcraft\n\nThis message will not repeat."));
    dialogs.message(QStringLiteral(
        "Welcome:\n\nAll your data files are saved automatically when you exit the "
        "program.\n\nClick on \"Brides Name\" to change caption and font.\n\nThis message "
        "will not repeat."));
  }
  // Recovered data is offered once the settings record is open and before the window is shown.
  offerRecoveredData(dialogs, dataDirectory);
  window->layoutCoverNames();
  // With no user settings the window keeps the place it was built with.
  if (QSettings* settings = context.userSettings())
    restoreWindowPlace(*window, *settings);
  window->show();
  window->tellReadOnlyTables();
  return window;
}
