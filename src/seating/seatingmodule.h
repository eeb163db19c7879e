#pragma once

struct ShellHooks;

// Joins the seating plan to the shell: the "Seating Tree" page's screen.
void registerSeating(ShellHooks& hooks);
