/*
 * Registers the factory for the Printing page, which builds a new TPrintForm for the given parent
 * widget each time it is called. It passes the form the data module's guests and settings, the
 * shared services, the application state's data directory and the hosted invitation and map
 * screens.
 */
#include "printing/printingmodule.h"

#include "printing/printercanvas.h"
#include "printing/printform.h"
#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/stationeryfonts.h"

void registerPrinting(ShellHooks& hooks, PrintingHostedScreens hosted) {
  hooks.screens[int(Page::Printing)] = [hosted](QWidget* parent) {
    DataModule& data = DataModule::instance();
    AppState& state = AppState::instance();
    return new TPrintForm({data.guests, data.settings, Dialogs::instance(),
                           PrinterCanvas::instance(), state, StationeryFonts::instance(),
                           state.dataDirectory, hosted.invitations, hosted.maps},
                          parent);
  };
}
