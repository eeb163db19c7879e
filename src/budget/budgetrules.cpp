// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetrules.h"

#include "budget/budgettables.h"
#include "shell/frozencontrols.h"
#include "store/postpending.h"
#include "store/table.h"

namespace {

// Starts an edit that a rule may go without: a refusal is logged and the rule goes on with
// what it has. True when the record is being edited.
bool startEdit(Table& table) {
  // Table::edit can throw StoreError; catching it here lets a refused edit skip the rule's write
  // instead of aborting the post or column change that ran the rule.
  try {
    table.edit();
  } catch (const StoreError& error) {
    logIgnoredError(table.tableName(), "edit for a budget rule", error);
  }
  // Reads the table's state instead of trusting the try block, so a record already in edit or
  // insert state also counts as editable, and a failed edit reports false.
  return table.isEditing();
}

// A null currency field counts as zero, so a blank Deposit or Total still gives sums and balances
// a value: Total 120 with a null Deposit gives a balance of 120 - 0 = 120.
qint64 currencyOrZero(const Table& table, const QString& field) {
  return table.isNull(field) ? 0 : table.asCurrency(field);
}

// Keeps only the items whose Counter holds the given category's RecordId; the id is passed through
// filterQuote before it goes into the filter text.
QString counterFilter(qint64 categoryId) {
  return ItemField::Counter + QStringLiteral(" = ") + filterQuote(QString::number(categoryId));
}

// Visits the records of `work` first to last. Where `live` (the table the user sees) is
// editing a record of the same set, that record is read from `live`, so totals include
// what is typed but not yet saved; a new record not yet saved is visited at the end.
template <typename Visit>
void visitWithLive(Table& work, const Table& live, bool liveBelongs, Visit visit) {
  const bool liveEditing = liveBelongs && live.isEditing();
  // liveId stays 0 when live is not editing, and 0 never matches in the loop, so every record then
  // comes from work.
  const qint64 liveId = liveEditing ? live.recordId() : 0;
  // The loop also stops when work holds no record at all, so an empty set visits nothing from
  // work.
  for (work.first(); !work.eof() && !work.isEmpty(); work.next()) {
    if (liveId != 0 && work.recordId() == liveId)
      visit(live);
    else
      visit(static_cast<const Table&>(work));
  }
  // An inserted record is not yet in work, so it is visited once after the loop; an edited
  // existing record was already swapped in inside the loop and is not visited twice.
  if (liveEditing && live.state() == Table::State::Insert)
    visit(live);
}

// Sets a filter on a table for one scope and clears it again on leaving, including when an
// exception leaves, so a cursor shared by several rules never keeps another rule's filter. Copying
// is deleted so that only one destructor clears it.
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

// Holds only a reference: BudgetTables must outlive the rules, and installRules builds a
// short-lived instance for each post event.
BudgetRules::BudgetRules(BudgetTables& tables) : m_tables(tables) {}

qint64 BudgetRules::sumCategoryField(const QString& field, const PayerFilter& filter) const {
  // Scans the second cursor so the shown categories table keeps its current record; the shown
  // table is still passed as live because both read the same file.
  Table& work = m_tables.categoryCursor;
  postPending(work, "before summing the categories");
  qint64 sum = 0;
  visitWithLive(work, m_tables.categories, true, [&](const Table& record) {
    // Filtering happens per record on the Pays text, so a category the filter refuses adds
    // nothing, even when it is the one being edited.
    if (filter.admits(record.asString(CategoryField::Pays)))
      sum += currencyOrZero(record, field);
  });
  return sum;
}

qint64 BudgetRules::sumItemField(const QString& field) const {
  Table& work = m_tables.itemCursor;
  postPending(work, "before summing the items");
  // The current record of the shown categories table decides which items are summed.
  const qint64 categoryId = m_tables.categories.recordId();
  const Table& live = m_tables.items;
  // An item in edit only replaces its saved copy when its Counter names the current category;
  // otherwise an item typed for another category would add to this one's sum.
  const bool liveBelongs = live.isEditing() && live.asInteger(ItemField::Counter) == categoryId;
  qint64 sum = 0;
  // The filter stays on the cursor until the sum is returned, then the scope clears it.
  FilterScope scope(work, counterFilter(categoryId));
  visitWithLive(work, live, liveBelongs,
                [&](const Table& record) { sum += currencyOrZero(record, field); });
  return sum;
}

std::optional<int> BudgetRules::daysMinimum() const {
  // kNone stands above any Days value expected here; if no category's Days is read by readDays,
  // smallest stays at kNone and the result is empty. Where readDays yields 12 and 3, the result is
  // 3. No pending edit is posted and no payer filter applies.
  constexpr int kNone = 5000;
  int smallest = kNone;
  visitWithLive(m_tables.categoryCursor, m_tables.categories, true, [&](const Table& record) {
    if (const auto days = readDays(record.asString(CategoryField::Days)))
      smallest = std::min(smallest, *days);
  });
  if (smallest == kNone)
    return std::nullopt;
  return smallest;
}

void BudgetRules::updateItemBalance() {
  Table& items = m_tables.items;
  if (!items.isOpen() || (items.isEmpty() && !items.isEditing()))
    return; // no item to balance; an edit here would start a new one
  // Total 300 and Deposit 100 give a balance of 200.
  const qint64 balance =
      currencyOrZero(items, ItemField::Total) - currencyOrZero(items, ItemField::Deposit);
  // An unchanged balance is not rewritten, so merely leaving a column never puts the item into
  // edit.
  if (!items.isNull(ItemField::Balance) && items.asCurrency(ItemField::Balance) == balance)
    return;
  if (startEdit(items))
    items.setCurrency(ItemField::Balance, balance);
}

void BudgetRules::updateCategoryOverUnder() {
  Table& categories = m_tables.categories;
  if (!categories.isOpen() || categories.isEmpty())
    return;
  const qint64 budget = currencyOrZero(categories, CategoryField::Budget);
  // The cursor is posted before summing so the sum starts from the cursor's saved state.
  postPending(m_tables.itemCursor, "before summing the items");
  // A budget of 1000 against items totalling 1200 gives OverUnder -200; a negative value means the
  // items cost more than the budget.
  const qint64 overUnder = budget - sumItemField(ItemField::Total);
  if (!categories.isNull(CategoryField::OverUnder) &&
      categories.asCurrency(CategoryField::OverUnder) == overUnder)
    return;
  if (startEdit(categories))
    categories.setCurrency(CategoryField::OverUnder, overUnder);
}

ItemTotals BudgetRules::refreshItemTotals() {
  ItemTotals totals;
  postPending(m_tables.itemCursor, "before summing the items");
  // Each call scans the current category's items once; Balance is summed from the stored Balance
  // fields, which updateItemBalance keeps equal to Total - Deposit.
  totals.total = sumItemField(ItemField::Total);
  totals.deposit = sumItemField(ItemField::Deposit);
  totals.balance = sumItemField(ItemField::Balance);

  Table& categories = m_tables.categories;
  if (categories.isOpen() && !categories.isEmpty()) {
    // Uses the same OverUnder formula as updateCategoryOverUnder, from the Total just summed
    // rather than a second scan.
    const qint64 overUnder = currencyOrZero(categories, CategoryField::Budget) - totals.total;
    // Written only when they change, so that looking at a category never marks it edited.
    const bool balanceChanged = categories.isNull(CategoryField::Balance) ||
                                categories.asCurrency(CategoryField::Balance) != totals.balance;
    const bool overUnderChanged = categories.isNull(CategoryField::OverUnder) ||
                                  categories.asCurrency(CategoryField::OverUnder) != overUnder;
    if (balanceChanged || overUnderChanged) {
      if (startEdit(categories)) {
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
  totals.budget = sumCategoryField(CategoryField::Budget, filter);
  totals.balance = sumCategoryField(CategoryField::Balance, filter);
  totals.overUnder = sumCategoryField(CategoryField::OverUnder, filter);
  totals.days = daysMinimum();
  return totals;
}

QString BudgetRules::daysText(const QList<std::pair<qint64, QDate>>& balanceAndDueDates,
                              const QDate& today) {
  // The sentinel lies 9000 days past today, so a due date at or beyond it is treated like no date
  // at all.
  const QDate sentinel = today.addDays(9000);
  QDate earliest = sentinel;
  // Only items with a positive balance and a valid due date count. Items due in 10 and in 4 days,
  // where the second has balance 0, give "10"; an overdue item gives a negative count; an empty
  // list gives an empty string.
  for (const auto& [balance, due] : balanceAndDueDates)
    if (balance > 0 && due.isValid() && due < earliest)
      earliest = due;
  if (earliest == sentinel)
    return QString();
  return QString::number(today.daysTo(earliest));
}

void BudgetRules::updateCategoryDays(qint64 categoryId, bool quietly) {
  // Ids of zero or below name no saved category, so nothing is done.
  if (categoryId <= 0)
    return;
  Table& categories = m_tables.categories;
  // quietly forces the write through the second cursor even when the id is the shown category.
  const bool shown = !quietly && categories.recordId() == categoryId;
  if (shown) {
    // Posting first lets the category's own rules run and the sums see it.
    if (startEdit(categories))
      postPending(categories, "before counting its days");
  }

  QList<std::pair<qint64, QDate>> items;
  {
    Table& work = m_tables.itemCursor;
    postPending(work, "before counting the days");
    // Only this category's items are read, from their saved values, since the cursor was posted
    // just before.
    FilterScope scope(work, counterFilter(categoryId));
    for (work.first(); !work.eof() && !work.isEmpty(); work.next())
      items.append({currencyOrZero(work, ItemField::Balance), work.asDate(ItemField::DueDate)});
  }
  const QString days = daysText(items, m_tables.today());

  if (shown) {
    // The Days text goes into the shown category's edit and is not posted here; it is left for the
    // user's next move, and the text is only rewritten when it differs.
    if (startEdit(categories) && categories.asString(CategoryField::Days) != days)
      categories.setString(CategoryField::Days, days);
    return;
  }
  // The item belonged to a category the user is leaving or has left: update it quietly.
  Table& work = m_tables.categoryCursor;
  // The second cursor finds the category without moving the shown table, and the new text is
  // posted at once because no user is editing that copy.
  if (work.locate(CategoryField::RecordId, categoryId, false) &&
      work.asString(CategoryField::Days) != days) {
    if (startEdit(work)) {
      work.setString(CategoryField::Days, days);
      postPending(work, "of a category's days");
    }
  }
}

void BudgetRules::refreshAllDays() {
  Table& categories = m_tables.categories;
  if (!categories.isOpen())
    return;
  // Both shown tables are posted first so that the cursors read every typed value from the files.
  postPending(categories, "before counting the days");
  postPending(m_tables.items, "before counting the days");
  const QDate today = m_tables.today();
  QList<std::pair<qint64, QString>> changes;
  {
    // First pass: read through the cursors and only collect the categories whose Days text
    // differs, so nothing is written while the cursors are being walked.
    Table& categoryCursor = m_tables.categoryCursor;
    Table& itemCursor = m_tables.itemCursor;
    for (categoryCursor.first(); !categoryCursor.eof() && !categoryCursor.isEmpty();
         categoryCursor.next()) {
      QList<std::pair<qint64, QDate>> items;
      // A new scope each iteration filters the items to this category and clears the filter before
      // the next one.
      FilterScope scope(itemCursor, counterFilter(categoryCursor.recordId()));
      for (itemCursor.first(); !itemCursor.eof() && !itemCursor.isEmpty(); itemCursor.next())
        items.append({currencyOrZero(itemCursor, ItemField::Balance),
                      itemCursor.asDate(ItemField::DueDate)});
      const QString days = daysText(items, today);
      if (categoryCursor.asString(CategoryField::Days) != days)
        changes.append({categoryCursor.recordId(), days});
    }
  }
  // With nothing changed, the shown table is not moved or frozen at all.
  if (changes.isEmpty())
    return;
  // Written through the shown table so that the grid sees the new values at once; frozen,
  // so that neither its controls nor its post rules follow each record.
  const Table::Bookmark here = categories.bookmark();
  FrozenControls frozen(categories);
  for (const auto& change : changes) {
    // A category that cannot be found or refuses its edit is skipped; the others are still
    // written.
    if (!categories.locate(CategoryField::RecordId, change.first, false) || !startEdit(categories))
      continue;
    categories.setString(CategoryField::Days, change.second);
    postPending(categories, "of a category's days");
  }
  categories.gotoBookmark(here);
}

QStringList BudgetRules::payerNames() const {
  QStringList names;
  Table& payers = m_tables.payers;
  if (!payers.isOpen())
    return names;
  // Walks the shown payers table itself, so its current record ends on the last payer.
  for (payers.first(); !payers.eof() && !payers.isEmpty(); payers.next())
    names << payers.asString(PayerField::Who);
  return names;
}

bool BudgetRules::locatePayer(const QString& name) const {
  Table& payers = m_tables.payers;
  // The exact name first, so that "bride" never reaches "Bride" when both exist.
  return payers.locate(PayerField::Who, name, false) || payers.locate(PayerField::Who, name, true);
}

int BudgetRules::payerKey(const QString& name) const {
  Table& payers = m_tables.payers;
  // Gives -1 when the table is closed, the name is not found, or the payer has no Key.
  if (!payers.isOpen() || !locatePayer(name) || payers.isNull(PayerField::Key))
    return -1;
  return payers.asInteger(PayerField::Key);
}

bool BudgetRules::addPayerIfNew(const QString& typed) {
  Table& payers = m_tables.payers;
  // The name is cut to the Who field's width (16 in the payer table's definition); a closed table
  // or a width of 0 falls back to 16, so a 20-letter name keeps its first 16.
  const int width = payers.isOpen() ? payers.fieldDef(PayerField::Who).size : 16;
  const QString name = typed.trimmed().left(width > 0 ? width : 16);
  if (name.isEmpty() || !payers.isOpen())
    return false;
  // The duplicate check ignores case, so "bride" is not added when "Bride" exists.
  for (const QString& known : payerNames())
    if (known.compare(name, Qt::CaseInsensitive) == 0)
      return false;
  payers.append();
  payers.setString(PayerField::Who, name);
  // A new payer starts with key -1, the same value payerKey and beforeCategoryPost use for no
  // picture.
  payers.setInteger(PayerField::Key, -1);
  payers.post();
  return true;
}

void BudgetRules::setCategoryPicture(const QString& payerName) {
  Table& categories = m_tables.categories;
  if (!categories.isOpen() || (categories.isEmpty() && !categories.isEditing()))
    return;
  const int key = payerKey(payerName);
  // An equal picture is left alone only when the category is not in edit; a category in edit is
  // posted with the key anyway.
  if (!categories.isNull(CategoryField::Image) &&
      categories.asInteger(CategoryField::Image) == key && !categories.isEditing())
    return;
  // edit is called directly here, so a StoreError from it reaches the caller; post then runs the
  // category post rules unless the controls are frozen.
  categories.edit();
  categories.setInteger(CategoryField::Image, key);
  categories.post();
}

void BudgetRules::setPayerPicture(const QString& payerName, int key) {
  Table& payers = m_tables.payers;
  Table& categories = m_tables.categories;
  if (!locatePayer(payerName))
    return;
  // The payer's key is posted first so the categories below match what the payer now holds.
  if (startEdit(payers)) {
    payers.setInteger(PayerField::Key, key);
    postPending(payers, "of a payer's picture");
  }
  postPending(categories, "before giving the payer's picture");
  const Table::Bookmark here = categories.bookmark();
  FrozenControls frozen(categories);
  for (categories.first(); !categories.eof() && !categories.isEmpty(); categories.next()) {
    // Only categories whose Pays text equals the name exactly are changed; a refused edit skips
    // that category.
    if (categories.asString(CategoryField::Pays) != payerName || !startEdit(categories))
      continue;
    categories.setInteger(CategoryField::Image, key);
    postPending(categories, "of a category's picture");
  }
  categories.gotoBookmark(here);
}

BudgetRules::RemoveResult BudgetRules::removePayer(const QString& payerName) {
  Table& work = m_tables.categoryCursor;
  postPending(m_tables.categories, "before looking for the payer");
  postPending(work, "before looking for the payer");
  // Any category naming the payer exactly stops the removal before the payer is looked up.
  for (work.first(); !work.eof() && !work.isEmpty(); work.next())
    if (work.asString(CategoryField::Pays) == payerName)
      return RemoveResult::InUse;
  if (!locatePayer(payerName))
    return RemoveResult::NotFound;
  // locatePayer left the payers table on the found record, which is the one deleted.
  m_tables.payers.deleteRecord();
  return RemoveResult::Removed;
}

void BudgetRules::beforeCategoryPost() {
  Table& categories = m_tables.categories;
  // A null picture becomes -1, so payerKey's "unknown" value and a missing picture are stored
  // alike.
  if (categories.isNull(CategoryField::Image))
    categories.setInteger(CategoryField::Image, -1);
}

void BudgetRules::afterCategoryPost() {
  // Every category keeps at least one item: posting an item-less one starts a blank item.
  Table& items = m_tables.items;
  if (!items.isOpen())
    return;
  // The category just posted is still the current record, so its id names the item's category.
  const qint64 categoryId = m_tables.categories.recordId();
  // An item the user changed is saved here with the rules quiet, so its category's Days
  // is brought up to date afterwards.
  const bool itemChanged = items.isEditing() && items.isModified();
  {
    // Frozen: the item's own post rule stays out (its Days follow below) and the item grid
    // catches up once.
    const FrozenControls frozen(items);
    // When the category has no item, edit on the empty linked items table starts a new record,
    // which gets its Counter below and becomes the blank item; otherwise the current item is
    // simply posted again.
    if (!startEdit(items))
      return;
    // The Counter is only set when it differs or is empty, tying the item to the category just
    // posted.
    if (items.asInteger(ItemField::Counter) != categoryId || items.isNull(ItemField::Counter))
      items.setInteger(ItemField::Counter, categoryId);
    postPending(items, "of a category's item");
  }
  // quietly, because the rules were frozen while the item was posted and the shown category has
  // just been posted.
  if (itemChanged)
    updateCategoryDays(categoryId, true);
}

void BudgetRules::ensureFirstCategoryHasItem() {
  Table& categories = m_tables.categories;
  // Editing and posting the first category runs afterCategoryPost, which gives it a blank item if
  // it has none; edit and post may throw here.
  categories.first();
  categories.edit();
  categories.post();
  categories.first();
}

void BudgetRules::afterItemPost() {
  // Not quietly: when the item's category is the shown one, its Days goes into that category's
  // edit.
  updateCategoryDays(m_tables.items.asInteger(ItemField::Counter));
}
