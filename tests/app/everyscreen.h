// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class BudgetTables;
class TestEnvironment;

// Registers every subsystem's screens as app/main.cpp does (no restart after a restore), and
// answers the to-do page's question for the wedding day on its first visit.
void registerEveryScreen(TestEnvironment& env, BudgetTables& budget);
