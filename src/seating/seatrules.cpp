// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatrules.h"

#include "store/table.h"
#include "store/transaction.h"

#include <QDir>
#include <QHash>

namespace {

// The people the rules name, each linked to those they sit with: a "together" rule or, for a
// guest and their guest's guest, coming as a pair. Union-find gives who ends up at one table;
// the links give the chain a message names.
class TogetherGraph {
public:
  // An edge in the adjacency list; pair marks the implied link between a guest and their guest's
  // guest, which chain words as "comes with" instead of "sits with".
  struct Link {
    int to = 0;
    bool pair = false; // a guest and their own guest's guest
  };

  // Returns the existing node or adds one that is its own root with no links. If the same record
  // with the other plus value is already a node, the two get a pair link, so a guest and their
  // guest's guest are joined as soon as any rule, even an apart rule, names both. Example: an
  // apart rule for record 5 and record 5's guest's guest gives nodes 0 and 1 linked as a pair,
  // hence joined.
  int node(const SeatPerson& person) {
    const auto found = m_index.constFind(person);
    if (found != m_index.cend())
      return *found;
    const int index = int(m_people.size());
    m_index.insert(person, index);
    m_people.append(person);
    m_parent.append(index);
    m_links.append(QList<Link>());
    // A guest's guest never sits without the guest.
    const SeatPerson partner{person.recordId, !person.plus};
    const int other = m_index.value(partner, -1);
    if (other >= 0)
      link(index, other, true);
    return index;
  }

  // The link is stored both ways for the walk in chain, and the two roots are merged; a repeated
  // link only adds another edge.
  void link(int a, int b, bool pair) {
    m_links[a].append({b, pair});
    m_links[b].append({a, pair});
    m_parent[root(a)] = root(b);
  }

  // Both people become nodes whatever the kind, which can bring in pair links; only a together
  // rule adds a link of its own.
  void addRule(const SeatRule& rule) {
    const int a = node(rule.a);
    const int b = node(rule.b);
    if (rule.kind == SeatRuleKind::Together)
      link(a, b, false);
  }

  // A person no rule names has no node and is joined to nobody; the method is not const because
  // root shortens paths.
  bool joined(const SeatPerson& a, const SeatPerson& b) {
    const int x = m_index.value(a, -1);
    const int y = m_index.value(b, -1);
    return x >= 0 && y >= 0 && root(x) == root(y);
  }

  // "Ann Lee sits with Bob Roe and Bob Roe comes with Al Roe": the shortest chain of links
  // from one person to the other (both joined).
  QString chain(const SeatPerson& from, const SeatPerson& to, const SeatPersonNamer& name) const {
    const int start = m_index.value(from);
    const int goal = m_index.value(to);
    // Breadth-first walk from start: previous holds the node each was reached from (-1 while
    // unreached, start points to itself), and it stops once goal is reached, so the chain has the
    // fewest links.
    QList<int> previous(m_people.size(), -1);
    QList<bool> viaPair(m_people.size(), false);
    QList<int> queue{start};
    previous[start] = start;
    for (qsizetype head = 0; head < queue.size() && previous[goal] < 0; ++head)
      for (const Link& link : m_links[queue[head]])
        if (previous[link.to] < 0) {
          previous[link.to] = queue[head];
          viaPair[link.to] = link.pair;
          queue.append(link.to);
        }
    QStringList steps;
    // Follows previous back from goal to start, prepending each step so the text reads from start
    // to goal.
    for (int at = goal; at != start; at = previous[at])
      steps.prepend(
          QStringLiteral("%1 %2 %3")
              .arg(name(m_people[previous[at]]),
                   viaPair[at] ? QStringLiteral("comes with") : QStringLiteral("sits with"),
                   name(m_people[at])));
    // A single step is returned as it is; more are joined with commas and "and" before the last,
    // as in "A sits with B, B sits with C and C comes with D".
    if (steps.size() < 2)
      return steps.join(QString());
    const QString last = steps.takeLast();
    return steps.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
  }

private:
  // Path halving: each node passed is pointed at its grandparent, shortening later lookups.
  int root(int index) {
    while (m_parent[index] != index) {
      m_parent[index] = m_parent[m_parent[index]];
      index = m_parent[index];
    }
    return index;
  }

  // m_people, m_parent and m_links are indexed by node number and grow together in node; m_index
  // maps a person to that number.
  QHash<SeatPerson, int> m_index;
  QList<SeatPerson> m_people;
  QList<int> m_parent;
  QList<QList<Link>> m_links;
};

// The same two people in either order; id and kind are not compared.
bool samePair(const SeatRule& x, const SeatRule& y) {
  return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
}

// The graph must join the two people of the apart rule, since the chain is walked between them.
QString apartMessage(TogetherGraph& graph, const SeatRule& apart, const SeatPersonNamer& name) {
  return QStringLiteral("%1 and %2 are to sit apart, but %3.")
      .arg(name(apart.a), name(apart.b), graph.chain(apart.a, apart.b, name));
}

TogetherGraph graphOf(const QList<SeatRule>& rules) {
  TogetherGraph graph;
  for (const SeatRule& rule : rules)
    graph.addRule(rule);
  return graph;
}

// Throws on the first field of the list that the file lacks.
void requireFields(const Table& table, const FieldDefs& fields) {
  for (const FieldDef& field : fields)
    if (!table.hasField(field.name))
      throw StoreError(
          QStringLiteral("%1 has no field %2: it is not a seating rules file. Move it out of the "
                         "data folder and open the seating page again to start a new one.")
              .arg(table.filePath(), field.name));
}

} // namespace

FieldDefs seatRuleFieldDefs() {
  using namespace SeatRuleField;
  return {{RecordId, FieldType::AutoInc, 0}, {GuestA, FieldType::Integer, 0},
          {GuestB, FieldType::Integer, 0},   {PlusA, FieldType::Integer, 0},
          {PlusB, FieldType::Integer, 0},    {Kind, FieldType::Text, 16}};
}

IndexDefs seatRuleIndexDefs() { return {{QString(), SeatRuleField::RecordId, true, true}}; }

void openSeatRules(Table& rules, const QString& directory) {
  rules.close();
  rules.setDatabaseName(directory);
  rules.setTableName(SeatRulesFileName);
  if (!rules.exists()) {
    rules.setExclusive(true);
    rules.createTable(seatRuleFieldDefs(), seatRuleIndexDefs());
  }
  rules.open();
  requireFields(rules, seatRuleFieldDefs());
  rules.setOrderByFields(SeatRuleField::RecordId);
  rules.first();
}

namespace {

// Every record as a rule, whatever its kind says; `known` tells whether the kind is one.
struct StoredRule {
  SeatRule rule;
  bool known = false;
};

// No record limit is checked here; readSeatRules checks it before calling, deleteRulesWhere does
// not.
QList<StoredRule> readStoredRules(Table& rules) {
  using namespace SeatRuleField;
  if (rules.isEditing())
    rules.post();
  const int guestA = rules.fieldIndex(GuestA);
  const int guestB = rules.fieldIndex(GuestB);
  const int plusA = rules.fieldIndex(PlusA);
  const int plusB = rules.fieldIndex(PlusB);
  const int kind = rules.fieldIndex(Kind);
  QList<StoredRule> list;
  const int count = rules.recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = rules.recordAt(position);
    StoredRule stored;
    SeatRule& rule = stored.rule;
    rule.id = rules.recordIdAt(position);
    // Any nonzero Plus value counts as the guest's guest.
    rule.a = {values.value(guestA).toLongLong(), values.value(plusA).toInt() != 0};
    rule.b = {values.value(guestB).toLongLong(), values.value(plusB).toInt() != 0};
    const QString text = values.value(kind).toString().trimmed();
    stored.known = true;
    if (text.compare(TogetherKindText, Qt::CaseInsensitive) == 0)
      rule.kind = SeatRuleKind::Together;
    else if (text.compare(ApartKindText, Qt::CaseInsensitive) == 0)
      rule.kind = SeatRuleKind::Apart;
    else
      stored.known = false;
    // A record naming a RecordID of 0 or less stays in the list, so deletes still see it, but it
    // is not known.
    stored.known = stored.known && rule.a.recordId > 0 && rule.b.recordId > 0;
    list.append(stored);
  }
  return list;
}

} // namespace

QList<SeatRule> readSeatRules(Table& rules) {
  // The limit is checked before any record is read.
  if (const int count = rules.recordCount(); count > SeatRuleLimit)
    throw StoreError(QStringLiteral("%1 holds %2 seating rules, more than the %3 a plan may "
                                    "have; it was not read. Restore it from a backup, or move "
                                    "it out of the data folder to start the rules anew.")
                         .arg(QDir::toNativeSeparators(rules.filePath()))
                         .arg(count)
                         .arg(SeatRuleLimit));
  QList<SeatRule> list;
  for (const StoredRule& stored : readStoredRules(rules))
    if (stored.known)
      list.append(stored.rule);
  return list;
}

QString seatRuleText(const SeatRule& rule, const SeatPersonNamer& name) {
  return QStringLiteral("%1 %2 %3")
      .arg(name(rule.a),
           rule.kind == SeatRuleKind::Together ? QStringLiteral("sits with")
                                               : QStringLiteral("sits apart from"),
           name(rule.b));
}

QString seatRuleRefusal(const QList<SeatRule>& rules, const SeatRule& added,
                        const SeatPersonNamer& name) {
  // Checks run in order: the same person twice, the same pair with the same kind, then
  // contradictions. A together rule for a pair that already has an apart rule passes the duplicate
  // test and is refused as a contradiction, since the apart pair becomes joined.
  if (added.a == added.b)
    return QStringLiteral("A rule needs two different people: %1 was chosen twice.")
        .arg(name(added.a));
  for (const SeatRule& rule : rules)
    if (samePair(rule, added) && rule.kind == added.kind)
      return QStringLiteral("There is already a rule for them: %1.").arg(seatRuleText(rule, name));

  // Contradictions the stored rules already had are not the new rule's doing.
  TogetherGraph before = graphOf(rules);
  QList<SeatRule> all = rules;
  all.append(added);
  TogetherGraph after = graphOf(all);
  for (const SeatRule& rule : std::as_const(all)) {
    if (rule.kind != SeatRuleKind::Apart || !after.joined(rule.a, rule.b))
      continue;
    // The added rule is told apart by its address in `all`, which stays fixed because the loop
    // reads a const view. An apart pair already joined before is skipped, so stored contradictions
    // do not block a new unrelated rule.
    if (&rule != &all.last() && before.joined(rule.a, rule.b))
      continue;
    return QStringLiteral("This rule contradicts the others: ") + apartMessage(after, rule, name);
  }
  return QString();
}

QList<SeatRuleContradiction> seatRuleContradictions(const QList<SeatRule>& rules,
                                                    const SeatPersonNamer& name) {
  TogetherGraph graph = graphOf(rules);
  QList<SeatRuleContradiction> found;
  // Every apart rule whose two people are joined, in list order; duplicates are each reported.
  for (const SeatRule& rule : rules)
    if (rule.kind == SeatRuleKind::Apart && graph.joined(rule.a, rule.b))
      found.append(
          {rule, QStringLiteral("The rule \"%1\" cannot hold: ").arg(seatRuleText(rule, name)) +
                     apartMessage(graph, rule, name)});
  return found;
}

QString addSeatRule(Table& rules, SeatRule& rule, const SeatPersonNamer& name) {
  // Reads all stored rules first, which throws StoreError when the file is over SeatRuleLimit;
  // rule.id is set only when the rule is stored.
  QString refusal = seatRuleRefusal(readSeatRules(rules), rule, name);
  if (!refusal.isEmpty())
    return refusal;
  using namespace SeatRuleField;
  rules.append();
  rules.setInteger(GuestA, rule.a.recordId);
  rules.setInteger(GuestB, rule.b.recordId);
  rules.setInteger(PlusA, rule.a.plus ? 1 : 0);
  rules.setInteger(PlusB, rule.b.plus ? 1 : 0);
  rules.setString(Kind, rule.kind == SeatRuleKind::Together ? TogetherKindText : ApartKindText);
  rules.post();
  rule.id = rules.recordId();
  return QString();
}

bool removeSeatRule(Table& rules, qint64 ruleId) {
  // An id of 0 or less is refused without looking it up.
  if (ruleId <= 0 || !rules.gotoBookmark(Table::Bookmark{ruleId}))
    return false;
  rules.deleteRecord();
  return true;
}

namespace {

int deleteRulesWhere(Table& rules, const std::function<bool(const SeatRule&)>& goes) {
  // Records of a kind this program does not know go with their guest too.
  QList<qint64> ids;
  // Ids are gathered before any delete so removing records cannot shift the positions being read.
  for (const StoredRule& stored : readStoredRules(rules))
    if (goes(stored.rule))
      ids.append(stored.rule.id);
  // Nothing to delete means no transaction is opened.
  if (ids.isEmpty())
    return 0;
  Transaction transaction(rules);
  int removed = 0;
  for (qint64 id : std::as_const(ids))
    removed += removeSeatRule(rules, id) ? 1 : 0;
  transaction.commit();
  return removed;
}

} // namespace

int deleteSeatRulesOf(Table& rules, qint64 recordId) {
  // Matches the record on either side whatever the plus flag, so rules of the guest's guest go as
  // well.
  return deleteRulesWhere(rules, [recordId](const SeatRule& rule) {
    return rule.a.recordId == recordId || rule.b.recordId == recordId;
  });
}

int deleteSeatRulesOf(const QString& directory, qint64 recordId) {
  Table rules;
  rules.setDatabaseName(directory);
  rules.setTableName(SeatRulesFileName);
  // Checked before openSeatRules, which would create an empty file.
  if (!rules.exists())
    return 0;
  openSeatRules(rules, directory);
  return deleteSeatRulesOf(rules, recordId);
}

int deleteSeatRulesOfGuestsGuest(Table& rules, qint64 recordId) {
  return deleteSeatRulesOfGuestsGuests(rules, {recordId});
}

int deleteSeatRulesOfGuestsGuests(Table& rules, const QSet<qint64>& recordIds) {
  if (recordIds.isEmpty())
    return 0;
  const auto gone = [&recordIds](const SeatPerson& person) {
    // Only the guest's-guest side of a record matches; rules naming the guest alone stay.
    return person.plus && recordIds.contains(person.recordId);
  };
  return deleteRulesWhere(rules,
                          [&gone](const SeatRule& rule) { return gone(rule.a) || gone(rule.b); });
}
