// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"
#include "seating/seatrules.h"

#include <QTreeWidget>

#include <optional>

class QMimeData;
class QTimer;

// One of the plan's two trees: tables at the top level, their people beneath. It shows a
// tree of the plan, starts drags of its nodes, scrolls near its edges while a node is dragged
// over it, and reports drops (of its nodes, and of people who have no seat yet); what a drop
// does is decided by the screen. Ctrl+click adds a node to the selection, so two people can
// be chosen for a rule.
class SeatingTreeWidget : public QTreeWidget {
  Q_OBJECT

public:
  static inline const QString MimeType = QStringLiteral("application/x-vowcraft-seat-node");
  // A person of the guest list without a seat, dragged in from outside the plan.
  static inline const QString PersonMimeType = QStringLiteral("application/x-vowcraft-seat-person");
  // A table's note beside its name ("5/8", or "11/8  3 over" in red).
  static constexpr int TableNoteRole = Qt::UserRole + 1;
  static constexpr int TableOverRole = Qt::UserRole + 2;

  SeatingTreeWidget(PlanSide side, QWidget* parent = nullptr);

  PlanSide side() const { return m_side; }

  // Shows `tree` in place of what was shown.
  void fill(const SeatTree& tree);
  void insertTable(int index, const SeatTable& table);
  void removeTable(int index);
  void insertPerson(int table, int index, const SeatNode& node);
  void removePerson(int table, int index);
  void updateNode(const NodePath& path, const SeatNode& node);

  // Hands the text of a name being typed in place over as a rename, and closes the editor.
  void commitOpenEditor();

  QTreeWidgetItem* itemForPath(const NodePath& path) const;
  NodePath pathOf(const QTreeWidgetItem* item) const;
  // The current node when it is selected, else the first selected one.
  NodePath selectedPath() const;
  // Every selected node, in the order they were chosen.
  QList<NodePath> selectedPaths() const;
  void selectPath(const NodePath& path);

  // What a drag of `path` carries, as the drag started by the mouse does.
  static QMimeData* mimeFor(const NodePath& path);
  static std::optional<NodePath> pathFromMime(const QMimeData* mime);
  static QMimeData* mimeForPerson(const SeatPerson& person);
  static std::optional<SeatPerson> personFromMime(const QMimeData* mime);

  // Shows `note` after the table's name; `over` shows it in red.
  void setTableNote(int table, const QString& note, bool over);
  // The last press on a node held Ctrl: the other tree keeps its selection too.
  bool lastPressAdded() const { return m_pressAdded; }

  // The node under a point of the viewport, whole row included; invalid below the last row.
  NodePath targetAt(const QPoint& viewportPoint) const;

Q_SIGNALS:
  // `target` is invalid for a drop on the empty space below the nodes.
  void nodeDropped(const NodePath& dragged, PlanSide targetSide, const NodePath& target);
  // A node's text was changed in place by the user.
  void nodeRenamed(const NodePath& path, const QString& text);
  // A person without a seat was dropped on `target` (a table or a person at it).
  void personDropped(const SeatPerson& person, PlanSide targetSide, const NodePath& target);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

private:
  // `level`: 0 for a table, 1 for a person.
  QTreeWidgetItem* makeItem(const SeatNode& node, int level);
  void showNode(QTreeWidgetItem* item, const SeatNode& node, int level);
  int rowWidth(const SeatNode& node, int level) const;
  void widenFor(const SeatNode& node, int level);
  void fitColumn();
  void scrollNearEdges(const QPoint& viewportPoint);

  PlanSide m_side;
  QPoint m_pressPosition;
  NodePath m_pressed;
  bool m_filling = false;
  bool m_bulkFill = false; // fill() measures the widest row itself
  int m_contentWidth = 0;  // the widest row's width
  QTimer* m_scrollTimer = nullptr;
  int m_scrollDirection = 0; // -1 up, 1 down, while a drag rests near an edge
  bool m_pressAdded = false;
};

// Both icons of a node side by side, 34 by 16, sharp at every scale.
QIcon seatingNodeIcon(int state, int image);
// One picture as a button icon.
QIcon seatingPictureIcon(const QString& name);
