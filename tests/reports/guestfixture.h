// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guesttables.h"
#include "shell/appstate.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "tempdir.h"

#include <QVariant>
#include <utility>

// A guest file in the test's data folder, opened in the given table, with guests added by the
// fields that matter to a test (every other field as a new guest starts).
class GuestFixture {
public:
  using Values = QList<std::pair<QString, QVariant>>;

  GuestFixture(Table& guests, AppState& state, const TempDataDir& dir)
      : m_dir(dir), m_guests(guests), m_state(state) {
    m_guests.setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
    m_guests.setDatabaseName(m_dir.path());
    m_guests.setTableName(GuestFileName);
    m_guests.createTable(guestFieldDefs(), guestIndexDefs());
    m_guests.open();
    m_guests.setOrderByFields(QStringLiteral("LastN"));
  }
  ~GuestFixture() {
    m_guests.setFilter(QString());
    m_guests.setFiltered(false);
    m_guests.close();
  }

  void add(const Values& values) {
    m_guests.append();
    applyNewGuestDefaults(m_guests, m_state);
    for (const auto& [field, value] : values) {
      if (value.typeId() == QMetaType::Bool)
        m_guests.setBoolean(field, value.toBool());
      else
        m_guests.setString(field, value.toString());
    }
    m_guests.post();
  }

  const TempDataDir& dir() const { return m_dir; }

private:
  const TempDataDir& m_dir;
  Table& m_guests;
  AppState& m_state;
};
