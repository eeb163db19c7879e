// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/textdecoding.h"

#include <QString>

// Text taken in from another file for a field: C0 control characters are dropped (a NUL
// would cut the text short wherever it is shown). A field of several lines keeps its tabs
// and line breaks; in a field of one line each tab or line break becomes a blank.
QString cleanFieldText(const QString& text, bool multiLine);
