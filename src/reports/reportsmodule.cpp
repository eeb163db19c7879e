#include "reports/reportsmodule.h"

#include "reports/reportform.h"

void registerReports(ShellHooks& hooks) {
  hooks.screens[int(Page::Reports)] = [](QWidget* parent) { return new TReportForm(parent); };
}
