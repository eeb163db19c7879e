// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

struct AppState;
class Table;

// The new-guest defaults as field values, taken once from the guest list's own rule, so that
// a merge or an import of thousands of guests does not work out the same field names again
// for every guest.
class NewGuestDefaults {
public:
  // `guests` must be open and not editing; it is left as it was. Fields named in `except`
  // are left out (a merge overwrites them anyway). `state` is the program's, busy meanwhile.
  NewGuestDefaults(Table& guests, AppState& state, const QStringList& except = {});

  // Writes the defaults into the record being inserted.
  void applyTo(Table& guests) const;

private:
  QList<std::pair<QString, QVariant>> m_values;
};
