// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <optional>

// Splitting the total a couple can spend over the 25 typical expenses by fixed shares.
struct SuggestedExpense {
  const char* caption;
  const char* group;
  double share;
};

class Suggestions {
public:
  static constexpr int Count = 25;
  static const std::array<SuggestedExpense, Count>& expenses();
  // The groups in the order the window shows them.
  static const std::array<const char*, 13>& groups();

  struct Input {
    QString total;
    std::array<bool, Count> checked;
    bool miscChecked = true;
    QString misc;
    Input() { checked.fill(true); }
  };

  // One result per expense in single precision, as the shares are applied; nothing when
  // every expense is unchecked or the total holds no number (the old results then stay).
  static std::optional<std::array<float, Count>> calculate(const Input& input);

  // Keeps only the digits and points of the first line; nothing when that leaves no digit
  // or more than one point. So "-500 dollars" reads as 500.
  static std::optional<double> readAmount(const QString& text);

  // The currency symbol followed by "###,###.00".
  static QString display(float result, const QString& currencySymbol);
};
