#include "files/filesmodule.h"

#include "files/tfileutilitiesform.h"
#include "shell/appstate.h"
#include "shell/closingsave.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/pagescreen.h"

#include <QCoreApplication>
#include <QProcess>

void restartProgram(const QString& dataDirectory) {
  QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, dataDirectory);
  QCoreApplication::exit(0);
}

void registerFiles(ShellHooks& hooks) {
  hooks.screens[int(Page::FileUtilities)] = [](QWidget* parent) -> PageScreen* {
    AppState& state = AppState::instance();
    DataModule& data = DataModule::instance();
    ProgramControl program;
    program.closingSave = [] { saveAllDataFiles(); };
    program.closeTables = [&data] {
      // Restored files replace these: nothing may still hold the old ones.
      QList<Table*> tables = {&data.toDo, &data.settings, &data.guests, &data.groups};
      if (const auto& budget = ShellHooks::instance().budgetTables)
        tables += budget();
      for (Table* table : tables) {
        try {
          if (table)
            table->close();
        } catch (const std::exception&) {
          // Saved moments ago by the closing save; a failing post here loses nothing new.
        }
      }
    };
    program.restart = restartProgram;
    program.programPath = QCoreApplication::applicationFilePath();
    return new TFileUtilitiesForm(state.dataDirectory, data.settings, data.guests, state,
                                  Dialogs::instance(), std::move(program), parent);
  };
}
