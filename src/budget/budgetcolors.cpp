// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetcolors.h"

#include "budget/money.h"

// Fixed RGB colours; ButtonFace is the footer's neutral background.
const QColor BudgetColors::DefaultFont{0, 0, 255};
const QColor BudgetColors::Silver{192, 192, 192};
const QColor BudgetColors::Green{0, 128, 0};
const QColor BudgetColors::Yellow{255, 255, 0};
const QColor BudgetColors::Red{255, 0, 0};
const QColor BudgetColors::White{255, 255, 255};
const QColor BudgetColors::Black{0, 0, 0};
const QColor BudgetColors::ButtonFace{240, 240, 240};

QString PayerFilter::everyone() { return QStringLiteral("Everyone"); }

// Surrounding spaces are trimmed, and anything that is not an integer gives nullopt: " 5 " gives
// 5, while "" or "5d" give nothing.
std::optional<int> readDays(const QString& days) {
  bool ok = false;
  const int value = days.trimmed().toInt(&ok);
  if (!ok)
    return std::nullopt;
  return value;
}

BudgetColors categoryCellColors(CategoryColumn column, const QString& days, qint64 balance,
                                const QString& pays, const PayerFilter& filter) {
  // While a payer filter is on, only whether `pays` matches the selected payer decides the colour,
  // whatever the column.
  if (filter.active()) {
    // Other payers' categories fade out; nothing else is coloured while filtering.
    if (pays != filter.selected)
      return {QColor(), BudgetColors::Silver};
    return {QColor(), BudgetColors::DefaultFont};
  }
  switch (column) {
  case CategoryColumn::Days: {
    if (days.isEmpty())
      return {QColor(), BudgetColors::DefaultFont};
    // Highlighting needs a balance that Money::roundToWholeHalfEven rounds above zero: then days
    // "0" or "-3" give white on red, "1" to "8" a yellow background with a black font, and
    // non-numeric text stays black.
    BudgetColors colors{QColor(), BudgetColors::Black};
    if (Money::roundToWholeHalfEven(balance) > 0) {
      if (const auto d = readDays(days)) {
        if (*d <= 0)
          colors = {BudgetColors::Red, BudgetColors::White};
        else if (*d <= 8)
          colors.background = BudgetColors::Yellow;
      }
    }
    return colors;
  }
  case CategoryColumn::Balance:
    return {QColor(), BudgetColors::Green};
  case CategoryColumn::Pays:
    return {QColor(), BudgetColors::Black};
  default:
    return {QColor(), BudgetColors::DefaultFont};
  }
}

// The footer's yellow band ends at 7, not 8: "8" is yellow in a category cell but plain ButtonFace
// here, as is any unreadable text.
BudgetColors daysFooterColors(const QString& days) {
  const auto d = readDays(days);
  if (d && *d <= 0)
    return {BudgetColors::Red, BudgetColors::White};
  if (d && *d <= 7)
    return {BudgetColors::Yellow, BudgetColors::Black};
  return {BudgetColors::ButtonFace, BudgetColors::Black};
}

BudgetColors itemCellColors(ItemColumn column, qint64 balance, const QDate& dueDate,
                            const QDate& today) {
  switch (column) {
  case ItemColumn::DueDate: {
    // Only a positive balance with a valid due date is highlighted; d counts days from today to
    // the due date, e.g. today the 10th and due the 15th gives 5, so yellow, while due today or
    // earlier gives white on red.
    BudgetColors colors{QColor(), BudgetColors::Black};
    if (balance > 0 && dueDate.isValid()) {
      const qint64 d = today.daysTo(dueDate);
      if (d <= 0)
        colors = {BudgetColors::Red, BudgetColors::White};
      else if (d <= 8)
        colors.background = BudgetColors::Yellow;
    }
    return colors;
  }
  case ItemColumn::Deposit:
  case ItemColumn::Balance:
    return {QColor(), BudgetColors::Green};
  default:
    return {QColor(), BudgetColors::DefaultFont};
  }
}

// Columns the cursor should not rest on send it elsewhere: Image goes to Pays, and the computed
// Balance, OverUnder and Days columns go to Item; nullopt leaves the cursor where it is.
std::optional<CategoryColumn> categoryCursorRedirect(CategoryColumn column) {
  switch (column) {
  case CategoryColumn::Image:
    return CategoryColumn::Pays;
  case CategoryColumn::Balance:
  case CategoryColumn::OverUnder:
  case CategoryColumn::Days:
    return CategoryColumn::Item;
  default:
    return std::nullopt;
  }
}

std::optional<ItemColumn> itemCursorRedirect(ItemColumn column) {
  // The item Balance column sends the cursor to DueDate; every other column keeps it.
  if (column == ItemColumn::Balance)
    return ItemColumn::DueDate;
  return std::nullopt;
}
