// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/clock.h"

// A moment fixed by setNow() wins over the system time until reset().
QDateTime Clock::now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }
