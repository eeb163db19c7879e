// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QStringList>

// The choice of one of the nine events by its caption, as the guest list, the reports and the
// printing screen offer it. With `Entries::AllRecordsFirst` it starts with "Show All Records"
// (event 0) and lists only the events whose caption is not empty, so rows and event numbers
// part when a caption is empty; with `Entries::EveryEvent` it lists all nine.
class EventChooser : public QComboBox {
  Q_OBJECT

public:
  enum class Entries { AllRecordsFirst, EveryEvent };

  explicit EventChooser(Entries entries, QWidget* parent = nullptr);

  // Refills from the captions of events 1..9, as given, without signalling; the chosen row
  // stays when it still exists, else the first row is chosen.
  void refill(const QStringList& captions);

  // The chosen event: 1..9, or 0 for "Show All Records" or no choice.
  int chosenEvent() const;

private:
  Entries m_entries;
};
