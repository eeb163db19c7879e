// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingguests.h"

#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "shell/settingsrecord.h"
#include "store/postpending.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QHash>

namespace {

// The two names of the integer fields that mark a record's first person and guest as seated (1) or
// not (0).
const QString FirstMark = GuestField::SeatFirst;
const QString GuestMark = GuestField::SeatGuest;

// Filtering is turned off and the filter text emptied, so every record is walked.
void clearFilter(Table& guests) {
  guests.setFiltered(false);
  guests.setFilter(QString());
}

} // namespace

// This reads the record under the cursor only; the caller moves the cursor.
SeatingGuest readSeatingGuest(const Table& guests) {
  SeatingGuest g;
  g.recordId = guests.recordId();
  g.title = guests.asString(GuestField::Title);
  g.firstName = guests.asString(GuestField::FirstN);
  g.lastName = guests.asString(GuestField::LastN);
  g.guest = guests.asString(GuestField::Guest);
  g.group = guests.asString(GuestField::Group);
  g.firstAttendant = guests.asString(QStringLiteral("FirstAttendant"));
  g.isAKid = guests.asBoolean(GuestField::IsAKid);
  g.firstMenu = guests.asInteger(GuestField::FirstNMenu);
  g.guestMenu = guests.asInteger(GuestField::GuestMenu);
  g.rsvp = guests.asBoolean(QStringLiteral("RSVP_CkF1"));
  g.guestRsvp = guests.asBoolean(QStringLiteral("GuestRSVP_CkF1"));
  g.seatFirst = guests.asInteger(FirstMark);
  g.seatGuest = guests.asInteger(GuestMark);
  return g;
}

// The walk goes from the first record to eof, leaving the cursor at eof, and takes one progress
// step per record.
QList<SeatingGuest> readGuestWalk(Table& guests, const SeatingProgress& progress) {
  QList<SeatingGuest> walk;
  walk.reserve(guests.recordCount());
  for (guests.first(); !guests.eof(); guests.next()) {
    walk.append(readSeatingGuest(guests));
    if (progress.step)
      progress.step();
  }
  return walk;
}

// Commit is reached only when the writes return normally.
void inOneCommit(Table& guests, const std::function<void()>& writes) {
  Transaction transaction(guests);
  writes();
  transaction.commit();
}

// Only a record whose stored marks differ from the wanted ones is edited. With keepOthers, a
// stored 1 stays when the marks do not name the record; without it, it becomes 0. A record that
// cannot be put in edit is skipped.
void writeSeatMarks(Table& guests, const SeatMarks& marks, bool keepOthers,
                    const SeatingProgress& progress) {
  for (guests.first(); !guests.eof(); guests.next()) {
    if (progress.step)
      progress.step();
    const qint64 id = guests.recordId();
    const int first = guests.asInteger(FirstMark);
    const int guest = guests.asInteger(GuestMark);
    int wantFirst = marks.first.contains(id) ? 1 : 0;
    int wantGuest = marks.guest.contains(id) ? 1 : 0;
    if (keepOthers) {
      wantFirst = wantFirst ? 1 : first;
      wantGuest = wantGuest ? 1 : guest;
    }
    if (first == wantFirst && guest == wantGuest)
      continue;
    try {
      guests.edit();
    } catch (const StoreError&) {
      continue; // the record could not be edited: it keeps its marks
    }
    guests.setInteger(FirstMark, wantFirst);
    guests.setInteger(GuestMark, wantGuest);
    guests.post();
  }
}

// Filter and cursor are disturbed only while the controls are frozen, and the cursor is put back
// on the first record; the freed marks are then computed from the plan and the records without
// touching the table.
QList<SeatMarkChange> seatMarksFreedByDeletion(Table& guests, const SeatingPlan& plan,
                                               const NodePath& node) {
  FrozenControls quiet(guests);
  clearFilter(guests);
  const QList<SeatingGuest> records = readGuestWalk(guests);
  guests.first();
  return marksFreedByDeletion(plan, node, records);
}

// Changes are grouped per record, so each record is edited and posted once. The walk stops as soon
// as every group has been taken; undoing writes the before values, redoing the after values.
void writeSeatMarkChanges(Table& guests, const QList<SeatMarkChange>& changes, bool undoing) {
  QHash<qint64, QList<SeatMarkChange>> byRecord;
  for (const SeatMarkChange& change : changes)
    byRecord[change.recordId].append(change);
  FrozenControls quiet(guests);
  clearFilter(guests);
  inOneCommit(guests, [&] {
    for (guests.first(); !guests.eof() && !byRecord.isEmpty(); guests.next()) {
      const QList<SeatMarkChange> mine = byRecord.take(guests.recordId());
      if (mine.isEmpty())
        continue;
      guests.edit();
      for (const SeatMarkChange& change : mine)
        guests.setInteger(change.guestsGuest ? GuestMark : FirstMark,
                          undoing ? change.before : change.after);
      guests.post();
    }
  });
  guests.first();
}

SeatMarksCommand::SeatMarksCommand(Table& guests, QList<SeatMarkChange> changes,
                                   std::function<void(const QString&)> reportError)
    : QUndoCommand(QStringLiteral("Seated marks")), m_guests(guests), m_changes(std::move(changes)),
      m_reportError(std::move(reportError)) {}

// Errors are caught here, so a failed write leaves the undo step complete and reports through the
// callback when one is given.
void SeatMarksCommand::write(bool undoing) {
  try {
    writeSeatMarkChanges(m_guests, m_changes, undoing);
  } catch (const std::exception& error) {
    // Thrown out of an undo step it would leave the history half moved; the user is told.
    logIgnoredError(m_guests.tableName(), "writing the seated marks", error);
    if (m_reportError)
      m_reportError(QStringLiteral("The guest list %1 could not be updated: %2\n\nThe plan was "
                                   "changed, but \"Find New Guests\" may not offer the people "
                                   "concerned again.")
                        .arg(m_guests.filePath(), QString::fromUtf8(error.what())));
  }
}

// Progress runs to twice the record count, one step for reading each record and one for marking
// it.
CreateOutcome createSeatingFromGuests(Table& guests, SeatingPlan& plan,
                                      const SeatingOptions& options,
                                      const QStringList& menuCaptions,
                                      const SeatingProgress& progress) {
  FrozenControls quiet(guests);
  // The run reads what is stored; a refused record stays in edit for the user to mend.
  postPending(guests, "before the seating run");
  clearFilter(guests);
  const int total = guests.recordCount();
  if (progress.start)
    progress.start(2 * total);

  if (options.onlyRsvp) {
    // With only RSVP, records whose RSVP is stored as 'false' are left out of the walk.
    guests.setFilter(QStringLiteral("RSVP_CKF1 <> 'false'"));
    guests.setFiltered(true);
    // Nobody replied: the plan, its file and the marks stay as they were.
    if (guests.recordCount() == 0) {
      clearFilter(guests);
      guests.first();
      return CreateOutcome::NoRsvpRecords;
    }
  }
  inOneCommit(guests, [&] {
    // The walk is ordered by group or by last name; afterwards the order goes back to last name.
    guests.setOrderByFields(options.groupsTogether ? GuestField::Group : GuestField::LastN);
    const QList<SeatingGuest> walk = readGuestWalk(guests);
    SeatingPlan created;
    const SeatMarks marks = createSeatingPlan(created, walk, options, menuCaptions, progress.step);
    guests.setOrderByFields(GuestField::LastN);
    // The filter is cleared before marking, so records left out by RSVP get 0 too.
    clearFilter(guests);
    // Every record's marks become what the new plan says: 1 where seated, 0 elsewhere.
    writeSeatMarks(guests, marks, false, progress);
    // The caller's plan is replaced only after the marks have been written, inside the same
    // commit.
    plan = created;
  });
  guests.first();
  return CreateOutcome::Created;
}

// A record counts here when either the person or their guest replied. Marks are written only when
// some were found, keeping existing ones, so earlier seating is not cleared.
bool findNewGuestsFromGuests(Table& guests, SeatingPlan& plan, const SeatingOptions& options,
                             const QStringList& menuCaptions, const SeatingProgress& progress) {
  FrozenControls quiet(guests);
  // The run reads what is stored; a refused record stays in edit for the user to mend.
  postPending(guests, "before the seating run");
  if (options.onlyRsvp) {
    guests.setFilter(QStringLiteral("RSVP_CKF1 = 'true' or GuestRSVP_CkF1 = 'true'"));
    guests.setFiltered(true);
  } else {
    guests.setFiltered(false);
  }
  if (progress.start)
    progress.start(2 * guests.recordCount());
  const QList<SeatingGuest> walk = readGuestWalk(guests, progress);
  SeatMarks marks;
  const bool found = findNewGuests(plan, walk, options, menuCaptions, marks);
  if (!marks.isEmpty())
    inOneCommit(guests, [&] { writeSeatMarks(guests, marks, true, progress); });
  guests.setFiltered(false);
  guests.first();
  return found;
}

// These are the eight menu captions of the settings, in order from 1 to 8.
QStringList seatingMenuCaptions(const Table& settings) {
  QStringList captions;
  for (int n = 1; n <= 8; ++n)
    captions << SettingsRecord::readText(settings,
                                         SettingsField::numbered(SettingsField::MenuCaption, n));
  return captions;
}

// The counter is set to the guest count, even when edit fails because the record is already in
// edit.
void recordSeatingCounter(Table& settings, int guestCount) {
  try {
    settings.edit();
  } catch (const StoreError& error) {
    // Already in edit; the post below says whether the counter was kept.
    logIgnoredError(settings.tableName(), "edit for the seating counter", error);
  }
  settings.setInteger(SettingsField::SeatingCounter, guestCount);
  settings.post();
}
