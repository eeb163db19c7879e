// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// Today's date and the time of day, from one object that tests can freeze.
class Clock {
public:
  QDate today() const { return now().date(); }
  QDateTime now() const;

  // Freezes the clock (tests); reset() returns to the system clock.
  void setNow(const QDateTime& moment) { m_fixed = moment; }
  void reset() { m_fixed.reset(); }

private:
  std::optional<QDateTime> m_fixed;
};
