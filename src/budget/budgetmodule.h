#pragma once

struct ShellHooks;

// Joins the budget to the shell: the Budget page's screen and the budget tables that the
// closing save posts.
void registerBudget(ShellHooks& hooks);
