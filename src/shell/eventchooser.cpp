// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/eventchooser.h"

#include <QSignalBlocker>

EventChooser::EventChooser(Entries entries, QWidget* parent)
    : QComboBox(parent), m_entries(entries) {
  setMaxVisibleItems(10);
}

void EventChooser::refill(const QStringList& captions) {
  // The blocker keeps clear and addItem from emitting index-change signals while refilling.
  const QSignalBlocker blocker(this);
  const int remembered = currentIndex();
  clear();
  if (m_entries == Entries::AllRecordsFirst)
    addItem(QStringLiteral("Show All Records"), 0);
  // Each item's data holds its event number, so captions "A", "", "C" with AllRecordsFirst give
  // rows 0, 1, 2 holding events 0, 1, 3.
  for (int event = 1; event <= captions.size(); ++event) {
    const QString& caption = captions.at(event - 1);
    if (m_entries == Entries::EveryEvent || !caption.isEmpty())
      addItem(caption, event);
  }
  setCurrentIndex(remembered >= 0 && remembered < count() ? remembered : 0);
}

// No current row (-1) counts as event 0.
int EventChooser::chosenEvent() const { return currentIndex() < 0 ? 0 : currentData().toInt(); }
