// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Joins the seating plan to the shell: the "Seating Tree" page's screen, and the closing
// save's step that writes an edited plan.
void registerSeating(AppContext& context);
