// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgetcolors.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Table;
class BudgetTables;

// Totals shown under the item grid.
struct ItemTotals {
  qint64 total = 0;
  qint64 deposit = 0;
  qint64 balance = 0;
};

// Totals shown under the category grid; `days` is the smallest Days of all categories.
struct CategoryTotals {
  qint64 budget = 0;
  qint64 balance = 0;
  qint64 overUnder = 0;
  std::optional<int> days;
};

// The rules that keep a budget's numbers consistent, working on the budget's tables. Batches
// the rules write themselves run with the table's controls frozen, which keeps the post
// rules (and the screen) out of them.
class BudgetRules {
public:
  explicit BudgetRules(BudgetTables& tables);

  // Sum of a currency field over all categories the payer filter admits. A category being
  // edited counts with the values the user sees, not the ones last saved.
  qint64 sumCategoryField(const QString& field, const PayerFilter& filter) const;
  // Sum of a currency field over the current category's items.
  qint64 sumItemField(const QString& field) const;
  // The smallest Days over every category, whatever the payer filter.
  std::optional<int> daysMinimum() const;

  // Leaving a column of the item grid: Balance = Total - Deposit.
  void updateItemBalance();
  // Leaving a column of the category grid: OverUnder = Budget - the items' Total.
  void updateCategoryOverUnder();
  // The item footer's sums; writes the category's Balance and OverUnder from them.
  ItemTotals refreshItemTotals();
  CategoryTotals categoryTotals(const PayerFilter& filter) const;

  // Days of the category `categoryId` from its unpaid items' earliest due date. The
  // category the user is on takes it in its edit (left for the user's next move);
  // `quietly` writes it through the second cursor instead.
  void updateCategoryDays(qint64 categoryId, bool quietly = false);
  // Brings every category's Days up to date against today, quietly.
  void refreshAllDays();
  // The text Days takes for a category whose unpaid items are due as given.
  static QString daysText(const QList<std::pair<qint64, QDate>>& balanceAndDueDates,
                          const QDate& today);

  // Payers.
  QStringList payerNames() const;
  int payerKey(const QString& name) const; // -1 for an unknown name
  // Adds a payer typed into a category that the payer table lacks; true when added.
  bool addPayerIfNew(const QString& typed);
  // The current category takes the picture of the payer it names.
  void setCategoryPicture(const QString& payerName);
  // Gives a payer a picture key and every category naming it exactly that picture.
  void setPayerPicture(const QString& payerName, int key);
  enum class RemoveResult { Removed, InUse, NotFound };
  RemoveResult removePayer(const QString& payerName);

  // Before the page first shows: the first category gets its item if it has none (posting it
  // runs the after-post rule), and the categories stand on the first.
  void ensureFirstCategoryHasItem();

  // Before/after-post rules of the category and item tables, installed by BudgetTables.
  void beforeCategoryPost();
  void afterCategoryPost();
  void afterItemPost();

private:
  bool locatePayer(const QString& name) const;

  BudgetTables& m_tables;
};
