// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (shutdown), SIGHUP (terminal closed) and SIGINT (Ctrl+C) into a Qt signal
// on the main thread, so the program can end as File > Exit does. The handler only writes
// the signal's number into a pipe; a socket notifier reads it in the event loop.
// One object at a time; it puts the previous handlers back when destroyed.
class EndSignals : public QObject {
  Q_OBJECT

public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

  // The last signal read, 0 while none came.
  int received() const { return m_received; }

signals:
  void endRequested(int signal);

private:
  void readPipe();

  QSocketNotifier* m_notifier = nullptr;
  int m_received = 0;
};
