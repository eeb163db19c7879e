// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// A text colour that keeps the meaning of `wanted` (red stays red, blue stays blue) but can
// be read on `background`. Only a dark background (a dark palette) changes anything: black
// text becomes light and dark reds, blues and greens are lightened; on light backgrounds the
// program's own colours, faint ones included, stay as they are.
QColor readableOn(const QColor& wanted, const QColor& background);

// Black or white, whichever reads better on `background` (text on a coloured cell).
QColor contrastingText(const QColor& background);
