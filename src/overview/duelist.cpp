// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/duelist.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The subject is kept on column 0 under this role, where the activation handler reads it back.
constexpr int SubjectRole = Qt::UserRole;
}

DueList::DueList(const QString& title, const QString& objectName, const QStringList& columns,
                 QWidget* parent)
    : QGroupBox(title, parent), m_tree(new QTreeWidget(this)) {
  setObjectName(objectName);
  m_tree->setObjectName(objectName + QStringLiteral("Tree"));
  m_tree->setAccessibleName(title);
  m_tree->setHeaderLabels(columns);
  m_tree->setRootIsDecorated(false);
  m_tree->setUniformRowHeights(true);
  m_tree->setAlternatingRowColors(true);
  m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_tree->header()->setStretchLastSection(true);
  m_tree->setMinimumHeight(140);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tree);
  connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const QVariant subject = item->data(0, SubjectRole);
    // Rows without a valid subject, such as the placeholder for an empty list, emit nothing when
    // activated.
    if (subject.isValid())
      emit activated(subject);
  });
}

void DueList::setRows(const QList<Row>& rows, const QString& empty) {
  // clear deletes the previous items, so no earlier row survives a call.
  m_tree->clear();
  QList<QTreeWidgetItem*> items;
  for (const Row& row : rows) {
    auto* item = new QTreeWidgetItem(row.cells);
    item->setData(0, SubjectRole, row.subject);
    if (row.overdue) {
      QFont bold = item->font(0);
      bold.setBold(true);
      // Bold red is applied only to columns that have a cell in this row.
      for (int column = 0; column < row.cells.size(); ++column) {
        item->setFont(column, bold);
        item->setForeground(column, QColor(0xc6, 0x28, 0x28));
      }
    }
    items << item;
  }
  if (items.isEmpty())
    items << new QTreeWidgetItem(QStringList{empty});
  // All rows are added in one call after they are built, not one at a time.
  m_tree->addTopLevelItems(items);
}
