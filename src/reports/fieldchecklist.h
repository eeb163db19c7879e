// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

// "Check Fields To Display" ("FieldCheckList"): one check box a row, as fieldChecks() lists
// them. Only the user's clicks are announced.
class FieldCheckList : public QListWidget {
  Q_OBJECT

public:
  explicit FieldCheckList(QWidget* parent = nullptr);

  bool isChecked(int row) const;
  void setChecked(int row, bool checked);
  void resetToDefaults();

Q_SIGNALS:
  void checkClicked(int row, bool checked);
};
