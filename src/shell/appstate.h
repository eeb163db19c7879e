// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <array>

// Program-wide state shared by every screen: one object, held by the application context.
struct AppState {
  static constexpr int HiddenReportFieldSlots = 40;

  QString dataDirectory;       // absolute, no trailing separator; every table lives here
  bool busy = false;           // change handlers return at once while set
  bool guestScroll = false;    // set while the guest table moves to another record
  bool guestPage = false;      // true while the guest page is active
  bool printAbort = false;     // set by the stop window; printing loops end when they see it
  bool toDoOpenFailed = false; // the to-do screen could not open its list
  int currentEvent = 1;        // event whose to-do list is open (0 = miscellaneous)
  std::array<int, HiddenReportFieldSlots> hiddenReportFields; // -1 marks a free slot
  QSize pageSize;                                             // given to every page screen
  QString savedShortDateFormat; // the system's pattern as found at start

  AppState() { hiddenReportFields.fill(-1); }
};

// Sets the busy flag for a scope and restores what it was.
class BusyGuard {
public:
  explicit BusyGuard(AppState& state) : m_state(state), m_previous(state.busy) {
    state.busy = true;
  }
  ~BusyGuard() { m_state.busy = m_previous; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

private:
  AppState& m_state;
  bool m_previous;
};
