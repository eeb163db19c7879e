// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

// The warning colours of the budget grids, as plain functions of a record's values so that
// tests can check them without a view. An invalid colour means "the grid's own".
struct BudgetColors {
  QColor background;
  QColor foreground;

  static const QColor DefaultFont; // every cell not named by a rule
  static const QColor Silver;
  static const QColor Green;
  static const QColor Yellow;
  static const QColor Red;
  static const QColor White;
  static const QColor Black;
  static const QColor ButtonFace;
};

// The payer selector: "Everyone", or one payer whose categories the footers sum.
struct PayerFilter {
  static QString everyone();

  QString selected = everyone();

  bool active() const { return selected != everyone(); }
  // Payer names compare exactly here; only locates ignore case.
  bool admits(const QString& pays) const { return !active() || pays == selected; }
};

// The columns of the category and item grids, left to right: the grids' models, their
// colour rules and the budget printout all go by these.
enum class CategoryColumn { Item, Image, Pays, Budget, Balance, OverUnder, Days };
enum class ItemColumn { Item, Total, Deposit, Balance, DueDate };
inline constexpr int CategoryColumnCount = int(CategoryColumn::Days) + 1;
inline constexpr int ItemColumnCount = int(ItemColumn::DueDate) + 1;

// Where the cursor goes when it lands on a cell the user does not type into: the picture
// follows the payer, so its cell sends the cursor to "Who Pays"; the computed sums and Days
// send it to the description. Nothing for a cell that is typed into.
std::optional<CategoryColumn> categoryCursorRedirect(CategoryColumn column);
// The item grid's computed balance sends the cursor on to the due date.
std::optional<ItemColumn> itemCursorRedirect(ItemColumn column);

// A cell of the category grid. `days` is the stored text, `balance` the category's balance.
BudgetColors categoryCellColors(CategoryColumn column, const QString& days, qint64 balance,
                                const QString& pays, const PayerFilter& filter);
// The footer under " Days": `days` is what the footer shows.
BudgetColors daysFooterColors(const QString& days);
// A cell of the item grid.
BudgetColors itemCellColors(ItemColumn column, qint64 balance, const QDate& dueDate,
                            const QDate& today);

// A Days text read as a whole number, or nothing when it is empty or not a number.
std::optional<int> readDays(const QString& days);
