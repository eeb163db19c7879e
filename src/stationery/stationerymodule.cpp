// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/stationerymodule.h"

#include "shell/appcontext.h"
#include "stationery/printform.h"

void registerStationery(AppContext& context, const StationeryHostedScreens& hosted) {
  // The factory goes into the hooks slot for the Printing page. `hosted` is captured by value so
  // it outlives this call.
  context.hooks().screens[int(Page::Printing)] = [hosted](AppContext& context,
                                                          QWidget* parent) -> PageScreen* {
    // Adapts a hosted two-argument factory to the one-argument form PrintForm takes by binding the
    // context. An unset factory stays an empty function instead of being wrapped.
    const auto place = [&context](const PageScreenFactory& factory) {
      return factory ? std::function<PageScreen*(QWidget*)>(
                           [&context, factory](QWidget* page) { return factory(context, page); })
                     : std::function<PageScreen*(QWidget*)>();
    };
    DataModule& data = context.data();
    return new PrintForm({{data.guests, data.settings, context.dialogs(), context.printer(),
                           context.state(), context.fonts(), context.dataDirectory()},
                          place(hosted.invitations),
                          place(hosted.maps),
                          &context.stopWindow()},
                         parent);
  };
}
