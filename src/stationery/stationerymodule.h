// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/pagescreen.h"

class AppContext;

// The screens other subsystems place into the printing screen's pages.
struct StationeryHostedScreens {
  PageScreenFactory invitations;
  PageScreenFactory maps;
};

// Puts the printing screen on the "Printing" page.
void registerStationery(AppContext& context, const StationeryHostedScreens& hosted = {});
