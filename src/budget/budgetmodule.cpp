// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetmodule.h"

#include "budget/budgetform.h"
#include "budget/budgettables.h"
#include "shell/appcontext.h"

void registerBudget(AppContext& context, BudgetTables& tables) {
  context.hooks().screens[int(Page::Budget)] = [&tables](AppContext& context,
                                                         QWidget* parent) -> PageScreen* {
    // Each time the Budget screen is built, the tables are bound to the data directory first, so
    // BudgetForm gets bound tables.
    tables.bindTo(context.dataDirectory());
    return new BudgetForm(context, tables, parent);
  };
  // The tables are captured by reference and must outlive the context's hooks.
  context.hooks().openTables.push_back([&tables] { return tables.openTablesForClosingSave(); });
}
