// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/datamodule.h"

// All four tables get the same directory as their database name; three of them also get their
// fixed file name here.
void DataModule::bindTo(const QString& directory) {
  settings.setDatabaseName(directory);
  settings.setTableName(QStringLiteral("WedDat2.dat"));
  guests.setDatabaseName(directory);
  guests.setTableName(QStringLiteral("GuestLst.dat"));
  groups.setDatabaseName(directory);
  groups.setTableName(QStringLiteral("Group.dat"));
  toDo.setDatabaseName(directory);
}

void DataModule::setDateFormat(const ShortDateFormat& format) {
  // The to-do table gets the format too, whatever event file it points at.
  for (Table* table : {&settings, &guests, &groups, &toDo})
    table->setDateFormat(format);
}
