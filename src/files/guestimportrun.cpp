// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/guestimportrun.h"

#include "files/progresswindow.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/waitcursor.h"
#include "store/storeerror.h"

// The busy guard and wait cursor are declared outside the try, so they stay active while the error
// message is shown. The progress window is inside the try and is closed before that message
// appears. Only StoreError becomes std::nullopt; any other exception passes through to the caller.
std::optional<ImportOutcome> runGuestImport(AppState& state, Dialogs& dialogs,
                                            const QString& caption, int progressDelay,
                                            QWidget* window,
                                            const std::function<ImportOutcome(Progress&)>& import) {
  BusyGuard busy(state);
  WaitCursor wait;
  try {
    ProgressWindow progress(QStringLiteral("Importing guests..."), progressDelay, window);
    return import(progress);
  } catch (const StoreError& error) {
    dialogs.message(error.message(), caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return std::nullopt;
  }
}
