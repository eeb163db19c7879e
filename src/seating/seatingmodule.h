// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Joins the seating plan to the shell: the "Seating Tree" page's screen.
void registerSeating(AppContext& context);
