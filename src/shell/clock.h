#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// Today's date and the time of day, from one place that tests can set.
class Clock {
public:
  static QDate today();
  static QDateTime now();

  // Freezes the clock (tests); reset() returns to the system clock.
  static void setNow(const QDateTime& moment);
  static void reset();

private:
  static std::optional<QDateTime> s_fixed;
};
