// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Hosts the reports screen in the main window's "Reports" page.
void registerReports(AppContext& context);
