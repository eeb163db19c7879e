// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class Dialogs;
class Table;

// One column of a grid over a table.
struct GridColumn {
  QString field;
  QString title;
  int width = 80; // design pixels
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool checkBox = false; // a boolean shown as a check box
  bool readOnly = false;
  // Optional display text for a stored value (money formats, dates ...).
  std::function<QString(const QVariant& value, const QVariantList& record)> display;
};

// Colours of one cell, decided by a rule function that tests call without a view.
struct CellColors {
  QColor background; // invalid: the grid's own
  QColor foreground;
};

// A grid model that follows a table cursor: row i is the record at position i of the
// table's order and filter; the current record is the table's. Edits write through the
// table (edit state starts on the first change, moving posts).
class TableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // A value a field refuses is reported through `dialogs`.
  TableModel(Dialogs& dialogs, Table& table, QList<GridColumn> columns, QObject* parent = nullptr);

  using CellColorRule =
      std::function<CellColors(int column, const QVariantList& record, bool isCurrent)>;
  void setCellColorRule(CellColorRule rule);

  Table& table() const;
  // Where the grid's messages go.
  Dialogs& dialogs() const { return m_dialogs; }
  const QList<GridColumn>& columns() const;
  int fieldIndexOfColumn(int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Type-to-find in a text column asks the table for the first match instead of reading
  // every row; other searches are the base class's.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                        Qt::MatchFlags flags) const override;

  // Re-reads every row (after the table's records changed).
  void reload();

private:
  QVariantList record(int row) const;
  QVariant cellData(const QModelIndex& index, int role) const;
  void resolveFields() const;
  void onRecordChanged();
  void onFieldChanged();
  int currentRow() const;

  Dialogs& m_dialogs;
  Table& m_table;
  QList<GridColumn> m_columns;
  mutable QList<int> m_fieldIndexes; // resolved once the table is open
  int m_rowCount = 0;
  CellColorRule m_colorRule;
  mutable QHash<int, QVariantList> m_cache;
  mutable bool m_readFailureLogged = false; // the log has the last reading failure
};
