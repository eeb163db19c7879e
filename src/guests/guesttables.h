// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/guestfields.h"
#include "store/fielddef.h"

#include <QString>
#include <QStringList>
#include <functional>

class DataModule;
class Table;
struct AppState;

// How the group table's refusal reaches the user; the screen library shows a message box.
using GuestTablesNotifier = std::function<void(const QString& message)>;

// The guest list (GuestLst.dat) and the groups a guest is filed under (Group.dat): their
// definitions, their creation with defaults, and the change handlers the data module runs on
// them. Other subsystems read the field list from here instead of spelling names again.

inline constexpr int GuestEventCount = 9; // events 1..9, 1 being the ceremony and reception
inline constexpr int GuestMenuCount = 8;  // menu choices 1..8
inline constexpr int GuestFieldCount = 183;

inline const QString GuestFileName = QStringLiteral("GuestLst.dat");
inline const QString GroupFileName = QStringLiteral("Group.dat");

// The default group of every new guest; the leading blank sorts it first and is part of it.
inline const QString NoGroupCaption = QStringLiteral(" No Group");
inline const QString GroupCaptionRefusedMessage = QStringLiteral(
    "Group Caption \"No Group\" Cannot Be Edited\n\nOther Group Captions May Be Edited");

// Every field of GuestLst.dat in stored order, RecordID first.
FieldDefs guestFieldDefs();
// The primary index on RecordID and GUESTINDEX, GUESTZIP, GUESTGROUP.
IndexDefs guestIndexDefs();
FieldDefs groupFieldDefs();
IndexDefs groupIndexDefs();
// " No Group", "Bride's coworkers", "Groom's coworkers", in that order.
QStringList defaultGroupCaptions();

// The values every inserted guest starts with: no event, menu 1, own address, " No Group".
// The table must be in edit or insert state.
void applyNewGuestDefaults(Table& guests, AppState& state);

// True when `Guest`, blanks trimmed, names somebody: the person brings a guest.
bool recordHasGuest(const Table& guests);

// Opens the data module's guests and groups in the state's data directory, creating both
// files with their defaults when the guest file is missing or `rebuild` is set. Installs the
// data module's handlers on both tables. Leaves the guests unfiltered in last-name order.
void openOrCreateGuestTables(DataModule& data, AppState& state, const GuestTablesNotifier& notify,
                             bool rebuild = false);

// Installs on the given tables: guest after-insert (new-guest defaults, busy) and group
// after-edit (refuses editing the first group and tells the user through `notify`).
void installGuestTableHandlers(Table& guests, Table& groups, AppState& state,
                               const GuestTablesNotifier& notify);
