// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/tablemodel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/readablecolor.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QDate>
#include <QSize>

#include <utility>

TableModel::TableModel(Dialogs& dialogs, Table& table, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dialogs(dialogs), m_table(table),
      m_columns(std::move(columns)) {
  connectGuarded(m_dialogs, &table, &Table::recordChanged, this, &TableModel::onRecordChanged);
  connectGuarded(m_dialogs, &table, &Table::fieldChanged, this, &TableModel::onFieldChanged);
  m_rowCount = table.isOpen() ? table.recordCount() : 0;
}

void TableModel::setCellColorRule(CellColorRule rule) {
  m_colorRule = std::move(rule);
  if (m_rowCount > 0)
    Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1),
                       {Qt::BackgroundRole, Qt::ForegroundRole});
}

Table& TableModel::table() const { return m_table; }
const QList<GridColumn>& TableModel::columns() const { return m_columns; }

void TableModel::resolveFields() const {
  if (m_fieldIndexes.size() == m_columns.size() || !m_table.isOpen())
    return;
  m_fieldIndexes.clear();
  for (const GridColumn& column : m_columns)
    m_fieldIndexes.append(m_table.fieldIndex(column.field));
}

int TableModel::fieldIndexOfColumn(int column) const {
  resolveFields();
  return column >= 0 && column < m_fieldIndexes.size() ? m_fieldIndexes[column] : -1;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rowCount;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_columns.size());
}

int TableModel::currentRow() const { return m_table.isOpen() ? m_table.recordNumber() - 1 : -1; }

QVariantList TableModel::record(int row) const {
  // The record being edited shows what the user typed, not what was last posted.
  if (m_table.isOpen() && row == currentRow() && m_table.isEditing()) {
    QVariantList values;
    for (const FieldDef& def : m_table.fieldDefs()) {
      try {
        values.append(m_table.value(def.name));
      } catch (const StoreError& error) {
        // A file that failed in the middle of a write cannot be read until it is mended;
        // what was typed still shows, the rest reads empty. Said once, not at every paint.
        if (!std::exchange(m_readFailureLogged, true))
          logIgnoredError(m_table.tableName(), "reading the record being edited", error);
        values.append(QVariant());
      }
    }
    return values;
  }
  auto cached = m_cache.constFind(row);
  if (cached != m_cache.constEnd())
    return *cached;
  // Views may still ask for rows that the table just lost (closed, refiltered) while the
  // model announces their removal: those read as empty instead of throwing.
  if (!m_table.isOpen() || row >= m_table.recordCount())
    return {};
  try {
    QVariantList values = m_table.recordAt(row);
    m_cache.insert(row, values);
    return values;
  } catch (const StoreError& error) {
    // A row that cannot be read shows empty; the grid must keep painting.
    if (!std::exchange(m_readFailureLogged, true))
      logIgnoredError(m_table.tableName(), "reading a grid row", error);
    return {};
  }
}

namespace {
QString displayText(const QVariant& value, const ShortDateFormat& dateFormat) {
  if (!value.isValid() || value.isNull())
    return QString();
  if (value.typeId() == QMetaType::QDate)
    return dateFormat.format(value.toDate());
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return value.toString();
}
} // namespace

QVariant TableModel::data(const QModelIndex& index, int role) const {
  // Views ask while they paint, where no error may escape into Qt: a cell the table cannot
  // give reads empty (the table says why when it is next used).
  try {
    return cellData(index, role);
  } catch (const StoreError& error) {
    if (!std::exchange(m_readFailureLogged, true))
      logIgnoredError(m_table.tableName(), "reading a grid cell", error);
    return {};
  }
}

QModelIndexList TableModel::match(const QModelIndex& start, int role, const QVariant& value,
                                  int hits, Qt::MatchFlags flags) const {
  const int column = start.column();
  const bool plainText = start.isValid() && column < m_columns.size() &&
                         !m_columns[column].display && !m_columns[column].checkBox &&
                         fieldIndexOfColumn(column) >= 0;
  const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
  if (!plainText || role != Qt::DisplayRole || hits != 1 || kind != Qt::MatchStartsWith ||
      flags.testFlag(Qt::MatchCaseSensitive) || !flags.testFlag(Qt::MatchWrap))
    return QAbstractTableModel::match(start, role, value, hits, flags);
  try {
    const int row = m_table.findPrefix(m_columns[column].field, value.toString(), start.row());
    if (row < 0 || row >= m_rowCount)
      return {};
    return {index(row, column)};
  } catch (const StoreError& error) {
    // The search runs in a key press, where no error may escape: nothing is found.
    logIgnoredError(m_table.tableName(), "finding typed text in a grid", error);
    return {};
  }
}

QVariant TableModel::cellData(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_columns.size())
    return {};
  const GridColumn& column = m_columns[index.column()];
  const int fieldIndex = fieldIndexOfColumn(index.column());

  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
  case Qt::CheckStateRole: {
    const QVariantList values = record(index.row());
    const QVariant value =
        fieldIndex >= 0 && fieldIndex < values.size() ? values[fieldIndex] : QVariant();
    if (column.checkBox) {
      if (role != Qt::CheckStateRole)
        return {};
      return value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::CheckStateRole)
      return {};
    if (role == Qt::DisplayRole && column.display)
      return column.display(value, values);
    return displayText(value, m_table.dateFormat());
  }
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(column.alignment);
  case Qt::BackgroundRole:
  case Qt::ForegroundRole: {
    if (!m_colorRule)
      return {};
    const CellColors colors =
        m_colorRule(index.column(), record(index.row()), index.row() == currentRow());
    if (role == Qt::BackgroundRole)
      return colors.background.isValid() ? QVariant(colors.background) : QVariant();
    // The rule's colours keep their meaning under any palette, but the text stays readable:
    // a coloured cell without a text colour gets black or white, a dark palette lightens
    // dark text colours.
    if (!colors.foreground.isValid())
      return colors.background.isValid() ? QVariant(contrastingText(colors.background))
                                         : QVariant();
    const QColor cell = colors.background.isValid()
                            ? colors.background
                            : QGuiApplication::palette().color(QPalette::Base);
    return QVariant(readableOn(colors.foreground, cell));
  }
  default:
    return {};
  }
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= m_rowCount || !(flags(index) & Qt::ItemIsEnabled))
    return false;
  const GridColumn& column = m_columns[index.column()];
  if (column.readOnly)
    return false;
  if (column.checkBox ? role != Qt::CheckStateRole : role != Qt::EditRole)
    return false;

  // Grid edits go through the cursor like any bound control: move, edit, write.
  try {
    if (index.row() != currentRow())
      m_table.moveTo(index.row());
    m_table.edit();
    if (column.checkBox)
      m_table.setBoolean(column.field, value.toInt() == Qt::Checked);
    else if (value.typeId() == QMetaType::QString)
      m_table.setString(column.field, value.toString()); // converted by the field's type
    else
      m_table.setValue(column.field, value);
  } catch (const StoreError& error) {
    // A value the field cannot take: tell the user and keep what the record holds.
    m_dialogs.showError(error.message());
    return false;
  }
  m_cache.remove(index.row());
  Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
    if (role == Qt::DisplayRole)
      return m_columns[section].title;
    if (role == Qt::SizeHintRole) {
      // The design width, and a height that fits every line of the title.
      const QFontMetrics metrics(QGuiApplication::font());
      const int lines = int(m_columns[section].title.count(u'\n')) + 1;
      return QSize(m_columns[section].width, metrics.height() * lines + 8);
    }
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.column() >= m_columns.size())
    return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const GridColumn& column = m_columns[index.column()];
  if (!column.readOnly && !(m_table.isOpen() && m_table.isReadOnly()))
    result |= column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return result;
}

void TableModel::reload() { onRecordChanged(); }

void TableModel::onRecordChanged() {
  m_cache.clear();
  m_readFailureLogged = false; // a new failure after a change is worth a line again
  m_fieldIndexes.clear();      // the table may have been reopened on another file
  const int count = m_table.isOpen() ? m_table.recordCount() : 0;
  // Growing and shrinking at the end keeps the view's current cell where it was.
  if (count > m_rowCount) {
    beginInsertRows({}, m_rowCount, count - 1);
    m_rowCount = count;
    endInsertRows();
  } else if (count < m_rowCount) {
    beginRemoveRows({}, count, m_rowCount - 1);
    m_rowCount = count;
    endRemoveRows();
  }
  if (m_rowCount > 0 && !m_columns.isEmpty())
    Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

void TableModel::onFieldChanged() {
  const int row = currentRow();
  if (row < 0 || row >= m_rowCount)
    return;
  m_cache.remove(row);
  Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}
