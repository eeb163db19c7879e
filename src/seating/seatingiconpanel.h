// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingdocument.h"

#include <QWidget>

// The picture buttons under the seating page's commands: who a person is on the first row
// (the state pictures), what they need on the two below (the image pictures); "None" leads
// each kind. A press asks for the picture on the selected node.
class SeatingIconPanel : public QWidget {
  Q_OBJECT

public:
  explicit SeatingIconPanel(QWidget* parent = nullptr);

Q_SIGNALS:
  void iconChosen(SetIconCommand::Column column, int index);

private:
  void addButton(SetIconCommand::Column column, int index, int row, int cell);
};
