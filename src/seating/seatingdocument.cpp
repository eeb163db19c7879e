// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingdocument.h"

SeatingDocument::SeatingDocument(QObject* parent) : QObject(parent) {}

// The history is cleared before the plan is replaced, since its commands hold steps built for the
// old plan; planReset then tells the views to rebuild everything.
void SeatingDocument::resetPlan(const SeatingPlan& plan) {
  m_undo.clear();
  m_plan = plan;
  Q_EMIT planReset();
}

void SeatingDocument::apply(const PlanStep& step) {
  // The step changes the plan before the signal goes out, so a view that reads plan() in its slot
  // sees the new state.
  applyStep(m_plan, step);
  const NodePath& p = step.path;
  // Each kind of step emits its own signal with the parts of the path it needs: the table index
  // for tables, the table and person indexes for people.
  switch (step.kind) {
  case PlanStep::Kind::InsertTable:
    Q_EMIT tableInserted(p.side, p.table);
    break;
  case PlanStep::Kind::RemoveTable:
    Q_EMIT tableRemoved(p.side, p.table);
    break;
  case PlanStep::Kind::InsertPerson:
    Q_EMIT personInserted(p.side, p.table, p.person);
    break;
  case PlanStep::Kind::RemovePerson:
    Q_EMIT personRemoved(p.side, p.table, p.person);
    break;
  case PlanStep::Kind::SetNode:
    Q_EMIT nodeChanged(p);
    break;
  }
}

PlanEditCommand::PlanEditCommand(SeatingDocument& document, const QString& text,
                                 QList<PlanStep> steps, bool structural)
    : QUndoCommand(text), m_document(document), m_steps(std::move(steps)),
      m_structural(structural) {}

void PlanEditCommand::redo() {
  for (const PlanStep& step : std::as_const(m_steps))
    m_document.apply(step);
  if (m_structural)
    Q_EMIT m_document.structureEdited();
}

void PlanEditCommand::undo() {
  // Undo applies each step's inverse from last to first, so every inverse meets the plan as its
  // step left it: steps A then B are undone as the inverse of B, then the inverse of A.
  for (auto it = m_steps.crbegin(); it != m_steps.crend(); ++it)
    m_document.apply(it->inverse());
  if (m_structural)
    Q_EMIT m_document.structureEdited();
}

namespace {

// These helpers only record steps; the plan is taken as const, so the steps take effect when the
// command's redo runs them.
QList<PlanStep> addTableSteps(const SeatingPlan& plan, PlanSide side, const QString& text) {
  PlanEditor editor(plan);
  // The new table goes after the last one: with 3 tables on that side, it gets index 3.
  editor.insertTable(side, int(plan.tree(side).size()), SeatTable{SeatNode{text}, {}});
  return editor.steps();
}

QList<PlanStep> addGuestSteps(const SeatingPlan& plan, const NodePath& table, const QString& text) {
  PlanEditor editor(plan);
  // The guest goes after the table's last person, at the index equal to the current count.
  const int at = int(plan.tree(table.side)[table.table].people.size());
  editor.insertPerson({table.side, table.table, at}, SeatNode{text});
  return editor.steps();
}

QList<PlanStep> deleteSteps(const SeatingPlan& plan, const NodePath& node) {
  PlanEditor editor(plan);
  // A table's path removes the whole table; any other path removes one person.
  if (node.isTable())
    editor.removeTable(node.side, node.table);
  else
    editor.removePerson(node);
  return editor.steps();
}

QList<PlanStep> changeSteps(const SeatingPlan& plan, const NodePath& path, const SeatNode& node) {
  PlanEditor editor(plan);
  editor.setNode(path, node);
  return editor.steps();
}

SeatNode withIcon(SeatNode node, SetIconCommand::Column column, int index) {
  (column == SetIconCommand::Column::State ? node.state : node.image) = index;
  return node;
}

SeatNode withText(SeatNode node, const QString& text) {
  node.text = text;
  return node;
}

} // namespace

// Each command's steps are computed from the plan as it is when the command is built.
AddTableCommand::AddTableCommand(SeatingDocument& document, PlanSide side, const QString& text)
    : PlanEditCommand(document, QStringLiteral("Add Table"),
                      addTableSteps(document.plan(), side, text), true) {}

AddGuestCommand::AddGuestCommand(SeatingDocument& document, const NodePath& table,
                                 const QString& text)
    : PlanEditCommand(document, QStringLiteral("Add Guest"),
                      addGuestSteps(document.plan(), table, text), true) {}

DeleteNodeCommand::DeleteNodeCommand(SeatingDocument& document, const NodePath& node)
    : PlanEditCommand(document, QStringLiteral("Delete"), deleteSteps(document.plan(), node),
                      true) {}

DropNodeCommand::DropNodeCommand(SeatingDocument& document, QList<PlanStep> steps)
    : PlanEditCommand(document, QStringLiteral("Move"), std::move(steps), true) {}

// Renaming and setting an icon are a single SetNode step and are not structural, so they emit
// nodeChanged but not structureEdited.
RenameNodeCommand::RenameNodeCommand(SeatingDocument& document, const NodePath& node,
                                     const QString& text)
    : PlanEditCommand(
          document, QStringLiteral("Rename"),
          changeSteps(document.plan(), node, withText(document.plan().node(node), text)), false) {}

SetIconCommand::SetIconCommand(SeatingDocument& document, const NodePath& node, Column column,
                               int index)
    : PlanEditCommand(
          document, QStringLiteral("Icon"),
          changeSteps(document.plan(), node, withIcon(document.plan().node(node), column, index)),
          false) {}
