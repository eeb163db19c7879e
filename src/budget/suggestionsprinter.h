// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/suggestions.h"

#include <QFont>
#include <QString>
#include <array>

class PrinterCanvas;

// What the suggestions window shows, for its printout: every expense's caption with its
// check mark and result, in the window's groups, under the total and the amount set aside.
struct SuggestionsPage {
  QString total;
  bool miscChecked = true;
  QString misc;
  std::array<bool, Suggestions::Count> checked;
  std::array<QString, Suggestions::Count> results; // as the result fields show them
  QFont font{QStringLiteral("Arial"), 10};
  SuggestionsPage() { checked.fill(true); }
};

// Draws one page through the canvas; false when the job could not start.
bool printSuggestions(PrinterCanvas& canvas, const SuggestionsPage& page);
