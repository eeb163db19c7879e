#include "seating/seatingmodule.h"

#include "printing/printercanvas.h"
#include "seating/tseatingform.h"
#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/pagescreen.h"

void registerSeating(ShellHooks& hooks) {
  hooks.screens[int(Page::Seating)] = [](QWidget* parent) -> PageScreen* {
    AppState& state = AppState::instance();
    DataModule& data = DataModule::instance();
    return new TSeatingForm(data.guests, data.settings, state, Dialogs::instance(),
                            PrinterCanvas::instance(), state.dataDirectory, parent);
  };
}
