// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/guestwalkrun.h"

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

#include <utility>

void ScreenWork::maybeRun() {
  // The timer starts invalid, so the first call runs pending events at once. After that, events
  // run at most once every 40 ms.
  if (!m_since.isValid() || m_since.elapsed() >= 40) {
    QCoreApplication::processEvents();
    m_since.start();
  }
}

GuestWalkRun::GuestWalkRun(QWidget& page, QProgressBar& bar) : m_page(page), m_bar(bar) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_page.setEnabled(false);
}

GuestWalkRun::~GuestWalkRun() {
  m_page.setEnabled(true);
  m_bar.reset();
  restoreCursor();
}

void GuestWalkRun::restoreCursor() {
  // std::exchange makes the restore happen only once, whether it comes before a message or from
  // the destructor.
  if (std::exchange(m_cursorSet, false))
    QApplication::restoreOverrideCursor();
}

SeatingProgress GuestWalkRun::progress() {
  SeatingProgress progress;
  progress.start = [this](int maximum) {
    // A maximum below 1 still gives a range of 0 to 1. A range of 0 to 0 would turn the bar into
    // Qt's busy indicator.
    m_bar.setRange(0, std::max(1, maximum));
    m_bar.setValue(0);
  };
  progress.step = [this] {
    m_bar.setValue(m_bar.value() + 1);
    m_work.maybeRun();
  };
  return progress;
}
