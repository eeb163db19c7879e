// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttotals.h"

#include "shell/guestfields.h"
#include "store/postpending.h"
#include "store/table.h"

namespace {

// Field names built once: the count reads them for every record.
struct EventFields {
  const QString firstName = GuestField::FirstN;
  const QString lastName = GuestField::LastN;
  const QString isAKid = GuestField::IsAKid;
  const QString guest = GuestField::Guest;
  std::array<QString, GuestEventCount + 1> invited, yes, guestInvited, guestYes;
  EventFields() {
    for (int n = 1; n <= GuestEventCount; ++n) {
      invited[n] = numberedField(GuestField::EventInvited, n);
      yes[n] = numberedField(GuestField::RsvpYes, n);
      guestInvited[n] = numberedField(GuestField::GuestEventInvited, n);
      guestYes[n] = numberedField(GuestField::GuestRsvpYes, n);
    }
  }
};

const EventFields& eventFields() {
  static const EventFields fields;
  return fields;
}

} // namespace

void GuestTotals::addRecord(const Table& guests) {
  const EventFields& f = eventFields();
  const bool isPerson =
      !guests.asString(f.firstName).isEmpty() || !guests.asString(f.lastName).isEmpty();
  if (isPerson) {
    if (guests.asBoolean(f.isAKid))
      ++children;
    else
      ++adults;
  }
  // The person's guest is an adult even on a record that names no person itself.
  const bool hasGuest = !guests.asString(f.guest).trimmed().isEmpty();
  if (hasGuest)
    ++adults;

  for (int n = 1; n <= GuestEventCount; ++n) {
    if (guests.asBoolean(f.invited[n]))
      ++invited[n];
    if (guests.asBoolean(f.yes[n]))
      ++yes[n];
    if (hasGuest) {
      if (guests.asBoolean(f.guestInvited[n]))
        ++invited[n];
      if (guests.asBoolean(f.guestYes[n]))
        ++yes[n];
    }
  }
}

GuestTotals GuestTotals::count(Table& guests) {
  // An entry the store refuses stays on screen; the counts cover what is stored.
  postPending(guests, "before counting");

  // Puts back, whatever happens, what the count changed: the event filter, the current
  // guest and the quiet controls. The guest is remembered before the filter is lifted,
  // since changing the filter moves the cursor.
  struct Restore {
    Table& table;
    QString filterText;
    bool wasFiltered;
    Table::Bookmark current;
    ~Restore() {
      try {
        if (wasFiltered) {
          table.setFilter(filterText);
          table.setFiltered(true);
        }
        if (current.isValid())
          table.gotoBookmark(current);
      } catch (const StoreError& error) {
        // Nothing more to put back; the count's own error, if any, is the one to see.
        logIgnoredError(table.tableName(), "restoring the filter after counting", error);
      }
      table.enableControls();
    }
  };
  guests.disableControls();
  const Restore restore{guests, guests.filter(), guests.filtered(), guests.bookmark()};
  if (restore.wasFiltered) {
    guests.setFilter(QString());
    guests.setFiltered(false);
  }

  GuestTotals totals;
  for (guests.first(); !guests.eof(); guests.next())
    totals.addRecord(guests);
  return totals;
}
