// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/todotable.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QRadioButton;

// The ten event buttons ("RadioButton0" to "RadioButton9"): events 1 to 5 on the first row,
// 6 to 9 and then the miscellaneous list below, each coloured by how urgent its list is.
class EventButtons : public QWidget {
  Q_OBJECT

public:
  explicit EventButtons(QWidget* parent = nullptr);

  // Checks the event's button without announcing it.
  void choose(int event);
  bool isChosen(int event) const;

  // The captions from the settings record, by event.
  void setCaptions(const std::array<QString, ToDoTable::EventCount>& captions);

  // The chosen event blue; the others red when overdue, yellow when due soon, else plain.
  // The lists are read from their files in `directory`.
  void colorByDueState(const QString& directory);

Q_SIGNALS:
  // The user clicked the event's button.
  void eventClicked(int event);

private:
  std::array<QRadioButton*, ToDoTable::EventCount> m_buttons{};
  QButtonGroup* m_group;
};
