// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// The steps of making a map, beside the map area: from a web map to the printed cards.
class MapHelpText : public QLabel {
  Q_OBJECT

public:
  explicit MapHelpText(QWidget* parent = nullptr);
};
