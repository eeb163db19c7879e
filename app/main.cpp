#include "commandline.h"
#include "desktopsession.h"

#include "budget/budgetmodule.h"
#include "events/eventsmodule.h"
#include "guests/guestsmodule.h"
#include "reports/reportsmodule.h"
#include "shell/dialogs.h"
#include "shell/guardedapplication.h"
#include "shell/mainwindow.h"
#include "shell/pagescreen.h"
#include "shell/startup.h"
#include "shell/workingnotice.h"
#include "store/storeerror.h"

#include <QApplication>

namespace {

// Where each subsystem joins the shell: page screens, the guest tables' opening,
// the budget tables for the closing save.
void registerSubsystems(ShellHooks& hooks) {
  registerGuests(hooks);
  registerReports(hooks);
  registerBudget(hooks);
  registerEvents(hooks);
}

} // namespace

int main(int argc, char** argv) {
  // --help and --version answer without a display.
  const CommandLine command = CommandLine::parse(argc, argv);
  if (command.action != CommandLine::Action::Run)
    return command.finish();
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vowcraft"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vowcraft"));
  QApplication::setApplicationVersion(QStringLiteral("5.1.4"));
  DesktopSession session(Dialogs::instance());
  if (!session.begin(command))
    return session.exitCode();
  QApplication::setOverrideCursor(Qt::BusyCursor);

  try {
    SplashWindow splash;
    splash.showNow();
    registerSubsystems(ShellHooks::instance());
    std::unique_ptr<MainWindow> window = Startup::run(session.dataFolder(), &splash);
    QApplication::restoreOverrideCursor();
    if (!window)
      return 1;
    session.watch(*window);
    return QApplication::exec();
  } catch (const StoreError& error) {
    QApplication::restoreOverrideCursor();
    Dialogs::instance().message(error.message(), QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok,
                                Dialogs::Icon::Critical);
  } catch (const std::exception& error) {
    QApplication::restoreOverrideCursor();
    Dialogs::instance().message(QString::fromLocal8Bit(error.what()), QStringLiteral("Vowcraft"),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
  }
  return 1;
}
