// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/newguestdefaults.h"

#include "guests/guesttables.h"
#include "store/table.h"

// Appends a scratch record, lets applyNewGuestDefaults fill it, and keeps each valid value whose
// field is not excepted. The record is then cancelled on both the normal and the thrown path,
// leaving the table as it was.
NewGuestDefaults::NewGuestDefaults(Table& guests, AppState& state, const QStringList& except) {
  guests.append();
  try {
    applyNewGuestDefaults(guests, state);
    for (const FieldDef& field : guests.fieldDefs()) {
      const QVariant value = guests.value(field.name);
      if (value.isValid() && !except.contains(field.name, Qt::CaseInsensitive))
        m_values.append({field.name, value});
    }
  } catch (...) {
    guests.cancel();
    throw;
  }
  guests.cancel();
}

void NewGuestDefaults::applyTo(Table& guests) const {
  for (const auto& [field, value] : m_values)
    guests.setValue(field, value);
}
