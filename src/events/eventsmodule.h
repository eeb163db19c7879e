#pragma once

struct ShellHooks;

// Puts the to-do screen on the "To-Do Lists" page.
void registerEvents(ShellHooks& hooks);
