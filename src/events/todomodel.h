// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/todotable.h"
#include "shell/tablemodel.h"

// The to-do grid's model: the done column holds the text "Yes" or "No" but shows and
// toggles as a check box; titles are centred except the items'.
class ToDoModel : public TableModel {
  Q_OBJECT

public:
  ToDoModel(Dialogs& dialogs, Table& table, QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The background of the done column, taken from the grid's palette.
  void setButtonFace(const QColor& color) { m_buttonFace = color; }

private:
  QColor m_buttonFace;
};
