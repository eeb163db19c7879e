// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetform.h"

#include "budget/budgetgrid.h"
#include "budget/budgetprinter.h"
#include "budget/budgetsidepanel.h"
#include "budget/budgettables.h"
#include "budget/categorypanel.h"
#include "budget/itempanel.h"
#include "budget/payerdialog.h"
#include "budget/suggestionswindow.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/postpending.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// resizeGrids moves the split by this many pixels per click, and kMinimumArea refuses any step
// that would leave the category panel or the item area at 85 pixels or less.
constexpr int kGridStep = 17; // one click of the "Resize Grids" bar
constexpr int kMinimumArea = 85;

// Walks up the parent chain, so a cell editor inside a grid's viewport still counts as inside that
// grid. A null widget gives false.
bool within(const QWidget* widget, const QWidget* container) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == container)
      return true;
  return false;
}
} // namespace

BudgetForm::BudgetForm(AppContext& context, BudgetTables& tables, QWidget* parent)
    : PageScreen(parent), m_context(context), m_tables(tables), m_rules(tables) {
  setObjectName(QStringLiteral("TBudgetForm"));
  Dialogs& dialogs = m_context.dialogs();
  m_side = new BudgetSidePanel(dialogs, m_tables.categories, this);
  m_categories = new CategoryPanel(dialogs, m_tables, m_rules, this);
  m_items = new ItemPanel(dialogs, m_tables, this);
  // The item panel keeps a fixed height that only resizeGrids changes. It starts at
  // m_itemAreaHeight, which is 170.
  m_items->setFixedHeight(m_itemAreaHeight);

  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->setSpacing(6);
  page->addWidget(m_side);
  auto* grids = new QVBoxLayout;
  grids->setSpacing(4);
  // Stretch 1 gives the category panel every pixel the fixed-height item panel leaves over, so
  // resizing the split only needs the item panel's height.
  grids->addWidget(m_categories, 1);
  grids->addWidget(m_items);
  page->addLayout(grids, 1);

  connectPanels();
  connectTables();
}

BudgetForm::~BudgetForm() { delete m_suggestions; }

QTableView* BudgetForm::categoryGrid() const { return m_categories->grid(); }
QTableView* BudgetForm::itemGrid() const { return m_items->grid(); }
PayerFilter BudgetForm::payerFilter() const { return m_categories->filter(); }

void BudgetForm::connectPanels() {
  Dialogs& dialogs = m_context.dialogs();
  connectGuarded(dialogs, m_side, &BudgetSidePanel::printRequested, this,
                 [this] { printBudget(PrintTarget::Printer); });
  connectGuarded(dialogs, m_side, &BudgetSidePanel::previewRequested, this,
                 [this] { printBudget(PrintTarget::Preview); });
  connectGuarded(dialogs, m_side, &BudgetSidePanel::setupRequested, this,
                 &BudgetForm::openPayerDialog);

  connectGuarded(dialogs, m_categories, &CategoryPanel::cellChanged, this,
                 &BudgetForm::categoryCellChanged);
  connectGuarded(dialogs, m_categories, &CategoryPanel::payerTyped, this, &BudgetForm::payerTyped);
  connectGuarded(dialogs, m_categories, &CategoryPanel::payerFilterChanged, this,
                 &BudgetForm::refreshCategoryFooter);
  // Not guarded here: scheduleFooters only sets flags and a zero timer, and the refresh it queues
  // runs under runGuarded.
  connect(m_categories, &CategoryPanel::recordDeleted, this,
          [this] { scheduleFooters(true, true); });

  connectGuarded(dialogs, m_items, &ItemPanel::cellChanged, this, &BudgetForm::itemCellChanged);
  connect(m_items, &ItemPanel::recordDeleted, this, [this] { scheduleFooters(false, true); });
  connect(m_items, &ItemPanel::resizeStepped, this, &BudgetForm::resizeGrids);

  // A null `now` means focus left the application, and nothing is posted then. A null `old` never
  // counts as inside a grid, so entering a grid saves nothing either.
  connectGuarded(dialogs, qApp, &QApplication::focusChanged, this,
                 [this](QWidget* old, QWidget* now) {
                   // Leaving a grid saves the record it was editing.
                   if (!now)
                     return;
                   // Both tests are needed: focus moving between a grid and its own cell editor
                   // stays within the grid and must not post the half-typed record.
                   if (within(old, categoryGrid()) && !within(now, categoryGrid()))
                     postPending(m_tables.categories, "on leaving the grid");
                   if (within(old, itemGrid()) && !within(now, itemGrid()))
                     postPending(m_tables.items, "on leaving the grid");
                 });
}

void BudgetForm::connectTables() {
  Dialogs& dialogs = m_context.dialogs();
  // A new current category changes the row that the grid and the side panel show and both footers'
  // sums, so all three are brought up to date.
  connectGuarded(dialogs, &m_tables.categories, &Table::recordChanged, this, [this] {
    m_categories->followTable();
    showCategoryName();
    scheduleFooters(true, true);
  });
  connectGuarded(dialogs, &m_tables.categories, &Table::fieldChanged, this,
                 [this](const QString& field) {
                   // Field names compare ignoring case here. Only an edit of the category's Item
                   // renames the side panel, but any field edit re-sums the category footer.
                   if (field.compare(CategoryField::Item, Qt::CaseInsensitive) == 0)
                     showCategoryName();
                   scheduleFooters(true, false);
                 });
  connectGuarded(dialogs, &m_tables.items, &Table::recordChanged, this, [this] {
    m_items->followTable();
    scheduleFooters(false, true);
  });
  // The timer in scheduleFooters refreshes the category footer as well whenever the item footer is
  // due, so item edits need only the item flag.
  connectGuarded(dialogs, &m_tables.items, &Table::fieldChanged, this,
                 [this] { scheduleFooters(false, true); });
}

// The tables open on the first showing, or again after an open that failed. If runGuarded catches
// a failure, `opened` stays false and the page stops here before touching closed tables, so the
// next showing retries.
void BudgetForm::pageShown() {
  if (!m_tables.categories.isOpen()) {
    bool opened = false;
    runGuarded(m_context.dialogs(), [&] {
      m_tables.open();
      m_items->showDateFormat(m_tables.items.dateFormat().pattern());
      m_rules.ensureFirstCategoryHasItem();
      m_categories->model()->reload();
      m_items->model()->reload();
      m_categories->fillPayerSelector(m_rules.payerNames());
      opened = true;
    });
    if (!opened)
      return;
  }
  // refreshAllDays runs on every showing, even when the tables were already open.
  try {
    // Days counts from the day an item was saved; bring it up to today on every showing.
    m_rules.refreshAllDays();
  } catch (const StoreError& error) {
    // Stale day counts are only a warning aid; never keep the page from opening.
    logIgnoredError(m_tables.categories.tableName(), "refreshing the day counts", error);
  }
  // Runs before the footers below, so they are summed with the selector as showEveryone leaves it.
  m_categories->showEveryone();
  refreshCategoryFooter();
  refreshItemFooter();
  m_categories->followTable();
  m_items->followTable();
  showCategoryName();
  categoryGrid()->setFocus();
  m_categories->fitColumns();
  m_items->fitColumns();
  // Both navigators take the payer selector's height so their buttons line up with it.
  const int buttonHeight = m_categories->payerSelectorHeight();
  m_categories->setNavigatorButtonHeight(buttonHeight);
  m_items->setNavigatorButtonHeight(buttonHeight);
}

// The pending item edit is saved first, then the category's.
void BudgetForm::pageLeaving() {
  postPending(m_tables.items, "on leaving the page");
  postPending(m_tables.categories, "on leaving the page");
}

// Coalesces bursts of changes. Only a call made while neither flag is set queues a timer; later
// calls just add their flags. Example: a category field edit (true,false) followed by an item
// record change (false,true) gives one timer that refreshes both footers.
void BudgetForm::scheduleFooters(bool category, bool item) {
  const bool idle = !m_categoryFooterDue && !m_itemFooterDue;
  m_categoryFooterDue |= category;
  m_itemFooterDue |= item;
  if (!idle)
    return;
  // One refresh after a burst of changes; the item footer first, since it writes the
  // category's balance that the category footer sums.
  QTimer::singleShot(0, this, [this] {
    // The flags are copied and cleared before refreshing, so a change raised by the refresh itself
    // queues a fresh timer instead of being lost.
    const bool item = m_itemFooterDue;
    const bool category = m_categoryFooterDue;
    m_itemFooterDue = m_categoryFooterDue = false;
    runGuarded(m_context.dialogs(), [&] {
      if (item)
        refreshItemFooter();
      if (category || item)
        refreshCategoryFooter();
    });
  });
}

// Returns quietly while the table is closed, since signals and the timer can fire before the first
// open succeeds.
void BudgetForm::refreshCategoryFooter() {
  if (!m_tables.categories.isOpen())
    return;
  m_categories->showTotals(m_rules.categoryTotals(m_categories->filter()),
                           m_tables.currencySymbol());
}

void BudgetForm::refreshItemFooter() {
  if (!m_tables.items.isOpen())
    return;
  m_items->showTotals(m_rules.refreshItemTotals(), m_tables.currencySymbol());
}

void BudgetForm::showCategoryName() {
  if (m_tables.categories.isOpen())
    m_side->showCategoryName(m_tables.categories.asString(CategoryField::Item));
}

// addPayerIfNew is true only when it added the name, and the selector then takes the last of
// payerNames as that new name. The category's picture is set from the typed text either way.
void BudgetForm::payerTyped(const QString& text) {
  if (m_rules.addPayerIfNew(text))
    m_categories->addPayer(m_rules.payerNames().last());
  m_rules.setCategoryPicture(text);
}

// Made on first use with no Qt parent; the destructor deletes it.
SuggestionsWindow& BudgetForm::suggestions() {
  if (!m_suggestions)
    m_suggestions =
        new SuggestionsWindow(m_context.dialogs(), m_context.printer(), m_tables.currencySymbol());
  return *m_suggestions;
}

void BudgetForm::openPayerDialog() {
  // The dialog works on the same tables, so the category's unsaved edit is posted before it opens.
  postPending(m_tables.categories, "before the payer dialog");
  {
    PayerDialog payers(m_tables, m_context.dialogs(), suggestions(), this);
    m_context.dialogs().exec(payers);
  }
  m_categories->fillPayerSelector(m_rules.payerNames());
  m_categories->model()->reload();
  scheduleFooters(true, false);
}

void BudgetForm::printBudget(PrintTarget target) {
  if (!m_tables.categories.isOpen())
    return;
  PrinterCanvas& canvas = m_context.printer();
  // A folder that takes every job as a PDF counts as a printer.
  if (canvas.installedPrinters().isEmpty()) {
    m_context.dialogs().message(QStringLiteral("There are no printers installed"), QString(),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  BudgetPrintOptions options;
  m_side->readPrintChoices(options);
  const std::optional<QFont> font =
      m_context.dialogs().chooseFont(QFont(QStringLiteral("Arial"), 10), this);
  // A cancelled font choice ends the print quietly.
  if (!font)
    return;
  options.font = *font;

  options.filter = m_categories->filter();
  // The printout takes its column widths and screen resolution from the grids as they are on
  // screen now.
  const QHeaderView* categoryHeader = categoryGrid()->horizontalHeader();
  for (int column = 0; column < CategoryColumnCount; ++column)
    options.categoryWidths[size_t(column)] = categoryHeader->sectionSize(column);
  const QHeaderView* itemHeader = itemGrid()->horizontalHeader();
  for (int column = 0; column < ItemColumnCount; ++column)
    options.itemWidths[size_t(column)] = itemHeader->sectionSize(column);
  if (const QScreen* s = screen())
    options.screenDpi = qRound(s->logicalDotsPerInchX());

  // The read and draw callbacks capture `data` and `options` by reference. Both are locals of this
  // method and outlive the runPrintJob call.
  BudgetPrintData data;
  runPrintJob(PrintServices::of(m_context), target, this,
              {.caption = QStringLiteral("Print Budget"),
               .stopWindow = true,
               .read = [&] { data = readBudget(m_tables, options); },
               .draw =
                   [&](PrinterCanvas& canvas) {
                     return drawBudget(canvas, data, options, printControl(m_context));
                   }});
}

void BudgetForm::categoryCellChanged(const QModelIndex& current, const QModelIndex& previous) {
  Table& categories = m_tables.categories;
  runGuarded(m_context.dialogs(), [&] {
    // The over/under is recomputed for the cell being left, before the table moves to the new row.
    if (previous.isValid())
      m_rules.updateCategoryOverUnder();
    // recordNumber counts from 1 and rows from 0, so row 2 matches record 3. The table moves only
    // when they differ.
    if (current.row() != categories.recordNumber() - 1)
      categories.moveTo(current.row());
  });
  // The redirect sits outside runGuarded, so the cursor still leaves a read-only cell if the
  // update above failed.
  if (const auto to = categoryCursorRedirect(CategoryColumn(current.column())))
    m_categories->moveCursorTo(*to);
}

void BudgetForm::itemCellChanged(const QModelIndex& current, const QModelIndex& previous) {
  Table& items = m_tables.items;
  runGuarded(m_context.dialogs(), [&] {
    // The same pattern as the category grid: the balance is recomputed for the cell being left,
    // then the 1-based record number is matched to the 0-based row.
    if (previous.isValid())
      m_rules.updateItemBalance();
    if (current.row() != items.recordNumber() - 1)
      items.moveTo(current.row());
  });
  if (const auto to = itemCursorRedirect(ItemColumn(current.column())))
    m_items->moveCursorTo(*to);
}

// A step up grows the item area and a step down shrinks it. Example: with the category panel 120
// high, 120 - 17 = 103 > 85, so the item area goes from 170 to 187. With the item area at 102, 102
// - 17 = 85 is not above 85, so it stays.
void BudgetForm::resizeGrids(int action) {
  const int categoryArea = m_categories->height();
  if (action == QAbstractSlider::SliderSingleStepSub && categoryArea - kGridStep > kMinimumArea)
    m_itemAreaHeight += kGridStep;
  else if (action == QAbstractSlider::SliderSingleStepAdd &&
           m_itemAreaHeight - kGridStep > kMinimumArea)
    m_itemAreaHeight -= kGridStep;
  // Applied even for other slider actions, which leave the height unchanged.
  m_items->setFixedHeight(m_itemAreaHeight);
}
