// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Names `control` for screen readers after the text `caption` shows, then `suffix` (if
// any): "Rehearsal" and "invited" make "Rehearsal invited". The name follows every change of the
// caption (the user may rename an event); while the caption is empty, `fallback` stands in
// for it ("Event 8 invited").
void nameAfterCaption(QWidget* control, const QLineEdit* caption, const QString& suffix,
                      const QString& fallback);
