// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/invitationmodule.h"

#include "printing/tinvitationform.h"
#include "shell/appcontext.h"

// The screen takes the context's stored settings, printer, dialogs and state, and it is deleted
// with `parent`.
PageScreen* createInvitationScreen(AppContext& context, QWidget* parent) {
  return new TInvitationForm(context.data().settings, context.printer(), context.dialogs(),
                             context.state(), parent);
}
