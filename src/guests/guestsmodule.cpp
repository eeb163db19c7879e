// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestsmodule.h"

#include "guests/guestlistform.h"
#include "guests/guesttables.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"

// Sends the table-opening messages to the context's dialogs. It also installs the guest page
// factory and the open-tables hook into the context's hooks.
void openGuestTables(AppContext& context, bool rebuild) {
  Dialogs& dialogs = context.dialogs();
  openOrCreateGuestTables(
      context.data(), context.state(),
      [&dialogs](const QString& message) { dialogs.message(message); }, rebuild);
}

void registerGuests(AppContext& context) {
  context.hooks().screens[static_cast<int>(Page::Guest)] = [](AppContext& context,
                                                              QWidget* parent) -> PageScreen* {
    return new GuestListForm(context, parent);
  };
  // The hook holds the context by reference, so the context must outlive it.
  context.hooks().openGuestTables = [&context] { openGuestTables(context); };
}
