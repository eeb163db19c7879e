// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class AppContext;
class QWidget;
class Table;

// One thing the closing save could not write.
struct SaveFailure {
  QString file;           // the table's file name, or what a closing-save step saves
  QString reason;         // the error's message, which names the file
  Table* table = nullptr; // the table still holding what was typed; null for a step
};

// Posts every pending edit of the shared tables and of the tables subsystems hold open, then
// runs the subsystems' closing-save steps: an error in one does not stop the others. Run
// when the program ends, by "Save All Data Files" and before backups. Returns what could not
// be saved, each with why; a table that failed keeps what was typed, so it can be tried again.
QList<SaveFailure> saveAllDataFiles(AppContext& context);

// The failures as lines for the user: the reason, with the file in front when the reason
// does not name it.
QString describeFailures(const QList<SaveFailure>& failures);

// The closing save at an end the user can answer (File > Exit, closing the window,
// logging out): while something cannot be written, a box names it with why and offers
// "Try Again", "Exit Without Saving" and "Cancel".
enum class EndChoice { Saved, ExitWithoutSaving, Cancel };
EndChoice saveBeforeEnd(AppContext& context, QWidget* parent);

// The closing save at an end nobody can answer (an ending signal, a logout that may not
// ask): what a table could not take is kept in a recovery file beside it, which the next
// start offers back (see RecoveryFile); the log says what was kept where. Returns the
// failures, recovered or not, and adds the recovery files written to `recoveryFiles`.
QList<SaveFailure> saveOrKeepForRecovery(AppContext& context, QStringList* recoveryFiles = nullptr);
