// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetmodule.h"

#include "budget/budgetdatamodule.h"
#include "budget/budgetform.h"
#include "shell/appcontext.h"

void registerBudget(AppContext& context, TBudgetDataModule& module) {
  context.hooks().screens[int(Page::Budget)] = [&module](AppContext& context,
                                                         QWidget* parent) -> PageScreen* {
    module.bindTo(context.dataDirectory());
    return new TBudgetForm(context, module, parent);
  };
  context.hooks().openTables.push_back([&module] { return module.openTablesForClosingSave(); });
}
