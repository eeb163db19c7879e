// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <array>

// The seating plan as plain values: two side-by-side trees of tables, each table with the
// people seated at it. A table may also stand for a group of guests kept together.

// The state icons (left column of icon buttons) by index; 0 and -1 show nothing.
enum StateIcon {
  StateNone = 0,
  StateCouple = 1,
  StateChild = 2,
  StateFemale = 3,
  StateMale = 4,
  StateGuest = 5,
  StateAttendant = 6,
  StateHappy = 7,
  StateCheck = 8,
  StateNotAllowed = 9,
  StateQuestion = 10,
};
inline constexpr int StateIconCount = 11;

// The image icons (right column) by index; 0 is blank.
enum ImageIcon {
  ImageNone = 0,
  ImagePrintableHappy = 1,
  ImageCheck = 2,
  ImageNotAllowed = 3,
  ImageNoSmoking = 4,
  ImageDisabled = 5,
  ImageHighchair = 6,
  ImageVegetarian = 7,
  ImageFish = 8,
  ImageFowl = 9,
  ImageFishOrFowl = 10,
  ImageKosher = 11,
  ImageHappy = 12,
};
inline constexpr int ImageIconCount = 13;

struct SeatNode {
  QString text;
  int state = -1; // -1 or 0 show no state icon
  int image = 0;

  bool operator==(const SeatNode&) const = default;
};

struct SeatTable {
  SeatNode node;
  QList<SeatNode> people;

  bool operator==(const SeatTable&) const = default;
};

using SeatTree = QList<SeatTable>;

enum class PlanSide { Left = 0, Right = 1 };

inline PlanSide otherSide(PlanSide side) {
  return side == PlanSide::Left ? PlanSide::Right : PlanSide::Left;
}

// Where a node sits: a table (person < 0) or a person of a table.
struct NodePath {
  PlanSide side = PlanSide::Left;
  int table = -1;
  int person = -1;

  bool isValid() const { return table >= 0; }
  bool isTable() const { return table >= 0 && person < 0; }
  bool isPerson() const { return table >= 0 && person >= 0; }
  NodePath tablePath() const { return {side, table, -1}; }
  bool operator==(const NodePath&) const = default;
};

struct SeatingPlan {
  std::array<SeatTree, 2> trees;

  SeatTree& tree(PlanSide side) { return trees[static_cast<int>(side)]; }
  const SeatTree& tree(PlanSide side) const { return trees[static_cast<int>(side)]; }

  bool contains(const NodePath& path) const;
  // The node at a valid path.
  const SeatNode& node(const NodePath& path) const;
  SeatNode& node(const NodePath& path);

  // Tables and people of both trees together.
  int nodeCount() const;
  bool isEmpty() const { return trees[0].isEmpty() && trees[1].isEmpty(); }

  // Every node of both trees in tree order (left tree first, each table before its people).
  QList<NodePath> nodesInOrder() const;

  bool operator==(const SeatingPlan&) const = default;
};

// The text of a tree left without nodes.
inline const QString EmptyTreeText = QStringLiteral("empty");
