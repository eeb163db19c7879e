#include "guests/guesttables.h"

#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "store/table.h"

#include <QDir>

namespace {

FieldDef text(const QString& name, int size) { return {name, FieldType::Text, size}; }
FieldDef boolean(const QString& name) { return {name, FieldType::Boolean, 0}; }

void addRun(FieldDefs& defs, const QString& stem, int count, FieldType type, int size = 0) {
  for (int n = 1; n <= count; ++n)
    defs.append({numberedField(stem, n), type, size});
}

// Stems of the nine-per-event flags that a new guest starts with cleared.
const QStringList& clearedEventFlagStems() {
  static const QStringList stems{QStringLiteral("Event_CkF"),      QStringLiteral("GuestEvent_CkF"),
                                 QStringLiteral("ThankYou"),       QStringLiteral("Register"),
                                 QStringLiteral("Return"),         QStringLiteral("RSVP_CkF"),
                                 QStringLiteral("RSVP_CkNoF"),     QStringLiteral("GuestRSVP_CkF"),
                                 QStringLiteral("GuestRSVP_CkNoF")};
  return stems;
}

} // namespace

QString numberedField(const QString& stem, int number) { return stem + QString::number(number); }

FieldDefs guestFieldDefs() {
  FieldDefs d;
  d.append({QStringLiteral("RecordID"), FieldType::AutoInc, 0});
  d.append(text(QStringLiteral("Title"), 36));
  d.append(text(QStringLiteral("FirstN"), 36));
  d.append(text(QStringLiteral("LastN"), 36));
  d.append(boolean(QStringLiteral("IsAKid")));
  d.append(text(QStringLiteral("KidsAge"), 8));
  for (const char* name :
       {"AddLine1", "AddLine2", "City", "State", "ZipCode", "Country", "Home_Phone"})
    d.append(text(QString::fromLatin1(name), 36));
  d.append(text(QStringLiteral("Guest"), 64));
  d.append(text(QStringLiteral("Addressee"), 64));
  d.append(text(QStringLiteral("FirstAttendant"), 36));
  d.append(boolean(QStringLiteral("newaddress")));
  d.append(text(QStringLiteral("Group"), 34));
  for (const char* name :
       {"Acc_Stay", "Acc_Room", "Acc_Address", "Acc_Phone", "Acc_Arive", "Acc_ArrAt", "Acc_LTrans",
        "Acc_Depart", "Acc_DFrom", "Acc_DTrans", "Acc_ATrans", "Acc_Confrm"})
    d.append(text(QString::fromLatin1(name), 36));
  for (const char* stem : {"Event_CkF", "RSVP_CkF", "RSVP_CkNoF", "GuestEvent_CkF", "GuestRSVP_CkF",
                           "GuestRSVP_CkNoF"})
    addRun(d, QString::fromLatin1(stem), GuestEventCount, FieldType::Boolean);
  addRun(d, QStringLiteral("Menu"), GuestMenuCount, FieldType::Boolean);
  addRun(d, QStringLiteral("GuestMenu"), GuestMenuCount, FieldType::Boolean);
  addRun(d, QStringLiteral("ThankYou"), GuestEventCount, FieldType::Boolean);
  addRun(d, QStringLiteral("Gift"), GuestEventCount, FieldType::Text, 36);
  addRun(d, QStringLiteral("Register"), GuestEventCount, FieldType::Boolean);
  addRun(d, QStringLiteral("Return"), GuestEventCount, FieldType::Boolean);
  addRun(d, QStringLiteral("GiftDate"), GuestEventCount, FieldType::Date);
  addRun(d, QStringLiteral("ThankDate"), GuestEventCount, FieldType::Date);
  addRun(d, QStringLiteral("GiftStore"), GuestEventCount, FieldType::Text, 36);
  addRun(d, QStringLiteral("GiftNote"), GuestEventCount, FieldType::Memo);
  d.append(boolean(QStringLiteral("GuestOfBri")));
  d.append(boolean(QStringLiteral("GuestOfGro")));
  for (int n = 3; n <= 6; ++n)
    d.append(boolean(numberedField(QStringLiteral("GuestOfCk"), n)));
  d.append({QStringLiteral("SeatFirst"), FieldType::Integer, 0});
  d.append({QStringLiteral("SeatGuest"), FieldType::Integer, 0});
  d.append({QStringLiteral("FirstNMenu"), FieldType::Integer, 0});
  d.append({QStringLiteral("GuestMenu"), FieldType::Integer, 0});
  d.append({QStringLiteral("GuestMemo"), FieldType::Memo, 0});
  return d;
}

IndexDefs guestIndexDefs() {
  return {{QString(), QStringLiteral("RecordID"), true, true},
          {QStringLiteral("GUESTINDEX"), QStringLiteral("LastN;AddLine1;Addressee"), false, false},
          {QStringLiteral("GUESTZIP"), QStringLiteral("ZipCode;LastN;AddLine1"), false, false},
          {QStringLiteral("GUESTGROUP"), QStringLiteral("Group;LastN;AddLine1"), false, false}};
}

FieldDefs groupFieldDefs() {
  return {{QStringLiteral("RecordID"), FieldType::AutoInc, 0}, text(QStringLiteral("Group"), 24)};
}

IndexDefs groupIndexDefs() { return {{QString(), QStringLiteral("RecordID"), true, true}}; }

QStringList defaultGroupCaptions() {
  return {NoGroupCaption, QStringLiteral("Bride's coworkers"), QStringLiteral("Groom's coworkers")};
}

void applyNewGuestDefaults(Table& guests, AppState& state) {
  BusyGuard busy(state);
  guests.setBoolean(QStringLiteral("IsAKid"), false);
  guests.setInteger(QStringLiteral("SeatFirst"), 0);
  guests.setInteger(QStringLiteral("SeatGuest"), 0);
  guests.setString(QStringLiteral("Group"), NoGroupCaption);
  for (int n = 1; n <= GuestEventCount; ++n)
    for (const QString& stem : clearedEventFlagStems())
      guests.setBoolean(numberedField(stem, n), false);
  for (int n = 1; n <= GuestMenuCount; ++n) {
    guests.setBoolean(numberedField(QStringLiteral("Menu"), n), false);
    guests.setBoolean(numberedField(QStringLiteral("GuestMenu"), n), false);
  }
  guests.setBoolean(QStringLiteral("newaddress"), true);
  guests.setBoolean(QStringLiteral("GuestOfBri"), false);
  guests.setBoolean(QStringLiteral("GuestOfGro"), false);
  for (int n = 3; n <= 6; ++n)
    guests.setBoolean(numberedField(QStringLiteral("GuestOfCk"), n), false);
  guests.setInteger(QStringLiteral("FirstNMenu"), 1);
  guests.setInteger(QStringLiteral("GuestMenu"), 0);
  guests.setBoolean(QStringLiteral("Menu1"), true);
}

bool recordHasGuest(const Table& guests) {
  return !guests.asString(QStringLiteral("Guest")).trimmed().isEmpty();
}

void installGuestTableHandlers(Table& guests, Table& groups, AppState& state,
                               const GuestTablesNotifier& notify) {
  guests.events().afterInsert = [&state](Table& table) { applyNewGuestDefaults(table, state); };
  guests.events().beforeScroll = [&state](Table&) { state.guestScroll = true; };
  guests.events().afterScroll = [&state](Table&) { state.guestScroll = false; };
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
  const bool guestFileExists = QDir(directory).exists(GuestFileName);
  guests.setDatabaseName(directory);
  guests.setTableName(GuestFileName);
  groups.setDatabaseName(directory);
  groups.setTableName(GroupFileName);
  installGuestTableHandlers(guests, groups, state, notify);

  const bool createGuests = !guestFileExists || rebuild;
  if (createGuests) {
    guests.close();
    guests.setExclusive(true);
    guests.createTable(guestFieldDefs(), guestIndexDefs());
    guests.open();
    // Editing the empty table starts the one blank guest and runs the defaults.
    guests.edit();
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
    for (const QString& caption : defaultGroupCaptions()) {
      groups.append();
      groups.setString(QStringLiteral("Group"), caption);
      groups.post();
    }
  }

  if (!guests.isOpen())
    guests.open();
  if (!groups.isOpen())
    groups.open();
  groups.setOrderByFields(QStringLiteral("RecordID"));
  groups.first();
  guests.setOrderByFields(QStringLiteral("LastN"));
  guests.setFiltered(false);
  guests.first();
}
