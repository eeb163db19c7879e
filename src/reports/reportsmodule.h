#pragma once

struct ShellHooks;

// Hosts the reports screen in the main window's "Reports" page.
void registerReports(ShellHooks& hooks);
