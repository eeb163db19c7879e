// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/guestsortchoice.h"

#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/table.h"

namespace {
// Orders and Names pair by index with the combo's items, so an order is added to both arrays at
// the same place.
const QString* const Orders[] = {&GuestField::LastN, &GuestField::ZipCode, &GuestField::Group};
const char* const Names[] = {"Last Name", "Zip Code", "Group Name"};
} // namespace

GuestSortChoice::GuestSortChoice(Captions captions, QWidget* parent) : QComboBox(parent) {
  for (const char* name : Names) {
    const QString caption = QLatin1String(name);
    addItem(captions == Captions::SortBy ? QStringLiteral("Sort by ") + caption : caption);
  }
}

const QString& GuestSortChoice::orderField() const {
  // qBound keeps index -1, when no item is chosen, on the first order, Last Name.
  return *Orders[qBound(0, currentIndex(), int(std::size(Orders)) - 1)];
}

void GuestSortChoice::applyTo(Table& guests) const {
  // frozen lives until the function returns, covering both the reorder and the move to the first
  // guest.
  FrozenControls frozen(guests);
  guests.setOrderByFields(orderField());
  guests.first();
}
