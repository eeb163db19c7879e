// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgettables.h"

#include "budget/budgetdefaults.h"
#include "budget/budgetrules.h"
#include "shell/clock.h"
#include "shell/frozencontrols.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>

const QString BudgetTables::CategoryFile = QStringLiteral("Budget1.DAT");
const QString BudgetTables::ItemFile = QStringLiteral("Budget2.DAT");
const QString BudgetTables::PayerFile = QStringLiteral("Who.DAT");

namespace {
FieldDefs categoryFields() {
  using namespace CategoryField;
  return {{RecordId, FieldType::AutoInc},   {Item, FieldType::Text, 34},
          {Image, FieldType::Integer},      {Pays, FieldType::Text, 34},
          {Budget, FieldType::Currency},    {Balance, FieldType::Currency},
          {OverUnder, FieldType::Currency}, {Days, FieldType::Text, 16},
          {Notes, FieldType::Memo}};
}

FieldDefs itemFields() {
  using namespace ItemField;
  return {{RecordId, FieldType::AutoInc}, {Counter, FieldType::Integer},
          {Item, FieldType::Text, 34},    {Total, FieldType::Currency},
          {Deposit, FieldType::Currency}, {Balance, FieldType::Currency},
          {DueDate, FieldType::Date},     {Notes, FieldType::Memo}};
}

FieldDefs payerFields() {
  return {{PayerField::RecordId, FieldType::AutoInc},
          {PayerField::Who, FieldType::Text, 16},
          {PayerField::Key, FieldType::Integer}};
}

IndexDef primaryIndex() { return {QString(), QStringLiteral("RecordID"), true, true}; }

// A table that does not open stays closed; the caller decides what that means and gets
// the store's own reason (a damaged or foreign file is named there) to report.
std::optional<StoreError> openKeepingError(Table& table) {
  try {
    table.close();
    table.open();
  } catch (const StoreError& error) {
    return error;
  }
  return std::nullopt;
}
} // namespace

BudgetTables::BudgetTables(const Clock& clock, const ShortDateFormat& dateFormat,
                           QString currencySymbol)
    : m_clock(clock), m_currencySymbol(std::move(currencySymbol)) {
  for (Table* table : {&categories, &items, &payers, &categoryCursor, &itemCursor})
    table->setDateFormat(dateFormat);
  installRules();
}

QDate BudgetTables::today() const { return m_clock.today(); }

void BudgetTables::bindTo(const QString& directory) {
  m_directory = directory;
  for (Table* table : {&categories, &categoryCursor}) {
    table->setDatabaseName(directory);
    table->setTableName(CategoryFile);
  }
  for (Table* table : {&items, &itemCursor}) {
    table->setDatabaseName(directory);
    table->setTableName(ItemFile);
  }
  payers.setDatabaseName(directory);
  payers.setTableName(PayerFile);
}

void BudgetTables::installRules() {
  categories.events().beforePost = [this](Table& table) {
    if (!table.controlsDisabled())
      BudgetRules(*this).beforeCategoryPost();
  };
  categories.events().afterPost = [this](Table& table) {
    if (!table.controlsDisabled())
      BudgetRules(*this).afterCategoryPost();
  };
  items.events().afterPost = [this](Table& table) {
    if (!table.controlsDisabled())
      BudgetRules(*this).afterItemPost();
  };
}

void BudgetTables::open() {
  // A pending edit posted on closing, or a new budget written: the rules stay out, and the
  // bound controls catch up once at the end.
  const FrozenControls quietCategories(categories);
  const FrozenControls quietItems(items);
  const FrozenControls quietPayers(payers);
  if (m_directory.isEmpty())
    throw StoreError(QStringLiteral("The budget tables have no data folder."));

  const std::optional<StoreError> categoryError = openKeepingError(categories);
  const std::optional<StoreError> itemError = openKeepingError(items);
  const std::optional<StoreError> payerError = openKeepingError(payers);

  if (!categories.isOpen() || !items.isOpen()) {
    // Only a missing category file means "new budget"; a damaged one is left alone and
    // its error reaches the user below.
    if (!categories.exists())
      createDefaults();
  }
  // A payer file lost beside an existing budget comes back with the default payers; the
  // categories only name payers as text, so nothing else depends on the old file.
  if (!payers.isOpen() && !payers.exists()) {
    createPayerTable();
  }
  // An item file lost beside existing categories comes back empty; every category gets
  // its blank item again the next time it is posted.
  if (categories.isOpen() && !items.isOpen() && !items.exists()) {
    items.createTable(itemFields(), {primaryIndex(), {"ITEMINDEX", ItemField::Counter}});
    items.open();
  }

  // A file that is there but does not open is reported as the store found it, with no
  // table left half open: the next showing of the page tries again.
  for (const auto& [table, error] :
       {std::pair{&categories, &categoryError}, std::pair{&items, &itemError},
        std::pair{&payers, &payerError}}) {
    if (table->isOpen() || !*error || !table->exists())
      continue;
    items.setMasterLink(nullptr, QString(), QString());
    for (Table* open : {&categories, &items, &payers})
      open->close();
    throw **error;
  }

  if (items.isOpen())
    items.setMasterLink(&categories, QStringLiteral("RecordID"), QStringLiteral("ITEMINDEX"));
  categories.first();
  categoryCursor.close();
  categoryCursor.open();
  itemCursor.close();
  itemCursor.open();
}

void BudgetTables::createDefaults() {
  categories.close();
  items.setMasterLink(nullptr, QString(), QString());
  items.close();
  payers.close();

  categories.createTable(categoryFields(), {primaryIndex()});
  categories.open();
  Transaction categoryWrites(categories);
  QList<qint64> categoryIds;
  for (const QString& name : BudgetDefaults::categories()) {
    categories.append();
    categories.setInteger(CategoryField::Image, -1);
    categories.setString(CategoryField::Item, name);
    categories.post();
    categoryIds << categories.recordId();
  }
  categoryWrites.commit();

  items.createTable(itemFields(), {primaryIndex(), {"ITEMINDEX", ItemField::Counter}});
  items.open();
  Transaction itemWrites(items);
  QList<qint64> blankItemIds;
  for (const qint64 id : categoryIds) {
    items.append();
    items.setInteger(ItemField::Counter, id);
    items.post();
    blankItemIds << items.recordId();
  }

  for (const DefaultItems& list : BudgetDefaults::items()) {
    const qsizetype index = BudgetDefaults::categories().indexOf(list.category);
    const qint64 categoryId = categoryIds.at(index);
    // The category's blank item takes the first name; the others follow it.
    if (!items.locate(QStringLiteral("RecordID"), blankItemIds.at(index), false))
      throw StoreError(QStringLiteral("The new budget's items could not be written."));
    items.edit();
    items.setString(ItemField::Item, list.items.first());
    items.post();
    for (qsizetype i = 1; i < list.items.size(); ++i) {
      items.append();
      items.setInteger(ItemField::Counter, categoryId);
      items.setString(ItemField::Item, list.items.at(i));
      items.post();
    }
  }
  itemWrites.commit();

  createPayerTable();
}

void BudgetTables::createPayerTable() {
  payers.close();
  payers.createTable(payerFields(), {primaryIndex()});
  payers.open();
  Transaction payerWrites(payers);
  for (const DefaultPayer& payer : BudgetDefaults::payers()) {
    payers.append();
    payers.setString(PayerField::Who, payer.name);
    payers.setInteger(PayerField::Key, payer.key);
    payers.post();
  }
  payerWrites.commit();
}

QList<Table*> BudgetTables::openTablesForClosingSave() {
  QList<Table*> tables;
  for (Table* table : {&categories, &items})
    if (table->isOpen())
      tables << table;
  return tables;
}
