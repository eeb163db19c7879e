// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetrules.h"

#include "budget/budgetdatamodule.h"
#include "shell/frozencontrols.h"
#include "store/table.h"

namespace {

// Runs one table step whose failure the budget rules deliberately ignore (starting an
// edit, posting): the rule goes on with what it has.
template <typename Step> void ignoringErrors(Step step) {
  try {
    step();
  } catch (const StoreError& error) {
    logIgnoredError(QStringLiteral("Budget1.DAT/Budget2.DAT"), "budget rule step", error);
  }
}

void postPending(Table& table) {
  if (table.isEditing())
    ignoringErrors([&] { table.post(); });
}

qint64 currencyOrZero(const Table& table, const QString& field) {
  return table.isNull(field) ? 0 : table.asCurrency(field);
}

QString counterFilter(qint64 categoryId) {
  return ItemField::Counter + QStringLiteral(" = ") + filterQuote(QString::number(categoryId));
}

// Visits the records of `work` first to last. Where `live` (the table the user sees) is
// editing a record of the same set, that record is read from `live`, so totals include
// what is typed but not yet saved; a new record not yet saved is visited at the end.
template <typename Visit>
void visitWithLive(Table& work, const Table& live, bool liveBelongs, Visit visit) {
  const bool liveEditing = liveBelongs && live.isEditing();
  const qint64 liveId = liveEditing ? live.recordId() : 0;
  for (work.first(); !work.eof() && !work.isEmpty(); work.next()) {
    if (liveId != 0 && work.recordId() == liveId)
      visit(live);
    else
      visit(static_cast<const Table&>(work));
  }
  if (liveEditing && live.state() == Table::State::Insert)
    visit(live);
}

class FilterScope {
public:
  FilterScope(Table& table, const QString& filter) : m_table(table) {
    m_table.setFilter(filter);
    m_table.setFiltered(true);
  }
  ~FilterScope() {
    try {
      m_table.setFiltered(false);
      m_table.setFilter(QString());
    } catch (const StoreError& error) {
      // A destructor must not throw; the next filter set on the table replaces this one.
      logIgnoredError(m_table.tableName(), "clearing a filter", error);
    }
  }
  FilterScope(const FilterScope&) = delete;
  FilterScope& operator=(const FilterScope&) = delete;

private:
  Table& m_table;
};
} // namespace

BudgetRules::BudgetRules(TBudgetDataModule& module) : m_module(module) {}

qint64 BudgetRules::SumCategoryField(const QString& field, const PayerFilter& filter) const {
  if (m_module.busy)
    return 0;
  Table& work = m_module.wwWork1Table;
  postPending(work);
  qint64 sum = 0;
  visitWithLive(work, m_module.wwBudget1Table, true, [&](const Table& record) {
    if (filter.admits(record.asString(CategoryField::Pays)))
      sum += currencyOrZero(record, field);
  });
  return sum;
}

qint64 BudgetRules::SumItemField(const QString& field) const {
  if (m_module.busy)
    return 0;
  Table& work = m_module.wwWork2Table;
  postPending(work);
  const qint64 categoryId = m_module.wwBudget1Table.recordId();
  const Table& live = m_module.wwBudget2Table;
  const bool liveBelongs = live.isEditing() && live.asInteger(ItemField::Counter) == categoryId;
  qint64 sum = 0;
  FilterScope scope(work, counterFilter(categoryId));
  visitWithLive(work, live, liveBelongs,
                [&](const Table& record) { sum += currencyOrZero(record, field); });
  return sum;
}

std::optional<int> BudgetRules::daysMinimum() const {
  if (m_module.busy)
    return std::nullopt;
  constexpr int kNone = 5000;
  int smallest = kNone;
  visitWithLive(m_module.wwWork1Table, m_module.wwBudget1Table, true, [&](const Table& record) {
    if (const auto days = readDays(record.asString(CategoryField::Days)))
      smallest = std::min(smallest, *days);
  });
  if (smallest == kNone)
    return std::nullopt;
  return smallest;
}

void BudgetRules::updateItemBalance() {
  if (m_module.busy)
    return;
  Table& items = m_module.wwBudget2Table;
  if (!items.isOpen() || (items.isEmpty() && !items.isEditing()))
    return; // no item to balance; an edit here would start a new one
  const qint64 balance =
      currencyOrZero(items, ItemField::Total) - currencyOrZero(items, ItemField::Deposit);
  if (!items.isNull(ItemField::Balance) && items.asCurrency(ItemField::Balance) == balance)
    return;
  ignoringErrors([&] { items.edit(); });
  if (items.isEditing())
    items.setCurrency(ItemField::Balance, balance);
}

void BudgetRules::updateCategoryOverUnder() {
  if (m_module.busy)
    return;
  Table& categories = m_module.wwBudget1Table;
  if (!categories.isOpen() || categories.isEmpty())
    return;
  const qint64 budget = currencyOrZero(categories, CategoryField::Budget);
  postPending(m_module.wwWork2Table);
  const qint64 overUnder = budget - SumItemField(ItemField::Total);
  if (!categories.isNull(CategoryField::OverUnder) &&
      categories.asCurrency(CategoryField::OverUnder) == overUnder)
    return;
  ignoringErrors([&] { categories.edit(); });
  if (categories.isEditing())
    categories.setCurrency(CategoryField::OverUnder, overUnder);
}

ItemTotals BudgetRules::refreshItemTotals() {
  ItemTotals totals;
  if (m_module.busy)
    return totals;
  postPending(m_module.wwWork2Table);
  totals.total = SumItemField(ItemField::Total);
  totals.deposit = SumItemField(ItemField::Deposit);
  totals.balance = SumItemField(ItemField::Balance);

  Table& categories = m_module.wwBudget1Table;
  if (categories.isOpen() && !categories.isEmpty()) {
    const qint64 overUnder = currencyOrZero(categories, CategoryField::Budget) - totals.total;
    // Written only when they change, so that looking at a category never marks it edited.
    const bool balanceChanged = categories.isNull(CategoryField::Balance) ||
                                categories.asCurrency(CategoryField::Balance) != totals.balance;
    const bool overUnderChanged = categories.isNull(CategoryField::OverUnder) ||
                                  categories.asCurrency(CategoryField::OverUnder) != overUnder;
    if (balanceChanged || overUnderChanged) {
      ignoringErrors([&] { categories.edit(); });
      if (categories.isEditing()) {
        if (balanceChanged)
          categories.setCurrency(CategoryField::Balance, totals.balance);
        if (overUnderChanged)
          categories.setCurrency(CategoryField::OverUnder, overUnder);
      }
    }
  }
  return totals;
}

CategoryTotals BudgetRules::categoryTotals(const PayerFilter& filter) const {
  CategoryTotals totals;
  if (m_module.busy)
    return totals;
  totals.budget = SumCategoryField(CategoryField::Budget, filter);
  totals.balance = SumCategoryField(CategoryField::Balance, filter);
  totals.overUnder = SumCategoryField(CategoryField::OverUnder, filter);
  totals.days = daysMinimum();
  return totals;
}

QString BudgetRules::daysText(const QList<std::pair<qint64, QDate>>& balanceAndDueDates,
                              const QDate& today) {
  const QDate sentinel = today.addDays(9000);
  QDate earliest = sentinel;
  for (const auto& [balance, due] : balanceAndDueDates)
    if (balance > 0 && due.isValid() && due < earliest)
      earliest = due;
  if (earliest == sentinel)
    return QString();
  return QString::number(today.daysTo(earliest));
}

void BudgetRules::updateCategoryDays(qint64 categoryId, bool quietly) {
  if (m_module.busy || categoryId <= 0)
    return;
  Table& categories = m_module.wwBudget1Table;
  const bool shown = !quietly && categories.recordId() == categoryId;
  if (shown) {
    // Posting first lets the category's own rules run and the sums see it.
    ignoringErrors([&] {
      categories.edit();
      categories.post();
    });
  }

  QList<std::pair<qint64, QDate>> items;
  {
    Table& work = m_module.wwWork2Table;
    postPending(work);
    FilterScope scope(work, counterFilter(categoryId));
    for (work.first(); !work.eof() && !work.isEmpty(); work.next())
      items.append({currencyOrZero(work, ItemField::Balance), work.asDate(ItemField::DueDate)});
  }
  const QString days = daysText(items, m_module.today());

  if (shown) {
    ignoringErrors([&] { categories.edit(); });
    if (categories.isEditing() && categories.asString(CategoryField::Days) != days)
      categories.setString(CategoryField::Days, days);
    return;
  }
  // The item belonged to a category the user is leaving or has left: update it quietly.
  Table& work = m_module.wwWork1Table;
  if (work.locate(CategoryField::RecordId, categoryId, false) &&
      work.asString(CategoryField::Days) != days) {
    ignoringErrors([&] {
      work.edit();
      work.setString(CategoryField::Days, days);
      work.post();
    });
  }
}

void BudgetRules::refreshAllDays() {
  if (m_module.busy)
    return;
  Table& categories = m_module.wwBudget1Table;
  if (!categories.isOpen())
    return;
  postPending(categories);
  postPending(m_module.wwBudget2Table);
  const QDate today = m_module.today();
  QList<std::pair<qint64, QString>> changes;
  {
    Table& categoryCursor = m_module.wwWork1Table;
    Table& itemCursor = m_module.wwWork2Table;
    for (categoryCursor.first(); !categoryCursor.eof() && !categoryCursor.isEmpty();
         categoryCursor.next()) {
      QList<std::pair<qint64, QDate>> items;
      FilterScope scope(itemCursor, counterFilter(categoryCursor.recordId()));
      for (itemCursor.first(); !itemCursor.eof() && !itemCursor.isEmpty(); itemCursor.next())
        items.append({currencyOrZero(itemCursor, ItemField::Balance),
                      itemCursor.asDate(ItemField::DueDate)});
      const QString days = daysText(items, today);
      if (categoryCursor.asString(CategoryField::Days) != days)
        changes.append({categoryCursor.recordId(), days});
    }
  }
  if (changes.isEmpty())
    return;
  // Written through the shown table so that the grid sees the new values at once.
  BudgetBusyGuard busy(m_module);
  const Table::Bookmark here = categories.bookmark();
  FrozenControls frozen(categories);
  for (const auto& change : changes) {
    if (!categories.locate(CategoryField::RecordId, change.first, false))
      continue;
    ignoringErrors([&] {
      categories.edit();
      categories.setString(CategoryField::Days, change.second);
      categories.post();
    });
  }
  categories.gotoBookmark(here);
}

QStringList BudgetRules::payerNames() const {
  QStringList names;
  Table& payers = m_module.wwWhoTable;
  if (!payers.isOpen())
    return names;
  for (payers.first(); !payers.eof() && !payers.isEmpty(); payers.next())
    names << payers.asString(PayerField::Who);
  return names;
}

bool BudgetRules::locatePayer(const QString& name) const {
  Table& payers = m_module.wwWhoTable;
  // The exact name first, so that "bride" never reaches "Bride" when both exist.
  return payers.locate(PayerField::Who, name, false) || payers.locate(PayerField::Who, name, true);
}

int BudgetRules::payerKey(const QString& name) const {
  Table& payers = m_module.wwWhoTable;
  if (!payers.isOpen() || !locatePayer(name) || payers.isNull(PayerField::Key))
    return -1;
  return payers.asInteger(PayerField::Key);
}

bool BudgetRules::addPayerIfNew(const QString& typed) {
  Table& payers = m_module.wwWhoTable;
  const int width = payers.isOpen() ? payers.fieldDef(PayerField::Who).size : 16;
  const QString name = typed.trimmed().left(width > 0 ? width : 16);
  if (name.isEmpty() || !payers.isOpen())
    return false;
  for (const QString& known : payerNames())
    if (known.compare(name, Qt::CaseInsensitive) == 0)
      return false;
  payers.append();
  payers.setString(PayerField::Who, name);
  payers.setInteger(PayerField::Key, -1);
  payers.post();
  return true;
}

void BudgetRules::SetCategoryPicture(const QString& payerName) {
  Table& categories = m_module.wwBudget1Table;
  if (!categories.isOpen() || (categories.isEmpty() && !categories.isEditing()))
    return;
  const int key = payerKey(payerName);
  if (!categories.isNull(CategoryField::Image) &&
      categories.asInteger(CategoryField::Image) == key && !categories.isEditing())
    return;
  categories.edit();
  categories.setInteger(CategoryField::Image, key);
  categories.post();
}

void BudgetRules::setPayerPicture(const QString& payerName, int key) {
  Table& payers = m_module.wwWhoTable;
  Table& categories = m_module.wwBudget1Table;
  if (!locatePayer(payerName))
    return;
  ignoringErrors([&] {
    payers.edit();
    payers.setInteger(PayerField::Key, key);
    payers.post();
  });
  postPending(categories);
  BudgetBusyGuard busy(m_module);
  const Table::Bookmark here = categories.bookmark();
  FrozenControls frozen(categories);
  for (categories.first(); !categories.eof() && !categories.isEmpty(); categories.next()) {
    if (categories.asString(CategoryField::Pays) != payerName)
      continue;
    ignoringErrors([&] {
      categories.edit();
      categories.setInteger(CategoryField::Image, key);
      categories.post();
    });
  }
  categories.gotoBookmark(here);
}

BudgetRules::RemoveResult BudgetRules::removePayer(const QString& payerName) {
  Table& work = m_module.wwWork1Table;
  postPending(m_module.wwBudget1Table);
  postPending(work);
  for (work.first(); !work.eof() && !work.isEmpty(); work.next())
    if (work.asString(CategoryField::Pays) == payerName)
      return RemoveResult::InUse;
  if (!locatePayer(payerName))
    return RemoveResult::NotFound;
  m_module.wwWhoTable.deleteRecord();
  return RemoveResult::Removed;
}

void BudgetRules::beforeCategoryPost() {
  Table& categories = m_module.wwBudget1Table;
  if (categories.isNull(CategoryField::Image))
    categories.setInteger(CategoryField::Image, -1);
}

void BudgetRules::afterCategoryPost() {
  // Every category keeps at least one item: posting an item-less one starts a blank item.
  Table& items = m_module.wwBudget2Table;
  if (!items.isOpen())
    return;
  const qint64 categoryId = m_module.wwBudget1Table.recordId();
  // An item the user changed is saved here with the rules quiet, so its category's Days
  // is brought up to date afterwards.
  const bool itemChanged = items.isEditing() && items.isModified();
  {
    BudgetBusyGuard busy(m_module);
    ignoringErrors([&] { items.edit(); });
    if (!items.isEditing())
      return;
    if (items.asInteger(ItemField::Counter) != categoryId || items.isNull(ItemField::Counter))
      items.setInteger(ItemField::Counter, categoryId);
    ignoringErrors([&] { items.post(); });
  }
  if (itemChanged)
    updateCategoryDays(categoryId, true);
}

void BudgetRules::ensureFirstCategoryHasItem() {
  Table& categories = m_module.wwBudget1Table;
  categories.first();
  categories.edit();
  categories.post();
  categories.first();
}

void BudgetRules::afterItemPost() {
  updateCategoryDays(m_module.wwBudget2Table.asInteger(ItemField::Counter));
}
