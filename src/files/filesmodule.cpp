// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filesmodule.h"

#include "files/fileutilitiesform.h"
#include "shell/appcontext.h"
#include "shell/closingsave.h"
#include "store/storeerror.h"

#include <QCoreApplication>

// Each time the File Utilities page is made, a fresh ProgramControl is built for it. The restart
// function is moved into the factory once and copied into each control.
void registerFiles(AppContext& context, RestartProgram restart) {
  context.hooks().screens[static_cast<int>(Page::FileUtilities)] =
      [restart = std::move(restart)](AppContext& context, QWidget* parent) -> PageScreen* {
    DataModule& data = context.data();
    ProgramControl program;
    program.closingSave = [&context] { saveAllDataFiles(context); };
    // Closes the four data tables and every table that an openTables hook reports. Null entries
    // are skipped. A failed close is logged and the loop moves on, so the remaining tables still
    // close.
    program.closeTables = [&context, &data] {
      // Restored files replace these: nothing may still hold the old ones.
      QList<Table*> tables = {&data.toDo, &data.settings, &data.guests, &data.groups};
      for (const auto& openTables : context.hooks().openTables)
        tables += openTables();
      for (Table* table : tables) {
        try {
          if (table)
            table->close();
        } catch (const std::exception& error) {
          // Saved moments ago by the closing save; a failing post here loses nothing new.
          logIgnoredError(table->tableName(), "close before restore", error);
        }
      }
    };
    program.restart = restart;
    // Used to name the program's own file.
    program.programPath = QCoreApplication::applicationFilePath();
    return new FileUtilitiesForm(context.dataDirectory(), data.settings, data.guests,
                                 context.state(), context.dialogs(), context.clock(),
                                 context.currencySymbol(), std::move(program), parent);
  };
}
