#include "events/eventsmodule.h"

#include "events/teventform.h"
#include "shell/pagescreen.h"

void registerEvents(ShellHooks& hooks) {
  hooks.screens[int(Page::ToDo)] = [](QWidget* parent) -> PageScreen* {
    return new TEventForm(parent);
  };
}
