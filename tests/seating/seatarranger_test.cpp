// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatarranger.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// A small problem written compactly: people named A, B, C ... (with a group letter or none),
// tables by their seats, rules as "AB" pairs.
struct Case {
  const char* name;
  const char* people; // one letter per person; a lower-case letter after it is its group
  QList<int> seats;
  QStringList together;
  QStringList apart;
};

ArrangeInput inputOf(const Case& c) {
  ArrangeInput input;
  QHash<QChar, int> index;
  QHash<QChar, int> groups;
  const QString people = QString::fromLatin1(c.people);
  for (int i = 0; i < people.size(); ++i) {
    const QChar letter = people[i];
    if (letter.isLower()) {
      if (!groups.contains(letter))
        groups.insert(letter, int(groups.size()));
      input.people.last().group = groups.value(letter);
      continue;
    }
    index.insert(letter, int(input.people.size()));
    input.people.append({QString(letter), -1, -1});
  }
  input.groupCount = int(groups.size());
  for (int t = 0; t < c.seats.size(); ++t)
    input.tables.append({QStringLiteral("T%1").arg(t + 1), c.seats[t], 0});
  for (const QString& pair : c.together)
    input.rules.append(ArrangeRule{index.value(pair[0]), index.value(pair[1]), true});
  for (const QString& pair : c.apart)
    input.rules.append(ArrangeRule{index.value(pair[0]), index.value(pair[1]), false});
  return input;
}

TEST(SeatArrangerTest, HoldsEveryHardRuleOnSmallCases) {
  const Case cases[] = {
      {"a rule pair", "ABCD", {2, 2}, {"AC"}, {"AB"}},
      {"a full room", "ABCDEF", {4, 2}, {"AB", "CD"}, {"AC"}},
      {"guests with their guests", "ABCDEFGH", {4, 4}, {"AB", "CD", "EF", "GH"}, {"AC", "EG"}},
      {"apart rules in a ring", "ABCDEF", {2, 2, 2}, {}, {"AB", "BC", "CD", "DE", "EF", "FA"}},
      {"apart from a pair", "ABCD", {2, 2}, {"AB"}, {"CA", "CB", "DA", "DB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArrangeInput input = inputOf(c);
    const ArrangeResult result = arrangePeople(input);
    EXPECT_EQ(result.figures.hardBreaks(), 0);
    EXPECT_EQ(result.figures.unseated, 0);
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join('\n').toStdString();
    EXPECT_EQ(result.figures, measureArrangement(input, result.tableOf));
  }
}

TEST(SeatArrangerTest, AGroupLargerThanATableTakesAsFewTablesAsItCan) {
  // Group a has ten people, b four; tables of four: a needs three tables, b one.
  const ArrangeInput input =
      inputOf({"groups", "AaBaCaDaEaFaGaHaIaJaKbLbMbNb", {4, 4, 4, 4, 4}, {}, {}});
  const ArrangeResult result = arrangePeople(input);
  EXPECT_EQ(result.figures.unseated, 0);
  EXPECT_EQ(result.figures.groupSplits, 2);
  // Neither group leaves a table less than half full: 4 + 4 + 2 + 4 or better.
  EXPECT_EQ(result.figures.halfEmptyTables, 0);
}

TEST(SeatArrangerTest, SaysWhichRuleOrTableStopsItAndSeatsTheRest) {
  struct Impossible {
    Case problem;
    QString message; // a line the result must hold
    int unseated;
  };
  const Impossible cases[] = {
      {{"together larger than any table", "ABCDE", {2, 3}, {"AB", "BC", "CD"}, {}},
       "A, B, C and D are to sit together, 4 people, but the largest table (T2) has 3 free "
       "seats.",
       4},
      {{"apart from all the others", "ABCDE", {3, 2}, {}, {"AE", "CE", "BE", "DE"}}, QString(), 1},
      {{"not enough seats", "ABCDE", {2, 2}, {}, {}},
       "There are 5 people to seat and 4 free seats.",
       1},
  };
  for (const Impossible& c : cases) {
    SCOPED_TRACE(c.problem.name);
    const ArrangeInput input = inputOf(c.problem);
    const ArrangeResult result = arrangePeople(input);
    EXPECT_EQ(result.figures.hardBreaks(), 0);
    EXPECT_EQ(result.figures.unseated, c.unseated);
    if (!c.message.isEmpty()) {
      EXPECT_TRUE(result.problems.contains(c.message)) << result.problems.join('\n').toStdString();
    }
    // Everyone the rules do not stop has a seat.
    int seated = 0;
    for (int table : result.tableOf)
      seated += table >= 0 ? 1 : 0;
    EXPECT_EQ(seated, input.people.size() - c.unseated);
  }
}

TEST(SeatArrangerTest, NamesTheApartRuleThatLeavesNoTable) {
  // T1 has one seat taken by someone who stays: the pairs AB and CD fill one table each and E,
  // who is to avoid A and C, finds room only beside one of them.
  ArrangeInput input = inputOf({"blocked", "ABCDE", {3, 3}, {"AB", "CD"}, {"AE", "CE"}});
  input.tables[0].fixedPeople = 1;
  const ArrangeResult result = arrangePeople(input);
  EXPECT_EQ(result.figures.hardBreaks(), 0);
  ASSERT_EQ(result.figures.unseated, 1);
  ASSERT_EQ(result.problems.size(), 1);
  const QString problem = result.problems.first();
  EXPECT_TRUE(problem == "E could not be seated: every table with room has someone they are to "
                         "sit apart from: E sits apart from C (T2)." ||
              problem == "E could not be seated: every table with room has someone they are to "
                         "sit apart from: E sits apart from A (T2).")
      << problem.toStdString();
}

TEST(SeatArrangerTest, AddsTablesOfTheGivenSizeForThoseWhoDoNotFit) {
  ArrangeInput input = inputOf({"full", "ABCDEFG", {3}, {"AB"}, {}});
  input.addedTableSeats = 3;
  const ArrangeResult result = arrangePeople(input);
  EXPECT_EQ(result.addedTables, 2);
  EXPECT_EQ(result.figures.unseated, 0);
  EXPECT_EQ(result.figures.hardBreaks(), 0);
  EXPECT_TRUE(result.problems.isEmpty());
}

TEST(SeatArrangerTest, TheSameSeedGivesTheSamePlan) {
  ArrangeInput input;
  for (int i = 0; i < 60; ++i)
    input.people.append({QStringLiteral("P%1").arg(i), i % 5, -1});
  input.groupCount = 5;
  for (int t = 0; t < 8; ++t)
    input.tables.append({QStringLiteral("T%1").arg(t), 8, 0});
  for (int i = 0; i + 7 < 60; i += 9)
    input.rules.append({i, i + 7, false});
  ArrangeSettings settings;
  settings.seed = 7;
  EXPECT_EQ(arrangePeople(input, settings).tableOf, arrangePeople(input, settings).tableOf);
}

TEST(SeatArrangerTest, KeepingPlacesMovesOnlyWhatARuleOrANewcomerNeeds) {
  // A to D sit at T1, E to G at T2 where H left; now A and B are to sit apart and I comes.
  ArrangeInput input = inputOf({"reseat", "ABCDEFGI", {4, 4}, {}, {"AB"}});
  const int before[] = {0, 0, 0, 0, 1, 1, 1, -1};
  for (int i = 0; i < 8; ++i)
    input.people[i].currentTable = before[i];
  ArrangeSettings settings;
  settings.keepPlaces = true;
  const ArrangeResult result = arrangePeople(input, settings);
  EXPECT_EQ(result.figures.hardBreaks(), 0);
  EXPECT_EQ(result.figures.unseated, 0);
  // One of A and B takes H's seat and I the seat so freed: one move, no more.
  EXPECT_EQ(result.figures.moved, 1);
  EXPECT_EQ(result.movedPeople.size(), 1);
  EXPECT_EQ(result.tableOf[7], 0);
}

TEST(SeatArrangerTest, KeepsCountRightOnRandomRoomsTightLooseAndWithPlacesToKeep) {
  // The arranger checks its running costs against a fresh count and throws when they differ;
  // rooms of every kind drive moves, swaps and trades through every branch.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL;
    const auto below = [&](int n) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      return int(state % std::uint64_t(n));
    };
    ArrangeInput input;
    const int people = 10 + below(40);
    input.groupCount = 1 + below(5);
    const int tables = 2 + below(6);
    for (int t = 0; t < tables; ++t)
      input.tables.append({QStringLiteral("T%1").arg(t), 2 + below(8), below(4) == 0 ? 1 : 0});
    for (int i = 0; i < people; ++i)
      input.people.append({QStringLiteral("P%1").arg(i), below(input.groupCount + 1) - 1,
                           below(3) == 0 ? -1 : below(tables)});
    for (int r = below(people); r > 0; --r)
      input.rules.append(ArrangeRule{below(people), below(people), below(3) == 0});
    input.addedTableSeats = below(2) * 6;
    ArrangeSettings settings;
    settings.seed = seed;
    settings.keepPlaces = below(2) == 1;
    settings.moves = 20'000;
    ArrangeResult result;
    ASSERT_NO_THROW(result = arrangePeople(input, settings));
    EXPECT_EQ(result.figures.overSeats, 0);
  }
}

TEST(SeatArrangerTest, MeasuresAnyArrangementPlainly) {
  ArrangeInput input = inputOf({"measure", "AaBaCbDE", {2, 2, 4}, {"AB"}, {"CD"}});
  input.people[4].currentTable = 2;
  const ArrangeFigures figures = measureArrangement(input, {0, 1, 1, 1, -1});
  EXPECT_EQ(figures.overSeats, 1);       // T2 holds three on two seats
  EXPECT_EQ(figures.brokenRules, 2);     // A and B apart, C and D together
  EXPECT_EQ(figures.unseated, 1);        // E
  EXPECT_EQ(figures.groupSplits, 1);     // group a at T1 and T2
  EXPECT_EQ(figures.halfEmptyTables, 0); // T3 is empty, not half-empty
  EXPECT_EQ(figures.moved, 1);           // E lost the seat at T3
}

} // namespace
