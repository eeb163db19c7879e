// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/suggestions.h"

#include "budget/money.h"

#include <cmath>

// The table is built once, on first call, and returned by reference. Its order is the expense
// index used by Input::checked, by calculate's results and by the window's check boxes and result
// fields. The shares add up to 1, so with every box ticked the results add up to the amount split.
const std::array<SuggestedExpense, Suggestions::Count>& Suggestions::expenses() {
  static const std::array<SuggestedExpense, Count> table{{
      {"Consultant:", "Planning", 0.08},
      {"Invitations, Response Cards:", "Printing", 0.0162},
      {"Announce, Thank You Notes:", "Printing", 0.005},
      {"Programs:", "Printing", 0.00015},
      {"Bridal Gown:", "Bride's Attire", 0.05},
      {"Headpiece:", "Bride's Attire", 0.0075},
      {"Bride's Shoes, Accessories:", "Bride's Attire", 0.0075},
      {"Groom's Attire:", "Bride's Attire", 0.005},
      {"Ceremony Site Fee:", "Ceremony Location", 0.005},
      {"Reception Site Fee:", "Ceremony Location", 0.044},
      {"Officiant's Fee:", "Ceremony Location", 0.005},
      {"Reception Catering:", "Catering", 0.3183},
      {"Wedding Cake:", "Catering", 0.02},
      {"Miscellaneous:", "Catering", 0.0337},
      {"Photography:", "Photography and Videography", 0.045},
      {"Videography:", "Photography and Videography", 0.03},
      {"Transportation:", "Transportation", 0.01},
      {"Honeymoon Travel:", "Transportation", 0.15},
      {"Beautician:", "Beauty Services", 0.0055},
      {"Music:", "Music and Flowers", 0.05475},
      {"Flowers:", "Music and Flowers", 0.06},
      {"Bride's:", "Wedding Rings", 0.015},
      {"Groom's:", "Wedding Rings", 0.015},
      {"Favors:", "Favors - Gifts", 0.008},
      {"Gifts:", "Favors - Gifts", 0.0094},
  }};
  return table;
}

// A group name must match an expense's group text exactly, since the window and the printout find
// a group's expenses by comparing these strings. "Miscellaneous" and "Total" match no expense; in
// the window they are boxes for the misc and total fields.
const std::array<const char*, 13>& Suggestions::groups() {
  static const std::array<const char*, 13> names{"Planning",
                                                 "Printing",
                                                 "Bride's Attire",
                                                 "Ceremony Location",
                                                 "Catering",
                                                 "Photography and Videography",
                                                 "Transportation",
                                                 "Beauty Services",
                                                 "Music and Flowers",
                                                 "Wedding Rings",
                                                 "Favors - Gifts",
                                                 "Miscellaneous",
                                                 "Total"};
  return names;
}

// Only the text before the first newline is read. For example, "$1,250.50\nnote" keeps "1250.50"
// and reads as 1250.5.
std::optional<double> Suggestions::readAmount(const QString& text) {
  const QString firstLine = text.section(QLatin1Char('\n'), 0, 0);
  QString kept;
  for (const QChar c : firstLine)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
      kept += c;
  // An empty result has zero points and zero length, so the second test also rejects text with no
  // digit at all. "1.2.3" fails the first test and "." fails the second.
  if (kept.count(QLatin1Char('.')) > 1 || kept.count(QLatin1Char('.')) == kept.size())
    return std::nullopt;
  bool ok = false;
  const double value = kept.toDouble(&ok);
  if (!ok)
    return std::nullopt;
  return value;
}

// The shares of the unticked expenses are summed and spread evenly over the ticked ones. For
// example, with only Honeymoon Travel (0.15) unticked, each of the other 24 gains 0.00625. A total
// of 10000 then gives Consultant (0.08 + 0.00625) × 10000 = 862.5.
std::optional<std::array<float, Suggestions::Count>> Suggestions::calculate(const Input& input) {
  std::array<double, Count> shares;
  double checkedSum = 0;
  double allSum = 0;
  int unchecked = 0;
  for (int i = 0; i < Count; ++i) {
    shares[i] = expenses()[i].share;
    allSum += shares[i];
    if (input.checked[i])
      checkedSum += shares[i];
    else
      ++unchecked;
  }
  // With no expense ticked there is nothing to split the total over.
  if (unchecked == Count)
    return std::nullopt;
  // With every box ticked, nothing is spread.
  const double leftover = checkedSum != allSum ? allSum - checkedSum : 0.0;

  // An empty first line gives no results, the same as a first line with no digit.
  if (input.total.section(QLatin1Char('\n'), 0, 0).isEmpty())
    return std::nullopt;
  const auto total = readAmount(input.total);
  if (!total)
    return std::nullopt;
  double amount = *total;
  // The misc amount is taken off only when its box is ticked and it reads as a number; an
  // unreadable misc is ignored rather than stopping the split. A total of 10000 with 2000 misc
  // splits 8000. A misc larger than the total makes every result negative.
  if (input.miscChecked) {
    if (const auto misc = readAmount(input.misc))
      amount -= *misc;
  }

  std::array<float, Count> results;
  for (int i = 0; i < Count; ++i) {
    if (!input.checked[i]) {
      results[i] = 0.0f;
      continue;
    }
    // The unchecked expenses' shares are spread evenly over the checked ones.
    const double share = unchecked != 0 ? shares[i] + leftover / (Count - unchecked) : shares[i];
    results[i] = static_cast<float>(share * amount);
  }
  return results;
}

// The float is widened to double and scaled by Money::Scale. It is rounded to a whole count of
// those units before Money::plainText formats it, and the symbol is put in front without a space.
QString Suggestions::display(float result, const QString& currencySymbol) {
  const double tenThousandths = std::round(static_cast<double>(result) * Money::Scale);
  return currencySymbol + Money::plainText(static_cast<qint64>(tenThousandths));
}
