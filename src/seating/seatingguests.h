// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingrules.h"

#include <QUndoCommand>

#include <functional>

class Table;

// Seating's side of the guest table: reading the records the rules place, and writing the two
// seated marks. Every run writes its marks in one commit.

// What a run reports while it walks the records: `step` once per record or round (the
// progress bar runs to `maximum`), which is also where pending screen work may run.
struct SeatingProgress {
  std::function<void(int maximum)> start;
  std::function<void()> step;
};

// The fields the rules read, from the current record.
SeatingGuest readSeatingGuest(const Table& guests);
// Every record from the first, in the table's order and filter; the cursor ends at the end.
QList<SeatingGuest> readGuestWalk(Table& guests, const SeatingProgress& progress = {});

// Runs `writes` so that all of them reach the disk in one commit, or none when it throws.
void inOneCommit(Table& guests, const std::function<void()>& writes);

// Sets SeatFirst and SeatGuest on every record of the table's current set: 1 for the records
// in `marks` (`keepOthers`: every other record keeps its marks, else they become 0). Only
// records whose marks change are written.
void writeSeatMarks(Table& guests, const SeatMarks& marks, bool keepOthers,
                    const SeatingProgress& progress = {});

// marksFreedByDeletion over every record of the table; the cursor ends on the first record,
// the filter off.
QList<SeatMarkChange> seatMarksFreedByDeletion(Table& guests, const SeatingPlan& plan,
                                               const NodePath& node);

// Sets the marks of `changes` to their `after` values (`before` when `undoing`), in one commit;
// records no longer in the table are passed over. Leaves the table unfiltered on its first
// record.
void writeSeatMarkChanges(Table& guests, const QList<SeatMarkChange>& changes, bool undoing);

// The seated marks an edit of the plan changes, as a step of its undo history: redone, the
// marks take their new values; undone, their old ones. A write that fails is reported through
// `reportError` and leaves the marks as they were: the undo history moves on, since the plan
// itself was edited and the marks only guide "Find New Guests".
class SeatMarksCommand : public QUndoCommand {
public:
  SeatMarksCommand(Table& guests, QList<SeatMarkChange> changes,
                   std::function<void(const QString&)> reportError);
  void redo() override { write(false); }
  void undo() override { write(true); }

private:
  void write(bool undoing);

  Table& m_guests;
  QList<SeatMarkChange> m_changes;
  std::function<void(const QString&)> m_reportError;
};

enum class CreateOutcome { Created, NoRsvpRecords };

// "Create Tree" on the guest table: reads the records the options admit (not replied no to
// event 1 with "w/Only RSVP"; by group or by last name), builds the plan and sets every
// record's marks to what the new plan says, in one commit. Leaves the table unfiltered, in
// last-name order, on its first record. With no record that replied, nothing changes.
CreateOutcome createSeatingFromGuests(Table& guests, SeatingPlan& plan,
                                      const SeatingOptions& options,
                                      const QStringList& menuCaptions,
                                      const SeatingProgress& progress = {});

// "Find New Guests" on the guest table: appends found tables to the left tree and marks the
// newly seated. Leaves filtering off, on the first record. True when anyone was found.
bool findNewGuestsFromGuests(Table& guests, SeatingPlan& plan, const SeatingOptions& options,
                             const QStringList& menuCaptions, const SeatingProgress& progress = {});

// MenuItem1..MenuItem8 of the settings record.
QStringList seatingMenuCaptions(const Table& settings);
// SeatingCounter, written after every save of the plan.
void recordSeatingCounter(Table& settings, int guestCount);
