// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The fields of one guest record that seating reads, as plain values.
struct SeatingGuest {
  qint64 recordId = 0;
  QString title;
  QString firstName;
  QString lastName;
  QString guest; // the name of the guest's own guest
  QString group;
  QString firstAttendant;
  bool isAKid = false;
  int firstMenu = 0;      // FirstNMenu
  int guestMenu = 0;      // GuestMenu
  bool rsvp = false;      // RSVP_CkF1
  bool guestRsvp = false; // GuestRSVP_CkF1
  int seatFirst = 0;
  int seatGuest = 0;
};

// The screen's options: every box checked and eight per table at start.
struct SeatingOptions {
  bool onlyRsvp = true;       // "w/Only RSVP"
  bool titles = true;         // "Use Titles"
  bool showMenus = true;      // "Menu Selection"
  bool useIcons = true;       // "Use Icons"
  bool groupsTogether = true; // "Groups Together"
  int maxPerTable = 8;        // "Max Per Table"
};

// The seated marks a run sets to 1, by guest record.
struct SeatMarks {
  QSet<qint64> first; // SeatFirst
  QSet<qint64> guest; // SeatGuest

  bool isEmpty() const { return first.isEmpty() && guest.isEmpty(); }
};

inline constexpr int DefaultMaxPerTable = 8;
inline const QString NoGroupName = QStringLiteral(" No Group");
inline const QString TableNamePrefix = QStringLiteral("Table # ");
inline const QString FoundTablePrefix = QStringLiteral("Found Guest Table #");
inline const QString NewTableText = QStringLiteral("New Table");
inline const QString NewGuestText = QStringLiteral("New Guest");

// The text of "Max Per Table" as a number: a whole number of at least 1, else nothing.
std::optional<int> parseMaxPerTable(const QString& text);

// Places guest records into a plan as the seating screen does, one record at a time, and
// notes which seated marks the records get.
class SeatingBuilder {
public:
  // `menuCaptions` are MenuItem1..MenuItem8.
  SeatingBuilder(SeatingPlan& plan, const SeatingOptions& options, const QStringList& menuCaptions);

  // A person node for the record (or for the record's own guest) as the last child of
  // `table`; nothing for a text of one character or less. The added node, or an invalid path.
  NodePath AddPersonNode(const SeatingGuest& record, const NodePath& table, bool forGuestsGuest);
  // The automatic couple, child and attendant icons on `node` (the record's own node).
  void ApplyAutoIcon(const SeatingGuest& record, const NodePath& node, bool coupleAllowed);
  // The record, and its guest's guest when that one counts, at `table`. A guest's guest who
  // is `alreadySeated` gets no second node.
  void PlaceGuestRecord(const SeatingGuest& record, const NodePath& table,
                        bool guestAlreadySeated = false);

  // The text AddPersonNode gives, before the length rule.
  QString personText(const SeatingGuest& record, bool forGuestsGuest) const;

  bool nodeAdded = false; // set whenever AddPersonNode adds a node
  NodePath lastAdded;
  SeatMarks marks;

private:
  SeatingPlan& m_plan;
  SeatingOptions m_options;
  QStringList m_menus;
};

// "Create Tree" over the guest records in walk order (already filtered and ordered as the
// options ask). The plan is replaced; `roundDone` runs once per round of the placement
// loop, so a screen can step its progress bar and let pending work run.
SeatMarks createSeatingPlan(SeatingPlan& plan, const QList<SeatingGuest>& walk,
                            const SeatingOptions& options, const QStringList& menuCaptions,
                            const std::function<void()>& roundDone = {});

// "Find New Guests" over the records in walk order: unseated people and guests' guests go to
// "Found Guest Table #" nodes at the end of the left tree. When nothing was found the found
// table is taken away again and false is returned.
bool findNewGuests(SeatingPlan& plan, const QList<SeatingGuest>& walk,
                   const SeatingOptions& options, const QStringList& menuCaptions, SeatMarks& marks,
                   const std::function<void()>& recordDone = {});

// A seated mark that an edit of the plan changes: the record, which of its two marks, and
// the mark's value before and after the edit.
struct SeatMarkChange {
  qint64 recordId = 0;
  bool guestsGuest = false; // SeatGuest; else SeatFirst
  int before = 1;
  int after = 0;

  bool operator==(const SeatMarkChange&) const = default;
};

// The marks that deleting `node` (a person, or a table with its people) from `plan` frees:
// the seated records among `records` that a removed person stood for and that no node left
// in the plan still stands for. A person node stands for a record when its text is the
// record's name as the plan shows it (with or without title), alone or followed by " - " and
// a menu; two people of one name are told apart only by count.
QList<SeatMarkChange> marksFreedByDeletion(const SeatingPlan& plan, const NodePath& node,
                                           const QList<SeatingGuest>& records);

// Find First and Next: the first node after `after` (or from the start when `after` is
// invalid), in tree order over both trees, whose text contains `text` ignoring case. An
// empty text matches nothing.
std::optional<NodePath> findNode(const SeatingPlan& plan, const QString& text,
                                 const NodePath& after = {});

// --- Editing the plan ------------------------------------------------------------------

// One change of the plan, with what an undo needs to reverse it.
struct PlanStep {
  enum class Kind { InsertTable, RemoveTable, InsertPerson, RemovePerson, SetNode };
  Kind kind = Kind::SetNode;
  NodePath path;   // the table, or the person, inserted, removed or changed
  SeatTable table; // a table inserted or removed, with its people
  SeatNode node;   // a person inserted or removed; the new value of a changed node
  SeatNode before; // the old value of a changed node

  PlanStep inverse() const;
};

// Applies one step to a plan (the document does the same and tells its views).
void applyStep(SeatingPlan& plan, const PlanStep& step);

// Builds a list of steps against a working copy of the plan, so that each step records
// exactly what it removes and where.
class PlanEditor {
public:
  explicit PlanEditor(const SeatingPlan& plan) : m_plan(plan) {}

  void insertTable(PlanSide side, int index, const SeatTable& table);
  void removeTable(PlanSide side, int index);
  void insertPerson(const NodePath& path, const SeatNode& node);
  void removePerson(const NodePath& path);
  void setNode(const NodePath& path, const SeatNode& node);

  const SeatingPlan& plan() const { return m_plan; }
  const QList<PlanStep>& steps() const { return m_steps; }

private:
  void add(const PlanStep& step);

  SeatingPlan m_plan;
  QList<PlanStep> m_steps;
};

// Dropping the node `dragged` on the tree `targetSide`: on the node `target`, or on empty
// space below the nodes when `target` is invalid. No value means the drop is refused (the
// screen beeps); an empty list means nothing changes.
std::optional<QList<PlanStep>> dropSteps(const SeatingPlan& plan, const NodePath& dragged,
                                         PlanSide targetSide, const NodePath& target);

// The node a drop's steps bring to its new place: the first table or person they insert;
// invalid when they insert none.
NodePath firstInsertedPath(const QList<PlanStep>& steps);
