// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/overviewmodule.h"

#include "overview/overviewform.h"
#include "shell/appcontext.h"

// Registers a factory in the context's screen hooks, under the overview page, that builds an
// OverviewForm on the given parent.
void registerOverview(AppContext& context) {
  context.hooks().screens[int(Page::Overview)] = [](AppContext& context,
                                                    QWidget* parent) -> PageScreen* {
    return new OverviewForm(context, parent);
  };
}
