#include "shell/guardedapplication.h"

#include "shell/dialogs.h"
#include "store/storeerror.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const StoreError& error) {
    Dialogs::instance().message(error.message(), QString(), Dialogs::Buttons::Ok,
                                Dialogs::Icon::Critical);
  } catch (const std::exception& error) {
    Dialogs::instance().message(QString::fromLocal8Bit(error.what()), QString(),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
  }
  return false;
}
