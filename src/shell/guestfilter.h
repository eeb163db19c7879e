// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Choosing guests by event, as the guest chooser and the guest rules do.

inline const QString NoMatchingRecordsMessage =
    QStringLiteral("No Matching Records Found - Will Now \"Show All Records\"");

// The lowest event whose caption equals the chosen text, 0 when none does.
int eventForCaption(const QString& text, const QStringList& captions);

// "Event_CkF3 = 'true'": the guests invited to an event.
QString eventFilterText(int event);
