// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

// Program-wide state shared by every screen: one object, held by the application context.
// What one page alone remembers is that page's own member.
struct AppState {
  QString dataDirectory; // absolute, no trailing separator; every table lives here
  // Set while the program itself writes records in bulk (start, closing save, imports, the
  // guests' defaults): the to-do list's new-record and before-post steps stay quiet.
  bool busy = false;
  QSize pageSize;               // given to every page screen
  QString savedShortDateFormat; // the system's pattern as found at start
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
