// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;
class BudgetTables;

// Joins the budget to the shell: the Budget page's screen on the program's budget tables, and
// the budget tables that the closing save posts.
void registerBudget(AppContext& context, BudgetTables& tables);
