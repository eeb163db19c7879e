// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingmodule.h"

#include "seating/file/seatingfile.h"
#include "seating/seatingform.h"
#include "seating/seatrules.h"
#include "shell/appcontext.h"
#include "shell/pagescreen.h"

#include <QPointer>

#include <memory>

void registerSeating(AppContext& context) {
  // The page's screen, once made: the plan being edited lives there.
  auto screen = std::make_shared<QPointer<SeatingForm>>();
  context.hooks().screens[static_cast<int>(Page::Seating)] =
      [screen](AppContext& context, QWidget* parent) -> PageScreen* {
    auto* form = new SeatingForm(context, parent);
    *screen = form;
    return form;
  };
  // An edited plan is written with the tables when the program closes or saves everything.
  context.hooks().closingSave.push_back({SeatingFileName, [screen] {
                                           if (*screen)
                                             (*screen)->saveEditedPlan();
                                         }});
  // The rules and table sizes the page holds open: posted by the closing save, closed before
  // a restore replaces them.
  context.hooks().openTables.push_back(
      [screen] { return *screen ? (*screen)->openTables() : QList<Table*>{}; });
  // A deleted guest's rules go with them, whether or not the page was ever shown.
  context.hooks().guestDeleted.push_back([&context, screen](qint64 recordId) {
    if (*screen)
      (*screen)->guestDeleted(recordId);
    else
      deleteSeatRulesOf(context.dataDirectory(), recordId);
  });
}
