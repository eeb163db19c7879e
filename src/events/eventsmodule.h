// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;

// Puts the to-do screen on the "To-Do Lists" page.
void registerEvents(AppContext& context);
