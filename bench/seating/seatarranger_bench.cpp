// SPDX-License-Identifier: GPL-3.0-or-later
// Arrange Seats and Re-seat on the figures a couple meets:
//  (a) 300 people (150 guests each bringing a guest), 30 tables of 10, 12 groups, 40 "apart"
//      and 20 "together" rules: the CPU time of one Arrange Seats, the hard rules it breaks
//      and its group splits, beside the fewest splits the same search finds in 30 s of CPU
//      (runs of twenty times the moves, seed after seed);
//  (b) ten planted instances whose groups fill their tables exactly and whose rules hold in
//      that plan: how many times Arrange Seats finds a perfect plan (no rule broken, everyone
//      seated, no more splits than the planted plan);
//  (c) Re-seat on (a)'s plan after 5 new yes and 5 new no: the people moved beyond the
//      newcomers, median and worst of ten seeds.
#include "seating/seatplanner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <time.h>

namespace {

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Reproducible draws for building instances.
class Draw {
public:
  explicit Draw(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  int below(int n) {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return int(m_state % std::uint64_t(n));
  }

private:
  std::uint64_t m_state;
};

SeatingGuest record(qint64 id, int group, bool plus, bool rsvp) {
  SeatingGuest g;
  g.recordId = id;
  g.firstName = QStringLiteral("First%1").arg(id);
  g.lastName = QStringLiteral("Last%1").arg(id);
  g.group = group >= 0 ? QStringLiteral("Group %1").arg(group + 1) : NoGroupName;
  if (plus)
    g.guest = QStringLiteral("Plus %1").arg(id);
  g.rsvp = rsvp;
  g.guestRsvp = plus;
  return g;
}

SeatingOptions benchOptions(int maxPerTable) {
  SeatingOptions options;
  options.titles = false;
  options.showMenus = false;
  options.useIcons = false;
  options.maxPerTable = maxPerTable;
  return options;
}

QString nameOf(const SeatPerson& person) {
  return person.plus ? QStringLiteral("Plus %1").arg(person.recordId)
                     : QStringLiteral("First%1").arg(person.recordId);
}

// Adds the rule when the rules stay consistent and the people it joins still fit a table.
bool tryRule(QList<SeatRule>& rules, const SeatRule& rule, int largestUnit,
             const QSet<qint64>& withGuest) {
  if (!seatRuleRefusal(rules, rule, nameOf).isEmpty())
    return false;
  QList<SeatRule> all = rules;
  all.append(rule);
  QHash<SeatPerson, SeatPerson> parent;
  const auto root = [&](SeatPerson x) {
    while (parent.value(x, x) != x)
      x = parent.value(x, x);
    return x;
  };
  const auto join = [&](const SeatPerson& a, const SeatPerson& b) {
    const SeatPerson ra = root(a), rb = root(b);
    if (ra != rb)
      parent[ra] = rb;
  };
  QSet<SeatPerson> people;
  for (const SeatRule& r : std::as_const(all))
    for (const SeatPerson& p : {r.a, r.b}) {
      people.insert({p.recordId, false});
      if (withGuest.contains(p.recordId)) {
        people.insert({p.recordId, true});
        join({p.recordId, false}, {p.recordId, true});
      }
    }
  for (const SeatRule& r : std::as_const(all))
    if (r.kind == SeatRuleKind::Together)
      join(r.a, r.b);
  QHash<SeatPerson, int> size;
  for (const SeatPerson& p : std::as_const(people))
    if (++size[root(p)] > largestUnit)
      return false;
  rules.append(rule);
  return true;
}

QSet<qint64> bringingAGuest(const QList<SeatingGuest>& guests) {
  QSet<qint64> ids;
  for (const SeatingGuest& g : guests)
    if (!g.guest.isEmpty())
      ids.insert(g.recordId);
  return ids;
}

// (a): 150 guests with their guests in 12 groups of uneven size, and ten more guests with
// their guests who said no (Re-seat's newcomers).
SeatingSituation roomOf300() {
  Draw draw(2026);
  SeatingSituation situation;
  situation.options = benchOptions(10);
  for (int i = 1; i <= 160; ++i)
    situation.guests.append(
        record(i, draw.below(3) == 0 ? draw.below(4) : draw.below(12), true, i <= 150));
  for (int t = 1; t <= 30; ++t)
    situation.tableEntries.append(tableWithSeats(TableNamePrefix + QString::number(t), 10));
  const QSet<qint64> withGuest = bringingAGuest(situation.guests);
  const auto person = [&] { return SeatPerson{1 + draw.below(150), draw.below(2) == 1}; };
  while (situation.rules.size() < 20) {
    // Friends: mostly within a group.
    const SeatPerson a = person();
    SeatPerson b = person();
    for (int tries = 0; tries < 20 && situation.guests[int(b.recordId) - 1].group !=
                                          situation.guests[int(a.recordId) - 1].group;
         ++tries)
      b = person();
    tryRule(situation.rules, {0, a, b, SeatRuleKind::Together}, 6, withGuest);
  }
  int apart = 0;
  while (apart < 40)
    apart += tryRule(situation.rules, {0, person(), person(), SeatRuleKind::Apart}, 10, withGuest)
                 ? 1
                 : 0;
  return situation;
}

SeatingRunOptions runOptions(std::uint64_t seed, std::int64_t moves = 0) {
  SeatingRunOptions options;
  options.seed = seed;
  options.moves = moves;
  options.addTables = false;
  return options;
}

bool seatsEveryoneKeepingTheRules(const SeatingChange& change) {
  return change.figures.hardBreaks() == 0 && change.figures.unseated == 0;
}

struct DefaultRun {
  SeatingChange change;
  double cpu = 0;
};
std::optional<DefaultRun> g_default;

void BM_ArrangeSeats_300(benchmark::State& state) {
  const SeatingSituation situation = roomOf300();
  double worstCpu = 0;
  int worstSplits = 0;
  int broken = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const double start = cpuSeconds();
    SeatingChange change = arrangeSeating({}, situation, runOptions(seed));
    const double cpu = cpuSeconds() - start;
    worstCpu = std::max(worstCpu, cpu);
    worstSplits = std::max(worstSplits, change.figures.groupSplits);
    broken += seatsEveryoneKeepingTheRules(change) ? 0 : 1;
    if (seed == 1)
      g_default = DefaultRun{change, cpu};
    ++seed;
  }
  state.counters["cpu_s_seed1"] = g_default->cpu;
  state.counters["cpu_s_worst"] = worstCpu;
  state.counters["splits_seed1"] = g_default->change.figures.groupSplits;
  state.counters["splits_worst"] = worstSplits;
  state.counters["half_empty_seed1"] = g_default->change.figures.halfEmptyTables;
  state.counters["runs_breaking_a_rule"] = broken;
}

void BM_ArrangeSeats_300_Best30s(benchmark::State& state) {
  const SeatingSituation situation = roomOf300();
  if (!g_default)
    g_default = DefaultRun{arrangeSeating({}, situation, runOptions(1)), 0};
  int best = g_default->change.figures.groupSplits;
  int runs = 0;
  for (auto _ : state) {
    const double start = cpuSeconds();
    for (std::uint64_t seed = 1000; cpuSeconds() - start < 30; ++seed, ++runs) {
      const SeatingChange change = arrangeSeating({}, situation, runOptions(seed, 9'000'000));
      if (seatsEveryoneKeepingTheRules(change))
        best = std::min(best, change.figures.groupSplits);
    }
  }
  const int found = g_default->change.figures.groupSplits;
  state.counters["splits_1run"] = found;
  state.counters["splits_best_30s"] = best;
  state.counters["long_runs"] = runs;
  state.counters["within_10_percent"] = found <= 1.1 * best ? 1 : 0;
  std::printf("Arrange Seats, 300 people: %d group splits in %.3f s CPU; best in 30 s: %d\n", found,
              g_default->cpu, best);
}

// (b): tables of 8, 10 and 12; each group fills one to three whole tables with couples and
// single guests; "together" rules join people at one table, "apart" rules people at two.
struct Planted {
  SeatingSituation situation;
  int splits = 0;
};

Planted planted(std::uint64_t seed) {
  Draw draw(seed);
  Planted p;
  p.situation.options = benchOptions(10);
  const int sizes[] = {8, 10, 12};
  QList<int> tableSeats;
  for (int t = 0; t < 20; ++t) {
    tableSeats.append(sizes[draw.below(3)]);
    p.situation.tableEntries.append(
        tableWithSeats(QStringLiteral("Table %1").arg(t + 1), tableSeats.last()));
  }
  qint64 id = 0;
  int group = 0;
  QList<QList<SeatPerson>> atTable(20);
  for (int t = 0; t < 20; ++group) {
    const int tables = std::min(20 - t, 1 + draw.below(3));
    p.splits += tables - 1;
    for (int k = 0; k < tables; ++k, ++t)
      for (int free = tableSeats[t]; free > 0;) {
        const bool couple = free >= 2 && draw.below(3) != 0;
        p.situation.guests.append(record(++id, group, couple, true));
        atTable[t].append({id, false});
        if (couple)
          atTable[t].append({id, true});
        free -= couple ? 2 : 1;
      }
  }
  // Rules that the planted plan keeps.
  const QSet<qint64> withGuest = bringingAGuest(p.situation.guests);
  for (int made = 0; made < 10;) {
    const int t = draw.below(20);
    const SeatPerson a = atTable[t][draw.below(int(atTable[t].size()))];
    const SeatPerson b = atTable[t][draw.below(int(atTable[t].size()))];
    made += tryRule(p.situation.rules, {0, a, b, SeatRuleKind::Together}, 12, withGuest) ? 1 : 0;
  }
  for (int made = 0; made < 20;) {
    const int s = draw.below(20), t = draw.below(20);
    if (s == t)
      continue;
    const SeatPerson a = atTable[s][draw.below(int(atTable[s].size()))];
    const SeatPerson b = atTable[t][draw.below(int(atTable[t].size()))];
    made += tryRule(p.situation.rules, {0, a, b, SeatRuleKind::Apart}, 12, withGuest) ? 1 : 0;
  }
  return p;
}

void BM_ArrangeSeats_Planted(benchmark::State& state) {
  int perfect = 0;
  double worstCpu = 0;
  for (auto _ : state) {
    for (std::uint64_t instance = 1; instance <= 10; ++instance) {
      const Planted p = planted(instance);
      const double start = cpuSeconds();
      const SeatingChange change = arrangeSeating({}, p.situation, runOptions(1));
      worstCpu = std::max(worstCpu, cpuSeconds() - start);
      const bool isPerfect =
          seatsEveryoneKeepingTheRules(change) && change.figures.groupSplits <= p.splits;
      perfect += isPerfect ? 1 : 0;
      std::printf("planted %2d: %3d people, splits %d (planted %d), %s\n", int(instance),
                  int(change.marks.first.size() + change.marks.guest.size()),
                  change.figures.groupSplits, p.splits, isPerfect ? "perfect" : "not perfect");
    }
  }
  state.counters["perfect_of_10"] = perfect;
  state.counters["cpu_s_worst"] = worstCpu;
}

// (c): five who said no now say yes, five who said yes now say no.
void BM_Reseat_5Yes5No(benchmark::State& state) {
  SeatingSituation situation = roomOf300();
  if (!g_default)
    g_default = DefaultRun{arrangeSeating({}, situation, runOptions(1)), 0};
  const SeatingPlan plan = g_default->change.plan;
  QList<int> moved;
  double worstCpu = 0;
  int broken = 0;
  for (auto _ : state) {
    moved.clear();
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SeatingSituation changed = situation;
      Draw draw(seed * 7919);
      QSet<int> chosen;
      while (chosen.size() < 5)
        chosen.insert(150 + draw.below(10));
      for (int i : std::as_const(chosen))
        changed.guests[i].rsvp = true;
      chosen.clear();
      while (chosen.size() < 5)
        chosen.insert(draw.below(150));
      for (int i : std::as_const(chosen))
        changed.guests[i].rsvp = false;
      const double start = cpuSeconds();
      const SeatingChange change = reseatSeating(plan, changed, runOptions(seed));
      worstCpu = std::max(worstCpu, cpuSeconds() - start);
      moved.append(int(change.moved.size()));
      broken += seatsEveryoneKeepingTheRules(change) ? 0 : 1;
    }
  }
  std::sort(moved.begin(), moved.end());
  state.counters["moved_median"] = (moved[4] + moved[5]) / 2.0;
  state.counters["moved_worst"] = moved.last();
  state.counters["cpu_s_worst"] = worstCpu;
  state.counters["runs_breaking_a_rule"] = broken;
}

} // namespace

BENCHMARK(BM_ArrangeSeats_300)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ArrangeSeats_300_Best30s)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ArrangeSeats_Planted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Reseat_5Yes5No)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
