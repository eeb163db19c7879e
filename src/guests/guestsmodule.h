#pragma once

struct ShellHooks;

// Joins the guest list to the shell: the "Guest List - Events" page's screen and the opening
// of the guest and group tables at the first change of page.
void registerGuests(ShellHooks& hooks);
