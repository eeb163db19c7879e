#include "printing/invitationmodule.h"

#include "printing/printercanvas.h"
#include "printing/tinvitationform.h"
#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/pagescreen.h"

PageScreen* createInvitationScreen(QWidget* parent) {
  return new TInvitationForm(DataModule::instance().settings, PrinterCanvas::instance(),
                             Dialogs::instance(), AppState::instance(), parent);
}

void registerInvitations(ShellHooks& hooks) {
  hooks.screens[int(Page::Printing)] = createInvitationScreen;
}
