// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetcolors.h"

#include "budget/money.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {
// The balance is well above zero, so the payment counts as owed.
const qint64 kOwing = 100 * Money::Scale;
// A default-constructed filter admits every payer, as the payer-filter test checks.
const PayerFilter kEveryone;

BudgetColors daysCell(const QString& days, qint64 balance = kOwing) {
  return categoryCellColors(CategoryColumn::Days, days, balance, QStringLiteral("Bride"),
                            kEveryone);
}

TEST(BudgetColors, CategoryDaysCellWarnsOfDuePayments) {
  struct Case {
    const char* days;
    QColor background;
    QColor font;
  };
  // The cases sit on the boundaries: zero or fewer days gives red with white text, 1 to 8 gives
  // yellow, and 9 or text that is not a number gives no background.
  const Case cases[] = {
      {"-3", BudgetColors::Red, BudgetColors::White},
      {"0", BudgetColors::Red, BudgetColors::White},
      {"1", BudgetColors::Yellow, BudgetColors::Black},
      {"8", BudgetColors::Yellow, BudgetColors::Black},
      {"9", QColor(), BudgetColors::Black},
      {"soon", QColor(), BudgetColors::Black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const BudgetColors colors = daysCell(QString::fromUtf8(c.days));
    EXPECT_EQ(colors.background, c.background);
    EXPECT_EQ(colors.foreground, c.font);
  }
  // Nothing owed (0.50 rounds to 0, halves to even): no warning, only the black font.
  EXPECT_FALSE(daysCell("0", 5000).background.isValid());
  // One scaled unit above the half rounds up to something owed, so the red warning returns.
  EXPECT_EQ(daysCell("0", 5001).background, BudgetColors::Red);
  // An empty day count falls back to the default font, not black.
  EXPECT_EQ(daysCell("").foreground, BudgetColors::DefaultFont);
}

TEST(BudgetColors, DaysFooterIsYellowOnlyUpToSeven) {
  EXPECT_EQ(daysFooterColors("0").background, BudgetColors::Red);
  EXPECT_EQ(daysFooterColors("0").foreground, BudgetColors::White);
  // The footer's limit differs from the cell's: 8 is yellow in a cell but plain ButtonFace in the
  // footer.
  EXPECT_EQ(daysFooterColors("7").background, BudgetColors::Yellow);
  EXPECT_EQ(daysFooterColors("8").background, BudgetColors::ButtonFace);
  EXPECT_EQ(daysFooterColors("").background, BudgetColors::ButtonFace);
}

TEST(BudgetColors, PayerFilterSilversOtherPayersAndSuppressesWarnings) {
  PayerFilter bride;
  bride.selected = QStringLiteral("Bride");
  EXPECT_TRUE(bride.admits("Bride"));
  // admits compares the whole name, case-sensitively.
  EXPECT_FALSE(bride.admits("bride"));
  EXPECT_FALSE(bride.admits("Bride's Family"));
  EXPECT_TRUE(kEveryone.admits("anyone"));

  const auto other = categoryCellColors(CategoryColumn::Item, "", 0, "Groom", bride);
  EXPECT_EQ(other.foreground, BudgetColors::Silver);
  // Even the selected payer's own overdue row loses its red warning once a filter is set.
  const auto own = categoryCellColors(CategoryColumn::Days, "0", kOwing, "Bride", bride);
  EXPECT_FALSE(own.background.isValid());
}

TEST(BudgetColors, ItemDueDateAndMoneyColumns) {
  const QDate today(2026, 6, 10);
  EXPECT_EQ(itemCellColors(ItemColumn::DueDate, kOwing, today, today).background,
            BudgetColors::Red);
  EXPECT_EQ(itemCellColors(ItemColumn::DueDate, kOwing, today.addDays(8), today).background,
            BudgetColors::Yellow);
  EXPECT_FALSE(
      itemCellColors(ItemColumn::DueDate, kOwing, today.addDays(9), today).background.isValid());
  // With nothing owed, a due date of today gives no warning.
  EXPECT_FALSE(itemCellColors(ItemColumn::DueDate, 0, today, today).background.isValid());
  // A zero balance shows green, while a zero total keeps the default font.
  EXPECT_EQ(itemCellColors(ItemColumn::Balance, 0, {}, today).foreground, BudgetColors::Green);
  EXPECT_EQ(itemCellColors(ItemColumn::Total, 0, {}, today).foreground, BudgetColors::DefaultFont);
}
} // namespace

namespace {
TEST(BudgetCursor, SkipsTheCellsNobodyTypesInto) {
  using C = CategoryColumn;
  const std::pair<C, std::optional<C>> categoryCases[] = {
      {C::Item, std::nullopt},   {C::Image, C::Pays},   {C::Pays, std::nullopt},
      {C::Budget, std::nullopt}, {C::Balance, C::Item}, {C::OverUnder, C::Item},
      {C::Days, C::Item},
  };
  // nullopt means the cursor may stay in that column. Any other value is the column the cursor
  // moves to: Image moves to Pays, and the computed columns move back to Item.
  for (const auto& [column, to] : categoryCases)
    EXPECT_EQ(categoryCursorRedirect(column), to) << int(column);
  using I = ItemColumn;
  for (const I column : {I::Item, I::Total, I::Deposit, I::DueDate})
    EXPECT_EQ(itemCursorRedirect(column), std::nullopt) << int(column);
  // Among the item columns, only Balance redirects, and it sends the cursor to DueDate.
  EXPECT_EQ(itemCursorRedirect(I::Balance), I::DueDate);
}
} // namespace
