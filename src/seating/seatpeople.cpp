// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatpeople.h"

#include <algorithm>
#include <numeric>

namespace {

// Two texts get the same key when they differ only in blanks or case. simplified() trims the ends
// and turns each run of blanks into one space, and case folding evens out letter case, so "  Ann
// LEE" and "ann lee" give one key.
QString keyOf(const QString& text) { return text.simplified().toCaseFolded(); }

// A person's name as written without the menu; the length rule of Create Tree applies to it.
QString bareText(const SeatingGuest& record, bool forGuestsGuest, const SeatingOptions& options) {
  // The options are copied with menus turned off, and the builder gets a scratch plan and no menu
  // captions. The text it returns is therefore the bare name, and its length is what the
  // one-character rule is judged on.
  SeatingOptions plain = options;
  plain.showMenus = false;
  SeatingPlan scratch;
  return SeatingBuilder(scratch, plain, {}).personText(record, forGuestsGuest);
}

// The texts a person's node may carry, menu set aside: with the title and without.
QStringList keysOf(const SeatingGuest& record, bool forGuestsGuest) {
  // A guest's guest is named only by the guest field, so that field is their one key.
  if (forGuestsGuest)
    return {keyOf(record.guest)};
  const QString name = record.firstName + QLatin1Char(' ') + record.lastName;
  QStringList keys{keyOf(name)};
  // The titled form goes first, so a record titled "Dr" gives the keys "dr ann lee" and then "ann
  // lee".
  if (!record.title.isEmpty())
    keys.prepend(keyOf(record.title + QLatin1Char(' ') + name));
  return keys;
}

// The keys a node's text may stand for: as it is, then the text before each " - " (a menu
// follows it, whatever its caption says now).
QStringList nodeKeys(const QString& text) {
  static const QString separator = QStringLiteral(" - ");
  QStringList keys{keyOf(text)};
  // Each " - " found adds the text before it. The search goes on from one past the last match, so
  // "Ann Lee - Fish - x" gives "ann lee - fish - x", then "ann lee", then "ann lee - fish".
  for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1))
    keys << keyOf(text.left(at));
  return keys;
}

} // namespace

QList<PlanPerson> peopleOfGuests(const QList<SeatingGuest>& guests, const SeatingOptions& options) {
  QList<PlanPerson> people;
  // Each record gives at most two people: the guest and their guest's guest.
  people.reserve(guests.size() * 2);
  for (const SeatingGuest& record : guests) {
    // Without "Only RSVP" everyone counts as having replied; with it, only records whose rsvp is
    // set do.
    const bool replied = !options.onlyRsvp || record.rsvp;
    // The NoGroupName marker becomes the empty text, so "no group" and a blank group read the same
    // later on.
    const QString group = record.group == NoGroupName ? QString() : record.group;
    PlanPerson guest;
    guest.key = {record.recordId, false};
    guest.name = (record.firstName + QLatin1Char(' ') + record.lastName).simplified();
    guest.group = group;
    guest.child = record.isAKid;
    guest.menu = record.firstMenu;
    // The guest is listed even when not seatable. placesInPlan still matches their node, and the
    // run can then take it out.
    guest.seatable = replied && bareText(record, false, options).size() > 1;
    guest.keys = keysOf(record, false);
    people.append(guest);
    // No second person is made when the guest field is empty or only blanks.
    if (record.guest.trimmed().isEmpty())
      continue;
    PlanPerson plus;
    plus.key = {record.recordId, true};
    plus.name = record.guest.simplified();
    plus.group = group;
    plus.menu = record.guestMenu;
    // The guest's guest needs the record's own reply and, under "Only RSVP", their own guestRsvp
    // too.
    plus.seatable = replied && (!options.onlyRsvp || record.guestRsvp) &&
                    bareText(record, true, options).size() > 1;
    plus.keys = keysOf(record, true);
    people.append(plus);
  }
  return people;
}

QList<PlanPerson> markedPeople(const QList<SeatingGuest>& records) {
  QList<PlanPerson> people;
  const auto add = [&people](const SeatingGuest& record, bool plus) {
    PlanPerson person;
    person.key = {record.recordId, plus};
    person.name = plus ? record.guest.simplified()
                       : (record.firstName + QLatin1Char(' ') + record.lastName).simplified();
    // Every marked person counts as seatable, so placesInPlan's ordering keeps them in record
    // order and does not put any of them behind another.
    person.seatable = true;
    // A name of one character or less names nobody, as Create Tree seats nobody by it.
    for (const QString& key : keysOf(record, plus))
      if (key.size() > 1)
        person.keys << key;
    people.append(person);
  };
  for (const SeatingGuest& record : records) {
    if (record.seatFirst != 0)
      add(record, false);
    if (record.seatGuest != 0)
      add(record, true);
  }
  return people;
}

QString personName(const QList<PlanPerson>& people, const SeatPerson& key) {
  // This is a linear search, and the first person with that key wins. When none matches, the
  // fallback text uses the record number.
  for (const PlanPerson& person : people)
    if (person.key == key)
      return person.name;
  return key.plus ? QStringLiteral("the guest of guest record %1").arg(key.recordId)
                  : QStringLiteral("guest record %1").arg(key.recordId);
}

SeatNode personNode(const SeatingGuest& record, bool forGuestsGuest, const SeatingOptions& options,
                    const QStringList& menuCaptions) {
  // The builder needs a table to add to, so the scratch plan gets one placeholder table at the
  // left tree's index 0. Its text "t" is never returned.
  SeatingPlan scratch;
  scratch.tree(PlanSide::Left).append(SeatTable{SeatNode{QStringLiteral("t")}, {}});
  SeatingBuilder builder(scratch, options, menuCaptions);
  const NodePath table{PlanSide::Left, 0, -1};
  const NodePath path = builder.AddPersonNode(record, table, forGuestsGuest);
  // When the builder makes no node, only the person's text comes back, with no icons.
  if (!path.isValid())
    return SeatNode{builder.personText(record, forGuestsGuest)};
  if (!forGuestsGuest) {
    // The guest's automatic icon depends on whether their guest's guest counts. That means it has
    // a name and, under "Only RSVP", replied yes.
    const bool guestCounts =
        !record.guest.trimmed().isEmpty() && (!options.onlyRsvp || record.guestRsvp);
    builder.ApplyAutoIcon(record, path, guestCounts);
  } else if (options.useIcons) {
    scratch.node(path).state = StateCouple;
  }
  return scratch.node(path);
}

QList<NodePath> planTables(const SeatingPlan& plan) {
  QList<NodePath> tables;
  for (PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    const SeatTree& tree = plan.tree(side);
    // Only the placeholder text with no people is skipped. Indexes stay positions in the tree, so
    // a table after a skipped one keeps its real index.
    for (int t = 0; t < tree.size(); ++t)
      if (!(tree[t].node.text == EmptyTreeText && tree[t].people.isEmpty()))
        tables.append({side, t, -1});
  }
  return tables;
}

PlanPlaces placesInPlan(const SeatingPlan& plan, const QList<PlanPerson>& people) {
  // The people by every text their nodes may carry; those Create Tree would seat first, so a
  // namesake who declined does not take the place of one who comes.
  QList<int> order(people.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort puts the seatable first and keeps record order within each part. For example,
  // flags [no, yes, no, yes] give the order [1, 3, 0, 2].
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return people[a].seatable && !people[b].seatable; });
  QHash<QString, QList<int>> byKey;
  // Each key's list follows that order, so the first free namesake in it is the one Create Tree
  // would seat first.
  for (int i : std::as_const(order))
    for (const QString& key : people[i].keys)
      byKey[key].append(i);

  PlanPlaces places;
  // Each person takes at most one node. A second node with the same name goes to the next free
  // namesake, or to unlisted when there is none.
  QList<bool> taken(people.size(), false);
  for (const NodePath& table : planTables(plan)) {
    const QList<SeatNode>& nodes = plan.tree(table.side)[table.table].people;
    for (int n = 0; n < nodes.size(); ++n) {
      const NodePath path{table.side, table.table, n};
      int found = -1;
      // The whole text is tried before its shorter forms. Within a key, the first person not yet
      // taken wins.
      for (const QString& key : nodeKeys(nodes[n].text)) {
        for (int i : byKey.value(key))
          if (!taken[i]) {
            found = i;
            break;
          }
        if (found >= 0)
          break;
      }
      if (found < 0) {
        places.unlisted.append(path);
        continue;
      }
      taken[found] = true;
      // Each node is matched to at most one person, so a path appears as a value of `seated` at
      // most once.
      places.seated.insert(people[found].key, path);
    }
  }
  return places;
}

QList<PlanPerson> notSeated(const SeatingPlan& plan, const QList<PlanPerson>& people) {
  const PlanPlaces places = placesInPlan(plan, people);
  QList<PlanPerson> waiting;
  for (const PlanPerson& person : people)
    if (person.seatable && !places.seated.contains(person.key))
      waiting.append(person);
  return waiting;
}

SeatMarks marksOfPlaces(const PlanPlaces& places) {
  SeatMarks marks;
  for (auto it = places.seated.cbegin(); it != places.seated.cend(); ++it)
    (it.key().plus ? marks.guest : marks.first).insert(it.key().recordId);
  return marks;
}

const SeatingGuest* guestRecord(const QList<SeatingGuest>& guests, qint64 recordId) {
  // The pointer points into `guests`, so it is valid only while that list lives and is not
  // changed.
  for (const SeatingGuest& guest : guests)
    if (guest.recordId == recordId)
      return &guest;
  return nullptr;
}

QSet<qint64> recordsWithoutTheirGuest(const QList<SeatingGuest>& guests) {
  QSet<qint64> records;
  for (const SeatingGuest& guest : guests)
    if (guest.guest.trimmed().isEmpty())
      records.insert(guest.recordId);
  return records;
}

PeopleAtNodes peopleAtNodes(const SeatingPlan& plan, const QList<PlanPerson>& people,
                            const QList<NodePath>& paths) {
  const PlanPlaces places = placesInPlan(plan, people);
  PeopleAtNodes found;
  for (const NodePath& path : paths) {
    if (!path.isPerson())
      continue;
    const SeatPerson* person = nullptr;
    // This searches back from node to person through the whole map. It stops at the first hit,
    // which is the only one because each node has at most one person.
    for (auto it = places.seated.cbegin(); it != places.seated.cend() && !person; ++it)
      if (it.value() == path)
        person = &it.key();
    if (person)
      found.known.append(*person);
    else
      found.strangers.append(plan.node(path).text);
  }
  return found;
}

int tablesNamed(const SeatingPlan& plan, const QString& name) {
  int named = 0;
  for (const NodePath& table : planTables(plan))
    named += plan.node(table).text == name ? 1 : 0;
  return named;
}
