#include "shell/clock.h"

std::optional<QDateTime> Clock::s_fixed;

QDate Clock::today() { return now().date(); }

QDateTime Clock::now() { return s_fixed ? *s_fixed : QDateTime::currentDateTime(); }

void Clock::setNow(const QDateTime& moment) { s_fixed = moment; }

void Clock::reset() { s_fixed.reset(); }
