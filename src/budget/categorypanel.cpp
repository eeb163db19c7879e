// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/categorypanel.h"

#include "budget/budgetgrid.h"
#include "budget/budgetrules.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "shell/dialogs.h"
#include "store/table.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {
// The grid's column index is the enumerator's value, so the columns list in createCategoryGrid has
// to stay in CategoryColumn's order. Otherwise the money, picture, title colour and footer
// settings would land on the wrong columns.
constexpr int columnOf(CategoryColumn c) { return int(c); }

// The "Who Pays" cell: a drop-down of the payers in which any name may be typed.
class PayerDelegate : public QStyledItemDelegate {
public:
  // Holds the rules only to list the payers when an editor opens. It also holds the callback that
  // reports a stored change; the panel passes a lambda that emits payerTyped.
  PayerDelegate(BudgetRules& rules, std::function<void(const QString&)> typed, QObject* parent)
      : QStyledItemDelegate(parent), m_rules(rules), m_typed(std::move(typed)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("PaysEditor"));
    // Editable so that a name not yet among the payers can be entered; NoInsert keeps that typed
    // name out of the drop-down's own list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is stored as typed: no inline completion of "Bride" to "Bride's Family".
    combo->setCompleter(nullptr);
    // The list is read anew each time an editor opens, so payers added since the last edit appear
    // in it.
    combo->addItems(m_rules.payerNames());
    return combo;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // The editor is always the combo built in createEditor, so the static cast holds. The text
    // starts as the stored value even when it matches no payer in the list.
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    // An unchanged name writes nothing and reports nothing, so leaving the editor without a change
    // never emits payerTyped.
    if (text == index.data(Qt::EditRole).toString())
      return;
    // The callback runs only when the model accepted the text; a refused write leaves the cell as
    // it was and reports nothing.
    if (model->setData(index, text, Qt::EditRole))
      m_typed(text);
  }

private:
  BudgetRules& m_rules;
  std::function<void(const QString&)> m_typed;
};
} // namespace

CategoryPanel::CategoryPanel(Dialogs& dialogs, BudgetTables& tables, BudgetRules& rules,
                             QWidget* parent)
    : BudgetGridPanel(tables.categories, parent), m_tables(tables) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The two create calls come first because they set up m_grid and m_footer. The layout then
  // stacks these two, with the grid taking all spare height.
  createCategoryGrid(dialogs, rules);
  createFooter(dialogs);
  column->addWidget(m_grid, 1);
  column->addWidget(m_footer);
}

void CategoryPanel::createCategoryGrid(Dialogs& dialogs, BudgetRules& rules) {
  // Widths in characters: digits for amounts and days, an average letter for names.
  const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // Example: if '0' is 7 pixels wide, the Budget column gets 12 × 7 = 84 pixels and the
  // description 30 × 7 = 210.
  const int letter = fontMetrics().averageCharWidth();
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  QList<GridColumn> columns{
      budgetColumn(CategoryField::Item, "Description", 30 * ch),
      budgetColumn(CategoryField::Image, " ", 3 * letter, Qt::AlignCenter, true),
      budgetColumn(CategoryField::Pays, "Who Pays", 19 * letter),
      budgetColumn(CategoryField::Budget, "Budget", 12 * ch, right, false, moneyCellText),
      budgetColumn(CategoryField::Balance, "Balance Fwd", 12 * ch, right, true, moneyCellText),
      budgetColumn(CategoryField::OverUnder, "(Over)/Under", 12 * ch, right, true, moneyCellText),
      budgetColumn(CategoryField::Days, " Days", 5 * ch, Qt::AlignCenter, true),
  };
  auto* model =
      new BudgetGridModel(dialogs, m_tables.categories, columns, m_tables.currencySymbol(), this);
  model->setMoneyColumns({columnOf(CategoryColumn::Budget), columnOf(CategoryColumn::Balance),
                          columnOf(CategoryColumn::OverUnder)});
  model->setPictureColumn(columnOf(CategoryColumn::Image));
  model->setTitleColor(columnOf(CategoryColumn::Balance), BudgetColors::Green);
  model->setTitleColor(columnOf(CategoryColumn::Pays), BudgetColors::Black);
  model->setTitleColor(columnOf(CategoryColumn::Days), BudgetColors::Black);
  // The rule runs when a cell is painted and reads m_filter at that moment, so a new payer choice
  // needs only a repaint. The row's Days text, balance and payer decide the colours, and the third
  // argument is not used.
  model->setCellColorRule([this](int column, const QVariantList& record, bool) {
    const Table& t = m_tables.categories;
    const BudgetColors colors = categoryCellColors(
        CategoryColumn(column), recordField(t, record, CategoryField::Days).toString(),
        storedMoney(recordField(t, record, CategoryField::Balance)),
        recordField(t, record, CategoryField::Pays).toString(), m_filter);
    return CellColors{colors.background, colors.foreground};
  });

  createGrid(model, QStringLiteral("CategoryGrid"), QStringLiteral("Budget categories"));
  // The delegate is parented to the panel and reports a stored "Who Pays" text through the panel's
  // payerTyped signal.
  m_grid->setItemDelegateForColumn(
      columnOf(CategoryColumn::Pays),
      new PayerDelegate(
          rules, [this](const QString& text) { Q_EMIT payerTyped(text); }, this));
}

void CategoryPanel::createFooter(Dialogs& dialogs) {
  // The navigator call comes before the footer lines below, which fill m_footer with one cell
  // under each total's grid column.
  createNavigator(dialogs, QStringLiteral("CategoryNavigator"), 24,
                  QStringLiteral("CategoryFooter"));
  for (const auto& [col, name] : {std::pair{columnOf(CategoryColumn::Budget), "BudgetFooter"},
                                  {columnOf(CategoryColumn::Balance), "BalanceFwdFooter"},
                                  {columnOf(CategoryColumn::OverUnder), "OverUnderFooter"},
                                  {columnOf(CategoryColumn::Days), "DaysFooter"}})
    m_footer->addCell(col, QString::fromLatin1(name));
  m_footer->cell(columnOf(CategoryColumn::Days))->setAlignment(Qt::AlignCenter);
  m_footer->setColors(columnOf(CategoryColumn::Balance), {QColor(), BudgetColors::Green});
  // The Days footer starts with the colours for empty text; showTotals recomputes them from
  // whatever text the cell then holds.
  m_footer->setColors(columnOf(CategoryColumn::Days), daysFooterColors(QString()));
  m_payerSelector = new QComboBox;
  m_payerSelector->setObjectName(QStringLiteral("PayerSelector"));
  m_payerSelector->setToolTip(QStringLiteral("Totals for one payer"));
  m_footer->placeUnder(columnOf(CategoryColumn::Pays), m_payerSelector);
  // Any unblocked change of the selector's text reaches payerChosen; fillPayerSelector and
  // showEveryone block it while they change the list.
  connect(m_payerSelector, &QComboBox::currentTextChanged, this, &CategoryPanel::payerChosen);
}

void CategoryPanel::payerChosen(const QString& text) {
  m_filter.selected = text;
  // Only a repaint is needed, since the colour rule reads m_filter as each cell is painted.
  m_grid->viewport()->update();
  // Emitted after the filter is stored, so anything reading filter() in response sees the new
  // payer.
  Q_EMIT payerFilterChanged();
  // Focus goes back to the grid, so keyboard work carries on there after a choice.
  m_grid->setFocus();
}

void CategoryPanel::fillPayerSelector(const QStringList& payers) {
  // Blocked so that clearing and refilling do not run payerChosen for each passing text. The
  // filter is reset by hand instead, to match the first entry, "Everyone", now shown.
  const QSignalBlocker quiet(m_payerSelector);
  m_payerSelector->clear();
  m_payerSelector->addItem(PayerFilter::everyone());
  m_payerSelector->addItems(payers);
  m_filter = PayerFilter();
}

int CategoryPanel::payerSelectorHeight() const { return m_payerSelector->sizeHint().height(); }

// Appended at the end; the current choice and the filter stay as they were.
void CategoryPanel::addPayer(const QString& name) { m_payerSelector->addItem(name); }

void CategoryPanel::showEveryone() {
  const QSignalBlocker quiet(m_payerSelector);
  // Index 0 is the "Everyone" entry that fillPayerSelector puts first. With signals blocked,
  // neither payerChosen nor payerFilterChanged runs, and no repaint is asked for here.
  m_payerSelector->setCurrentIndex(0);
  m_filter = PayerFilter();
}

void CategoryPanel::showTotals(const CategoryTotals& totals, const QString& currencySymbol) {
  m_footer->cell(columnOf(CategoryColumn::Budget))
      ->setText(Money::footerText(totals.budget, currencySymbol));
  m_footer->cell(columnOf(CategoryColumn::Balance))
      ->setText(Money::footerText(totals.balance, currencySymbol));
  m_footer->cell(columnOf(CategoryColumn::OverUnder))
      ->setText(Money::footerText(totals.overUnder, currencySymbol));
  QLabel* days = m_footer->cell(columnOf(CategoryColumn::Days));
  // With no days value the label keeps its previous text, and the colours below are worked out
  // from that text, whatever it is.
  if (totals.days)
    days->setText(QString::number(*totals.days));
  m_footer->setColors(columnOf(CategoryColumn::Days), daysFooterColors(days->text()));
}
