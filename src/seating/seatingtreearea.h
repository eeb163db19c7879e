// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingfile.h"

#include <QWidget>

#include <array>

class SeatingDocument;
class SeatingTreeWidget;

// The plan's two trees side by side, each half the width; they show the document's plan and
// follow its every edit. One node of the plan is selected at a time, in either tree.
class SeatingTreeArea : public QWidget {
  Q_OBJECT

public:
  explicit SeatingTreeArea(QWidget* parent = nullptr);

  SeatingTreeWidget* tree(PlanSide side) const { return m_trees[int(side)]; }
  const std::array<SeatingTreeWidget*, 2>& trees() const { return m_trees; }

  // The trees show `document`'s plan from now on.
  void follow(const SeatingDocument& document);
  void setTreeFont(const SeatingFont& font);
  // The selected node of either tree, the left one first; invalid when none.
  NodePath selectedNode() const;
  void select(const NodePath& path);
  // A name still being typed in a tree becomes part of the plan.
  void commitOpenEditors();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutTrees();

  std::array<SeatingTreeWidget*, 2> m_trees{};
};
