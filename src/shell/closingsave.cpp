// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/closingsave.h"

#include "shell/appcontext.h"
#include "shell/fieldbinding.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QApplication>

void saveAllDataFiles(AppContext& context) {
  BusyGuard busy(context.state());
  FieldBinding::commitAll(); // text still sitting in a box, e.g. a date being typed

  DataModule& data = context.data();
  QList<Table*> tables = {&data.toDo, &data.settings, &data.guests};
  for (const auto& openTables : context.hooks().openTables) {
    try {
      tables += openTables();
    } catch (const std::exception& error) {
      // Tables that cannot be listed are left; the others are still saved.
      logIgnoredError(QStringLiteral("a subsystem's tables"), "closing save", error);
    }
  }
  for (Table* table : tables) {
    // Only a record being edited is posted: starting an edit on an empty table would
    // insert a blank record.
    try {
      if (table && table->isOpen() && table->isEditing())
        table->post();
    } catch (const std::exception& error) {
      // One table that cannot post must not keep the others from being saved.
      logIgnoredError(table->tableName(), "closing save: post", error);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  for (const ClosingSaveStep& step : context.hooks().closingSave) {
    try {
      step.save();
    } catch (const std::exception& error) {
      // As with the tables: one step that cannot save must not keep the others from it.
      logIgnoredError(step.name, "closing save", error);
    }
  }
}
