// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatarranger.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// --- Small tools ---------------------------------------------------------------------------

// xoshiro256**, seeded through splitmix64: the same numbers on every machine, which the
// standard library's distributions do not promise.
class Random {
public:
  // Each of the four state words comes from stepping the seed by a fixed constant and mixing the
  // result. Equal seeds always give equal sequences, so settings.seed makes a run repeatable.
  explicit Random(std::uint64_t seed) {
    for (std::uint64_t& word : m_state) {
      seed += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
  }

  // The output comes from word 1 before the words are stirred, and each call advances the state
  // once.
  std::uint64_t next() {
    const std::uint64_t result = rotate(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotate(m_state[3], 45);
    return result;
  }

  // 0 <= result < n, for n >= 1.
  int below(int n) { return int(((next() >> 32) * std::uint64_t(n)) >> 32); }
  // The top 53 bits are scaled by 2^-53, which gives evenly spaced doubles in [0, 1).
  double unit() { return double(next() >> 11) * 0x1.0p-53; }

private:
  // Valid for k from 1 to 63; the callers use 7 and 45.
  static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t m_state[4] = {};
};

// Sets of people joined by together-rules. Each person starts in a set alone.
class UnionFind {
public:
  explicit UnionFind(int count) : m_parent(size_t(count)) {
    std::iota(m_parent.begin(), m_parent.end(), 0);
  }
  // Path halving: each step points a node at its grandparent, which shortens later searches.
  int root(int x) {
    while (m_parent[size_t(x)] != x) {
      m_parent[size_t(x)] = m_parent[size_t(m_parent[size_t(x)])];
      x = m_parent[size_t(x)];
    }
    return x;
  }
  // The root of a is hung under the root of b. Joining two people already in one set changes
  // nothing.
  void join(int a, int b) { m_parent[size_t(root(a))] = root(b); }

private:
  std::vector<int> m_parent;
};

// Joins the names as "A, B and C". A single name comes back as it is, and an empty list gives an
// empty string.
QString namesOf(const QStringList& names) {
  if (names.size() < 2)
    return names.join(QString());
  QStringList head = names;
  const QString last = head.takeLast();
  return head.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// --- The problem as units -------------------------------------------------------------------

using Counts = std::vector<std::pair<int, int>>; // (key, count), a handful of entries

// A linear search is enough for the few entries a unit has. A key seen again adds to its existing
// count.
void addCount(Counts& counts, int key, int count) {
  for (auto& entry : counts)
    if (entry.first == key) {
      entry.second += count;
      return;
    }
  counts.emplace_back(key, count);
}

int countOf(const Counts& counts, int key) {
  for (const auto& entry : counts)
    if (entry.first == key)
      return entry.second;
  return 0;
}

// People who must share a table and so move as one. apart counts apart-rules against each other
// unit. home is -1 when no member was seated before. tooBig is set by the search.
struct Unit {
  std::vector<int> people;
  int size = 0;
  Counts groups; // (group, members)
  Counts apart;  // (unit, rules)
  Counts homes;  // (table, members sitting there before)
  int seatedBefore = 0;
  int home = -1; // the table most of its members sat at
  bool tooBig = false;
};

// unitOf maps each person index to a unit. impossible holds the apart-rules whose two people were
// merged by together-rules.
struct Units {
  std::vector<Unit> units;
  std::vector<int> unitOf; // by person
  std::vector<ArrangeRule> impossible;
};

// Rules with an index out of range, or naming one person twice, are ignored. Units are numbered in
// the order of their first person. Example: with three people, together(0,2) and apart(0,2) give
// the units {0,2} and {1}, and the apart-rule goes to impossible.
Units buildUnits(const ArrangeInput& input) {
  const int people = int(input.people.size());
  const auto valid = [people](const ArrangeRule& rule) {
    return rule.a >= 0 && rule.a < people && rule.b >= 0 && rule.b < people && rule.a != rule.b;
  };
  UnionFind together(people);
  for (const ArrangeRule& rule : input.rules)
    if (rule.together && valid(rule))
      together.join(rule.a, rule.b);
  Units result;
  result.unitOf.assign(size_t(people), -1);
  std::vector<int> unitOfRoot(size_t(people), -1);
  for (int person = 0; person < people; ++person) {
    const int root = together.root(person);
    if (unitOfRoot[size_t(root)] < 0) {
      unitOfRoot[size_t(root)] = int(result.units.size());
      result.units.emplace_back();
    }
    const int u = unitOfRoot[size_t(root)];
    result.unitOf[size_t(person)] = u;
    Unit& unit = result.units[size_t(u)];
    unit.people.push_back(person);
    ++unit.size;
    const ArrangePerson& p = input.people[person];
    if (p.group >= 0)
      addCount(unit.groups, p.group, 1);
    if (p.currentTable >= 0) {
      addCount(unit.homes, p.currentTable, 1);
      ++unit.seatedBefore;
    }
  }
  for (const ArrangeRule& rule : input.rules) {
    if (rule.together || !valid(rule))
      continue;
    const int a = result.unitOf[size_t(rule.a)];
    const int b = result.unitOf[size_t(rule.b)];
    if (a == b) {
      result.impossible.push_back(rule);
      continue;
    }
    addCount(result.units[size_t(a)].apart, b, 1);
    addCount(result.units[size_t(b)].apart, a, 1);
  }
  // The strict comparison keeps the first table met in homes when two tables tie.
  for (Unit& unit : result.units) {
    int best = 0;
    for (const auto& [table, count] : unit.homes)
      if (count > best) {
        best = count;
        unit.home = table;
      }
  }
  return result;
}

// --- The search state -----------------------------------------------------------------------

struct Costs {
  // over counts people beyond capacity, apart counts apart-rules whose units share a table,
  // unseated counts people on the bench, and moved counts people away from their earlier table.
  // splits counts the extra tables a group spans, and half counts tables under half full.
  // Gathering example: a group of six split 3 and 3 scores 18, and all six at one table score 36.
  int over = 0;
  int apart = 0;
  int unseated = 0;
  int moved = 0;
  int splits = 0;
  int half = 0;
  // Per group and table, the members there squared: it grows as a group gathers, which
  // guides the search where the number of tables alone would not change.
  int gathering = 0;

  Costs& operator+=(const Costs& d) {
    over += d.over;
    apart += d.apart;
    unseated += d.unseated;
    moved += d.moved;
    splits += d.splits;
    half += d.half;
    gathering += d.gathering;
    return *this;
  }
  // Only these two costs are hard. The finishing steps remove or refuse any change that raises
  // them.
  int hard() const { return over + apart; }
};

// What each kind of cost weighs. Splits come before half-empty tables; hard rules and a seat
// for everyone before both; with Re-seat, moving seated people weighs more than any split.
struct Weights {
  double over = 40;
  double apart = 40;
  double unseated = 100;
  double moved = 0;
  double splits = 10;
  double half = 3;
  double gathering = 0.05;

  // What the plan is worth.
  double of(const Costs& c) const {
    // gathering is left out of the worth and only steers the search. Example with the default
    // weights: one broken apart-rule and two splits are worth 40 + 20 = 60.
    return over * c.over + apart * c.apart + unseated * c.unseated + moved * c.moved +
           splits * c.splits + half * c.half;
  }
  // What the search steers by: the worth, and a little for every group gathering.
  double steer(const Costs& c) const { return of(c) - gathering * c.gathering; }
};

class Search {
public:
  // Every unit starts on the bench, and every table holds only its fixed people. unseated and
  // moved are counted for that state, so the running costs start exact. markTooBig runs only after
  // the tables exist, because it reads their capacities.
  Search(const ArrangeInput& input, Units& units, const ArrangeSettings& settings)
      : m_input(input), m_units(units.units), m_groups(std::max(0, input.groupCount)),
        m_keepPlaces(settings.keepPlaces), m_random(settings.seed) {
    if (m_keepPlaces) {
      m_weights.over = 200;
      m_weights.apart = 200;
      m_weights.unseated = 150;
      m_weights.moved = 25;
    }
    for (const ArrangeTable& table : input.tables)
      addTableSlot(table.seats, table.fixedPeople);
    m_groupTables.assign(size_t(m_groups), 0);
    m_unitTable.assign(m_units.size(), -1);
    m_slot.assign(m_units.size(), 0);
    for (int u = 0; u < unitCount(); ++u) {
      m_slot[size_t(u)] = int(m_bench.size());
      m_bench.push_back(u);
      m_costs.unseated += m_units[size_t(u)].size;
      m_costs.moved += movedAt(u, -1);
    }
    markTooBig();
    for (int g = 0; g < m_groups; ++g)
      m_groupUnits.emplace_back();
    // Lists every unit with a member in each group. targetFor draws a mate from these lists, and a
    // unit's own groups always list the unit itself.
    for (int u = 0; u < unitCount(); ++u)
      for (const auto& entry : m_units[size_t(u)].groups)
        m_groupUnits[size_t(entry.first)].push_back(u);
  }

  int unitCount() const { return int(m_units.size()); }
  int tableCount() const { return int(m_seats.size()); }
  const std::vector<int>& placement() const { return m_unitTable; }
  const std::vector<int>& bench() const { return m_bench; }

  // --- Starts ---

  void greedyStart() {
    // Units already placed by keepPlacesStart, and units too big for any table, are left out.
    std::vector<int> order;
    for (int u = 0; u < unitCount(); ++u)
      if (!m_units[size_t(u)].tooBig && m_unitTable[size_t(u)] < 0)
        order.push_back(u);
    // Group by group, the largest groups first and within a group the largest units, so a
    // group opens tables that suit its size; people without a group fill the gaps last.
    std::vector<int> groupSize(size_t(m_groups), 0);
    for (const ArrangePerson& person : m_input.people)
      if (person.group >= 0)
        ++groupSize[size_t(person.group)];
    // A unit's main group is the one with the most members, the lower index on a tie, or -1 when
    // it has none.
    const auto mainGroup = [&](int u) {
      int best = -1, count = 0;
      for (const auto& [group, members] : m_units[size_t(u)].groups)
        if (members > count || (members == count && group < best)) {
          best = group;
          count = members;
        }
      return best;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const int ga = mainGroup(a), gb = mainGroup(b);
      if ((ga < 0) != (gb < 0))
        return gb < 0;
      if (ga >= 0 && ga != gb) {
        if (groupSize[size_t(ga)] != groupSize[size_t(gb)])
          return groupSize[size_t(ga)] > groupSize[size_t(gb)];
        return ga < gb;
      }
      return m_units[size_t(a)].size > m_units[size_t(b)].size;
    });
    // unplaced counts each group's members not yet handled, and greedyTable uses it as the size an
    // empty table should suit. It drops whether or not the unit found a table.
    std::vector<int> unplaced = groupSize;
    for (int u : order) {
      const int group = mainGroup(u);
      const int table = greedyTable(u, group, group >= 0 ? unplaced[size_t(group)] : 0);
      for (const auto& [g, members] : m_units[size_t(u)].groups)
        unplaced[size_t(g)] -= members;
      // A unit that fits no table stays on the bench for the later phases.
      if (table >= 0)
        move(u, table);
    }
  }

  // Re-seat: everyone where they were, then the newcomers by the greedy rule.
  void keepPlacesStart() {
    // Home tables are taken without checking capacity, so a table may start over full. Annealing
    // and repair then have to answer that.
    for (int u = 0; u < unitCount(); ++u) {
      const Unit& unit = m_units[size_t(u)];
      if (!unit.tooBig && unit.home >= 0)
        move(u, unit.home);
    }
    greedyStart();
  }

  // --- Annealing ---

  void anneal(std::int64_t moves) {
    // Units that are too big never move. With no movable unit, no table or no moves, the plan
    // stays as the start left it.
    std::vector<int> movable;
    for (int u = 0; u < unitCount(); ++u)
      if (!m_units[size_t(u)].tooBig)
        movable.push_back(u);
    if (movable.empty() || tableCount() == 0 || moves <= 0)
      return;
    // The start counts as the first candidate for best if it breaks no hard rule.
    rememberIfBest();
    const double start = m_keepPlaces ? 4.0 : 15.0;
    const double end = 0.2;
    // Geometric cooling: after `moves` steps the temperature reaches `end` exactly. Example: going
    // from 15 to 0.2 over 100,000 moves multiplies the temperature by about 0.999957 each step.
    const double cooling = std::pow(end / start, 1.0 / double(moves));
    double temperature = start;
    for (std::int64_t step = 0; step < moves; ++step, temperature *= cooling) {
      const int u = movable[size_t(m_random.below(int(movable.size())))];
      const int from = m_unitTable[size_t(u)];
      const int to = targetFor(u);
      if (to == from)
        continue;
      // When the target table cannot take u, a partner is drawn from it to swap; otherwise a
      // partner is drawn half the time. When `to` is -1, the partner comes from the bench.
      const std::vector<int>& there = to >= 0 ? m_members[size_t(to)] : m_bench;
      const bool full =
          to >= 0 && m_occupied[size_t(to)] + m_units[size_t(u)].size > m_capacity[size_t(to)];
      int partner = -1;
      if (!there.empty() && (full || m_random.below(2) == 0))
        partner = there[size_t(m_random.below(int(there.size())))];
      // A unit that may not move cannot be swapped in either.
      if (partner >= 0 && m_units[size_t(partner)].tooBig)
        continue;
      // One move in four between two tables tries to gather u's group instead.
      if (from >= 0 && to >= 0 && !m_units[size_t(u)].groups.empty() && m_random.below(4) == 0) {
        gatherFragment(u, to, temperature);
        continue;
      }
      // A plain swap with a smaller partner would leave room unused, so exchange adds more units
      // from that table.
      if (partner >= 0 && to >= 0 && m_units[size_t(partner)].size < m_units[size_t(u)].size) {
        exchange(u, partner, temperature);
        continue;
      }
      const Costs delta = partner >= 0 ? swapDelta(u, partner) : moveDelta(u, to);
      const double change = m_weights.steer(delta);
      // The Metropolis rule: a better change is always taken, and a worse one with probability
      // exp(-change/T). Example: a change of 10 is taken about half the time at T = 15 and almost
      // never at T = 0.2.
      if (change > 0 && m_random.unit() >= std::exp(-change / temperature))
        continue;
      if (partner >= 0) {
        move(u, to);
        move(partner, from);
      } else {
        move(u, to);
      }
      // Only a fall in the plan's worth, not a gathering alone, is checked against the best.
      if (m_weights.of(delta) < 0)
        rememberIfBest();
    }
  }

  // u trades places with several smaller units of another table that together are as many
  // people, so a full room can still change which units share a table.
  void exchange(int u, int partner, double temperature) {
    // Up to six draws add units from `to` while the total stays at or under u's size. The units
    // leaving may still number fewer people than u, so `to` can end over capacity, and the cost
    // then judges that.
    const int to = m_unitTable[size_t(partner)];
    const int wanted = m_units[size_t(u)].size;
    std::vector<int> leaving{partner};
    int people = m_units[size_t(partner)].size;
    const std::vector<int>& there = m_members[size_t(to)];
    for (int tries = 0; tries < 6 && people < wanted; ++tries) {
      const int w = there[size_t(m_random.below(int(there.size())))];
      if (m_units[size_t(w)].tooBig || people + m_units[size_t(w)].size > wanted ||
          std::find(leaving.begin(), leaving.end(), w) != leaving.end())
        continue;
      leaving.push_back(w);
      people += m_units[size_t(w)].size;
    }
    trade({u}, m_unitTable[size_t(u)], leaving, to, temperature);
  }

  // Everyone of u's main group at u's table joins the group's people at `to`, and as many of
  // `to`'s other people as that needs take their seats: a group gathers in one step.
  void gatherFragment(int u, int to, double temperature) {
    // `coming` holds up to eight units of u's main group from u's table. `need` is how many of
    // `to`'s people must leave for them to fit, and `room` is how many `from` can take once they
    // go. Members of that group never leave `to`. Example: five people coming and two free seats
    // at `to` give need = 3.
    const int from = m_unitTable[size_t(u)];
    int group = -1, most = 0;
    for (const auto& [g, members] : m_units[size_t(u)].groups)
      if (members > most) {
        group = g;
        most = members;
      }
    std::vector<int> coming;
    int people = 0;
    for (int w : m_members[size_t(from)])
      if (countOf(m_units[size_t(w)].groups, group) > 0 && coming.size() < 8) {
        coming.push_back(w);
        people += m_units[size_t(w)].size;
      }
    const int need = people - (m_capacity[size_t(to)] - m_occupied[size_t(to)]);
    const int room = m_capacity[size_t(from)] - m_occupied[size_t(from)] + people;
    std::vector<int> leaving;
    const std::vector<int>& there = m_members[size_t(to)];
    const int count = int(there.size());
    int out = 0;
    // The scan starts at a random member and wraps around, so different units leave from one trade
    // to the next.
    for (int k = 0, first = count > 0 ? m_random.below(count) : 0; k < count && out < need; ++k) {
      const int w = there[size_t((first + k) % count)];
      const Unit& unit = m_units[size_t(w)];
      if (unit.tooBig || countOf(unit.groups, group) > 0 || out + unit.size > room)
        continue;
      leaving.push_back(w);
      out += unit.size;
    }
    trade(coming, from, leaving, to, temperature);
  }

  // The units of `coming`, all at table `from`, go to table `to`, and those of `leaving`, all
  // at `to`, go to `from`; judged by making the change and taking it back when refused.
  void trade(const std::vector<int>& coming, int from, const std::vector<int>& leaving, int to,
             double temperature) {
    // The moves are made first and undone if refused. Undoing returns every unit to its table, so
    // every count comes back.
    const double before = m_weights.steer(m_costs);
    const double worth = m_weights.of(m_costs);
    for (int w : coming)
      move(w, to);
    for (int w : leaving)
      move(w, from);
    const double change = m_weights.steer(m_costs) - before;
    if (change > 0 && m_random.unit() >= std::exp(-change / temperature)) {
      for (int w : leaving)
        move(w, to);
      for (int w : coming)
        move(w, from);
    } else if (m_weights.of(m_costs) < worth) {
      rememberIfBest();
    }
  }

  // Back to the best plan seen that broke no hard rule, if there was one.
  void takeBest() {
    // Nothing changes when no plan free of hard breaks was seen. Otherwise each unit that differs
    // moves back, and move keeps the costs right at each step.
    if (m_best.empty())
      return;
    const std::vector<int> best = m_best;
    for (int u = 0; u < unitCount(); ++u)
      if (m_unitTable[size_t(u)] != best[size_t(u)])
        move(u, best[size_t(u)]);
  }

  // --- Finishing ---

  // Whatever still breaks a hard rule leaves its table, the cheapest unit first.
  void repair() {
    // Only a seated unit whose leaving lowers the hard cost is a candidate. Of those, the one
    // whose leaving raises the worth least goes to the bench. Each round lowers the hard cost, so
    // the loop ends.
    while (m_costs.hard() > 0) {
      int worst = -1;
      double worstChange = 0;
      for (int u = 0; u < unitCount(); ++u) {
        if (m_unitTable[size_t(u)] < 0)
          continue;
        const Costs delta = moveDelta(u, -1);
        if (delta.hard() >= 0)
          continue;
        const double change = m_weights.of(delta);
        if (worst < 0 || change < worstChange) {
          worst = u;
          worstChange = change;
        }
      }
      if (worst < 0)
        break; // nothing left that a unit can mend by leaving
      move(worst, -1);
    }
  }

  // The units without a table take the best place that breaks nothing, largest first.
  void seatTheBench() {
    // Each unit takes the table with the lowest weighted change among those that raise no hard
    // cost, even when that change is not a gain. A unit with no such table keeps waiting.
    std::vector<int> waiting = m_bench;
    std::stable_sort(waiting.begin(), waiting.end(), [&](int a, int b) {
      return m_units[size_t(a)].size > m_units[size_t(b)].size;
    });
    for (int u : waiting) {
      if (m_units[size_t(u)].tooBig)
        continue;
      int bestTable = -1;
      double bestChange = 0;
      for (int t = 0; t < tableCount(); ++t) {
        const Costs delta = moveDelta(u, t);
        if (delta.hard() > 0)
          continue;
        const double change = m_weights.of(delta);
        if (bestTable < 0 || change < bestChange) {
          bestTable = t;
          bestChange = change;
        }
      }
      if (bestTable >= 0)
        move(u, bestTable);
    }
  }

  // Moves and swaps that lower the cost without breaking a hard rule, until none is left.
  void descend() {
    // The pair loop is quadratic in the number of units, so swaps are tried only up to 1,500
    // units. Moves to the bench (-1) are tried too. There are at most eight passes, and the loop
    // stops at the first pass that changes nothing.
    const bool swaps = unitCount() <= 1500;
    for (int pass = 0; pass < 8; ++pass) {
      bool improved = false;
      for (int u = 0; u < unitCount(); ++u) {
        if (m_units[size_t(u)].tooBig)
          continue;
        for (int t = -1; t < tableCount(); ++t) {
          if (t == m_unitTable[size_t(u)])
            continue;
          const Costs delta = moveDelta(u, t);
          if (delta.hard() <= 0 && better(delta)) {
            move(u, t);
            improved = true;
          }
        }
        if (!swaps)
          continue;
        for (int v = u + 1; v < unitCount(); ++v) {
          if (m_units[size_t(v)].tooBig || m_unitTable[size_t(v)] == m_unitTable[size_t(u)])
            continue;
          const Costs delta = swapDelta(u, v);
          if (delta.hard() <= 0 && better(delta)) {
            const int a = m_unitTable[size_t(u)];
            move(u, m_unitTable[size_t(v)]);
            move(v, a);
            improved = true;
          }
        }
      }
      if (!improved)
        break;
    }
  }

  // A change worth taking in the last descent: the plan gets better, or stays as good while a
  // group gathers.
  bool better(const Costs& delta) const {
    // The 1e-9 margins absorb rounding in the weighted sum. A change of equal worth is taken only
    // if it gathers a group.
    const double worth = m_weights.of(delta);
    return worth < -1e-9 || (worth < 1e-9 && delta.gathering > 0);
  }

  // Tables of `seats` seats for the units still waiting that fit one; their indices.
  int addTablesForBench(int seats) {
    // First fit, largest first, over the tables added in this call only. A unit joins the first
    // such table where it breaks no hard rule, or else opens a new one. Example: with 10 seats and
    // units of 6, 5 and 4 waiting, 6 opens a table, 5 would overflow it and opens a second, and 4
    // joins the first.
    int added = 0;
    if (seats <= 0)
      return 0;
    std::vector<int> waiting = m_bench;
    std::stable_sort(waiting.begin(), waiting.end(), [&](int a, int b) {
      return m_units[size_t(a)].size > m_units[size_t(b)].size;
    });
    const int firstAdded = tableCount();
    for (int u : waiting) {
      if (m_units[size_t(u)].size > seats)
        continue;
      int table = -1;
      for (int t = firstAdded; t < tableCount() && table < 0; ++t)
        if (moveDelta(u, t).hard() == 0)
          table = t;
      if (table < 0) {
        addTableSlot(seats, 0);
        ++added;
        table = tableCount() - 1;
      }
      move(u, table);
    }
    return added;
  }

  // --- Moving ---

  Costs moveDelta(int u, int to) const {
    // Works from the current placement without changing it. A group leaves a table when u held all
    // its members there, and reaches a table where none sat. Example: for a group spread over
    // three tables, moving u's two members, the only ones at their table, to a table where the
    // group already sits lowers splits by 1.
    const Unit& unit = m_units[size_t(u)];
    const int from = m_unitTable[size_t(u)];
    Costs d;
    if (from == to)
      return d;
    if (from >= 0) {
      d.over += overAt(from, -unit.size);
      d.half += halfAt(from, -unit.size);
    } else {
      d.unseated -= unit.size;
    }
    if (to >= 0) {
      d.over += overAt(to, unit.size);
      d.half += halfAt(to, unit.size);
    } else {
      d.unseated += unit.size;
    }
    d.moved = movedAt(u, to) - movedAt(u, from);
    // Only partners already seated count; a partner on the bench breaks nothing.
    for (const auto& [other, rules] : unit.apart) {
      const int table = m_unitTable[size_t(other)];
      if (table < 0)
        continue;
      if (table == from)
        d.apart -= rules;
      if (table == to)
        d.apart += rules;
    }
    for (const auto& [group, members] : unit.groups) {
      const int before = m_groupTables[size_t(group)];
      int after = before;
      if (from >= 0) {
        const int there = groupAt(from, group);
        after -= there == members ? 1 : 0;
        d.gathering += square(there - members) - square(there);
      }
      if (to >= 0) {
        const int there = groupAt(to, group);
        after += there == 0 ? 1 : 0;
        d.gathering += square(there + members) - square(there);
      }
      d.splits += splitsOf(after) - splitsOf(before);
    }
    return d;
  }

  // u and v change tables (they sit at different ones).
  Costs swapDelta(int u, int v) const {
    // Each table's occupancy changes by the size difference, as both moves happen at once. The
    // pair's own apart-rules are skipped, since the two still sit at different tables afterwards.
    // A group with equal counts in both units changes nothing.
    const Unit& a = m_units[size_t(u)];
    const Unit& b = m_units[size_t(v)];
    const int ta = m_unitTable[size_t(u)];
    const int tb = m_unitTable[size_t(v)];
    Costs d;
    const int shift = b.size - a.size; // what table ta gains
    if (ta >= 0) {
      d.over += overAt(ta, shift);
      d.half += halfAt(ta, shift);
    } else {
      d.unseated += b.size - a.size; // a leaves the waiting, b joins it
    }
    if (tb >= 0) {
      d.over += overAt(tb, -shift);
      d.half += halfAt(tb, -shift);
    } else {
      d.unseated += a.size - b.size;
    }
    d.moved = movedAt(u, tb) - movedAt(u, ta) + movedAt(v, ta) - movedAt(v, tb);
    const auto apartChange = [&](const Unit& unit, int other, int from, int to) {
      for (const auto& [neighbour, rules] : unit.apart) {
        if (neighbour == other)
          continue;
        const int table = m_unitTable[size_t(neighbour)];
        if (table < 0)
          continue;
        if (table == from)
          d.apart -= rules;
        if (table == to)
          d.apart += rules;
      }
    };
    apartChange(a, v, ta, tb);
    apartChange(b, u, tb, ta);
    const auto groupChange = [&](int group) {
      const int ca = countOf(a.groups, group);
      const int cb = countOf(b.groups, group);
      if (ca == cb)
        return;
      const int before = m_groupTables[size_t(group)];
      int after = before;
      if (ta >= 0) {
        const int was = groupAt(ta, group);
        const int now = was - ca + cb;
        after += (now > 0 ? 1 : 0) - (was > 0 ? 1 : 0);
        d.gathering += square(now) - square(was);
      }
      if (tb >= 0) {
        const int was = groupAt(tb, group);
        const int now = was - cb + ca;
        after += (now > 0 ? 1 : 0) - (was > 0 ? 1 : 0);
        d.gathering += square(now) - square(was);
      }
      d.splits += splitsOf(after) - splitsOf(before);
    };
    // Groups of b that a also has were handled by the first loop.
    for (const auto& entry : a.groups)
      groupChange(entry.first);
    for (const auto& entry : b.groups)
      if (countOf(a.groups, entry.first) == 0)
        groupChange(entry.first);
    return d;
  }

  // The cost change is read before any state changes, because moveDelta looks at the current
  // tables. m_groupTables changes only when a group's count at a table crosses zero.
  void move(int u, int to) {
    const int from = m_unitTable[size_t(u)];
    if (from == to)
      return;
    m_costs += moveDelta(u, to);
    const Unit& unit = m_units[size_t(u)];
    leave(u, from);
    if (from >= 0) {
      m_occupied[size_t(from)] -= unit.size;
      for (const auto& [group, members] : unit.groups)
        if ((groupAt(from, group) -= members) == 0)
          --m_groupTables[size_t(group)];
    }
    join(u, to);
    if (to >= 0) {
      m_occupied[size_t(to)] += unit.size;
      for (const auto& [group, members] : unit.groups) {
        if (groupAt(to, group) == 0)
          ++m_groupTables[size_t(group)];
        groupAt(to, group) += members;
      }
    }
    m_unitTable[size_t(u)] = to;
  }

  // The costs counted afresh must be those kept up to date move by move; anything else is a
  // fault of this file, and a plan built on it would be judged wrongly.
  void checkBookkeeping() {
    // Recounts every cost, each table's occupancy and each group count from the placement alone,
    // and throws std::logic_error on any difference from the running values. Each apart pair is
    // counted once, from the unit with the lower index.
    Costs fresh;
    std::vector<int> occupied(size_t(tableCount()), 0);
    std::vector<int> groupAt(size_t(tableCount()) * size_t(m_groups), 0);
    for (int u = 0; u < unitCount(); ++u) {
      const Unit& unit = m_units[size_t(u)];
      const int t = m_unitTable[size_t(u)];
      fresh.moved += movedAt(u, t);
      if (t < 0) {
        fresh.unseated += unit.size;
        continue;
      }
      occupied[size_t(t)] += unit.size;
      for (const auto& [group, members] : unit.groups)
        groupAt[size_t(t) * size_t(m_groups) + size_t(group)] += members;
      for (const auto& [other, rules] : unit.apart)
        fresh.apart += other > u && m_unitTable[size_t(other)] == t ? rules : 0;
    }
    bool same = occupied == m_occupied && groupAt == m_groupAt;
    for (int t = 0; t < tableCount(); ++t) {
      fresh.over += overOf(t, occupied[size_t(t)]);
      fresh.half += halfOfTable(t, occupied[size_t(t)]);
    }
    for (int g = 0; g < m_groups; ++g) {
      int tables = 0;
      for (int t = 0; t < tableCount(); ++t) {
        const int members = groupAt[size_t(t) * size_t(m_groups) + size_t(g)];
        tables += members > 0 ? 1 : 0;
        fresh.gathering += square(members);
      }
      fresh.splits += splitsOf(tables);
      same = same && tables == m_groupTables[size_t(g)];
    }
    if (!same || fresh.over != m_costs.over || fresh.apart != m_costs.apart ||
        fresh.unseated != m_costs.unseated || fresh.moved != m_costs.moved ||
        fresh.splits != m_costs.splits || fresh.half != m_costs.half ||
        fresh.gathering != m_costs.gathering)
      throw std::logic_error("The seat arranger lost count of its costs.");

    // A swap's cost, worked out without making it, must be what making it costs.
    Search& self = *this;
    // Up to 64 random pairs at different tables are swapped, measured and swapped back. These
    // draws advance the search's own generator.
    for (int probe = 0; probe < 64 && unitCount() > 1; ++probe) {
      const int u = self.m_random.below(unitCount());
      const int v = self.m_random.below(unitCount());
      const int a = m_unitTable[size_t(u)];
      const int b = m_unitTable[size_t(v)];
      if (a == b || m_units[size_t(u)].tooBig || m_units[size_t(v)].tooBig)
        continue;
      const Costs predicted = swapDelta(u, v);
      const Costs before = m_costs;
      self.move(u, b);
      self.move(v, a);
      const Costs after = m_costs;
      self.move(v, b);
      self.move(u, a);
      if (predicted.over != after.over - before.over ||
          predicted.apart != after.apart - before.apart ||
          predicted.unseated != after.unseated - before.unseated ||
          predicted.moved != after.moved - before.moved ||
          predicted.splits != after.splits - before.splits ||
          predicted.half != after.half - before.half ||
          predicted.gathering != after.gathering - before.gathering)
        throw std::logic_error("The seat arranger misjudged a swap.");
    }
  }

  const Costs& costs() const { return m_costs; }
  int capacity(int t) const { return m_capacity[size_t(t)]; }
  int occupied(int t) const { return m_occupied[size_t(t)]; }
  int seats(int t) const { return m_seats[size_t(t)]; }

private:
  // Capacity is the seats left after the fixed people, never below zero, and each table gets a row
  // in m_groupAt. Example: 10 seats with 3 fixed people give capacity 7, and the table starts half
  // empty, adding 1 to half.
  void addTableSlot(int seats, int fixed) {
    m_seats.push_back(std::max(0, seats));
    m_fixed.push_back(std::max(0, fixed));
    m_capacity.push_back(std::max(0, seats - std::max(0, fixed)));
    m_occupied.push_back(0);
    m_members.emplace_back();
    m_groupAt.resize(m_groupAt.size() + size_t(m_groups), 0);
    m_costs.half += halfOfTable(tableCount() - 1, 0); // a table of unmoved people only
  }

  // A unit larger than every table's capacity, and larger than an added table, can never be
  // seated, and no phase ever moves it.
  void markTooBig() {
    int largest = 0;
    for (int t = 0; t < tableCount(); ++t)
      largest = std::max(largest, m_capacity[size_t(t)]);
    largest = std::max(largest, m_input.addedTableSeats);
    for (Unit& unit : m_units)
      unit.tooBig = unit.size > largest;
  }

  // A group at three tables counts 2 splits; at zero or one table it counts none.
  static int splitsOf(int tables) { return tables > 1 ? tables - 1 : 0; }
  static int square(int x) { return x * x; }

  // Row-major layout: one row of m_groups counters per table.
  int& groupAt(int table, int group) {
    return m_groupAt[size_t(table) * size_t(m_groups) + size_t(group)];
  }
  int groupAt(int table, int group) const {
    return m_groupAt[size_t(table) * size_t(m_groups) + size_t(group)];
  }

  int overOf(int table, int occupied) const {
    return std::max(0, occupied - m_capacity[size_t(table)]);
  }
  int overAt(int table, int change) const {
    const int now = m_occupied[size_t(table)];
    return overOf(table, now + change) - overOf(table, now);
  }
  // Fixed people count toward filling the table. Example: 10 seats with 4 people is half empty,
  // since 8 < 10, but 5 people is not.
  int halfOfTable(int table, int occupied) const {
    const int people = occupied + m_fixed[size_t(table)];
    return people > 0 && 2 * people < m_seats[size_t(table)] ? 1 : 0;
  }
  int halfAt(int table, int change) const {
    const int now = m_occupied[size_t(table)];
    return halfOfTable(table, now + change) - halfOfTable(table, now);
  }

  // Counts the unit's formerly seated members who would not be at their earlier table if the unit
  // sat at `table`. The bench (-1) counts all of them.
  int movedAt(int u, int table) const {
    if (!m_keepPlaces)
      return 0;
    const Unit& unit = m_units[size_t(u)];
    return unit.seatedBefore - (table >= 0 ? countOf(unit.homes, table) : 0);
  }

  // A constant-time swap-remove: the list's last unit takes u's slot, and its m_slot entry is
  // updated to match.
  void leave(int u, int table) {
    std::vector<int>& list = table >= 0 ? m_members[size_t(table)] : m_bench;
    const int at = m_slot[size_t(u)];
    list[size_t(at)] = list.back();
    m_slot[size_t(list[size_t(at)])] = at;
    list.pop_back();
  }
  void join(int u, int table) {
    std::vector<int>& list = table >= 0 ? m_members[size_t(table)] : m_bench;
    m_slot[size_t(u)] = int(list.size());
    list.push_back(u);
  }

  // Half the time a table where one of the unit's groups sits, else any table; now and then
  // no table, so a plan that cannot seat everyone can still cool into one that breaks nothing.
  int targetFor(int u) {
    // If the drawn mate sits at u's table or on the bench, a table is drawn as if no group had
    // been tried. One draw in 64 returns the bench.
    const Unit& unit = m_units[size_t(u)];
    if (!unit.groups.empty() && m_random.below(2) == 0) {
      const int group = unit.groups[size_t(m_random.below(int(unit.groups.size())))].first;
      const std::vector<int>& mates = m_groupUnits[size_t(group)];
      const int table = m_unitTable[size_t(mates[size_t(m_random.below(int(mates.size())))])];
      if (table >= 0 && table != m_unitTable[size_t(u)])
        return table;
    }
    if (m_random.below(64) == 0)
      return -1;
    return m_random.below(tableCount());
  }

  // Only plans with no hard cost are kept, and a new one must be cheaper by more than rounding.
  void rememberIfBest() {
    if (m_costs.hard() > 0)
      return;
    const double cost = m_weights.of(m_costs);
    if (!m_best.empty() && cost >= m_bestCost - 1e-9)
      return;
    m_best = m_unitTable;
    m_bestCost = cost;
  }

  // The first free table of `group` that suits it: one where the group sits, the fullest
  // first; else an empty table near the group's remaining size; else the fullest that fits.
  int greedyTable(int u, int group, int remaining) const {
    // Tables without room, or holding an apart partner, are skipped. The score tiers are a million
    // apart, so a higher tier always wins, and the first table wins a tie. Example: a group with
    // 10 still to place scores 1,999,998 at empty tables of 8 and of 12. A table where the group
    // sits that would keep 1 seat scores 2,999,999.
    const Unit& unit = m_units[size_t(u)];
    int best = -1;
    long bestScore = 0;
    for (int t = 0; t < tableCount(); ++t) {
      const int free = m_capacity[size_t(t)] - m_occupied[size_t(t)];
      if (free < unit.size)
        continue;
      bool blocked = false;
      for (const auto& entry : unit.apart)
        blocked = blocked || m_unitTable[size_t(entry.first)] == t;
      if (blocked)
        continue;
      const int left = free - unit.size;
      const bool empty = m_occupied[size_t(t)] == 0 && m_fixed[size_t(t)] == 0;
      long score = 0;
      if (group >= 0 && groupAt(t, group) > 0)
        score = 3'000'000L - left;
      else if (group >= 0 && empty)
        score = 2'000'000L - std::abs(m_capacity[size_t(t)] - remaining);
      else if (!empty)
        score = 1'000'000L - left;
      else
        score = 500'000L - m_capacity[size_t(t)];
      if (best < 0 || score > bestScore) {
        best = t;
        bestScore = score;
      }
    }
    return best;
  }

  const ArrangeInput& m_input;
  std::vector<Unit>& m_units;
  int m_groups = 0;
  bool m_keepPlaces = false;
  Weights m_weights;
  Random m_random;

  // Per table: seats, fixed people, capacity, and the people placed by the search, fixed people
  // not counted.
  std::vector<int> m_seats, m_fixed, m_capacity, m_occupied;
  // The units at each table, in no particular order; m_slot holds each unit's index in its table's
  // list or in the bench.
  std::vector<std::vector<int>> m_members;
  std::vector<int> m_bench;
  std::vector<int> m_slot;
  // The table of each unit, or -1 for the bench.
  std::vector<int> m_unitTable;
  std::vector<int> m_groupAt; // by table, then group: members of the group at the table
  // For each group, the number of tables where it has members.
  std::vector<int> m_groupTables;
  std::vector<std::vector<int>> m_groupUnits;
  Costs m_costs;

  // The placement of the cheapest plan seen with no hard cost, empty until such a plan is seen.
  std::vector<int> m_best;
  double m_bestCost = 0;
};

// --- Telling why -----------------------------------------------------------------------------

QStringList unitNames(const ArrangeInput& input, const Unit& unit) {
  QStringList names;
  for (int person : unit.people)
    names << input.people[person].name;
  return names;
}

// Indices past the input's tables belong to tables added by addTablesForBench.
QString tableName(const ArrangeInput& input, int table) {
  return table < input.tables.size() ? input.tables[table].name : QStringLiteral("an added table");
}

// Lists contradicting rules first, then a seat shortage, then one line for each waiting unit in
// unit order. The shortage counts only units that fit some table, and it is reported only when
// someone is waiting.
QStringList explainBench(const ArrangeInput& input, const Units& units, const Search& search) {
  QStringList problems;
  for (const ArrangeRule& rule : units.impossible)
    problems << QStringLiteral("%1 and %2 are to sit apart, but other rules keep them together.")
                    .arg(input.people[rule.a].name, input.people[rule.b].name);

  int people = 0;
  int seats = 0;
  for (const Unit& unit : units.units)
    people += unit.tooBig ? 0 : unit.size;
  for (int t = 0; t < search.tableCount(); ++t)
    seats += search.capacity(t);
  std::vector<int> waiting = search.bench();
  std::sort(waiting.begin(), waiting.end());
  if (!waiting.empty() && people > seats)
    problems
        << QStringLiteral("There are %1 people to seat and %2 free seats.").arg(people).arg(seats);

  int largest = 0;
  int largestTable = -1;
  for (int t = 0; t < search.tableCount(); ++t)
    if (search.capacity(t) > largest) {
      largest = search.capacity(t);
      largestTable = t;
    }
  for (int u : waiting) {
    const Unit& unit = units.units[size_t(u)];
    const QString names = namesOf(unitNames(input, unit));
    if (unit.tooBig) {
      const QString table = largestTable >= 0
                                ? QStringLiteral(" (%1)").arg(tableName(input, largestTable))
                                : QString();
      // The number reported is the limit markTooBig used, the larger of the largest capacity and
      // an added table's seats. The named table is the largest of the given tables.
      problems << QStringLiteral("%1 are to sit together, %2 people, but the largest table%3 "
                                 "has %4 free seats.")
                      .arg(names)
                      .arg(unit.size)
                      .arg(table)
                      .arg(std::max(largest, input.addedTableSeats));
      continue;
    }
    // A blocker is a person at a table with room for the unit who shares an apart-rule with one of
    // its members. The rules are searched again to name both people. With no room anywhere, or no
    // blocker found, the message falls back on the unit's size.
    QStringList blockers;
    bool roomAnywhere = false;
    for (int t = 0; t < search.tableCount(); ++t) {
      if (search.capacity(t) - search.occupied(t) < unit.size)
        continue;
      roomAnywhere = true;
      for (const auto& [other, rules] : unit.apart)
        if (search.placement()[size_t(other)] == t)
          for (int person : units.units[size_t(other)].people)
            for (int mine : unit.people)
              for (const ArrangeRule& rule : input.rules)
                if (!rule.together &&
                    ((rule.a == mine && rule.b == person) || (rule.b == mine && rule.a == person)))
                  blockers << QStringLiteral("%1 sits apart from %2 (%3)")
                                  .arg(input.people[mine].name, input.people[person].name,
                                       tableName(input, t));
    }
    blockers.removeDuplicates();
    if (roomAnywhere && !blockers.isEmpty())
      problems << QStringLiteral("%1 could not be seated: every table with room has someone "
                                 "they are to sit apart from: %2.")
                      .arg(names, blockers.join(QStringLiteral("; ")));
    else if (unit.size == 1)
      problems << QStringLiteral("%1 could not be seated: no table has a free seat.").arg(names);
    else
      problems << QStringLiteral("%1 could not be seated: no table has %2 free seats together.")
                      .arg(names)
                      .arg(unit.size);
  }
  return problems;
}

// 3,000 moves per unit, kept between 100,000 and 3,000,000, and a quarter of that with Re-seat.
// Example: 200 units get 600,000 moves, or 150,000 with Re-seat; 20 units get 100,000.
std::int64_t defaultMoves(int units, bool keepPlaces) {
  const std::int64_t moves =
      std::clamp<std::int64_t>(std::int64_t(units) * 3000, 100'000, 3'000'000);
  return keepPlaces ? moves / 4 : moves;
}

} // namespace

// The phases run in a fixed order: a start, annealing, back to the best plan without hard breaks,
// repair, seating the bench, a final descent, then added tables for whoever still waits. The
// bookkeeping check runs twice and throws if the running costs have drifted.
ArrangeResult arrangePeople(const ArrangeInput& input, const ArrangeSettings& settings) {
  Units units = buildUnits(input);
  Search search(input, units, settings);
  if (settings.keepPlaces)
    search.keepPlacesStart();
  else
    search.greedyStart();
  const std::int64_t moves =
      settings.moves > 0 ? settings.moves : defaultMoves(search.unitCount(), settings.keepPlaces);
  search.anneal(moves);
  search.checkBookkeeping();
  search.takeBest();
  search.repair();
  search.seatTheBench();
  search.descend();

  ArrangeResult result;
  result.addedTables = search.addTablesForBench(input.addedTableSeats);
  search.checkBookkeeping();
  result.problems = explainBench(input, units, search);
  result.tableOf.reserve(input.people.size());
  for (int person = 0; person < input.people.size(); ++person)
    result.tableOf.append(search.placement()[size_t(units.unitOf[size_t(person)])]);
  if (settings.keepPlaces)
    for (int person = 0; person < input.people.size(); ++person) {
      const int before = input.people[person].currentTable;
      if (before >= 0 && result.tableOf[person] != before)
        result.movedPeople.append(person);
    }
  // The figures are recounted from tableOf alone, not taken from the search's costs.
  result.figures = measureArrangement(input, result.tableOf, result.addedTables);
  return result;
}

ArrangeFigures measureArrangement(const ArrangeInput& input, const QList<int>& tableOf,
                                  int addedTables) {
  ArrangeFigures figures;
  const int tables = int(input.tables.size()) + addedTables;
  std::vector<int> people(size_t(tables), 0);
  // Added tables get addedTableSeats seats, and fixed people count as present. A missing tableOf
  // entry reads as unseated.
  std::vector<int> seats(size_t(tables), std::max(0, input.addedTableSeats));
  for (int t = 0; t < input.tables.size(); ++t) {
    people[size_t(t)] = std::max(0, input.tables[t].fixedPeople);
    seats[size_t(t)] = std::max(0, input.tables[t].seats);
  }
  std::vector<std::vector<bool>> groupAt(size_t(std::max(0, input.groupCount)),
                                         std::vector<bool>(size_t(tables), false));
  for (int person = 0; person < input.people.size(); ++person) {
    const int table = tableOf.value(person, -1);
    const ArrangePerson& p = input.people[person];
    if (table < 0) {
      ++figures.unseated;
    } else {
      ++people[size_t(table)];
      if (p.group >= 0)
        groupAt[size_t(p.group)][size_t(table)] = true;
    }
    if (p.currentTable >= 0 && p.currentTable != table)
      ++figures.moved;
  }
  for (int t = 0; t < tables; ++t) {
    // Overflow caused by fixed people alone is not charged to the plan. Example: 8 seats, 10 fixed
    // people and 1 placed give 11 - 8 = 3 over, less 2 for the fixed people, so 1 is counted.
    const int fixedOver =
        t < input.tables.size() ? std::max(0, input.tables[t].fixedPeople - seats[size_t(t)]) : 0;
    figures.overSeats += std::max(0, people[size_t(t)] - seats[size_t(t)]) - fixedOver;
    if (people[size_t(t)] > 0 && 2 * people[size_t(t)] < seats[size_t(t)])
      ++figures.halfEmptyTables;
  }
  for (const ArrangeRule& rule : input.rules) {
    if (rule.a == rule.b)
      continue; // a person is always at their own table
    // An apart-rule is broken only when both people sit at the same table. A together-rule is
    // broken whenever their tables differ, including when one of them is seated and the other is
    // not.
    const int a = tableOf.value(rule.a, -1);
    const int b = tableOf.value(rule.b, -1);
    // A unit nobody could seat breaks no rule by sitting nowhere; it counts as unseated.
    if (rule.together ? a != b : (a >= 0 && a == b))
      ++figures.brokenRules;
  }
  // Each group counts one split for every table past its first.
  for (const std::vector<bool>& used : groupAt) {
    const int count = int(std::count(used.begin(), used.end(), true));
    figures.groupSplits += std::max(0, count - 1);
  }
  return figures;
}
