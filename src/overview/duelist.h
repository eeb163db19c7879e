// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QVariant>

class QTreeWidget;

// A titled list of what is due: one row per entry, overdue ones marked; double-clicking or
// pressing Enter on a row asks for what it stands for (activated).
class DueList : public QGroupBox {
  Q_OBJECT

public:
  DueList(const QString& title, const QString& objectName, const QStringList& columns,
          QWidget* parent = nullptr);

  struct Row {
    QStringList cells;
    bool overdue = false;
    QVariant subject; // what activating the row opens; none: nothing
  };
  // The rows, or the line `empty` when there are none.
  void setRows(const QList<Row>& rows, const QString& empty);
  QTreeWidget* tree() const { return m_tree; }

signals:
  void activated(const QVariant& subject);

private:
  QTreeWidget* m_tree;
};
