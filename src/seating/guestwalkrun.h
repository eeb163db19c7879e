// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingguests.h"

#include <QElapsedTimer>

class QProgressBar;
class QWidget;

// The seating page's long runs (creation, find-new, printing) let pending screen work run now
// and then, often enough for a responsive window, seldom enough not to slow the run.
class ScreenWork {
public:
  void maybeRun();

private:
  QElapsedTimer m_since;
};

// Creation and find-new walk every guest: the page is disabled under the wait cursor and the
// progress bar follows the walk; all of it comes back however the run ends.
class GuestWalkRun {
public:
  GuestWalkRun(QWidget& page, QProgressBar& bar);
  ~GuestWalkRun();
  GuestWalkRun(const GuestWalkRun&) = delete;
  GuestWalkRun& operator=(const GuestWalkRun&) = delete;

  // Before a message of the run, so the user is not kept waiting at the box.
  void restoreCursor();
  SeatingProgress progress();

private:
  QWidget& m_page;
  QProgressBar& m_bar;
  ScreenWork m_work;
  bool m_cursorSet = true;
};
