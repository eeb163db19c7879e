// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todomodel.h"

#include "shell/dialogs.h"
#include "store/table.h"

namespace {
// Builds one column description. Cells are centred unless told otherwise; fields not set here keep
// their defaults.
GridColumn column(const QString& field, const QString& title, int width,
                  Qt::Alignment alignment = Qt::AlignCenter) {
  GridColumn result;
  result.field = field;
  result.title = title;
  result.width = width;
  result.alignment = alignment;
  return result;
}

QList<GridColumn> toDoColumns() {
  GridColumn by = column(ToDoField::By, QString(), 22);
  GridColumn days = column(ToDoField::Days, QStringLiteral("Days"), 40);
  days.readOnly = true;
  // Casting to qint64 truncates toward zero: 3.7 shows as 3 and -2.5 as -2. Empty or missing
  // values show nothing.
  days.display = [](const QVariant& value, const QVariantList&) {
    if (!value.isValid() || value.isNull())
      return QString();
    return QString::number(qint64(value.toDouble())); // whole days; any fraction is cut off
  };
  GridColumn byDate = column(ToDoField::ByDate, QStringLiteral("Do By"), 80);
  GridColumn init = column(ToDoField::Init, QStringLiteral("Assign To"), 90);
  GridColumn item =
      column(ToDoField::Item, QStringLiteral(" Items"), 300, Qt::AlignLeft | Qt::AlignVCenter);
  return {by, days, byDate, init, item};
}
} // namespace

// The button face colour is fixed here and handed to every cell-colour lookup.
ToDoModel::ToDoModel(Dialogs& dialogs, Table& table, QObject* parent)
    : TableModel(dialogs, table, toDoColumns(), parent), m_buttonFace(0xF0, 0xF0, 0xF0) {
  // Days and By are looked up by field index in the raw record, so the colour follows the stored
  // values, not the shown text.
  setCellColorRule([this](int column, const QVariantList& record, bool isCurrent) {
    const Table& t = this->table();
    const ToDoColors colors = toDoCellColors(
        ToDoColumn(column), record.value(t.fieldIndex(ToDoField::Days)),
        record.value(t.fieldIndex(ToDoField::By)).toString(), isCurrent, m_buttonFace);
    return CellColors{colors.background, colors.foreground};
  });
}

QVariant ToDoModel::data(const QModelIndex& index, int role) const {
  // The By column shows only a check box. Its state comes from the stored text, and display and
  // edit return nothing so no "Yes" or "No" appears next to the box.
  if (index.isValid() && index.column() == int(ToDoColumn::By)) {
    if (role == Qt::CheckStateRole) {
      const QString by = TableModel::data(index, Qt::DisplayRole).toString();
      return by == QStringLiteral("Yes") ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      return QVariant();
  }
  return TableModel::data(index, role);
}

bool ToDoModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (index.isValid() && index.column() == int(ToDoColumn::By)) {
    if (role != Qt::CheckStateRole)
      return false;
    // Any value other than Qt::Checked, such as PartiallyChecked, counts as not done.
    const bool done = value.toInt() == Qt::Checked;
    if (!TableModel::setData(index, done ? QStringLiteral("Yes") : QStringLiteral("No"),
                             Qt::EditRole))
      return false;
    // A tick is a finished action: keep it even if the program is closed right after.
    try {
      // A failed post is reported but still returns true, because the field value was already set
      // through the base model.
      table().post();
    } catch (const StoreError& error) {
      dialogs().showError(error.message());
    }
    return true;
  }
  return TableModel::setData(index, value, role);
}

QVariant ToDoModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The Item header is left-aligned to match its cells; all other headers are centred.
  if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
    return section == int(ToDoColumn::Item) ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignCenter);
  if (orientation == Qt::Vertical && role == Qt::DisplayRole)
    return QString(); // the row indicator column carries no numbers
  return TableModel::headerData(section, orientation, role);
}

// By loses ItemIsEditable so no text editor opens. Clicks toggle the box through setData with
// CheckStateRole instead.
Qt::ItemFlags ToDoModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = TableModel::flags(index);
  if (index.isValid() && index.column() == int(ToDoColumn::By))
    result = (result & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable;
  return result;
}
