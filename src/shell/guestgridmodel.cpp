// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/guestgridmodel.h"

#include "shell/guestfields.h"

namespace {

QList<GridColumn> guestColumns(const QString& addresseeTitle,
                               const GuestGridModel::ColumnWidths& widths) {
  // The field refers to a GuestField constant, which lasts the whole run; the title is a copy,
  // because the addressee title is passed in.
  const struct {
    const QString& field;
    QString title;
  } columns[GuestGridModel::ColumnCount] = {{GuestField::LastN, QStringLiteral("Last")},
                                            {GuestField::FirstN, QStringLiteral("First")},
                                            {GuestField::Addressee, addresseeTitle}};
  QList<GridColumn> result;
  // Columns, titles and widths pair by index in the order LastName, FirstName, Addressee, so this
  // table must keep the Column enum's order.
  for (int c = 0; c < GuestGridModel::ColumnCount; ++c) {
    GridColumn column;
    column.field = columns[c].field;
    column.title = columns[c].title;
    column.width = widths[c];
    // Every column is read-only.
    column.readOnly = true;
    result << column;
  }
  return result;
}

} // namespace

GuestGridModel::GuestGridModel(Dialogs& dialogs, Table& guests, const QString& addresseeTitle,
                               const ColumnWidths& widths, QObject* parent)
    : TableModel(dialogs, guests, guestColumns(addresseeTitle, widths), parent) {
  // The rule ignores the row and its values: only whether the cell lies on the current guest picks
  // its colours.
  setCellColorRule([](int, const QVariantList&, bool isCurrent) { return cellColors(isCurrent); });
}

CellColors GuestGridModel::cellColors(bool isCurrent) {
  // Default CellColors off the current row, white text on blue on it.
  return isCurrent ? CellColors{Qt::blue, Qt::white} : CellColors{};
}
