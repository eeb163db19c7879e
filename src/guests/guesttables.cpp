// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"

#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "store/table.h"

#include <QDir>

namespace {

// Defines the guest and group table layouts, then creates, opens and positions both tables.
// guestFieldDefs and groupFieldDefs give the fields in creation order, the index functions give
// the keys, and applyNewGuestDefaults gives a new guest's starting values.
// installGuestTableHandlers runs those defaults after each insert on the guest table and refuses
// edits to the first group record. openOrCreateGuestTables points both tables at the data
// directory and installs the handlers. It then builds whichever file is missing or requested,
// opens both tables and moves each one to its first record.
FieldDef text(const QString& name, int size) { return {name, FieldType::Text, size}; }
FieldDef boolean(const QString& name) { return {name, FieldType::Boolean, 0}; }

// Appends count fields of one type, named by numberedField(stem, n) for n from 1 to count.
void addRun(FieldDefs& defs, const QString& stem, int count, FieldType type, int size = 0) {
  for (int n = 1; n <= count; ++n)
    defs.append({numberedField(stem, n), type, size});
}

// Stems of the nine-per-event flags that a new guest starts with cleared.
const QStringList& clearedEventFlagStems() {
  using namespace GuestField;
  static const QStringList stems{EventInvited, GuestEventInvited, ThankYou, Register,
                                 Return,       RsvpYes,           RsvpNo,   GuestRsvpYes,
                                 GuestRsvpNo};
  return stems;
}

} // namespace

FieldDefs guestFieldDefs() {
  FieldDefs d;
  // Fields are created in this order. These text sizes also become the line-box limits when
  // boundLine is given no maxLength.
  d.append({GuestField::RecordId, FieldType::AutoInc, 0});
  d.append(text(GuestField::Title, 36));
  d.append(text(GuestField::FirstN, 36));
  d.append(text(GuestField::LastN, 36));
  d.append(boolean(GuestField::IsAKid));
  d.append(text(GuestField::KidsAge, 8));
  for (const QString& name :
       {GuestField::AddLine1, GuestField::AddLine2, GuestField::City, GuestField::State,
        GuestField::ZipCode, GuestField::Country, GuestField::HomePhone})
    d.append(text(name, 36));
  d.append(text(GuestField::Guest, 64));
  d.append(text(GuestField::Addressee, 64));
  d.append(text(GuestField::FirstAttendant, 36));
  d.append(boolean(GuestField::NewAddress));
  d.append(text(GuestField::Group, 34));
  for (const QString& name :
       {GuestField::AccStay, GuestField::AccRoom, GuestField::AccAddress, GuestField::AccPhone,
        GuestField::AccArrive, GuestField::AccArriveAt, GuestField::AccLocalTransport,
        GuestField::AccDepart, GuestField::AccDepartFrom, GuestField::AccDepartTransport,
        GuestField::AccArriveTransport, GuestField::AccConfirm})
    d.append(text(name, 36));
  for (const QString& stem :
       {GuestField::EventInvited, GuestField::RsvpYes, GuestField::RsvpNo,
        GuestField::GuestEventInvited, GuestField::GuestRsvpYes, GuestField::GuestRsvpNo})
    addRun(d, stem, GuestEventCount, FieldType::Boolean);
  addRun(d, GuestField::Menu, GuestMenuCount, FieldType::Boolean);
  addRun(d, GuestField::GuestMenuChoice, GuestMenuCount, FieldType::Boolean);
  addRun(d, GuestField::ThankYou, GuestEventCount, FieldType::Boolean);
  addRun(d, GuestField::Gift, GuestEventCount, FieldType::Text, 36);
  addRun(d, GuestField::Register, GuestEventCount, FieldType::Boolean);
  addRun(d, GuestField::Return, GuestEventCount, FieldType::Boolean);
  addRun(d, GuestField::GiftDate, GuestEventCount, FieldType::Date);
  addRun(d, GuestField::ThankDate, GuestEventCount, FieldType::Date);
  addRun(d, GuestField::GiftStore, GuestEventCount, FieldType::Text, 36);
  addRun(d, GuestField::GiftNote, GuestEventCount, FieldType::Memo);
  d.append(boolean(GuestField::GuestOfBride));
  d.append(boolean(GuestField::GuestOfGroom));
  for (int n = 3; n <= 6; ++n)
    d.append(boolean(numberedField(GuestField::GuestOfGroup, n)));
  d.append({GuestField::SeatFirst, FieldType::Integer, 0});
  d.append({GuestField::SeatGuest, FieldType::Integer, 0});
  d.append({GuestField::FirstNMenu, FieldType::Integer, 0});
  d.append({GuestField::GuestMenu, FieldType::Integer, 0});
  d.append({GuestField::GuestMemo, FieldType::Memo, 0});
  return d;
}

IndexDefs guestIndexDefs() {
  // The unnamed index is on RecordId with both flags set. The named indexes list their key fields
  // separated by semicolons; for example, GUESTZIP keys on ZipCode, then LastN, then AddLine1.
  return {{QString(), GuestField::RecordId, true, true},
          {QStringLiteral("GUESTINDEX"), QStringLiteral("LastN;AddLine1;Addressee"), false, false},
          {QStringLiteral("GUESTZIP"), QStringLiteral("ZipCode;LastN;AddLine1"), false, false},
          {QStringLiteral("GUESTGROUP"), QStringLiteral("Group;LastN;AddLine1"), false, false}};
}

FieldDefs groupFieldDefs() {
  return {{GroupField::RecordId, FieldType::AutoInc, 0}, text(GroupField::Caption, 24)};
}

IndexDefs groupIndexDefs() { return {{QString(), GroupField::RecordId, true, true}}; }

QStringList defaultGroupCaptions() {
  // NoGroupCaption is listed first, so it is the first group appended and also the caption new
  // guests get by default.
  return {NoGroupCaption, QStringLiteral("Bride's coworkers"), QStringLiteral("Groom's coworkers")};
}

void applyNewGuestDefaults(Table& guests, AppState& state) {
  BusyGuard busy(state);
  guests.setBoolean(GuestField::IsAKid, false);
  guests.setInteger(GuestField::SeatFirst, 0);
  guests.setInteger(GuestField::SeatGuest, 0);
  guests.setString(GuestField::Group, NoGroupCaption);
  // Every event's flags from clearedEventFlagStems are cleared. Gift text, dates and notes are
  // left untouched.
  for (int n = 1; n <= GuestEventCount; ++n)
    for (const QString& stem : clearedEventFlagStems())
      guests.setBoolean(numberedField(stem, n), false);
  for (int n = 1; n <= GuestMenuCount; ++n) {
    guests.setBoolean(numberedField(GuestField::Menu, n), false);
    guests.setBoolean(numberedField(GuestField::GuestMenuChoice, n), false);
  }
  guests.setBoolean(GuestField::NewAddress, true);
  guests.setBoolean(GuestField::GuestOfBride, false);
  guests.setBoolean(GuestField::GuestOfGroom, false);
  for (int n = 3; n <= 6; ++n)
    guests.setBoolean(numberedField(GuestField::GuestOfGroup, n), false);
  // Counter 1 matches Menu1 ticked below, and GuestMenu 0 matches no guest menu ticked; this is
  // the same pairing chooseMenu keeps.
  guests.setInteger(GuestField::FirstNMenu, 1);
  guests.setInteger(GuestField::GuestMenu, 0);
  guests.setBoolean(QStringLiteral("Menu1"), true);
}

bool recordHasGuest(const Table& guests) {
  return !guests.asString(GuestField::Guest).trimmed().isEmpty();
}

void installGuestTableHandlers(Table& guests, Table& groups, AppState& state,
                               const GuestTablesNotifier& notify) {
  // state is captured by reference, so it must outlive the guest table's handler.
  guests.events().afterInsert = [&state](Table& table) { applyNewGuestDefaults(table, state); };
  groups.events().afterEdit = [notify](Table& table) {
    // The first group is every new guest's default; renaming it would strand them.
    if (table.state() != Table::State::Edit || table.recordNumber() != 1)
      return;
    table.cancel();
    if (notify)
      notify(GroupCaptionRefusedMessage);
  };
}

void openOrCreateGuestTables(DataModule& data, AppState& state, const GuestTablesNotifier& notify,
                             bool rebuild) {
  BusyGuard busy(state);
  Table& guests = data.guests;
  Table& groups = data.groups;
  const QString directory = state.dataDirectory;
  // Existence is checked once, here, and decides below whether the guest file is built.
  const bool guestFileExists = QDir(directory).exists(GuestFileName);
  guests.setDatabaseName(directory);
  guests.setTableName(GuestFileName);
  groups.setDatabaseName(directory);
  groups.setTableName(GroupFileName);
  installGuestTableHandlers(guests, groups, state, notify);

  const bool createGuests = !guestFileExists || rebuild;
  if (createGuests) {
    guests.close();
    // The table is created closed and with exclusive access. When rebuild is set, this replaces an
    // existing guest file.
    guests.setExclusive(true);
    guests.createTable(guestFieldDefs(), guestIndexDefs());
    guests.open();
    // Editing the empty table starts the one blank guest and runs the defaults.
    guests.edit();
    // The defaults are applied explicitly before post, so the blank guest gets them however edit()
    // began the record.
    applyNewGuestDefaults(guests, state);
    guests.post();
  }
  // A group file lost on its own is made again rather than locking the user out of the
  // guest list; the guests keep their group captions either way.
  if (createGuests || !QDir(directory).exists(GroupFileName)) {
    groups.close();
    groups.setExclusive(true);
    groups.createTable(groupFieldDefs(), groupIndexDefs());
    groups.open();
    // Captions are appended in list order, and each one is posted before the next.
    for (const QString& caption : defaultGroupCaptions()) {
      groups.append();
      groups.setString(GroupField::Caption, caption);
      groups.post();
    }
  }

  // Tables that were not just created are opened here; a table that is already open is left as it
  // is.
  if (!guests.isOpen())
    guests.open();
  if (!groups.isOpen())
    groups.open();
  groups.setOrderByFields(GroupField::RecordId);
  groups.first();
  // Guests are listed by last name with any filter cleared, so the screen starts on the first
  // guest of the whole list.
  guests.setOrderByFields(GuestField::LastN);
  guests.setFiltered(false);
  guests.first();
}
