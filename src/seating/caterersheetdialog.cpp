// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/caterersheetdialog.h"

#include "shell/guarded.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds one cell that can be selected but not edited, because the flags leave out
// Qt::ItemIsEditable. Number cells are right-aligned so their digits line up in each column. The
// item is handed to QTableWidget::setItem, and the grid then owns it.
QTableWidgetItem* cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number)
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

} // namespace

// Builds a grid with one row for each table plus a final totals row. It has four fixed columns
// plus one for each shown menu. The print callback is kept by the Print button's handler, and the
// Close button rejects the dialog.
CatererSheetDialog::CatererSheetDialog(const CatererSheet& sheet, Dialogs& dialogs,
                                       std::function<void()> print, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CatererSheetDialog"));
  setWindowTitle(QStringLiteral("Caterer's Sheet"));
  setAccessibleName(windowTitle());

  // The menu list is read once so the headings and the cells stay in step: column 4 + m always
  // holds menu menus[m]. For example, shownMenus {1, 3, 0} puts menu 1, menu 3 and "No choice" in
  // columns 4, 5 and 6.
  const QList<int> menus = sheet.shownMenus();
  QStringList headings{QStringLiteral("Table"), QStringLiteral("Seats"), QStringLiteral("Guests"),
                       QStringLiteral("Children")};
  for (int menu : menus)
    headings << sheet.menuHeading(menu);

  m_grid = new QTableWidget(int(sheet.tables.size()) + 1, int(headings.size()), this);
  m_grid->setObjectName(QStringLiteral("CatererSheetGrid"));
  m_grid->setAccessibleName(QStringLiteral("Caterer's counts by table"));
  m_grid->setHorizontalHeaderLabels(headings);
  m_grid->verticalHeader()->hide();
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const auto fillRow = [&](int row, const QString& name, const QString& seats,
                           const CatererCounts& counts) {
    m_grid->setItem(row, 0, cell(name, false));
    m_grid->setItem(row, 1, cell(seats, true));
    m_grid->setItem(row, 2, cell(QString::number(counts.people), true));
    m_grid->setItem(row, 3, cell(QString::number(counts.children), true));
    for (int m = 0; m < menus.size(); ++m)
      m_grid->setItem(row, 4 + m, cell(QString::number(counts.menus.value(menus[m])), true));
  };
  for (int t = 0; t < sheet.tables.size(); ++t) {
    const CatererTable& table = sheet.tables[t];
    fillRow(t, table.name, QString::number(table.seats), table.counts);
  }
  // As printed: the seats are the room's, not a count to add up.
  const int totalRow = int(sheet.tables.size());
  // The totals row is the extra row that the grid was sized for, after the last table. Its seats
  // cell is left empty.
  fillRow(totalRow, QStringLiteral("Totals"), QString(), sheet.totals);
  QFont bold = font();
  bold.setBold(true);
  // Every column of the totals row has an item, because fillRow sets columns 0 to 3 and one more
  // for each menu, which matches the heading count. So item() is never null here.
  for (int c = 0; c < m_grid->columnCount(); ++c)
    m_grid->item(totalRow, c)->setFont(bold);
  m_grid->resizeColumnsToContents();

  auto* buttons = new QDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("CatererSheetButtons"));
  m_print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::ActionRole);
  m_print->setObjectName(QStringLiteral("PrintCatererSheetButton"));
  m_print->setAccessibleName(QStringLiteral("Print the caterer's sheet"));
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setObjectName(QStringLiteral("CloseCatererSheetButton"));
  close->setAccessibleName(QStringLiteral("Close"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connectGuarded(dialogs, m_print, &QPushButton::clicked, this,
                 [print = std::move(print)] { print(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid, 1);
  layout->addWidget(buttons);
  // The width follows the header's full length plus 60 for the frame and margins, capped at 900.
  // The height starts at 420.
  resize(std::min(900, m_grid->horizontalHeader()->length() + 60), 420);
}
