#pragma once

#include <QApplication>

// The program's application object: an error that escapes a window's handler is shown in
// a message box and the program goes on, instead of ending it.
class GuardedApplication : public QApplication {
  Q_OBJECT

public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
