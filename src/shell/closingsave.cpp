#include "shell/closingsave.h"

#include "shell/appstate.h"
#include "shell/datamodule.h"
#include "shell/fieldbinding.h"
#include "shell/pagescreen.h"
#include "store/table.h"

#include <QApplication>

void saveAllDataFiles() {
  BusyGuard busy;
  FieldBinding::commitAll(); // text still sitting in a box, e.g. a date being typed

  DataModule& data = DataModule::instance();
  QList<Table*> tables = {&data.toDo, &data.settings, &data.guests};
  if (const auto& budget = ShellHooks::instance().budgetTables) {
    try {
      tables += budget();
    } catch (const std::exception&) {
    }
  }
  for (Table* table : tables) {
    // Only a record being edited is posted: starting an edit on an empty table would
    // insert a blank record.
    try {
      if (table && table->isOpen() && table->isEditing())
        table->post();
    } catch (const std::exception&) {
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}
