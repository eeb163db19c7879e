// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The search behind "Arrange Seats" and "Re-seat", on plain values: people, tables, who must
// sit together or apart. It knows nothing of guest records or of the plan's trees.
//
// Hard rules: no table over its seats, every "together" and "apart" rule, a guest with their
// guest's guest. Within them: each group over as few tables as possible, then as few tables
// less than half full as possible; for Re-seat, before both, as few people moved as possible.
//
// Method: people who must share a table become one unit (union-find over the pairs and the
// "together" rules). A greedy start places the units group by group, then simulated annealing
// moves units, swaps them, trades one for several smaller ones and gathers a group's people
// from one table to another of its tables in one step, every cost kept up to date
// incrementally (a move costs the unit's own groups and "apart" links, never a recount). Hard
// rules are penalties that cool out; the best plan that breaks no hard rule is kept and
// polished by a last descent. The same seed gives the same plan.

struct ArrangeTable {
  QString name;
  int seats = 0;
  int fixedPeople = 0; // seats taken by people the search may not move
};

struct ArrangePerson {
  QString name;
  int group = -1;        // index into the groups; -1 for none
  int currentTable = -1; // Re-seat: where the person sits now; -1 for nowhere
};

struct ArrangeRule {
  int a = 0; // people, by index
  int b = 0;
  bool together = true;
};

struct ArrangeInput {
  QList<ArrangeTable> tables;
  QList<ArrangePerson> people;
  QList<ArrangeRule> rules; // a guest and their guest's guest come as a "together" rule too
  int groupCount = 0;
  // Seats of a table added for people no table can take (0: no table is ever added).
  int addedTableSeats = 0;
};

struct ArrangeSettings {
  std::uint64_t seed = 1;
  // Moves tried by the search; 0 chooses by the number of units.
  std::int64_t moves = 0;
  // Re-seat: moving a person who has a table costs more than any group split.
  bool keepPlaces = false;
};

// How good an arrangement is, counted plainly from the places.
struct ArrangeFigures {
  int overSeats = 0;   // people beyond their table's seats, over all tables
  int brokenRules = 0; // "together" and "apart" rules not held
  int unseated = 0;
  int groupSplits = 0;     // per group, the tables it uses less one
  int halfEmptyTables = 0; // tables with people at fewer than half their seats
  int moved = 0;           // people seated before whose table changed or who lost their seat

  int hardBreaks() const { return overSeats + brokenRules; }
  bool operator==(const ArrangeFigures&) const = default;
};

struct ArrangeResult {
  QList<int> tableOf;     // by person: index into the tables (added ones last), or -1
  int addedTables = 0;    // tables of `addedTableSeats` seats appended to the input's
  QStringList problems;   // what kept someone from a seat or a rule from holding
  QList<int> movedPeople; // with keepPlaces: the people whose place changed
  ArrangeFigures figures;
};

ArrangeResult arrangePeople(const ArrangeInput& input, const ArrangeSettings& settings = {});

// The figures of any arrangement of the input (tables added by the search are those past
// the input's); every rule is checked, those that could never hold included.
ArrangeFigures measureArrangement(const ArrangeInput& input, const QList<int>& tableOf,
                                  int addedTables = 0);
