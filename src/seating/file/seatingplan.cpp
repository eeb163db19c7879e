// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/file/seatingplan.h"

// A person index below 0 stands for the table node itself. Any non-negative person index must be
// less than the table's people count.
bool SeatingPlan::contains(const NodePath& path) const {
  const SeatTree& t = tree(path.side);
  if (path.table < 0 || path.table >= t.size())
    return false;
  return path.person < 0 || path.person < t[path.table].people.size();
}

// The path is not checked here. Callers must pass one that contains() accepts.
const SeatNode& SeatingPlan::node(const NodePath& path) const {
  const SeatTable& table = tree(path.side)[path.table];
  return path.person < 0 ? table.node : table.people[path.person];
}

SeatNode& SeatingPlan::node(const NodePath& path) {
  SeatTable& table = tree(path.side)[path.table];
  return path.person < 0 ? table.node : table.people[path.person];
}

// Each table counts once for itself and once for each of its people. For example, one table of 3
// people in each tree gives 8.
int SeatingPlan::nodeCount() const {
  int count = 0;
  for (const SeatTree& t : trees)
    for (const SeatTable& table : t)
      count += 1 + int(table.people.size());
  return count;
}

QList<NodePath> SeatingPlan::nodesInOrder() const {
  QList<NodePath> order;
  order.reserve(nodeCount());
  for (PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    const SeatTree& t = tree(side);
    for (int table = 0; table < t.size(); ++table) {
      order.append({side, table, -1});
      for (int person = 0; person < t[table].people.size(); ++person)
        order.append({side, table, person});
    }
  }
  return order;
}
