// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/fieldchecklist.h"

#include "reports/reportrules.h"

#include <QStyle>

// One checkable item is made for each fieldChecks entry, in order, so a row number is that entry's
// index.
FieldCheckList::FieldCheckList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("FieldCheckList"));
  setAccessibleName(QStringLiteral("Check fields to display"));
  for (const FieldCheck& check : fieldChecks()) {
    auto* item = new QListWidgetItem(check.caption, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The fixed width is the widest caption plus both frame edges, a scroll bar and 4 pixels, so
  // captions fit without horizontal scrolling.
  setFixedWidth(sizeHintForColumn(0) + 2 * frameWidth() +
                style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  // Every item change is forwarded; changes made by the program are silenced in setChecked.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    Q_EMIT checkClicked(row(item), item->checkState() == Qt::Checked);
  });
}

// The row must be in range.
bool FieldCheckList::isChecked(int row) const { return item(row)->checkState() == Qt::Checked; }

void FieldCheckList::setChecked(int row, bool checked) {
  const QSignalBlocker quiet(this);
  item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Uses setChecked, so resetting emits no checkClicked.
void FieldCheckList::resetToDefaults() {
  for (int row = 0; row < count(); ++row)
    setChecked(row, isDefaultFieldCheck(row));
}
