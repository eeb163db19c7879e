// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h" // ImportRecordLimit
#include "files/progress.h"

#include <QString>
#include <QStringList>

#include <functional>

struct AppState;
class Table;

// Adds the guests of a merge table (MergeG.dat, unpacked from Merge.zip) that the guest list
// does not hold yet. A guest is already listed when a guest has the same last name ignoring
// case and exactly the same first name and first address line.

inline const QString IncompatibleMergeMessage =
    QStringLiteral("Problem: This is not a compatible Guest List file. Cannot Continue.");
inline const QString NoMergeFileMessage = QStringLiteral("No File Selected");
inline const QString IllegalCharacterCaption = QStringLiteral("Illegal Character");

struct MergeOutcome {
  QStringList added;      // "New Guests Added": LastN - AddLine1
  QStringList listed;     // "Guests Already Listed"
  bool refused = false;   // the field counts differ; nothing was done
  int tooManyGuests = 0;  // the merge table's guests when more than the limit: none merged
  bool cancelled = false; // the user stopped it; the guest list is as before
};

// The question asked for a merge record whose duplicate test failed; true adds it anyway.
using AddAnywayQuestion = std::function<bool(const QString& text)>;

// What the merge says of an archive (`zipPath`) whose guest list is too long to merge.
QString tooManyMergeGuestsMessage(const QString& zipPath, int guests);

// "Problem adding this Guest ..." for a merge record.
QString illegalCharacterQuestion(const QString& first, const QString& last, const QString& line);

// Runs the merge of `mergeTable` (open) into `guests` (open); a merge table of more than
// `recordLimit` guests is refused whole (tooManyGuests). In a test run nothing is
// written. Every addition of one run is one transaction; added guests get the new-guest
// defaults, then every field of the merge record by name (RecordID the store's own; texts
// cleaned as cleanFieldText does, and compared so), and SeatFirst and SeatGuest 0. Leaves the
// guests on their first record. `state` is the program's (busy while the defaults are worked out).
MergeOutcome mergeGuests(Table& guests, AppState& state, Table& mergeTable, bool testRun,
                         Progress& progress, const AddAnywayQuestion& addAnyway,
                         int recordLimit = ImportRecordLimit);
