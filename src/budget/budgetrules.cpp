#include "budget/budgetrules.h"

#include "budget/budgetdatamodule.h"
#include "store/table.h"

namespace {
const QString kCounter = QStringLiteral("Counter");
const QString kBudget = QStringLiteral("Budget");
const QString kBalance = QStringLiteral("Balance");
const QString kOverUnder = QStringLiteral("OverUnder");
const QString kTotal = QStringLiteral("Total");
const QString kDeposit = QStringLiteral("Deposit");
const QString kDays = QStringLiteral("Days");
const QString kDueDate = QStringLiteral("DueDate");
const QString kPays = QStringLiteral("Pays");
const QString kImage = QStringLiteral("Image");
const QString kWho = QStringLiteral("Who");
const QString kKey = QStringLiteral("Key");
const QString kRecordId = QStringLiteral("RecordID");

// Runs one table step whose failure the budget rules deliberately ignore (starting an
// edit, posting): the rule goes on with what it has.
template <typename Step> void ignoringErrors(Step step) {
  try {
    step();
  } catch (const StoreError&) {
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
  return QStringLiteral("Counter = ") + filterQuote(QString::number(categoryId));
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
    } catch (const StoreError&) {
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
    if (filter.admits(record.asString(kPays)))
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
  const bool liveBelongs = live.isEditing() && live.asInteger(kCounter) == categoryId;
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
    if (const auto days = readDays(record.asString(kDays)))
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
  const qint64 balance = currencyOrZero(items, kTotal) - currencyOrZero(items, kDeposit);
  if (!items.isNull(kBalance) && items.asCurrency(kBalance) == balance)
    return;
  ignoringErrors([&] { items.edit(); });
  if (items.isEditing())
    items.setCurrency(kBalance, balance);
}

void BudgetRules::updateCategoryOverUnder() {
  if (m_module.busy)
    return;
  Table& categories = m_module.wwBudget1Table;
  if (!categories.isOpen() || categories.isEmpty())
    return;
  const qint64 budget = currencyOrZero(categories, kBudget);
  postPending(m_module.wwWork2Table);
  const qint64 overUnder = budget - SumItemField(kTotal);
  if (!categories.isNull(kOverUnder) && categories.asCurrency(kOverUnder) == overUnder)
    return;
  ignoringErrors([&] { categories.edit(); });
  if (categories.isEditing())
    categories.setCurrency(kOverUnder, overUnder);
}

ItemTotals BudgetRules::refreshItemTotals() {
  ItemTotals totals;
  if (m_module.busy)
    return totals;
  postPending(m_module.wwWork2Table);
  totals.total = SumItemField(kTotal);
  totals.deposit = SumItemField(kDeposit);
  totals.balance = SumItemField(kBalance);

  Table& categories = m_module.wwBudget1Table;
  if (categories.isOpen() && !categories.isEmpty()) {
    const qint64 overUnder = currencyOrZero(categories, kBudget) - totals.total;
    // Written only when they change, so that looking at a category never marks it edited.
    const bool balanceChanged =
        categories.isNull(kBalance) || categories.asCurrency(kBalance) != totals.balance;
    const bool overUnderChanged =
        categories.isNull(kOverUnder) || categories.asCurrency(kOverUnder) != overUnder;
    if (balanceChanged || overUnderChanged) {
      ignoringErrors([&] { categories.edit(); });
      if (categories.isEditing()) {
        if (balanceChanged)
          categories.setCurrency(kBalance, totals.balance);
        if (overUnderChanged)
          categories.setCurrency(kOverUnder, overUnder);
      }
    }
  }
  return totals;
}

CategoryTotals BudgetRules::categoryTotals(const PayerFilter& filter) const {
  CategoryTotals totals;
  if (m_module.busy)
    return totals;
  totals.budget = SumCategoryField(kBudget, filter);
  totals.balance = SumCategoryField(kBalance, filter);
  totals.overUnder = SumCategoryField(kOverUnder, filter);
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
      items.append({currencyOrZero(work, kBalance), work.asDate(kDueDate)});
  }
  const QString days = daysText(items, TBudgetDataModule::today());

  if (shown) {
    ignoringErrors([&] { categories.edit(); });
    if (categories.isEditing() && categories.asString(kDays) != days)
      categories.setString(kDays, days);
    return;
  }
  // The item belonged to a category the user is leaving or has left: update it quietly.
  Table& work = m_module.wwWork1Table;
  if (work.locate(kRecordId, categoryId, false) && work.asString(kDays) != days) {
    ignoringErrors([&] {
      work.edit();
      work.setString(kDays, days);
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
  const QDate today = TBudgetDataModule::today();
  QList<std::pair<qint64, QString>> changes;
  {
    Table& categoryCursor = m_module.wwWork1Table;
    Table& itemCursor = m_module.wwWork2Table;
    for (categoryCursor.first(); !categoryCursor.eof() && !categoryCursor.isEmpty();
         categoryCursor.next()) {
      QList<std::pair<qint64, QDate>> items;
      FilterScope scope(itemCursor, counterFilter(categoryCursor.recordId()));
      for (itemCursor.first(); !itemCursor.eof() && !itemCursor.isEmpty(); itemCursor.next())
        items.append({currencyOrZero(itemCursor, kBalance), itemCursor.asDate(kDueDate)});
      const QString days = daysText(items, today);
      if (categoryCursor.asString(kDays) != days)
        changes.append({categoryCursor.recordId(), days});
    }
  }
  if (changes.isEmpty())
    return;
  // Written through the shown table so that the grid sees the new values at once.
  BudgetBusyGuard busy(m_module);
  const Table::Bookmark here = categories.bookmark();
  categories.disableControls();
  for (const auto& [id, days] : changes) {
    if (!categories.locate(kRecordId, id, false))
      continue;
    ignoringErrors([&] {
      categories.edit();
      categories.setString(kDays, days);
      categories.post();
    });
  }
  categories.gotoBookmark(here);
  categories.enableControls();
}

QStringList BudgetRules::payerNames() const {
  QStringList names;
  Table& payers = m_module.wwWhoTable;
  if (!payers.isOpen())
    return names;
  for (payers.first(); !payers.eof() && !payers.isEmpty(); payers.next())
    names << payers.asString(kWho);
  return names;
}

bool BudgetRules::locatePayer(const QString& name) const {
  Table& payers = m_module.wwWhoTable;
  // The exact name first, so that "bride" never reaches "Bride" when both exist.
  return payers.locate(kWho, name, false) || payers.locate(kWho, name, true);
}

int BudgetRules::payerKey(const QString& name) const {
  Table& payers = m_module.wwWhoTable;
  if (!payers.isOpen() || !locatePayer(name) || payers.isNull(kKey))
    return -1;
  return payers.asInteger(kKey);
}

bool BudgetRules::addPayerIfNew(const QString& typed) {
  Table& payers = m_module.wwWhoTable;
  const int width = payers.isOpen() ? payers.fieldDef(kWho).size : 16;
  const QString name = typed.trimmed().left(width > 0 ? width : 16);
  if (name.isEmpty() || !payers.isOpen())
    return false;
  for (const QString& known : payerNames())
    if (known.compare(name, Qt::CaseInsensitive) == 0)
      return false;
  payers.append();
  payers.setString(kWho, name);
  payers.setInteger(kKey, -1);
  payers.post();
  return true;
}

void BudgetRules::SetCategoryPicture(const QString& payerName) {
  Table& categories = m_module.wwBudget1Table;
  if (!categories.isOpen() || (categories.isEmpty() && !categories.isEditing()))
    return;
  const int key = payerKey(payerName);
  if (!categories.isNull(kImage) && categories.asInteger(kImage) == key && !categories.isEditing())
    return;
  categories.edit();
  categories.setInteger(kImage, key);
  categories.post();
}

void BudgetRules::setPayerPicture(const QString& payerName, int key) {
  Table& payers = m_module.wwWhoTable;
  Table& categories = m_module.wwBudget1Table;
  if (!locatePayer(payerName))
    return;
  ignoringErrors([&] {
    payers.edit();
    payers.setInteger(kKey, key);
    payers.post();
  });
  postPending(categories);
  BudgetBusyGuard busy(m_module);
  const Table::Bookmark here = categories.bookmark();
  categories.disableControls();
  for (categories.first(); !categories.eof() && !categories.isEmpty(); categories.next()) {
    if (categories.asString(kPays) != payerName)
      continue;
    ignoringErrors([&] {
      categories.edit();
      categories.setInteger(kImage, key);
      categories.post();
    });
  }
  categories.gotoBookmark(here);
  categories.enableControls();
}

BudgetRules::RemoveResult BudgetRules::removePayer(const QString& payerName) {
  Table& work = m_module.wwWork1Table;
  postPending(m_module.wwBudget1Table);
  postPending(work);
  for (work.first(); !work.eof() && !work.isEmpty(); work.next())
    if (work.asString(kPays) == payerName)
      return RemoveResult::InUse;
  if (!locatePayer(payerName))
    return RemoveResult::NotFound;
  m_module.wwWhoTable.deleteRecord();
  return RemoveResult::Removed;
}

void BudgetRules::beforeCategoryPost() {
  Table& categories = m_module.wwBudget1Table;
  if (categories.isNull(kImage))
    categories.setInteger(kImage, -1);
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
    if (items.asInteger(kCounter) != categoryId || items.isNull(kCounter))
      items.setInteger(kCounter, categoryId);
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
  updateCategoryDays(m_module.wwBudget2Table.asInteger(kCounter));
}
