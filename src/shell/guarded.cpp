// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/guarded.h"

#include "store/storeerror.h"

// StoreError shows its own message; other std::exception types show what() read as local 8-bit
// text; anything else is not caught.
void runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const StoreError& error) {
    dialogs.showError(error.message());
  } catch (const std::exception& error) {
    dialogs.showError(QString::fromLocal8Bit(error.what()));
  }
}
