// SPDX-License-Identifier: GPL-3.0-or-later
#include "testenvironment.h"

#include "store/table.h"

TestEnvironment::TestEnvironment() {
  m_context.setStopWindow(m_stopWindow);
  m_context.state().dataDirectory = m_dir.path();
  m_context.data().bindTo(m_dir.path());
  m_context.clock().setNow(QDateTime(QDate(2026, 6, 13), QTime(12, 0)));
  m_context.setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
  m_context.setCurrencySymbol(QStringLiteral("$"));
  m_context.setUserSettings(&m_userSettings);
}

TestEnvironment::~TestEnvironment() {
  // Tables close before their folder goes.
  DataModule& data = m_context.data();
  // For each of the four tables, any edit in progress is cancelled before the table closes. The
  // destructor body runs before the members are destroyed, so the temporary data folder still
  // exists at this point.
  for (Table* table : {&data.toDo, &data.guests, &data.groups, &data.settings}) {
    if (table->isOpen() && table->isEditing())
      table->cancel();
    table->close();
  }
}
