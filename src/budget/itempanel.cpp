// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/itempanel.h"

#include "budget/budgetgrid.h"
#include "budget/budgetrules.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "store/table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// As in the category panel, the grid column index is the enumerator's value, so the columns list
// must follow ItemColumn's order.
constexpr int columnOf(ItemColumn c) { return int(c); }
} // namespace

ItemPanel::ItemPanel(Dialogs& dialogs, BudgetTables& tables, QWidget* parent)
    : BudgetGridPanel(tables.items, parent), m_tables(tables) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // The grid stack takes stretch 1, so it gets all the width that the notes column, fixed at 130
  // pixels in createNotes, leaves over.
  row->addLayout(createItemGrid(dialogs), 1);
  row->addWidget(createNotes(dialogs));
}

QLayout* ItemPanel::createItemGrid(Dialogs& dialogs) {
  // Example: with a '0' 8 pixels wide, the item column is 240 pixels, each amount column 80 and
  // the due date 96.
  const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  QList<GridColumn> columns{
      budgetColumn(ItemField::Item, "Item", 30 * ch),
      budgetColumn(ItemField::Total, "Total", 10 * ch, right, false, moneyCellText),
      budgetColumn(ItemField::Deposit, "Payment", 10 * ch, right, false, moneyCellText),
      budgetColumn(ItemField::Balance, "Balance", 10 * ch, right, true, moneyCellText),
      budgetColumn(ItemField::DueDate, "Due Date", 12 * ch, Qt::AlignCenter),
  };
  auto* model =
      new BudgetGridModel(dialogs, m_tables.items, columns, m_tables.currencySymbol(), this);
  model->setMoneyColumns(
      {columnOf(ItemColumn::Total), columnOf(ItemColumn::Deposit), columnOf(ItemColumn::Balance)});
  model->setTitleColor(columnOf(ItemColumn::Balance), BudgetColors::Green);
  model->setTitleColor(columnOf(ItemColumn::Deposit), BudgetColors::Green);
  model->setTitleColor(columnOf(ItemColumn::DueDate), BudgetColors::Black);
  // The colours come from the row's balance and due date measured against today() from the
  // program's clock. The third argument is not used.
  model->setCellColorRule([this](int column, const QVariantList& record, bool) {
    const Table& t = m_tables.items;
    const BudgetColors colors =
        itemCellColors(ItemColumn(column), storedMoney(recordField(t, record, ItemField::Balance)),
                       recordField(t, record, ItemField::DueDate).toDate(), m_tables.today());
    return CellColors{colors.background, colors.foreground};
  });

  createGrid(model, QStringLiteral("ItemGrid"), QStringLiteral("Budget items"));
  // The navigator call comes first because the lines after it fill m_footer: three cells under the
  // amount columns they total.
  createNavigator(dialogs, QStringLiteral("ItemNavigator"), 23, QStringLiteral("ItemFooter"));
  for (const auto& [col, name] : {std::pair{columnOf(ItemColumn::Total), "TotalFooter"},
                                  {columnOf(ItemColumn::Deposit), "PaymentFooter"},
                                  {columnOf(ItemColumn::Balance), "ItemBalanceFooter"}})
    m_footer->addCell(col, QString::fromLatin1(name));
  m_footer->setColors(columnOf(ItemColumn::Deposit), {QColor(), BudgetColors::Green});
  m_footer->setColors(columnOf(ItemColumn::Balance), {QColor(), BudgetColors::Green});
  // The date format under Due Date is for display only: it is read-only, never takes focus, and
  // only showDateFormat sets its text.
  m_dateFormat = new QLineEdit;
  m_dateFormat->setObjectName(QStringLiteral("DateFormatEdit"));
  m_dateFormat->setAccessibleName(QStringLiteral("Date format"));
  m_dateFormat->setReadOnly(true);
  m_dateFormat->setAlignment(Qt::AlignCenter);
  m_dateFormat->setToolTip(QStringLiteral("Date Format"));
  m_dateFormat->setFocusPolicy(Qt::NoFocus);
  m_footer->placeUnder(columnOf(ItemColumn::DueDate), m_dateFormat);

  auto* gridStack = new QVBoxLayout;
  gridStack->setSpacing(0);
  // The grid takes all spare height above its footer.
  gridStack->addWidget(m_grid, 1);
  gridStack->addWidget(m_footer);
  return gridStack;
}

QWidget* ItemPanel::createNotes(Dialogs& dialogs) {
  auto* notes = new QWidget(this);
  auto* notesColumn = new QVBoxLayout(notes);
  notesColumn->setContentsMargins(0, 0, 0, 0);
  notesColumn->setSpacing(2);
  auto* resizeRow = new QHBoxLayout;
  m_resizeBar = new QScrollBar(Qt::Vertical, this);
  m_resizeBar->setObjectName(QStringLiteral("ResizeGridsBar"));
  m_resizeBar->setAccessibleName(QStringLiteral("Resize grids"));
  m_resizeBar->setToolTip(QStringLiteral("Resize Grids"));
  // Range 0 to 2 with the thumb at 1 leaves exactly one step of room in each direction.
  m_resizeBar->setRange(0, 2);
  m_resizeBar->setValue(1);
  m_resizeBar->setPageStep(1);
  m_resizeBar->setFixedSize(16, 34);
  // actionTriggered arrives before the slider applies the step, so the reset is queued with a
  // zero-delay timer; done at once, the step would overwrite it. Example: from 1,
  // SliderSingleStepAdd moves the thumb to 2, then the queued call puts it back to 1.
  connect(m_resizeBar, &QScrollBar::actionTriggered, this, [this](int action) {
    Q_EMIT resizeStepped(action);
    // The bar only gives steps; keep its thumb in the middle so both arrows always work.
    QTimer::singleShot(0, m_resizeBar, [bar = m_resizeBar] { bar->setValue(1); });
  });
  resizeRow->addWidget(m_resizeBar);
  resizeRow->addWidget(new QLabel(QStringLiteral("Resize Grids"), this));
  resizeRow->addStretch();
  notesColumn->addLayout(resizeRow);
  notesColumn->addWidget(new QLabel(QStringLiteral("Item Notes (each)"), this));
  auto* itemNotes = new QPlainTextEdit(this);
  itemNotes->setObjectName(QStringLiteral("ItemNotes"));
  itemNotes->setAccessibleName(QStringLiteral("Item notes (each)"));
  // The editor is tied through FieldBinding to the Notes field of the items table.
  FieldBinding::bind(dialogs, itemNotes, m_tables.items, ItemField::Notes);
  notesColumn->addWidget(itemNotes, 1);
  // The fixed width keeps the notes column from taking width from the grid as the window grows.
  notes->setFixedWidth(130);
  return notes;
}

void ItemPanel::showDateFormat(const QString& pattern) { m_dateFormat->setText(pattern); }

void ItemPanel::showTotals(const ItemTotals& totals, const QString& currencySymbol) {
  // Each footer shows the currency symbol, then the printed form; for example, 1234.5 with "$"
  // shows "$1,234.50 ".
  m_footer->cell(columnOf(ItemColumn::Total))
      ->setText(Money::footerText(totals.total, currencySymbol));
  m_footer->cell(columnOf(ItemColumn::Deposit))
      ->setText(Money::footerText(totals.deposit, currencySymbol));
  m_footer->cell(columnOf(ItemColumn::Balance))
      ->setText(Money::footerText(totals.balance, currencySymbol));
}
