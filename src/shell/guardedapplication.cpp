/*
 * Runs each event delivery inside runGuarded and returns whether the handler took the event, false
 * when it did not finish.
 */
#include "shell/guardedapplication.h"

#include "shell/dialogs.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  runGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
