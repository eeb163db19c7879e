#include "shell/appcontext.h"

AppContext::AppContext(Dialogs& dialogs, PrinterCanvas& printer)
    : m_dialogs(&dialogs), m_printer(&printer) {}
