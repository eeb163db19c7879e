// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

class Table;

// The guest list's three orders: by last name, by ZIP code, by group. The guest list and the
// printing screen caption them "Sort by Last Name"...; the reports, under a "Sort By" label,
// "Last Name"...
class GuestSortChoice : public QComboBox {
  Q_OBJECT

public:
  enum class Captions { SortBy, Short };

  explicit GuestSortChoice(Captions captions, QWidget* parent = nullptr);

  // The field the chosen order sorts by.
  const QString& orderField() const;

  // Puts the guests in the chosen order and on the first of them, the bound controls
  // catching up once.
  void applyTo(Table& guests) const;
};
