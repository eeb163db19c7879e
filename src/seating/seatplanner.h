// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatarranger.h"
#include "seating/seatingdocument.h"
#include "seating/seatingrules.h"
#include "seating/seatpeople.h"
#include "seating/seatrules.h"
#include "seating/seattables.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>

class Table;

// "Arrange Seats" and "Re-seat" on the plan: who is to be seated (as Create Tree decides),
// the rules and the table sizes go to the arranger, and its places come back as edits of the
// plan that keep every node already there (text and icons) and make nodes for the newcomers.

// What a run reads, as plain values.
struct SeatingSituation {
  QList<SeatingGuest> guests; // every guest record
  SeatingOptions options;
  QStringList menuCaptions; // MenuItem1..MenuItem8
  QList<SeatRule> rules;
  QList<SeatTableEntry> tableEntries;
};

struct SeatingRunOptions {
  std::uint64_t seed = 1;
  std::int64_t moves = 0; // 0: the arranger's own choice
  // Tables of "Max Per Table" seats are made when the plan's tables cannot seat everyone.
  bool addTables = true;
  // Person nodes that no guest record names (added by hand, or of a deleted guest) go too;
  // otherwise they keep their seat and are reported.
  bool removeUnlisted = false;
};

// What a run changes, and what it tells the user.
struct SeatingChange {
  QList<PlanStep> steps; // from the plan the run started from to `plan`
  SeatingPlan plan;
  SeatMarks marks;       // the seated marks `plan` gives the guest records
  QStringList seated;    // people who had no seat and have one now
  QStringList moved;     // people who had a seat and sit at another table now
  QStringList removed;   // people taken out: no longer coming, or unlisted when asked
  QStringList unlisted;  // person nodes no guest record names, left in their seats
  QStringList notSeated; // people who should have a seat and have none
  QStringList addedTables;
  QStringList problems; // the rules or tables that kept someone from a seat
  ArrangeFigures figures;

  // "Moved 2 people: Ann Lee and Bob Roe." and the rest of the report, one line each.
  QStringList report(bool reseat) const;
};

// Arrange Seats: everyone Create Tree would seat, placed afresh at the plan's tables (and
// those of SeatTables.dat), every hard rule held, then as few group splits and half-empty
// tables as the search finds.
SeatingChange arrangeSeating(const SeatingPlan& plan, const SeatingSituation& situation,
                             const SeatingRunOptions& options = {});

// Re-seat: those who no longer come leave, newcomers sit down and broken rules are mended,
// moving as few seated people as possible.
SeatingChange reseatSeating(const SeatingPlan& plan, const SeatingSituation& situation,
                            const SeatingRunOptions& options = {});

// For the screen's panels and questions: everyone who should sit and has no node, and the
// texts of person nodes no guest record names (asked about before a run that may take them
// out).
QList<PlanPerson> notSeated(const SeatingPlan& plan, const SeatingSituation& situation);

// What the trees show beside each table of the plan: "5/8", people seated of seats, and
// "  3 over" after it when more sit there than it has seats.
struct TableSeatNote {
  NodePath table;
  QString text;
  bool over = false;
};
QList<TableSeatNote> tableSeatNotes(const SeatingPlan& plan, const QList<SeatTableEntry>& entries,
                                    int maxPerTable);
QStringList unlistedInPlan(const SeatingPlan& plan, const SeatingSituation& situation);

// --- On the tables -------------------------------------------------------------------------

// Every guest record (the table left unfiltered, by last name, on its first record as Create
// Tree leaves it), the rules and the table sizes.
SeatingSituation readSeatingSituation(Table& guests, Table& rules, Table& seatTables,
                                      const SeatingOptions& options,
                                      const QStringList& menuCaptions);

// The marks as the records hold them now.
SeatMarks storedSeatMarks(const QList<SeatingGuest>& guests);

// Every record's marks become those given, 1 for the seated and 0 elsewhere, in one commit.
void writeAllSeatMarks(Table& guests, const SeatMarks& marks);

// One run as one step of the plan's history. The marks follow the plan: undo writes back the
// marks the records had before, redo those of the run (the run itself wrote them once).
class SeatingRunCommand : public PlanEditCommand {
public:
  using MarksWriter = std::function<void(const SeatMarks&)>;
  SeatingRunCommand(SeatingDocument& document, const QString& text, QList<PlanStep> steps,
                    SeatMarks before, SeatMarks after, MarksWriter writeMarks);
  void redo() override;
  void undo() override;

private:
  SeatMarks m_before;
  SeatMarks m_after;
  MarksWriter m_writeMarks;
  bool m_done = false;
};

// The whole button: reads the tables, runs, writes the marks in one commit and puts the run
// on the document's history as one step. The plan's file is the caller's to save.
SeatingChange runSeatingOnTables(SeatingDocument& document, Table& guests, Table& rules,
                                 Table& seatTables, const SeatingOptions& options,
                                 const QStringList& menuCaptions, bool reseat,
                                 const SeatingRunOptions& runOptions = {});

inline const QString ArrangeSeatsText = QStringLiteral("Arrange Seats");
inline const QString ReseatText = QStringLiteral("Re-seat");
