// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventsmodule.h"

#include "events/eventform.h"
#include "shell/appcontext.h"

void registerEvents(AppContext& context) {
  // Each time the to-do page's screen is needed, this factory builds an EventForm under the parent
  // widget the shell passes in.
  context.hooks().screens[int(Page::ToDo)] = [](AppContext& context,
                                                QWidget* parent) -> PageScreen* {
    return new EventForm(context, parent);
  };
}
