// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/guestfilter.h"

#include "shell/guestfields.h"

// Scans from event 1 upward, so of two equal captions the lower event wins; no match gives 0.
int eventForCaption(const QString& text, const QStringList& captions) {
  for (int n = 1; n <= captions.size(); ++n)
    if (captions.at(n - 1) == text)
      return n;
  return 0;
}

QString eventFilterText(int event) {
  return numberedField(GuestField::EventInvited, event) + QStringLiteral(" = 'true'");
}
