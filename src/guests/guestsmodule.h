// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Joins the guest list to the shell: the "Guest List - Events" page's screen and the opening
// of the guest and group tables at the first change of page.
void registerGuests(AppContext& context);

// Opens (or creates) the guest and group tables of the context, telling the user through its
// dialogs when the first group's caption is refused.
void openGuestTables(AppContext& context, bool rebuild = false);
