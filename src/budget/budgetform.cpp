// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetform.h"

#include "budget/budgetdatamodule.h"
#include "budget/budgetgrid.h"
#include "budget/budgetprinter.h"
#include "budget/budgetsetupform.h"
#include "budget/money.h"
#include "budget/suggestbudgetform.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int columnOf(CategoryColumn c) { return int(c); }
constexpr int columnOf(ItemColumn c) { return int(c); }

constexpr int kGridStep = 17; // one click of the "Resize Grids" bar
constexpr int kMinimumArea = 85;

QString moneyCell(const QVariant& value, const QVariantList&) {
  return value.isValid() && !value.isNull() ? Money::cellText(value.toLongLong()) : QString();
}

qint64 moneyOf(const QVariant& value) {
  return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

QVariant fieldOf(const Table& table, const QVariantList& record, const QString& field) {
  const int i = table.fieldIndex(field);
  return i >= 0 && i < record.size() ? record.at(i) : QVariant();
}

using Display = std::function<QString(const QVariant&, const QVariantList&)>;

GridColumn gridColumn(const QString& field, const char* title, int width,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                      bool readOnly = false, Display display = {}) {
  GridColumn column;
  column.field = field;
  column.title = QString::fromLatin1(title);
  column.width = width;
  column.alignment = alignment;
  column.readOnly = readOnly;
  column.display = std::move(display);
  return column;
}

bool within(const QWidget* widget, const QWidget* container) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == container)
      return true;
  return false;
}

// The "Who Pays" cell: a drop-down of the payers in which any name may be typed.
class PayerDelegate : public QStyledItemDelegate {
public:
  PayerDelegate(TBudgetForm* form, BudgetRules& rules)
      : QStyledItemDelegate(form), m_form(form), m_rules(rules) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("PaysEditor"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is stored as typed: no inline completion of "Bride" to "Bride's Family".
    combo->setCompleter(nullptr);
    combo->addItems(m_rules.payerNames());
    return combo;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    if (text == index.data(Qt::EditRole).toString())
      return;
    if (model->setData(index, text, Qt::EditRole))
      m_form->payerTyped(text);
  }

private:
  TBudgetForm* m_form;
  BudgetRules& m_rules;
};
} // namespace

TBudgetForm::TBudgetForm(AppContext& context, TBudgetDataModule& module, QWidget* parent)
    : PageScreen(parent), m_context(context), m_module(module), m_rules(module) {
  setObjectName(QStringLiteral("TBudgetForm"));
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->setSpacing(6);
  page->addWidget(createLeftPanel());

  auto* grids = new QVBoxLayout;
  grids->setSpacing(4);
  grids->addWidget(createCategoryArea(), 1);
  m_itemArea = createItemArea();
  m_itemArea->setFixedHeight(m_itemAreaHeight);
  grids->addWidget(m_itemArea);
  page->addLayout(grids, 1);

  connectTables();
  connectGuarded(m_context.dialogs(), qApp, &QApplication::focusChanged, this,
                 [this](QWidget* old, QWidget* now) {
                   // Leaving a grid saves the record it was editing.
                   if (!now)
                     return;
                   if (within(old, m_categoryGrid) && !within(now, m_categoryGrid))
                     postGridTable(m_module.wwBudget1Table);
                   if (within(old, m_itemGrid) && !within(now, m_itemGrid))
                     postGridTable(m_module.wwBudget2Table);
                 });
}

QWidget* TBudgetForm::createLeftPanel() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(146);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  auto* caption = new QLabel(QStringLiteral("Vendor notes for"), panel);
  caption->setAlignment(Qt::AlignCenter);
  m_categoryName = new QLabel(panel);
  m_categoryName->setObjectName(QStringLiteral("CategoryNameLabel"));
  m_categoryName->setAlignment(Qt::AlignCenter);
  QFont bold = m_categoryName->font();
  bold.setBold(true);
  m_categoryName->setFont(bold);
  m_categoryNotes = new QPlainTextEdit(panel);
  m_categoryNotes->setObjectName(QStringLiteral("CategoryNotes"));
  m_categoryNotes->setAccessibleName(QStringLiteral("Category notes"));
  FieldBinding::bind(m_context.dialogs(), m_categoryNotes, m_module.wwBudget1Table,
                     CategoryField::Notes);
  column->addWidget(caption);
  column->addWidget(m_categoryName);
  column->addWidget(m_categoryNotes, 1);

  auto* options = new QGroupBox(QStringLiteral("Print Options"), panel);
  options->setObjectName(QStringLiteral("PrintOptionsGroup"));
  auto* optionRows = new QVBoxLayout(options);
  optionRows->setContentsMargins(4, 2, 2, 4);
  optionRows->setSpacing(1);
  m_allRows = new QRadioButton(QStringLiteral("Print All Rows"), options);
  m_allRows->setObjectName(QStringLiteral("PrintAllRowsRadio"));
  auto* selectedRow = new QRadioButton(QStringLiteral("Just Selected Row"), options);
  selectedRow->setObjectName(QStringLiteral("JustSelectedRowRadio"));
  selectedRow->setChecked(true);
  m_printNotes = new QCheckBox(QStringLiteral("Print Notes"), options);
  m_printNotes->setObjectName(QStringLiteral("PrintNotesCheck"));
  m_printNotes->setChecked(true);
  m_printItems = new QCheckBox(QStringLiteral("Items (bottom)"), options);
  m_printItems->setObjectName(QStringLiteral("ItemsBottomCheck"));
  m_printItems->setChecked(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_allRows, selectedRow, m_printNotes, m_printItems})
    optionRows->addWidget(w);
  auto* print = new QPushButton(QStringLiteral("Print Budget"), options);
  print->setObjectName(QStringLiteral("PrintBudgetButton"));
  connectGuarded(m_context.dialogs(), print, &QPushButton::clicked, this,
                 [this] { PrintBudget(PrintTarget::Printer); });
  auto* preview = new QPushButton(QStringLiteral("Preview"), options);
  preview->setObjectName(QStringLiteral("PreviewBudgetButton"));
  connectGuarded(m_context.dialogs(), preview, &QPushButton::clicked, this,
                 [this] { PrintBudget(PrintTarget::Preview); });
  optionRows->addWidget(print);
  optionRows->addWidget(preview);
  column->addWidget(options);

  auto* setup = new QPushButton(QStringLiteral("Setup/Suggestions"), panel);
  setup->setObjectName(QStringLiteral("SetupSuggestionsButton"));
  connectGuarded(m_context.dialogs(), setup, &QPushButton::clicked, this,
                 &TBudgetForm::SetupButtonClick);
  column->addWidget(setup);
  return panel;
}

QWidget* TBudgetForm::createCategoryArea() {
  auto* area = new QWidget(this);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Widths in characters: digits for amounts and days, an average letter for names.
  const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const int letter = fontMetrics().averageCharWidth();
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  QList<GridColumn> columns{
      gridColumn(CategoryField::Item, "Description", 30 * ch),
      gridColumn(CategoryField::Image, " ", 3 * letter, Qt::AlignCenter, true),
      gridColumn(CategoryField::Pays, "Who Pays", 19 * letter),
      gridColumn(CategoryField::Budget, "Budget", 12 * ch, right, false, moneyCell),
      gridColumn(CategoryField::Balance, "Balance Fwd", 12 * ch, right, true, moneyCell),
      gridColumn(CategoryField::OverUnder, "(Over)/Under", 12 * ch, right, true, moneyCell),
      gridColumn(CategoryField::Days, " Days", 5 * ch, Qt::AlignCenter, true),
  };
  m_categoryModel = new BudgetGridModel(m_context.dialogs(), m_module.wwBudget1Table, columns,
                                        m_module.currencySymbol(), this);
  m_categoryModel->setMoneyColumns({columnOf(CategoryColumn::Budget),
                                    columnOf(CategoryColumn::Balance),
                                    columnOf(CategoryColumn::OverUnder)});
  m_categoryModel->setPictureColumn(columnOf(CategoryColumn::Image));
  m_categoryModel->setTitleColor(columnOf(CategoryColumn::Balance), BudgetColors::Green);
  m_categoryModel->setTitleColor(columnOf(CategoryColumn::Pays), BudgetColors::Black);
  m_categoryModel->setTitleColor(columnOf(CategoryColumn::Days), BudgetColors::Black);
  m_categoryModel->setCellColorRule([this](int column, const QVariantList& record, bool) {
    if (m_module.busy)
      return CellColors{};
    const Table& t = m_module.wwBudget1Table;
    const BudgetColors colors = categoryCellColors(
        CategoryColumn(column), fieldOf(t, record, CategoryField::Days).toString(),
        moneyOf(fieldOf(t, record, CategoryField::Balance)),
        fieldOf(t, record, CategoryField::Pays).toString(), m_filter);
    return CellColors{colors.background, colors.foreground};
  });

  m_categoryGrid = new QTableView(area);
  m_categoryGrid->setObjectName(QStringLiteral("CategoryGrid"));
  m_categoryGrid->setAccessibleName(QStringLiteral("Budget categories"));
  m_categoryGrid->setModel(m_categoryModel);
  m_categoryGrid->setItemDelegateForColumn(columnOf(CategoryColumn::Pays),
                                           new PayerDelegate(this, m_rules));
  m_categoryNavigator = new RecordNavigator(m_module.wwBudget1Table, m_context.dialogs());
  m_categoryNavigator->setObjectName(QStringLiteral("CategoryNavigator"));
  m_categoryFooter = new GridFooter(m_categoryGrid, m_categoryNavigator, 24, area);
  m_categoryFooter->setObjectName(QStringLiteral("CategoryFooter"));
  for (const auto& [col, name] : {std::pair{columnOf(CategoryColumn::Budget), "BudgetFooter"},
                                  {columnOf(CategoryColumn::Balance), "BalanceFwdFooter"},
                                  {columnOf(CategoryColumn::OverUnder), "OverUnderFooter"},
                                  {columnOf(CategoryColumn::Days), "DaysFooter"}})
    m_categoryFooter->addCell(col, QString::fromLatin1(name));
  m_categoryFooter->cell(columnOf(CategoryColumn::Days))->setAlignment(Qt::AlignCenter);
  m_categoryFooter->setColors(columnOf(CategoryColumn::Balance), {QColor(), BudgetColors::Green});
  m_categoryFooter->setColors(columnOf(CategoryColumn::Days), daysFooterColors(QString()));
  m_payerSelector = new QComboBox;
  m_payerSelector->setObjectName(QStringLiteral("PayerSelector"));
  m_payerSelector->setToolTip(QStringLiteral("Totals for one payer"));
  m_categoryFooter->placeUnder(columnOf(CategoryColumn::Pays), m_payerSelector);
  connectGuarded(m_context.dialogs(), m_payerSelector, &QComboBox::currentTextChanged, this,
                 &TBudgetForm::PayerSelectorChange);
  m_categoryNavigator->confirmDelete = [this] { return confirmDelete(); };
  connectGuarded(m_context.dialogs(), m_categoryNavigator, &RecordNavigator::clicked, this,
                 [this](RecordNavigator::Button b) {
                   if (b == RecordNavigator::Delete)
                     scheduleFooters(true, true);
                   m_categoryGrid->setFocus();
                 });

  column->addWidget(m_categoryGrid, 1);
  column->addWidget(m_categoryFooter);
  return area;
}

QWidget* TBudgetForm::createItemArea() {
  auto* area = new QWidget(this);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);

  auto* gridStack = new QVBoxLayout;
  gridStack->setSpacing(0);
  const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  QList<GridColumn> columns{
      gridColumn(ItemField::Item, "Item", 30 * ch),
      gridColumn(ItemField::Total, "Total", 10 * ch, right, false, moneyCell),
      gridColumn(ItemField::Deposit, "Payment", 10 * ch, right, false, moneyCell),
      gridColumn(ItemField::Balance, "Balance", 10 * ch, right, true, moneyCell),
      gridColumn(ItemField::DueDate, "Due Date", 12 * ch, Qt::AlignCenter),
  };
  m_itemModel = new BudgetGridModel(m_context.dialogs(), m_module.wwBudget2Table, columns,
                                    m_module.currencySymbol(), this);
  m_itemModel->setMoneyColumns(
      {columnOf(ItemColumn::Total), columnOf(ItemColumn::Deposit), columnOf(ItemColumn::Balance)});
  m_itemModel->setTitleColor(columnOf(ItemColumn::Balance), BudgetColors::Green);
  m_itemModel->setTitleColor(columnOf(ItemColumn::Deposit), BudgetColors::Green);
  m_itemModel->setTitleColor(columnOf(ItemColumn::DueDate), BudgetColors::Black);
  m_itemModel->setCellColorRule([this](int column, const QVariantList& record, bool) {
    if (m_module.busy)
      return CellColors{};
    const Table& t = m_module.wwBudget2Table;
    const BudgetColors colors =
        itemCellColors(ItemColumn(column), moneyOf(fieldOf(t, record, ItemField::Balance)),
                       fieldOf(t, record, ItemField::DueDate).toDate(), m_module.today());
    return CellColors{colors.background, colors.foreground};
  });

  m_itemGrid = new QTableView(area);
  m_itemGrid->setObjectName(QStringLiteral("ItemGrid"));
  m_itemGrid->setAccessibleName(QStringLiteral("Budget items"));
  m_itemGrid->setModel(m_itemModel);
  m_itemNavigator = new RecordNavigator(m_module.wwBudget2Table, m_context.dialogs());
  m_itemNavigator->setObjectName(QStringLiteral("ItemNavigator"));
  m_itemFooter = new GridFooter(m_itemGrid, m_itemNavigator, 23, area);
  m_itemFooter->setObjectName(QStringLiteral("ItemFooter"));
  for (const auto& [col, name] : {std::pair{columnOf(ItemColumn::Total), "TotalFooter"},
                                  {columnOf(ItemColumn::Deposit), "PaymentFooter"},
                                  {columnOf(ItemColumn::Balance), "ItemBalanceFooter"}})
    m_itemFooter->addCell(col, QString::fromLatin1(name));
  m_itemFooter->setColors(columnOf(ItemColumn::Deposit), {QColor(), BudgetColors::Green});
  m_itemFooter->setColors(columnOf(ItemColumn::Balance), {QColor(), BudgetColors::Green});
  m_dateFormat = new QLineEdit;
  m_dateFormat->setObjectName(QStringLiteral("DateFormatEdit"));
  m_dateFormat->setAccessibleName(QStringLiteral("Date format"));
  m_dateFormat->setReadOnly(true);
  m_dateFormat->setAlignment(Qt::AlignCenter);
  m_dateFormat->setToolTip(QStringLiteral("Date Format"));
  m_dateFormat->setFocusPolicy(Qt::NoFocus);
  m_itemFooter->placeUnder(columnOf(ItemColumn::DueDate), m_dateFormat);
  m_itemNavigator->confirmDelete = [this] { return confirmDelete(); };
  connectGuarded(m_context.dialogs(), m_itemNavigator, &RecordNavigator::clicked, this,
                 [this](RecordNavigator::Button b) {
                   if (b == RecordNavigator::Delete)
                     scheduleFooters(false, true);
                   m_itemGrid->setFocus();
                 });
  gridStack->addWidget(m_itemGrid, 1);
  gridStack->addWidget(m_itemFooter);
  row->addLayout(gridStack, 1);

  auto* notesColumn = new QVBoxLayout;
  notesColumn->setSpacing(2);
  auto* resizeRow = new QHBoxLayout;
  m_resizeBar = new QScrollBar(Qt::Vertical, area);
  m_resizeBar->setObjectName(QStringLiteral("ResizeGridsBar"));
  m_resizeBar->setAccessibleName(QStringLiteral("Resize grids"));
  m_resizeBar->setToolTip(QStringLiteral("Resize Grids"));
  m_resizeBar->setRange(0, 2);
  m_resizeBar->setValue(1);
  m_resizeBar->setPageStep(1);
  m_resizeBar->setFixedSize(16, 34);
  connectGuarded(m_context.dialogs(), m_resizeBar, &QScrollBar::actionTriggered, this,
                 &TBudgetForm::resizeGrids);
  resizeRow->addWidget(m_resizeBar);
  resizeRow->addWidget(new QLabel(QStringLiteral("Resize Grids"), area));
  resizeRow->addStretch();
  notesColumn->addLayout(resizeRow);
  notesColumn->addWidget(new QLabel(QStringLiteral("Item Notes (each)"), area));
  m_itemNotes = new QPlainTextEdit(area);
  m_itemNotes->setObjectName(QStringLiteral("ItemNotes"));
  m_itemNotes->setAccessibleName(QStringLiteral("Item notes (each)"));
  FieldBinding::bind(m_context.dialogs(), m_itemNotes, m_module.wwBudget2Table, ItemField::Notes);
  notesColumn->addWidget(m_itemNotes, 1);
  auto* notes = new QWidget(area);
  notes->setLayout(notesColumn);
  notesColumn->setContentsMargins(0, 0, 0, 0);
  notes->setFixedWidth(130);
  row->addWidget(notes);
  return area;
}

void TBudgetForm::connectTables() {
  for (QTableView* grid : {m_categoryGrid, m_itemGrid}) {
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    grid->verticalHeader()->hide();
    grid->viewport()->installEventFilter(this);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const auto* model = static_cast<BudgetGridModel*>(grid->model());
    for (int i = 0; i < model->columns().size(); ++i)
      grid->horizontalHeader()->resizeSection(i, model->columns()[i].width);
  }
  connectGuarded(m_context.dialogs(), m_categoryGrid->selectionModel(),
                 &QItemSelectionModel::currentChanged, this, &TBudgetForm::categoryCellChanged);
  connectGuarded(m_context.dialogs(), m_itemGrid->selectionModel(),
                 &QItemSelectionModel::currentChanged, this, &TBudgetForm::itemCellChanged);

  Table& categories = m_module.wwBudget1Table;
  Table& items = m_module.wwBudget2Table;
  connectGuarded(m_context.dialogs(), &categories, &Table::recordChanged, this, [this] {
    followTable(m_categoryGrid, m_module.wwBudget1Table);
    showCategoryName();
    scheduleFooters(true, true);
  });
  connectGuarded(m_context.dialogs(), &categories, &Table::fieldChanged, this,
                 [this](const QString& field) {
                   if (field.compare(CategoryField::Item, Qt::CaseInsensitive) == 0)
                     showCategoryName();
                   scheduleFooters(true, false);
                 });
  connectGuarded(m_context.dialogs(), &items, &Table::recordChanged, this, [this] {
    followTable(m_itemGrid, m_module.wwBudget2Table);
    scheduleFooters(false, true);
  });
  connectGuarded(m_context.dialogs(), &items, &Table::fieldChanged, this,
                 [this] { scheduleFooters(false, true); });
}

void TBudgetForm::pageShown() {
  m_filter = PayerFilter();
  if (!m_module.wwBudget1Table.isOpen()) {
    try {
      m_module.OpenBudgetTables();
      m_dateFormat->setText(m_module.wwBudget2Table.dateFormat().pattern());
      m_rules.ensureFirstCategoryHasItem();
      m_categoryModel->reload();
      m_itemModel->reload();
      FillPayerSelector();
    } catch (const StoreError& error) {
      m_context.dialogs().showError(error.message());
      return;
    }
  }
  try {
    // Days counts from the day an item was saved; bring it up to today on every showing.
    m_rules.refreshAllDays();
  } catch (const StoreError& error) {
    // Stale day counts are only a warning aid; never keep the page from opening.
    logIgnoredError(m_module.wwBudget1Table.tableName(), "refreshing the day counts", error);
  }
  {
    const QSignalBlocker quiet(m_payerSelector);
    m_payerSelector->setCurrentIndex(0);
  }
  m_filter = PayerFilter();
  RefreshCategoryFooter();
  RefreshItemFooter();
  followTable(m_categoryGrid, m_module.wwBudget1Table);
  followTable(m_itemGrid, m_module.wwBudget2Table);
  showCategoryName();
  m_categoryGrid->setFocus();
  fitItemColumns();
  m_categoryNavigator->setButtonHeight(m_payerSelector->sizeHint().height());
  m_itemNavigator->setButtonHeight(m_payerSelector->sizeHint().height());
}

void TBudgetForm::pageLeaving() {
  postGridTable(m_module.wwBudget2Table);
  postGridTable(m_module.wwBudget1Table);
}

void TBudgetForm::postGridTable(Table& table) {
  if (!table.isOpen() || !table.isEditing())
    return;
  try {
    table.post();
  } catch (const StoreError& error) {
    // The edit stays pending; the closing save tries again.
    logIgnoredError(table.tableName(), "post", error);
  }
}

void TBudgetForm::scheduleFooters(bool category, bool item) {
  const bool idle = !m_categoryFooterDue && !m_itemFooterDue;
  m_categoryFooterDue |= category;
  m_itemFooterDue |= item;
  if (!idle)
    return;
  // One refresh after a burst of changes; the item footer first, since it writes the
  // category's balance that the category footer sums.
  QTimer::singleShot(0, this, [this] {
    const bool item = m_itemFooterDue;
    const bool category = m_categoryFooterDue;
    m_itemFooterDue = m_categoryFooterDue = false;
    try {
      if (item)
        RefreshItemFooter();
      if (category || item)
        RefreshCategoryFooter();
    } catch (const StoreError& error) {
      m_context.dialogs().showError(error.message());
    }
  });
}

void TBudgetForm::RefreshCategoryFooter() {
  if (m_module.busy || !m_module.wwBudget1Table.isOpen())
    return;
  const CategoryTotals totals = m_rules.categoryTotals(m_filter);
  m_categoryFooter->cell(columnOf(CategoryColumn::Budget))
      ->setText(Money::footerText(totals.budget, m_module.currencySymbol()));
  m_categoryFooter->cell(columnOf(CategoryColumn::Balance))
      ->setText(Money::footerText(totals.balance, m_module.currencySymbol()));
  m_categoryFooter->cell(columnOf(CategoryColumn::OverUnder))
      ->setText(Money::footerText(totals.overUnder, m_module.currencySymbol()));
  QLabel* days = m_categoryFooter->cell(columnOf(CategoryColumn::Days));
  if (totals.days)
    days->setText(QString::number(*totals.days));
  m_categoryFooter->setColors(columnOf(CategoryColumn::Days), daysFooterColors(days->text()));
}

void TBudgetForm::RefreshItemFooter() {
  if (m_module.busy || !m_module.wwBudget2Table.isOpen())
    return;
  const ItemTotals totals = m_rules.refreshItemTotals();
  const QString& symbol = m_module.currencySymbol();
  m_itemFooter->cell(columnOf(ItemColumn::Total))->setText(Money::footerText(totals.total, symbol));
  m_itemFooter->cell(columnOf(ItemColumn::Deposit))
      ->setText(Money::footerText(totals.deposit, symbol));
  m_itemFooter->cell(columnOf(ItemColumn::Balance))
      ->setText(Money::footerText(totals.balance, symbol));
}

void TBudgetForm::FillPayerSelector() {
  const QSignalBlocker quiet(m_payerSelector);
  m_payerSelector->clear();
  m_payerSelector->addItem(PayerFilter::everyone());
  m_payerSelector->addItems(m_rules.payerNames());
}

void TBudgetForm::PayerSelectorChange() {
  if (m_module.busy)
    return;
  m_filter.selected = m_payerSelector->currentText();
  RefreshCategoryFooter();
  m_categoryGrid->viewport()->update();
  m_categoryGrid->setFocus();
}

void TBudgetForm::payerTyped(const QString& text) {
  try {
    if (m_rules.addPayerIfNew(text))
      m_payerSelector->addItem(m_rules.payerNames().last());
    m_rules.SetCategoryPicture(text);
  } catch (const StoreError& error) {
    m_context.dialogs().showError(error.message());
  }
}

TBudgetForm::~TBudgetForm() { delete m_suggestions; }

TSuggestBudgetForm& TBudgetForm::suggestions() {
  if (!m_suggestions)
    m_suggestions =
        new TSuggestBudgetForm(m_context.dialogs(), m_context.printer(), m_module.currencySymbol());
  return *m_suggestions;
}

void TBudgetForm::SetupButtonClick() {
  postGridTable(m_module.wwBudget1Table);
  {
    TBudgetSetupForm setup(m_module, m_context.dialogs(), suggestions(), this);
    m_context.dialogs().exec(setup);
  }
  FillPayerSelector();
  m_filter = PayerFilter();
  m_categoryModel->reload();
  scheduleFooters(true, false);
}

void TBudgetForm::PrintBudget(PrintTarget target) {
  if (!m_module.wwBudget1Table.isOpen())
    return;
  PrinterCanvas& canvas = m_context.printer();
  // A folder that takes every job as a PDF counts as a printer.
  if (canvas.installedPrinters().isEmpty()) {
    m_context.dialogs().message(QStringLiteral("There are no printers installed"), QString(),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  BudgetPrintOptions options;
  options.allRows = m_allRows->isChecked();
  options.notes = m_printNotes->isChecked();
  options.items = m_printItems->isChecked();
  const std::optional<QFont> font =
      m_context.dialogs().chooseFont(QFont(QStringLiteral("Arial"), 10), this);
  if (!font)
    return;
  options.font = *font;

  options.filter = m_filter;
  const QHeaderView* categoryHeader = m_categoryGrid->horizontalHeader();
  for (int column = 0; column < CategoryColumnCount; ++column)
    options.categoryWidths[size_t(column)] = categoryHeader->sectionSize(column);
  const QHeaderView* itemHeader = m_itemGrid->horizontalHeader();
  for (int column = 0; column < ItemColumnCount; ++column)
    options.itemWidths[size_t(column)] = itemHeader->sectionSize(column);
  if (const QScreen* s = screen())
    options.screenDpi = qRound(s->logicalDotsPerInchX());

  BudgetPrintData data;
  runPrintJob(PrintServices::of(m_context), target, this,
              {.caption = QStringLiteral("Print Budget"),
               .stopWindow = true,
               .read = [&] { data = readBudget(m_module, options); },
               .draw =
                   [&](PrinterCanvas& canvas) {
                     return drawBudget(canvas, data, options, printControl(m_context));
                   }});
}

void TBudgetForm::followTable(QTableView* grid, Table& table) {
  if (!table.isOpen())
    return;
  const int row = table.recordNumber() - 1;
  const QModelIndex current = grid->currentIndex();
  if (row < 0 || row >= grid->model()->rowCount() || current.row() == row)
    return;
  m_moving = true;
  grid->setCurrentIndex(grid->model()->index(row, current.isValid() ? current.column() : 0));
  m_moving = false;
}

void TBudgetForm::categoryCellChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (m_moving || m_module.busy || !current.isValid())
    return;
  Table& categories = m_module.wwBudget1Table;
  try {
    if (previous.isValid())
      m_rules.updateCategoryOverUnder();
    if (current.row() != categories.recordNumber() - 1)
      categories.moveTo(current.row());
  } catch (const StoreError& error) {
    m_context.dialogs().showError(error.message());
  }
  // The picture follows the payer and the sums are computed: the cursor skips them.
  int redirect = -1;
  if (current.column() == columnOf(CategoryColumn::Image))
    redirect = columnOf(CategoryColumn::Pays);
  else if (current.column() == columnOf(CategoryColumn::Balance) ||
           current.column() == columnOf(CategoryColumn::OverUnder) ||
           current.column() == columnOf(CategoryColumn::Days))
    redirect = columnOf(CategoryColumn::Item);
  if (redirect >= 0) {
    m_moving = true;
    m_categoryGrid->setCurrentIndex(m_categoryModel->index(current.row(), redirect));
    m_moving = false;
  }
}

void TBudgetForm::itemCellChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (m_moving || m_module.busy || !current.isValid())
    return;
  Table& items = m_module.wwBudget2Table;
  try {
    if (previous.isValid())
      m_rules.updateItemBalance();
    if (current.row() != items.recordNumber() - 1)
      items.moveTo(current.row());
  } catch (const StoreError& error) {
    m_context.dialogs().showError(error.message());
  }
  if (current.column() == columnOf(ItemColumn::Balance)) {
    m_moving = true;
    m_itemGrid->setCurrentIndex(m_itemModel->index(current.row(), columnOf(ItemColumn::DueDate)));
    m_moving = false;
  }
}

void TBudgetForm::showCategoryName() {
  if (m_module.busy || !m_module.wwBudget1Table.isOpen())
    return;
  m_categoryName->setText(m_module.wwBudget1Table.asString(CategoryField::Item));
}

bool TBudgetForm::confirmDelete() {
  return m_context.dialogs().message(QStringLiteral("Delete record?"), QString(),
                                     Dialogs::Buttons::OkCancel,
                                     Dialogs::Icon::Question) == Dialogs::Answer::Ok;
}

void TBudgetForm::resizeGrids(int action) {
  const int categoryArea = m_categoryGrid->parentWidget()->height();
  if (action == QAbstractSlider::SliderSingleStepSub && categoryArea - kGridStep > kMinimumArea)
    m_itemAreaHeight += kGridStep;
  else if (action == QAbstractSlider::SliderSingleStepAdd &&
           m_itemAreaHeight - kGridStep > kMinimumArea)
    m_itemAreaHeight -= kGridStep;
  m_itemArea->setFixedHeight(m_itemAreaHeight);
  // The bar only gives steps; keep its thumb in the middle so both arrows always work.
  QTimer::singleShot(0, m_resizeBar, [bar = m_resizeBar] { bar->setValue(1); });
}

void TBudgetForm::fitItemColumns() {
  // The description column takes whatever width the other columns leave.
  for (QTableView* grid : {m_categoryGrid, m_itemGrid}) {
    QHeaderView* header = grid->horizontalHeader();
    int others = 0;
    for (int i = 1; i < header->count(); ++i)
      others += header->sectionSize(i);
    const int available = grid->viewport()->width() - others;
    header->resizeSection(0, std::max(available, 60));
  }
  m_categoryFooter->relayout();
  m_itemFooter->relayout();
}

bool TBudgetForm::eventFilter(QObject* watched, QEvent* event) {
  // The grids' visible widths change with the page and with their scroll bars.
  if (event->type() == QEvent::Resize &&
      (watched == m_categoryGrid->viewport() || watched == m_itemGrid->viewport()))
    fitItemColumns();
  return PageScreen::eventFilter(watched, event);
}
