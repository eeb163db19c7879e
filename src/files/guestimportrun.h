// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h"

#include <QString>

#include <functional>
#include <optional>

class Dialogs;
class QWidget;
struct AppState;

// One import into the guest list from a screen: the program is busy meanwhile (the change
// handlers of other screens that watch the guests stay out of the way), with the wait cursor
// and, once it takes a while, the progress window with Cancel over `window`. A refusal of the
// store is told under `caption`: nothing, and the batch rolled back.
std::optional<ImportOutcome> runGuestImport(AppState& state, Dialogs& dialogs,
                                            const QString& caption, int progressDelay,
                                            QWidget* window,
                                            const std::function<ImportOutcome(Progress&)>& import);
