// SPDX-License-Identifier: GPL-3.0-or-later
#include "endsignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The same index is used for the signal here and for its old handler in previous, which the
// destructor puts back.
constexpr std::array Handled = {SIGTERM, SIGHUP, SIGINT};
// These are at file scope because the C handler has no object to reach them through; both are -1
// while no object owns a pipe.
int pipeEnds[2] = {-1, -1};
struct sigaction previous[Handled.size()];

// Writes one byte, the signal number; the three numbers handled fit in it. The pipe is
// non-blocking, so when it is full the write fails and the handler still returns at once.
extern "C" void onEndSignal(int signal) {
  // Only async-signal-safe calls here.
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
  errno = savedErrno;
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    return; // without the pipe the signals keep their default action
  m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readPipe);

  struct sigaction action = {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  // System calls interrupted by one of these signals resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < Handled.size(); ++i)
    ::sigaction(Handled[i], &action, &previous[i]);
}

EndSignals::~EndSignals() {
  if (!m_notifier)
    return;
  for (std::size_t i = 0; i < Handled.size(); ++i)
    ::sigaction(Handled[i], &previous[i], nullptr);
  delete m_notifier;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

// Drains every queued byte, since one notification can cover several signals; the non-blocking
// read ends the loop once the pipe is empty. Each byte emits endRequested once.
void EndSignals::readPipe() {
  unsigned char number = 0;
  while (::read(pipeEnds[0], &number, 1) == 1) {
    m_received = number;
    emit endRequested(number);
  }
}
