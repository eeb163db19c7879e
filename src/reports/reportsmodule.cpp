// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportsmodule.h"

#include "reports/reportform.h"
#include "shell/appcontext.h"

// Fills the Reports slot of the screen hooks with a factory; each call builds a new ReportForm
// under the given parent.
void registerReports(AppContext& context) {
  context.hooks().screens[int(Page::Reports)] = [](AppContext& context, QWidget* parent) {
    return new ReportForm(context, parent);
  };
}
