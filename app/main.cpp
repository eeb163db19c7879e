// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "desktopsession.h"

#include "budget/budgetmodule.h"
#include "budget/budgettables.h"
#include "events/eventsmodule.h"
#include "files/filesmodule.h"
#include "guests/guestsmodule.h"
#include "maps/mapsmodule.h"
#include "overview/overviewmodule.h"
#include "print/paintercanvas.h"
#include "print/stopwindow.h"
#include "reports/reportsmodule.h"
#include "seating/seatingmodule.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/workingnotice.h"
#include "stationery/invitationmodule.h"
#include "stationery/stationerymodule.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>

#include <algorithm>

namespace {

// After a backup or restore: a new copy in the same data folder, which waits for this one to
// let go of the folder, and the end of this run.
void restart(Dialogs& dialogs, const QString& dataFolder) {
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                               CommandLine::restartArguments(dataFolder)))
    dialogs.message(QStringLiteral("Vowcraft could not start again by itself.\n\nStart it "
                                   "again from the menu; your data is saved."),
                    QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  QCoreApplication::exit(0);
}

// Where each subsystem joins the shell: page screens, the guest tables' opening,
// the budget tables for the closing save.
void registerSubsystems(AppContext& context, BudgetTables& budget) {
  registerOverview(context);
  registerGuests(context);
  registerReports(context);
  registerBudget(context, budget);
  registerEvents(context);
  registerSeating(context);
  // The printing screen hosts the invitation designer and the map screen in its pages.
  registerStationery(context, {.invitations = createInvitationScreen, .maps = createMapScreen});
  registerFiles(context, [&dialogs = context.dialogs()](const QString& dataFolder) {
    restart(dialogs, dataFolder);
  });
}

} // namespace

int main(int argc, char** argv) {
  // --help and --version answer without a display.
  const CommandLine command = CommandLine::parse(argc, argv);
  if (command.action != CommandLine::Action::Run)
    return command.finish();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vowcraft"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vowcraft"));
  QApplication::setApplicationVersion(QStringLiteral("5.1.4"));

  // The program's one context: everything below receives it or the parts of it it uses.
  SystemDialogs dialogs;
  // A scripted run names a folder where every print job goes as a PDF file, with nobody at
  // the printer; read here once and handed down with the printer.
  PainterCanvas printer(dialogs, qEnvironmentVariable("VOWCRAFT_PRINT_TO"));
  AppContext context(dialogs, printer);
  StopWindow stopWindow;
  context.setStopWindow(stopWindow);
  // The window's place between runs: ~/.config/Vowcraft/Vowcraft.conf.
  QSettings userSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vowcraft"),
                         QStringLiteral("Vowcraft"));
  context.setUserSettings(&userSettings);
  BudgetTables budget(context.clock(), context.dateFormat(), context.currencySymbol());

  DesktopSession session(context);
  if (!session.begin(command))
    return session.exitCode();
  QApplication::setOverrideCursor(Qt::BusyCursor);

  int result = 1;
  runGuarded(dialogs, [&] {
    SplashWindow splash;
    splash.showNow();
    registerSubsystems(context, budget);
    std::unique_ptr<MainWindow> window = Startup::run(context, session.dataFolder(), &splash);
    QApplication::restoreOverrideCursor();
    if (!window)
      return;
    session.watch(*window);
    result = QApplication::exec();
    // Data typed but not saved at the end (the user chose to exit without it, or it went to
    // a recovery file) ends the run with 1 whatever way it ended.
    result = std::max(result, window->exitCode());
  });
  // An error that ended the start leaves the busy cursor behind; put it back.
  while (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
  return result;
}
