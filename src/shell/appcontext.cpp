// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/appcontext.h"

#include "shell/localeformats.h"

AppContext::AppContext(Dialogs& dialogs, PrinterCanvas& printer)
    : m_dialogs(&dialogs), m_printer(&printer), m_dateFormat(ShortDateFormat::system()),
      m_currencySymbol(::currencySymbol()) {
  // The initialiser list sets m_dateFormat directly, so the data module's tables must be given it
  // here too.
  m_data.setDateFormat(m_dateFormat);
}

void AppContext::setDateFormat(const ShortDateFormat& format) {
  m_dateFormat = format;
  m_data.setDateFormat(format);
}
