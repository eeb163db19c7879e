// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Puts the overview page into the main window.
void registerOverview(AppContext& context);
