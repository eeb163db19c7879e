#pragma once

#include "shell/pagescreen.h"

// The screens other subsystems place into the printing screen's pages.
struct PrintingHostedScreens {
  PageScreenFactory invitations;
  PageScreenFactory maps;
};

// Puts the printing screen on the "Printing" page.
void registerPrinting(ShellHooks& hooks, PrintingHostedScreens hosted = {});
