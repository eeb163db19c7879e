#include "budget/budgetmodule.h"

#include "budget/budgetdatamodule.h"
#include "budget/budgetform.h"
#include "shell/appstate.h"

void registerBudget(ShellHooks& hooks) {
  hooks.screens[int(Page::Budget)] = [](QWidget* parent) -> PageScreen* {
    TBudgetDataModule& module = TBudgetDataModule::instance();
    module.bindTo(AppState::instance().dataDirectory);
    return new TBudgetForm(module, parent);
  };
  hooks.budgetTables = [] { return TBudgetDataModule::instance().openTablesForClosingSave(); };
}
