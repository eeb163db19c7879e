// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyscreen.h"

#include "budget/budgetmodule.h"
#include "events/eventsmodule.h"
#include "files/filesmodule.h"
#include "guests/guestsmodule.h"
#include "maps/mapsmodule.h"
#include "overview/overviewmodule.h"
#include "reports/reportsmodule.h"
#include "seating/seatingmodule.h"
#include "stationery/invitationmodule.h"
#include "stationery/stationerymodule.h"

#include "testenvironment.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Registers the screens of every module in the shown order, with the stationery's invitation and
// map screens passed in, and no file options.
void registerEveryScreen(TestEnvironment& env, BudgetTables& budget) {
  AppContext& context = env.context();
  registerOverview(context);
  registerGuests(context);
  registerReports(context);
  registerBudget(context, budget);
  registerEvents(context);
  registerSeating(context);
  registerStationery(context, {.invitations = createInvitationScreen, .maps = createMapScreen});
  registerFiles(context, {});
  // Answers the wedding-day form: it selects the field so the typed date replaces its text, types
  // the date in the environment's date format, and clicks OK. env is captured by reference, so it
  // must outlive the handler.
  env.dialogs().onDialog(QStringLiteral("EventDateForm"), [&env](QDialog& dialog) {
    auto* day = dialog.findChild<QLineEdit*>(QStringLiteral("WeddingDay"));
    day->selectAll();
    QTest::keyClicks(day, env.dateFormat().format(QDate(2027, 6, 12)));
    dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return dialog.result();
  });
}
