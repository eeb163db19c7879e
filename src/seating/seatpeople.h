// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"
#include "seating/seatingrules.h"
#include "seating/seatrules.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The people of the guest list as the plan shows them, and who of them sits where. The plan
// keeps only node texts, so a node is known by its text: the name Create Tree gives it, with
// or without the title, whatever follows " - " set aside (a changed menu, caption or option
// does not make a stranger of anyone), blanks and case as they come. Two people of the same
// name are told apart by order, those Create Tree would seat first.

struct PlanPerson {
  SeatPerson key;
  QString name;  // "Ann Lee": first and last name, or the guest's guest as written
  QString group; // the record's group; the empty text for none
  bool child = false;
  int menu = 0;          // FirstNMenu or GuestMenu
  bool seatable = false; // Create Tree would seat this person
  QStringList keys;      // the texts, simplified and case-folded, that name this person
};

// Everyone the records name, each guest followed by their guest's guest when they have one,
// in the records' order. `seatable` follows Create Tree: with "w/Only RSVP" the guest replied
// yes, and their guest's guest too; a name of one character or less is never seated.
QList<PlanPerson> peopleOfGuests(const QList<SeatingGuest>& guests, const SeatingOptions& options);

// The people whose seated mark is set (SeatFirst, SeatGuest), each known by every text a node
// of theirs may carry, for telling which marks a plan still stands for.
QList<PlanPerson> markedPeople(const QList<SeatingGuest>& records);

// The name a message gives a person; for an unknown one, "guest record N".
QString personName(const QList<PlanPerson>& people, const SeatPerson& key);

// The node Create Tree makes for a person (text and automatic icons).
SeatNode personNode(const SeatingGuest& record, bool forGuestsGuest, const SeatingOptions& options,
                    const QStringList& menuCaptions);

// Who sits where in a plan.
struct PlanPlaces {
  QHash<SeatPerson, NodePath> seated; // every person node known by a guest record
  QList<NodePath> unlisted;           // person nodes no record names (added by hand, deleted)
};

// The tables of a plan by index, left tree first, as Arrange and Re-seat count them; the lone
// "empty" node of a tree without tables is not a table.
QList<NodePath> planTables(const SeatingPlan& plan);

PlanPlaces placesInPlan(const SeatingPlan& plan, const QList<PlanPerson>& people);

// Everyone who should have a seat and has no node in the plan, in the records' order.
QList<PlanPerson> notSeated(const SeatingPlan& plan, const QList<PlanPerson>& people);

// The guest record of that number, null when `guests` has none.
const SeatingGuest* guestRecord(const QList<SeatingGuest>& guests, qint64 recordId);

// The records whose guest's guest has no name (cleared on the guest page or by an import):
// the rules naming that guest's guest go with them.
QSet<qint64> recordsWithoutTheirGuest(const QList<SeatingGuest>& guests);

// The people of some nodes of the plan, as a rule is made between them: the people the guest
// list knows, in the order of `paths`, and the texts of person nodes it does not know.
// Nodes that are not people are passed over.
struct PeopleAtNodes {
  QList<SeatPerson> known;
  QStringList strangers;
};
PeopleAtNodes peopleAtNodes(const SeatingPlan& plan, const QList<PlanPerson>& people,
                            const QList<NodePath>& paths);

// How many tables of the plan carry that name.
int tablesNamed(const SeatingPlan& plan, const QString& name);

// The marks a plan gives the guest records: 1 for each known person with a node.
SeatMarks marksOfPlaces(const PlanPlaces& places);
