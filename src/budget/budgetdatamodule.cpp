// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetdatamodule.h"

#include "budget/budgetdefaults.h"
#include "budget/budgetrules.h"
#include "shell/clock.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>

const QString TBudgetDataModule::CategoryFile = QStringLiteral("Budget1.DAT");
const QString TBudgetDataModule::ItemFile = QStringLiteral("Budget2.DAT");
const QString TBudgetDataModule::PayerFile = QStringLiteral("Who.DAT");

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

TBudgetDataModule::TBudgetDataModule(const Clock& clock, const ShortDateFormat& dateFormat,
                                     QString currencySymbol)
    : m_clock(clock), m_currencySymbol(std::move(currencySymbol)) {
  for (Table* table : {&wwBudget1Table, &wwBudget2Table, &wwWhoTable, &wwWork1Table, &wwWork2Table})
    table->setDateFormat(dateFormat);
  installRules();
}

QDate TBudgetDataModule::today() const { return m_clock.today(); }

void TBudgetDataModule::bindTo(const QString& directory) {
  m_directory = directory;
  for (Table* table : {&wwBudget1Table, &wwWork1Table}) {
    table->setDatabaseName(directory);
    table->setTableName(CategoryFile);
  }
  for (Table* table : {&wwBudget2Table, &wwWork2Table}) {
    table->setDatabaseName(directory);
    table->setTableName(ItemFile);
  }
  wwWhoTable.setDatabaseName(directory);
  wwWhoTable.setTableName(PayerFile);
}

void TBudgetDataModule::installRules() {
  wwBudget1Table.events().beforePost = [this](Table&) {
    if (!busy)
      BudgetRules(*this).beforeCategoryPost();
  };
  wwBudget1Table.events().afterPost = [this](Table&) {
    if (!busy)
      BudgetRules(*this).afterCategoryPost();
  };
  wwBudget2Table.events().afterPost = [this](Table&) {
    if (!busy)
      BudgetRules(*this).afterItemPost();
  };
}

void TBudgetDataModule::OpenBudgetTables() {
  BudgetBusyGuard guard(*this);
  if (m_directory.isEmpty())
    throw StoreError(QStringLiteral("The budget tables have no data folder."));

  const std::optional<StoreError> categoryError = openKeepingError(wwBudget1Table);
  const std::optional<StoreError> itemError = openKeepingError(wwBudget2Table);
  const std::optional<StoreError> payerError = openKeepingError(wwWhoTable);

  if (!wwBudget1Table.isOpen() || !wwBudget2Table.isOpen()) {
    // Only a missing category file means "new budget"; a damaged one is left alone and
    // its error reaches the user below.
    if (!wwBudget1Table.exists())
      createDefaults();
  }
  // A payer file lost beside an existing budget comes back with the default payers; the
  // categories only name payers as text, so nothing else depends on the old file.
  if (!wwWhoTable.isOpen() && !wwWhoTable.exists()) {
    createPayerTable();
  }
  // An item file lost beside existing categories comes back empty; every category gets
  // its blank item again the next time it is posted.
  if (wwBudget1Table.isOpen() && !wwBudget2Table.isOpen() && !wwBudget2Table.exists()) {
    wwBudget2Table.createTable(itemFields(), {primaryIndex(), {"ITEMINDEX", ItemField::Counter}});
    wwBudget2Table.open();
  }

  // A file that is there but does not open is reported as the store found it, with no
  // table left half open: the next showing of the page tries again.
  for (const auto& [table, error] :
       {std::pair{&wwBudget1Table, &categoryError}, std::pair{&wwBudget2Table, &itemError},
        std::pair{&wwWhoTable, &payerError}}) {
    if (table->isOpen() || !*error || !table->exists())
      continue;
    wwBudget2Table.setMasterLink(nullptr, QString(), QString());
    for (Table* open : {&wwBudget1Table, &wwBudget2Table, &wwWhoTable})
      open->close();
    throw **error;
  }

  if (wwBudget2Table.isOpen())
    wwBudget2Table.setMasterLink(&wwBudget1Table, QStringLiteral("RecordID"),
                                 QStringLiteral("ITEMINDEX"));
  wwBudget1Table.first();
  wwWork1Table.close();
  wwWork1Table.open();
  wwWork2Table.close();
  wwWork2Table.open();
}

void TBudgetDataModule::createDefaults() {
  wwBudget1Table.close();
  wwBudget2Table.setMasterLink(nullptr, QString(), QString());
  wwBudget2Table.close();
  wwWhoTable.close();

  wwBudget1Table.createTable(categoryFields(), {primaryIndex()});
  wwBudget1Table.open();
  Transaction categoryWrites(wwBudget1Table);
  QList<qint64> categoryIds;
  for (const QString& name : BudgetDefaults::categories()) {
    wwBudget1Table.append();
    wwBudget1Table.setInteger(CategoryField::Image, -1);
    wwBudget1Table.setString(CategoryField::Item, name);
    wwBudget1Table.post();
    categoryIds << wwBudget1Table.recordId();
  }
  categoryWrites.commit();

  wwBudget2Table.createTable(itemFields(), {primaryIndex(), {"ITEMINDEX", ItemField::Counter}});
  wwBudget2Table.open();
  Transaction itemWrites(wwBudget2Table);
  QList<qint64> blankItemIds;
  for (const qint64 id : categoryIds) {
    wwBudget2Table.append();
    wwBudget2Table.setInteger(ItemField::Counter, id);
    wwBudget2Table.post();
    blankItemIds << wwBudget2Table.recordId();
  }

  for (const DefaultItems& list : BudgetDefaults::items()) {
    const qsizetype index = BudgetDefaults::categories().indexOf(list.category);
    const qint64 categoryId = categoryIds.at(index);
    // The category's blank item takes the first name; the others follow it.
    if (!wwBudget2Table.locate(QStringLiteral("RecordID"), blankItemIds.at(index), false))
      throw StoreError(QStringLiteral("The new budget's items could not be written."));
    wwBudget2Table.edit();
    wwBudget2Table.setString(ItemField::Item, list.items.first());
    wwBudget2Table.post();
    for (qsizetype i = 1; i < list.items.size(); ++i) {
      wwBudget2Table.append();
      wwBudget2Table.setInteger(ItemField::Counter, categoryId);
      wwBudget2Table.setString(ItemField::Item, list.items.at(i));
      wwBudget2Table.post();
    }
  }
  itemWrites.commit();

  createPayerTable();
}

void TBudgetDataModule::createPayerTable() {
  wwWhoTable.close();
  wwWhoTable.createTable(payerFields(), {primaryIndex()});
  wwWhoTable.open();
  Transaction payerWrites(wwWhoTable);
  for (const DefaultPayer& payer : BudgetDefaults::payers()) {
    wwWhoTable.append();
    wwWhoTable.setString(PayerField::Who, payer.name);
    wwWhoTable.setInteger(PayerField::Key, payer.key);
    wwWhoTable.post();
  }
  payerWrites.commit();
}

QList<Table*> TBudgetDataModule::openTablesForClosingSave() {
  QList<Table*> tables;
  for (Table* table : {&wwBudget1Table, &wwBudget2Table})
    if (table->isOpen())
      tables << table;
  return tables;
}
