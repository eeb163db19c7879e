#include "guests/guestsmodule.h"

#include "guests/guestlistform.h"
#include "guests/guesttables.h"
#include "shell/dialogs.h"
#include "shell/pagescreen.h"

void registerGuests(ShellHooks& hooks) {
  setGuestTablesNotifier([](const QString& message) { Dialogs::instance().message(message); });
  hooks.screens[static_cast<int>(Page::Guest)] = [](QWidget* parent) -> PageScreen* {
    return new TGuestListForm(parent);
  };
  hooks.openGuestTables = [] { openOrCreateGuestTables(); };
}
