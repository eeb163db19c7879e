// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingmodule.h"

#include "seating/tseatingform.h"
#include "shell/appcontext.h"
#include "shell/pagescreen.h"

void registerSeating(AppContext& context) {
  context.hooks().screens[static_cast<int>(Page::Seating)] = [](AppContext& context,
                                                                QWidget* parent) -> PageScreen* {
    return new TSeatingForm(context, parent);
  };
}
