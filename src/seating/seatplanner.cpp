// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatplanner.h"

#include "seating/seatingguests.h"
#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/postpending.h"
#include "store/table.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <tuple>

namespace {

// A table the run may seat people at: one of the plan's, or one it would make.
struct RunTable {
  QString name;
  int seats = 0;
  int fixed = 0;  // unlisted people who keep their seats there
  NodePath path;  // in the plan; invalid for a table not made yet
  int seated = 0; // people the run puts there
};

// "A, B and C"; past twenty names the rest is counted, so that a run that adds three hundred
// tables still says so in a box that fits the screen.
QString joinNames(const QStringList& names) {
  constexpr qsizetype MaxNamed = 20;
  // With no names the result is empty, and with one name it is that name alone.
  if (names.size() < 2)
    return names.join(QString());
  // For example, 25 names give the first 20 joined by ", " and then " and 5 more".
  if (names.size() > MaxNamed)
    return names.first(MaxNamed).join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(names.size() - MaxNamed);
  // Three names give "A, B and C": the last is split off and joined with " and ".
  QStringList head = names;
  const QString last = head.takeLast();
  return head.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString peopleCount(qsizetype count) {
  return count == 1 ? QStringLiteral("1 person") : QStringLiteral("%1 people").arg(count);
}

// The next free "Table # n" numbers, after every numbered table of the plan and the file.
class TableNumbers {
public:
  TableNumbers(const SeatingPlan& plan, const QList<SeatTableEntry>& entries) {
    // Only names that are exactly the prefix followed by digits, after trimming, are counted.
    const QRegularExpression numbered(
        QStringLiteral("^%1(\\d+)$").arg(QRegularExpression::escape(TableNamePrefix)));
    const auto see = [&](const QString& name) {
      const QRegularExpressionMatch match = numbered.match(name.trimmed());
      if (match.hasMatch())
        m_last = std::max(m_last, match.captured(1).toInt());
    };
    for (const NodePath& table : planTables(plan))
      see(plan.node(table).text);
    for (const SeatTableEntry& entry : entries)
      see(entry.name);
  }
  // The number is raised before use, so with no numbered tables the first one made is number 1,
  // and each later call gives the next number.
  QString next() { return TableNamePrefix + QString::number(++m_last); }

private:
  int m_last = 0;
};

// Where a new table goes: the tree with fewer tables, taking the place of a lone "empty".
NodePath insertTable(PlanEditor& editor, const QString& name) {
  const SeatingPlan& plan = editor.plan();
  const auto realTables = [&](PlanSide side) {
    int count = 0;
    for (const SeatTable& table : plan.tree(side))
      count += table.node.text == EmptyTreeText && table.people.isEmpty() ? 0 : 1;
    return count;
  };
  const PlanSide side =
      realTables(PlanSide::Right) < realTables(PlanSide::Left) ? PlanSide::Right : PlanSide::Left;
  const SeatTree& tree = plan.tree(side);
  // A tree holding only the placeholder loses it first, so the new table becomes the tree's only
  // one, at index 0.
  if (tree.size() == 1 && tree.first().node.text == EmptyTreeText && tree.first().people.isEmpty())
    editor.removeTable(side, 0);
  // The size is read from the editor's plan again because removeTable may just have changed it.
  const int at = int(editor.plan().tree(side).size());
  editor.insertTable(side, at, SeatTable{SeatNode{name, 0, 0}, {}});
  return {side, at, -1};
}

SeatingChange runSeating(const SeatingPlan& plan, const SeatingSituation& situation,
                         const SeatingRunOptions& runOptions, bool keepPlaces) {
  const SeatingOptions& options = situation.options;
  // At least one seat per table, so the loop that adds tables always ends.
  const int maxPerTable = std::max(1, options.maxPerTable);
  const QList<PlanPerson> people = peopleOfGuests(situation.guests, options);
  const PlanPlaces places = placesInPlan(plan, people);
  const SeatPersonNamer namer = [&people](const SeatPerson& key) {
    return personName(people, key);
  };

  // The tables: the plan's, then those of the file the plan lacks, then numbered ones while
  // the seats fall short.
  QList<RunTable> tables;
  // This maps each table of the plan to its index in `tables`. The plan's tables come first, so
  // those indexes are also the arranger's table numbers.
  QHash<QString, int> tableOfNode; // "side:table" of the plan's tables
  const auto nodeKey = [](const NodePath& path) {
    return QStringLiteral("%1:%2").arg(int(path.side)).arg(path.table);
  };
  QSet<QString> names;
  for (const NodePath& path : planTables(plan)) {
    const QString name = plan.node(path).text;
    tableOfNode.insert(nodeKey(path), int(tables.size()));
    tables.append({name, seatsOf(situation.tableEntries, name, maxPerTable), 0, path, 0});
    names.insert(name);
  }
  // Tables of the file that the plan lacks are added once each, duplicates folded through `names`,
  // with no path.
  for (const SeatTableEntry& entry : situation.tableEntries)
    if (!names.contains(entry.name)) {
      names.insert(entry.name);
      tables.append(
          {entry.name, seatsOf(situation.tableEntries, entry.name, maxPerTable), 0, {}, 0});
    }
  QList<NodePath> unlistedKept;
  // When unlisted nodes stay, each one takes up a seat at its table as `fixed`. Its table is
  // always in tableOfNode because unlisted paths come from planTables.
  if (!runOptions.removeUnlisted)
    for (const NodePath& path : places.unlisted) {
      ++tables[tableOfNode.value(nodeKey(path.tablePath()))].fixed;
      unlistedKept.append(path);
    }

  // Everyone to be seated, by their index in the arranger's input.
  QList<int> seatIndex(people.size(), -1);
  QHash<SeatPerson, int> indexOfKey;
  ArrangeInput input;
  QHash<QString, int> groups;
  for (int i = 0; i < people.size(); ++i) {
    const PlanPerson& person = people[i];
    if (!person.seatable)
      continue;
    ArrangePerson arranged;
    arranged.name = person.name;
    // Groups are numbered in the order they first appear. A blank group, or the option being off,
    // leaves the arranger's default group.
    if (options.groupsTogether && !person.group.trimmed().isEmpty()) {
      if (!groups.contains(person.group))
        groups.insert(person.group, int(groups.size()));
      arranged.group = groups.value(person.group);
    }
    // Only Re-seat tells the arranger where someone sits now, so it can leave them there.
    if (keepPlaces && places.seated.contains(person.key))
      arranged.currentTable =
          tableOfNode.value(nodeKey(places.seated.value(person.key).tablePath()));
    seatIndex[i] = int(input.people.size());
    indexOfKey.insert(person.key, seatIndex[i]);
    input.people.append(arranged);
  }
  input.groupCount = int(groups.size());

  int freeSeats = 0;
  for (const RunTable& table : std::as_const(tables))
    freeSeats += std::max(0, table.seats - table.fixed);
  TableNumbers numbers(plan, situation.tableEntries);
  if (runOptions.addTables)
    for (int missing = int(input.people.size()) - freeSeats; missing > 0; missing -= maxPerTable)
      tables.append({numbers.next(), maxPerTable, 0, {}, 0});
  for (const RunTable& table : std::as_const(tables))
    input.tables.append({table.name, table.seats, table.fixed});
  // The arranger may add tables of this size itself, but only when adding tables is allowed.
  input.addedTableSeats = runOptions.addTables ? maxPerTable : 0;

  // The rules among those to be seated; those that can never hold are told, not searched.
  QList<SeatRule> rules;
  for (const SeatRule& rule : situation.rules)
    if (indexOfKey.contains(rule.a) && indexOfKey.contains(rule.b) && rule.a != rule.b)
      rules.append(rule);
  SeatingChange change;
  QSet<qint64> impossible;
  for (const SeatRuleContradiction& contradiction : seatRuleContradictions(rules, namer)) {
    change.problems << contradiction.message;
    impossible.insert(contradiction.rule.id);
  }
  for (const SeatRule& rule : std::as_const(rules))
    if (rule.kind == SeatRuleKind::Together || !impossible.contains(rule.id))
      input.rules.append({indexOfKey.value(rule.a), indexOfKey.value(rule.b),
                          rule.kind == SeatRuleKind::Together});
  // A guest and their guest's guest always get a Together rule when both are to be seated.
  for (const PlanPerson& person : people)
    if (person.key.plus && indexOfKey.contains(person.key)) {
      const SeatPerson guest{person.key.recordId, false};
      if (indexOfKey.contains(guest))
        input.rules.append({indexOfKey.value(guest), indexOfKey.value(person.key), true});
    }

  ArrangeSettings settings;
  settings.seed = runOptions.seed;
  settings.moves = runOptions.moves;
  settings.keepPlaces = keepPlaces;
  const ArrangeResult result = arrangePeople(input, settings);
  // Tables the arranger added continue the numbering after those already made here, in the same
  // order.
  for (int added = 0; added < result.addedTables; ++added)
    tables.append({numbers.next(), maxPerTable, 0, {}, 0});
  change.problems << result.problems;
  change.figures = result.figures;

  // The edits: people leave the tables they no longer sit at, the new tables are made, and
  // everyone arriving sits down at the end of their table, keeping the node they had.
  QList<NodePath> leaving;
  QList<int> targetOf(people.size(), -1);
  for (int i = 0; i < people.size(); ++i) {
    const PlanPerson& person = people[i];
    const bool inPlan = places.seated.contains(person.key);
    // The arranger's table index for this person, or -1 when the arranger gave no seat or the
    // person was not to be seated.
    const int target = seatIndex[i] >= 0 ? result.tableOf[seatIndex[i]] : -1;
    targetOf[i] = target;
    if (target >= 0)
      ++tables[target].seated;
    // A person without a node is either newly seated or, if they should sit, reported as not
    // seated.
    if (!inPlan) {
      if (target >= 0)
        change.seated << person.name;
      else if (person.seatable)
        change.notSeated << person.name;
      continue;
    }
    const NodePath path = places.seated.value(person.key);
    const int current = tableOfNode.value(nodeKey(path.tablePath()));
    // Someone who stays at the same table makes no edit and keeps their node where it is.
    if (target == current)
      continue;
    leaving.append(path);
    // Whoever leaves was declined (now unseatable), moved to another table, or left without a
    // seat.
    if (!person.seatable)
      change.removed << person.name;
    else if (target >= 0)
      change.moved << person.name;
    else
      change.notSeated << person.name;
  }
  if (runOptions.removeUnlisted)
    for (const NodePath& path : places.unlisted) {
      leaving.append(path);
      change.removed << plan.node(path).text;
    }
  for (const NodePath& path : std::as_const(unlistedKept))
    change.unlisted << plan.node(path).text;

  PlanEditor editor(plan);
  // Removal goes from the highest path down, so removing one person never shifts the index of a
  // path still to be removed.
  std::sort(leaving.begin(), leaving.end(), [](const NodePath& a, const NodePath& b) {
    return std::tie(a.side, a.table, a.person) > std::tie(b.side, b.table, b.person);
  });
  for (const NodePath& path : std::as_const(leaving))
    editor.removePerson(path);
  // Only tables someone sits at are made, so unused tables of the file and spare numbered tables
  // never appear in the plan.
  for (RunTable& table : tables)
    if (!table.path.isValid() && table.seated > 0) {
      table.path = insertTable(editor, table.name);
      change.addedTables << table.name;
    }
  QHash<qint64, const SeatingGuest*> records;
  for (const SeatingGuest& record : situation.guests)
    records.insert(record.recordId, &record);
  for (int i = 0; i < people.size(); ++i) {
    const PlanPerson& person = people[i];
    const int target = targetOf[i];
    if (target < 0)
      continue;
    const bool inPlan = places.seated.contains(person.key);
    const NodePath old = places.seated.value(person.key);
    if (inPlan && tableOfNode.value(nodeKey(old.tablePath())) == target)
      continue;
    // The old node is read from the starting plan, not the edited one, so earlier removals do not
    // move it. It keeps its text and icons; a newcomer gets the node Create Tree would make.
    const SeatNode node = inPlan ? plan.node(old)
                                 : personNode(*records.value(person.key.recordId), person.key.plus,
                                              options, situation.menuCaptions);
    // The table's path is valid here: either it was already in the plan, or it was just made
    // because someone sits there.
    const NodePath table = tables[target].path;
    const int at = int(editor.plan().tree(table.side)[table.table].people.size());
    editor.insertPerson({table.side, table.table, at}, node);
  }
  for (int i = 0; i < people.size(); ++i)
    if (targetOf[i] >= 0)
      (people[i].key.plus ? change.marks.guest : change.marks.first).insert(people[i].key.recordId);
  change.steps = editor.steps();
  change.plan = editor.plan();
  return change;
}

} // namespace

QStringList SeatingChange::report(bool reseat) const {
  QStringList lines;
  if (reseat) {
    lines
        << (moved.isEmpty()
                ? QStringLiteral("Moved nobody who was already seated.")
                : QStringLiteral("Moved %1: %2.").arg(peopleCount(moved.size()), joinNames(moved)));
    if (!seated.isEmpty())
      lines << QStringLiteral("Newly seated: %1.").arg(joinNames(seated));
  } else {
    // Each person seated by the run adds one mark, so the total of both sets is the number of
    // people seated.
    lines << QStringLiteral("Seated %1.").arg(peopleCount(marks.first.size() + marks.guest.size()));
  }
  if (!removed.isEmpty())
    lines << QStringLiteral("Taken out of the plan: %1.").arg(joinNames(removed));
  if (!addedTables.isEmpty())
    lines << QStringLiteral("Added %1: %2.")
                 .arg(addedTables.size() == 1 ? QStringLiteral("1 table")
                                              : QStringLiteral("%1 tables").arg(addedTables.size()),
                      joinNames(addedTables));
  // Rule contradictions come first, then the arranger's own problems, in the order they were
  // gathered.
  lines << problems;
  if (!notSeated.isEmpty())
    lines << QStringLiteral("Not seated: %1.").arg(joinNames(notSeated));
  if (!unlisted.isEmpty())
    lines << QStringLiteral("Left in their seats, though the guest list does not name them: %1.")
                 .arg(joinNames(unlisted));
  return lines;
}

SeatingChange arrangeSeating(const SeatingPlan& plan, const SeatingSituation& situation,
                             const SeatingRunOptions& options) {
  return runSeating(plan, situation, options, false);
}

SeatingChange reseatSeating(const SeatingPlan& plan, const SeatingSituation& situation,
                            const SeatingRunOptions& options) {
  return runSeating(plan, situation, options, true);
}

QList<PlanPerson> notSeated(const SeatingPlan& plan, const SeatingSituation& situation) {
  return notSeated(plan, peopleOfGuests(situation.guests, situation.options));
}

QList<TableSeatNote> tableSeatNotes(const SeatingPlan& plan, const QList<SeatTableEntry>& entries,
                                    int maxPerTable) {
  QList<TableSeatNote> notes;
  for (const NodePath& path : planTables(plan)) {
    const SeatTable& table = plan.tree(path.side)[path.table];
    const int seats = seatsOf(entries, table.node.text, maxPerTable);
    const int people = int(table.people.size());
    const QString over = overSeatsText(people, seats);
    // The note reads "people/seats". When overSeatsText returns text, it follows after two spaces
    // and the note is flagged as over.
    TableSeatNote note{path, QStringLiteral("%1/%2").arg(people).arg(seats), !over.isEmpty()};
    if (note.over)
      note.text += QStringLiteral("  ") + over;
    notes.append(note);
  }
  return notes;
}

QStringList unlistedInPlan(const SeatingPlan& plan, const SeatingSituation& situation) {
  const PlanPlaces places = placesInPlan(plan, peopleOfGuests(situation.guests, situation.options));
  QStringList texts;
  for (const NodePath& path : places.unlisted)
    texts << plan.node(path).text;
  return texts;
}

// --- On the tables -------------------------------------------------------------------------

SeatingSituation readSeatingSituation(Table& guests, Table& rules, Table& seatTables,
                                      const SeatingOptions& options,
                                      const QStringList& menuCaptions) {
  SeatingSituation situation;
  situation.options = options;
  situation.menuCaptions = menuCaptions;
  {
    // The guest table's controls stay frozen only for this block, while the filter and order are
    // changed and the records are read.
    FrozenControls quiet(guests);
    // The run reads what is stored; a refused record stays in edit for the user to mend.
    postPending(guests, "before the seating run");
    // Without the filter and ordered by last name, the walk sees every record in the order Create
    // Tree uses.
    guests.setFiltered(false);
    guests.setFilter(QString());
    guests.setOrderByFields(GuestField::LastN);
    situation.guests = readGuestWalk(guests);
    guests.first();
  }
  situation.rules = readSeatRules(rules);
  situation.tableEntries = readSeatTables(seatTables);
  return situation;
}

SeatMarks storedSeatMarks(const QList<SeatingGuest>& guests) {
  SeatMarks marks;
  for (const SeatingGuest& record : guests) {
    // Any value other than 0 counts as a set mark.
    if (record.seatFirst != 0)
      marks.first.insert(record.recordId);
    if (record.seatGuest != 0)
      marks.guest.insert(record.recordId);
  }
  return marks;
}

void writeAllSeatMarks(Table& guests, const SeatMarks& marks) {
  FrozenControls quiet(guests);
  guests.setFiltered(false);
  guests.setFilter(QString());
  // All the marks are written in one commit, so they change together.
  inOneCommit(guests, [&] { writeSeatMarks(guests, marks, false); });
  guests.first();
}

SeatingRunCommand::SeatingRunCommand(SeatingDocument& document, const QString& text,
                                     QList<PlanStep> steps, SeatMarks before, SeatMarks after,
                                     MarksWriter writeMarks)
    : PlanEditCommand(document, text, std::move(steps), true), m_before(std::move(before)),
      m_after(std::move(after)), m_writeMarks(std::move(writeMarks)) {}

void SeatingRunCommand::redo() {
  // The marks go first: if they cannot be written, the plan stays as it is too.
  if (m_done && m_writeMarks)
    m_writeMarks(m_after);
  m_done = true;
  PlanEditCommand::redo();
}

void SeatingRunCommand::undo() {
  // The old marks are written back before the plan steps are undone, matching the order in redo.
  if (m_writeMarks)
    m_writeMarks(m_before);
  PlanEditCommand::undo();
}

SeatingChange runSeatingOnTables(SeatingDocument& document, Table& guests, Table& rules,
                                 Table& seatTables, const SeatingOptions& options,
                                 const QStringList& menuCaptions, bool reseat,
                                 const SeatingRunOptions& runOptions) {
  const SeatingSituation situation =
      readSeatingSituation(guests, rules, seatTables, options, menuCaptions);
  SeatingChange change = reseat ? reseatSeating(document.plan(), situation, runOptions)
                                : arrangeSeating(document.plan(), situation, runOptions);
  // The marks the records had before the run are read from the situation, before writeAllSeatMarks
  // changes them.
  const SeatMarks before = storedSeatMarks(situation.guests);
  const bool marksChange = before.first != change.marks.first || before.guest != change.marks.guest;
  // When the plan and the marks would stay the same, nothing is written and no step goes on the
  // history.
  if (change.steps.isEmpty() && !marksChange)
    return change;
  // The marks are written before the push, which is why the command's first redo skips them. The
  // writer keeps a reference to `guests`, so that table must outlive the command.
  writeAllSeatMarks(guests, change.marks);
  document.undoStack().push(new SeatingRunCommand(
      document, reseat ? ReseatText : ArrangeSeatsText, change.steps, before, change.marks,
      [&guests](const SeatMarks& marks) { writeAllSeatMarks(guests, marks); }));
  return change;
}
