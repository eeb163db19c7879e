// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingtreearea.h"

#include "seating/seatingdocument.h"
#include "seating/seatingtree.h"

SeatingTreeArea::SeatingTreeArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TreeArea"));
  // m_trees is indexed by int(side), so each tree sits at its side's place.
  for (PlanSide side : {PlanSide::Left, PlanSide::Right})
    m_trees[int(side)] = new SeatingTreeWidget(side, this);
}

// Each document signal goes to the tree of its side. The inserts read the new table or person from
// the plan, so the plan must already hold it when the signal fires.
void SeatingTreeArea::follow(const SeatingDocument& document) {
  const SeatingDocument* d = &document;
  // planReset rebuilds both trees from the plan.
  connect(d, &SeatingDocument::planReset, this, [this, d] {
    for (PlanSide side : {PlanSide::Left, PlanSide::Right})
      tree(side)->fill(d->plan().tree(side));
  });
  connect(d, &SeatingDocument::tableInserted, this, [this, d](PlanSide side, int index) {
    tree(side)->insertTable(index, d->plan().tree(side)[index]);
  });
  connect(d, &SeatingDocument::tableRemoved, this,
          [this](PlanSide side, int index) { tree(side)->removeTable(index); });
  connect(d, &SeatingDocument::personInserted, this,
          [this, d](PlanSide side, int table, int index) {
            tree(side)->insertPerson(table, index, d->plan().tree(side)[table].people[index]);
          });
  connect(d, &SeatingDocument::personRemoved, this,
          [this](PlanSide side, int table, int index) { tree(side)->removePerson(table, index); });
  connect(d, &SeatingDocument::nodeChanged, this, [this, d](const NodePath& path) {
    tree(path.side)->updateNode(path, d->plan().node(path));
  });
}

void SeatingTreeArea::setTreeFont(const SeatingFont& treeFont) {
  // A point size below 1 is raised to 1.
  QFont font(treeFont.name, std::max(1, treeFont.pointSize));
  // The plan's default face is rarely installed here; the faces of its width come before the
  // desktop's wider stand-in, so names with their menus fit the trees.
  if (treeFont.name == SeatingFont().name)
    font.setFamilies({treeFont.name, QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
  font.setBold(treeFont.bold);
  font.setItalic(treeFont.italic);
  for (SeatingTreeWidget* t : m_trees)
    t->setFont(font);
}

NodePath SeatingTreeArea::selectedNode() const {
  // The trees are asked in array order, and the first valid selection wins.
  for (SeatingTreeWidget* t : m_trees) {
    const NodePath path = t->selectedPath();
    if (path.isValid())
      return path;
  }
  return {};
}

void SeatingTreeArea::select(const NodePath& path) {
  // The other tree's selection is cleared first, so selectedNode() then finds this path.
  tree(otherSide(path.side))->clearSelection();
  tree(path.side)->selectPath(path);
}

void SeatingTreeArea::commitOpenEditors() {
  // Each tree commits only if it has an editor open.
  for (SeatingTreeWidget* t : m_trees)
    t->commitOpenEditor();
}

void SeatingTreeArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTrees();
}

// Each tree takes half the width; the right one is a pixel wider.
void SeatingTreeArea::layoutTrees() {
  const int width = this->width();
  const int height = this->height();
  // For width 201, left is 100, and the right tree starts at 100 and is 101 wide, ending at 201.
  const int left = (width - 1) / 2;
  tree(PlanSide::Left)->setGeometry(0, 0, left, height);
  tree(PlanSide::Right)->setGeometry(left, 0, left + 1, height);
}
