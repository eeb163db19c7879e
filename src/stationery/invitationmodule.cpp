// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/invitationmodule.h"

#include "shell/appcontext.h"
#include "stationery/invitationform.h"

// Hands the designer the context's settings table, printer canvas, dialogs and application state,
// and returns the new screen.
PageScreen* createInvitationScreen(AppContext& context, QWidget* parent) {
  return new InvitationForm(context.data().settings, context.printer(), context.dialogs(),
                            context.state(), parent);
}
