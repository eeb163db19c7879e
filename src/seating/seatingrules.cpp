// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingrules.h"

#include "seating/seatpeople.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <tuple>

std::optional<int> parseMaxPerTable(const QString& text) {
  bool ok = false;
  // Surrounding spaces are ignored. For example, " 12 " gives 12, while "0", "-3" and "abc" give
  // nothing.
  const int value = text.trimmed().toInt(&ok);
  if (!ok || value < 1)
    return std::nullopt;
  return value;
}

// --- Placing guests ----------------------------------------------------------------------

SeatingBuilder::SeatingBuilder(SeatingPlan& plan, const SeatingOptions& options,
                               const QStringList& menuCaptions)
    : m_plan(plan), m_options(options), m_menus(menuCaptions) {}

// The own text is the title (when titles are on and there is one), then the first and last name. A
// guest's guest uses the trimmed guest field instead. The matching menu caption is added last.
QString SeatingBuilder::personText(const SeatingGuest& record, bool forGuestsGuest) const {
  QString text;
  int menu = 0;
  if (forGuestsGuest) {
    text = record.guest.trimmed();
    menu = record.guestMenu;
  } else {
    if (m_options.titles && !record.title.isEmpty())
      text = record.title + QLatin1Char(' ');
    text += record.firstName + QLatin1Char(' ') + record.lastName;
    menu = record.firstMenu;
  }
  // A text of one character or less is returned bare, so AddPersonNode can drop it. A record with
  // no first or last name and no title gives " ", which is one character.
  if (text.size() <= 1)
    return text;
  // Menus 1 to 8 have captions; any other number is no choice.
  if (m_options.showMenus && menu >= 1 && menu <= 8)
    text += QStringLiteral(" - ") + m_menus.value(menu - 1);
  return text;
}

NodePath SeatingBuilder::AddPersonNode(const SeatingGuest& record, const NodePath& table,
                                       bool forGuestsGuest) {
  const QString text = personText(record, forGuestsGuest);
  if (text.size() <= 1)
    return {};
  // Only `table.side` and `table.table` are read; the person goes after the table's last person.
  QList<SeatNode>& people = m_plan.tree(table.side)[table.table].people;
  // A new person starts with state -1.
  people.append(SeatNode{text, -1, 0});
  // lastAdded, nodeAdded and the mark are set only on success, so callers can tell a dropped name
  // from a placed one.
  lastAdded = {table.side, table.table, int(people.size()) - 1};
  nodeAdded = true;
  (forGuestsGuest ? marks.guest : marks.first).insert(record.recordId);
  return lastAdded;
}

void SeatingBuilder::ApplyAutoIcon(const SeatingGuest& record, const NodePath& node,
                                   bool coupleAllowed) {
  // Nothing happens unless icons are on and `node` is a person.
  if (!m_options.useIcons || !node.isPerson())
    return;
  SeatNode& target = m_plan.node(node);
  // Attendant wins over child, and child wins over couple. With none of them, the node keeps the
  // state it already had.
  if (!record.firstAttendant.trimmed().isEmpty())
    target.state = StateAttendant;
  else if (record.isAKid)
    target.state = StateChild;
  else if (coupleAllowed)
    target.state = StateCouple;
}

void SeatingBuilder::PlaceGuestRecord(const SeatingGuest& record, const NodePath& table,
                                      bool guestAlreadySeated) {
  const NodePath own = AddPersonNode(record, table, false);
  // The guest's guest counts only when the guest field is not blank and, with only-RSVP on, the
  // guest answered.
  const bool guestCounts =
      !record.guest.trimmed().isEmpty() && (!m_options.onlyRsvp || record.guestRsvp);
  if (!guestCounts) {
    ApplyAutoIcon(record, own, false);
    return;
  }
  // Only the record's own node gets the couple icon here, even when its guest's guest is already
  // seated and gets no node.
  ApplyAutoIcon(record, own, true);
  if (guestAlreadySeated)
    return;
  const NodePath guest = AddPersonNode(record, table, true);
  // isValid is checked because the guest's text may be too short, in which case no node was added.
  if (m_options.useIcons && guest.isValid())
    m_plan.node(guest).state = StateCouple;
}

namespace {

// The walk over the records as a table cursor sees it: "next" on the last record sets the
// end flag and stays there.
class Walk {
public:
  explicit Walk(const QList<SeatingGuest>& records) : m_records(records) {}

  // An empty list counts as ended at once, so record() is not reached on it.
  bool atEnd() const { return m_end || m_records.isEmpty(); }
  const SeatingGuest& record() const { return m_records[m_index]; }
  // Stepping past the last record leaves m_index on it. record() therefore stays readable after
  // the end, and createSeatingPlan reads the next group right after next().
  void next() {
    if (m_index + 1 >= m_records.size())
      m_end = true;
    else
      ++m_index;
  }
  // This steps back one record and clears the end flag; at the first record the index stays 0.
  void prior() {
    if (m_index > 0)
      --m_index;
    m_end = false;
  }

private:
  const QList<SeatingGuest>& m_records;
  int m_index = 0;
  bool m_end = false;
};

// The table is appended with no people. Its path has person -1, which marks a table.
NodePath addTable(SeatingPlan& plan, PlanSide side, const QString& text, int state) {
  SeatTree& tree = plan.tree(side);
  tree.append(SeatTable{SeatNode{text, state, 0}, {}});
  return {side, int(tree.size()) - 1, -1};
}

// Even numbers go to the left tree and odd numbers to the right: table 0 is left, 1 is right, 2 is
// left.
PlanSide sideOf(int number) { return number % 2 == 0 ? PlanSide::Left : PlanSide::Right; }

} // namespace

SeatMarks createSeatingPlan(SeatingPlan& plan, const QList<SeatingGuest>& walk,
                            const SeatingOptions& options, const QStringList& menuCaptions,
                            const std::function<void()>& roundDone) {
  // The plan is reset and starts with "Table # 0" on the left. `t` is the current table number and
  // `n` counts placed records; a maximum below 1 counts as 1.
  plan = SeatingPlan();
  SeatingBuilder builder(plan, options, menuCaptions);
  const int maximum = std::max(1, options.maxPerTable);
  NodePath current = addTable(plan, PlanSide::Left, TableNamePrefix + QLatin1Char('0'), 0);
  int t = 0;
  int n = 0;
  const auto isRealGroup = [&](const QString& group) {
    return options.groupsTogether && group != NoGroupName && !group.isEmpty();
  };

  Walk records(walk);
  while (!records.atEnd()) {
    if (roundDone)
      roundDone();
    builder.nodeAdded = false;
    const QString group = records.record().group;
    if (isRealGroup(group)) {
      // A group keeps its guests together at a node of its own, whatever the maximum.
      ++t;
      current = addTable(plan, sideOf(t), group, 0);
      // Every record of the group is placed and counted in `n`, even past the maximum.
      while (!records.atEnd() && records.record().group == group) {
        ++n;
        builder.PlaceGuestRecord(records.record(), current);
        records.next();
      }
      // When the group runs to the last record, the loop ends here without the counting below.
      if (records.atEnd())
        break;
      // This steps back onto the group's last record, so the next() below lands on the first
      // record after the group, which the next round then places.
      records.prior();
    } else {
      builder.PlaceGuestRecord(records.record(), current);
    }
    records.next();
    // After next() on the last record the index stays put, so this reads the last record's group
    // again before the loop ends.
    const QString nextGroup = records.record().group;
    // A record followed by a different real group is not counted, because that group opens a table
    // of its own in the next round.
    if (isRealGroup(nextGroup) && nextGroup != group)
      continue;
    // A record whose names were all too short takes no seat and does not count toward the maximum.
    if (!builder.nodeAdded)
      continue;
    ++n;
    // Table numbers are text in the plan and its file: there are as many as the guests need.
    const int q = n / maximum;
    // Take 8 per table and no groups. For n from 1 to 7, q stays 0. At n = 8, q becomes 1, which
    // opens "Table # 1" on the right; at n = 16, "Table # 2" opens on the left. Either way, t then
    // takes q.
    if (q != t)
      current = addTable(plan, sideOf(q), TableNamePrefix + QString::number(t + 1), 0);
    t = n / maximum;
  }
  // Only the marks are returned; the plan is filled through the reference.
  return builder.marks;
}

bool findNewGuests(SeatingPlan& plan, const QList<SeatingGuest>& walk,
                   const SeatingOptions& options, const QStringList& menuCaptions, SeatMarks& marks,
                   const std::function<void()>& recordDone) {
  SeatingBuilder builder(plan, options, menuCaptions);
  // Each found table is appended to the end of the left tree with state -1.
  NodePath found = addTable(plan, PlanSide::Left, FoundTablePrefix + QLatin1Char('1'), -1);
  int i = 0;
  int k = 2;
  bool closedAny = false;
  for (const SeatingGuest& record : walk) {
    if (recordDone)
      recordDone();
    // Only records that really got a node count, so a record without names is not
    // "found" again on every run.
    builder.nodeAdded = false;
    // A record already seated itself only adds its guest's guest, and only when that one is
    // unseated and answered. An unseated record is placed whole.
    if (record.seatFirst != 0) {
      if (record.seatGuest == 0 && record.guestRsvp)
        builder.AddPersonNode(record, found, true);
    } else {
      // A guest's guest still in the plan (the guest alone was deleted) is not seated twice.
      builder.PlaceGuestRecord(record, found, record.seatGuest != 0);
    }
    // `i` counts records that added at least one node, not nodes: a record with its guest's guest
    // adds 1.
    if (builder.nodeAdded)
      ++i;
    // A found table closes once it holds more than maxPerTable such records. Its state goes to 0
    // and the next numbered table opens, with k starting at 2. For example, with 8 per table, the
    // ninth record closes #1 and #2 opens empty.
    if (options.maxPerTable < i) {
      plan.node(found).state = 0;
      found = addTable(plan, PlanSide::Left, FoundTablePrefix + QString::number(k), -1);
      i = 0;
      ++k;
      closedAny = true;
    }
  }
  // The caller's marks gain this run's marks; nothing is cleared from them.
  marks.first.unite(builder.marks.first);
  marks.guest.unite(builder.marks.guest);
  // The result is true when any table was closed or the open one holds a record. Only an unused
  // first found table is removed; a table just opened after a close stays even if empty.
  if (closedAny || i > 0)
    return true;
  plan.tree(PlanSide::Left).removeAt(found.table);
  return false;
}

QList<SeatMarkChange> marksFreedByDeletion(const SeatingPlan& plan, const NodePath& node,
                                           const QList<SeatingGuest>& records) {
  if (!plan.contains(node))
    return {};
  // The deletion is made on a copy and the seated people of the two plans are compared, so `plan`
  // itself is left untouched.
  SeatingPlan after = plan;
  SeatTree& tree = after.tree(node.side);
  if (node.isTable())
    tree.removeAt(node.table);
  else
    tree[node.table].people.removeAt(node.person);

  // The marks the plan stood for before, that the people left in it no longer stand for.
  const QList<PlanPerson> marked = markedPeople(records);
  const PlanPlaces before = placesInPlan(plan, marked);
  const PlanPlaces left = placesInPlan(after, marked);
  QList<std::pair<NodePath, SeatPerson>> freed;
  // A person seated before but no longer seated after is freed. Their old path is kept only for
  // sorting.
  for (auto it = before.seated.cbegin(); it != before.seated.cend(); ++it)
    if (!left.seated.contains(it.key()))
      freed.append({it.value(), it.key()});
  // The freed marks are sorted by side, table and person, so the changes come in tree order rather
  // than the container's order.
  std::sort(freed.begin(), freed.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.side, a.first.table, a.first.person) <
           std::tie(b.first.side, b.first.table, b.first.person);
  });
  QList<SeatMarkChange> changes;
  for (const auto& [path, person] : std::as_const(freed))
    changes.append({person.recordId, person.plus, 1, 0});
  return changes;
}

std::optional<NodePath> findNode(const SeatingPlan& plan, const QString& text,
                                 const NodePath& after) {
  if (text.isEmpty())
    return std::nullopt;
  const QList<NodePath> order = plan.nodesInOrder();
  qsizetype start = 0;
  // The search starts just after `after` in nodesInOrder. An `after` not found there restarts the
  // search from the first node. There is no wrap-around: past the last match, nothing is returned.
  if (after.isValid()) {
    start = order.indexOf(after);
    start = start < 0 ? 0 : start + 1;
  }
  for (qsizetype i = start; i < order.size(); ++i)
    if (plan.node(order[i]).text.contains(text, Qt::CaseInsensitive))
      return order[i];
  return std::nullopt;
}

// --- Editing ---------------------------------------------------------------------------

PlanStep PlanStep::inverse() const {
  // An insert and a remove at the same path undo each other, so only the kind changes; SetNode
  // swaps the new and old values. The result can be given to applyStep as it is.
  PlanStep step = *this;
  switch (kind) {
  case Kind::InsertTable:
    step.kind = Kind::RemoveTable;
    break;
  case Kind::RemoveTable:
    step.kind = Kind::InsertTable;
    break;
  case Kind::InsertPerson:
    step.kind = Kind::RemovePerson;
    break;
  case Kind::RemovePerson:
    step.kind = Kind::InsertPerson;
    break;
  case Kind::SetNode:
    std::swap(step.node, step.before);
    break;
  }
  return step;
}

void applyStep(SeatingPlan& plan, const PlanStep& step) {
  SeatTree& tree = plan.tree(step.path.side);
  switch (step.kind) {
  case PlanStep::Kind::InsertTable:
    // An insert puts the item at the index so that it sits there afterwards, which lets inverse()
    // reuse the same path.
    tree.insert(step.path.table, step.table);
    break;
  case PlanStep::Kind::RemoveTable:
    tree.removeAt(step.path.table);
    break;
  case PlanStep::Kind::InsertPerson:
    tree[step.path.table].people.insert(step.path.person, step.node);
    break;
  case PlanStep::Kind::RemovePerson:
    tree[step.path.table].people.removeAt(step.path.person);
    break;
  case PlanStep::Kind::SetNode:
    plan.node(step.path) = step.node;
    break;
  }
}

void PlanEditor::add(const PlanStep& step) {
  // Each step is applied to the working copy before it is recorded, so a later step's indices
  // refer to the plan after the earlier steps.
  applyStep(m_plan, step);
  m_steps.append(step);
}

void PlanEditor::insertTable(PlanSide side, int index, const SeatTable& table) {
  PlanStep step;
  step.kind = PlanStep::Kind::InsertTable;
  step.path = {side, index, -1};
  step.table = table;
  add(step);
}

void PlanEditor::removeTable(PlanSide side, int index) {
  PlanStep step;
  step.kind = PlanStep::Kind::RemoveTable;
  step.path = {side, index, -1};
  // The whole table with its people is stored, so the inverse can insert it back.
  step.table = m_plan.tree(side)[index];
  add(step);
}

void PlanEditor::insertPerson(const NodePath& path, const SeatNode& node) {
  PlanStep step;
  step.kind = PlanStep::Kind::InsertPerson;
  step.path = path;
  step.node = node;
  add(step);
}

void PlanEditor::removePerson(const NodePath& path) {
  PlanStep step;
  step.kind = PlanStep::Kind::RemovePerson;
  step.path = path;
  // The removed person is stored, so the inverse can restore it at the same place.
  step.node = m_plan.node(path);
  add(step);
}

void PlanEditor::setNode(const NodePath& path, const SeatNode& node) {
  PlanStep step;
  step.kind = PlanStep::Kind::SetNode;
  step.path = path;
  step.before = m_plan.node(path);
  step.node = node;
  // A change that leaves the node equal is not recorded, so no empty undo step is made.
  if (step.before != step.node)
    add(step);
}

std::optional<QList<PlanStep>> dropSteps(const SeatingPlan& plan, const NodePath& dragged,
                                         PlanSide targetSide, const NodePath& target) {
  if (!plan.contains(dragged) || (target.isValid() && !plan.contains(target)))
    return std::nullopt;
  // A person needs a node to land on.
  if (dragged.isPerson() && !target.isValid())
    return std::nullopt;

  PlanEditor editor(plan);
  const int targetTables = int(plan.tree(targetSide).size());

  if (dragged.side == targetSide) {
    if (dragged.isTable()) {
      // On a table: just before it. On a person: just before the person's table, so the plan
      // keeps tables at the top level. On empty space: at the end of the tree.
      int before = target.isValid() ? target.table : targetTables;
      // Dropping a table before itself or before the table after it leaves the order unchanged.
      // For example, table 2 dropped on table 3 would land at 2 again.
      if (before == dragged.table || before == dragged.table + 1)
        return QList<PlanStep>();
      const SeatTable moving = plan.tree(targetSide)[dragged.table];
      editor.removeTable(targetSide, dragged.table);
      // Removing the dragged table first shifts later tables down by one. For example, table 1
      // dropped before table 4: after the removal the old table 4 is at index 3, so the insert
      // goes at 3.
      if (dragged.table < before)
        --before;
      editor.insertTable(targetSide, before, moving);
      return editor.steps();
    }
    const SeatNode& moving = plan.node(dragged);
    if (target.isTable()) {
      const int count = int(plan.tree(targetSide)[target.table].people.size());
      // Dropping the last person on its own table changes nothing.
      if (target.table == dragged.table && dragged.person == count - 1)
        return QList<PlanStep>();
      editor.removePerson(dragged);
      // The count is taken after the removal, so a move within the same table still appends at the
      // end.
      const int at = int(editor.plan().tree(targetSide)[target.table].people.size());
      editor.insertPerson({targetSide, target.table, at}, moving);
      return editor.steps();
    }
    // A person on a person: just before it.
    int before = target.person;
    if (target.table == dragged.table) {
      // Dropping a person before themself or before the next person changes nothing; a later
      // target shifts down by one once the dragged person is removed.
      if (before == dragged.person || before == dragged.person + 1)
        return QList<PlanStep>();
      if (dragged.person < before)
        --before;
    }
    editor.removePerson(dragged);
    editor.insertPerson({targetSide, target.table, before}, moving);
    return editor.steps();
  }

  // Between the trees: a copy at the target, then the dragged node goes.
  if (dragged.isTable()) {
    const int before = target.isValid() ? target.table : targetTables;
    // Across trees the copy is inserted before the original is removed; because the sides differ,
    // the removal index is unaffected.
    editor.insertTable(targetSide, before, plan.tree(dragged.side)[dragged.table]);
    editor.removeTable(dragged.side, dragged.table);
  } else {
    const int count = int(plan.tree(targetSide)[target.table].people.size());
    // `count` is taken before the insert. A table target appends, and a person target inserts
    // before that person.
    const int at = target.isTable() ? count : target.person;
    editor.insertPerson({targetSide, target.table, at}, plan.node(dragged));
    editor.removePerson(dragged);
  }
  if (editor.plan().tree(dragged.side).isEmpty())
    editor.insertTable(dragged.side, 0, SeatTable{SeatNode{EmptyTreeText}, {}});
  return editor.steps();
}

NodePath firstInsertedPath(const QList<PlanStep>& steps) {
  // In cross-tree drops the insert comes before the removal, and in same-tree drops after it.
  // Taking the first insert finds the moved node either way.
  for (const PlanStep& step : steps)
    if (step.kind == PlanStep::Kind::InsertTable || step.kind == PlanStep::Kind::InsertPerson)
      return step.path;
  return {};
}
