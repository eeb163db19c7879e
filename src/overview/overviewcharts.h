// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QChart;
class QPalette;
class QString;
struct BudgetFigures;
struct GuestFigures;

// The overview's charts, built afresh from the figures at every refresh. Each is themed
// from the palette, so it stays readable in a dark one; the bars keep their meaning colours.
namespace OverviewCharts {
QChart* replies(const GuestFigures& figures, const QPalette& palette);
QChart* meals(const GuestFigures& figures, const QPalette& palette);
QChart* plannedAgainstPaid(const BudgetFigures& figures, const QPalette& palette);
QChart* payers(const BudgetFigures& figures, const QPalette& palette);
} // namespace OverviewCharts
