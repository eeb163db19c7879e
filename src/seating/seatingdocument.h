// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"
#include "seating/seatingrules.h"

#include <QObject>
#include <QUndoCommand>
#include <QUndoStack>

// The seating plan being edited: it owns the plan and the undo history of its edits, and
// tells its views about every change so they can follow node by node.
class SeatingDocument : public QObject {
  Q_OBJECT

public:
  explicit SeatingDocument(QObject* parent = nullptr);

  const SeatingPlan& plan() const { return m_plan; }
  QUndoStack& undoStack() { return m_undo; }
  const QUndoStack& undoStack() const { return m_undo; }

  // A new plan (created, found or opened): the history starts again.
  void resetPlan(const SeatingPlan& plan);

  // Runs one step and tells the views; commands call it.
  void apply(const PlanStep& step);

Q_SIGNALS:
  void planReset();
  void tableInserted(PlanSide side, int index);
  void tableRemoved(PlanSide side, int index);
  void personInserted(PlanSide side, int table, int index);
  void personRemoved(PlanSide side, int table, int index);
  void nodeChanged(const NodePath& path);
  // An edit that adds, removes or moves nodes was done, undone or redone.
  void structureEdited();

private:
  SeatingPlan m_plan;
  QUndoStack m_undo;
};

// One edit of the plan as a list of steps, undone in reverse. The kinds of edit below only
// build their steps; the shared base runs them.
class PlanEditCommand : public QUndoCommand {
public:
  PlanEditCommand(SeatingDocument& document, const QString& text, QList<PlanStep> steps,
                  bool structural);
  void redo() override;
  void undo() override;
  bool isEmpty() const { return m_steps.isEmpty(); }

private:
  SeatingDocument& m_document;
  QList<PlanStep> m_steps;
  bool m_structural;
};

class AddTableCommand : public PlanEditCommand {
public:
  AddTableCommand(SeatingDocument& document, PlanSide side, const QString& text);
};

class AddGuestCommand : public PlanEditCommand {
public:
  AddGuestCommand(SeatingDocument& document, const NodePath& table, const QString& text);
};

class DeleteNodeCommand : public PlanEditCommand {
public:
  DeleteNodeCommand(SeatingDocument& document, const NodePath& node);
};

class DropNodeCommand : public PlanEditCommand {
public:
  DropNodeCommand(SeatingDocument& document, QList<PlanStep> steps);
};

class RenameNodeCommand : public PlanEditCommand {
public:
  RenameNodeCommand(SeatingDocument& document, const NodePath& node, const QString& text);
};

class SetIconCommand : public PlanEditCommand {
public:
  enum class Column { State, Image };
  SetIconCommand(SeatingDocument& document, const NodePath& node, Column column, int index);
};
