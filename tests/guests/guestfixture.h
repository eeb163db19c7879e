// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guesttables.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

// A fresh data folder with a settings record holding the captions the guest screen edits,
// and the guest and group tables opened (so created) in it.
class GuestTablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_env.setNow(QDateTime(QDate(2026, 6, 13), QTime(10, 0)));
    createSettings({QStringLiteral("Ceremony/Reception"), QStringLiteral("Rehearsal"),
                    QStringLiteral("Engagement Party"), QStringLiteral("Bridal Shower"),
                    QStringLiteral("Bachelorette Party"), QStringLiteral("Bachelor Party"),
                    QStringLiteral("Bridesmaids' Luncheon"), QString(), QString()});
    openTables();
  }

  void TearDown() override {}

  // Opens (or, with `rebuild`, recreates) the guest tables; the group table's refusal goes to
  // whatever m_notify is at the time.
  void openTables(bool rebuild = false) {
    openOrCreateGuestTables(
        data(), state(),
        [this](const QString& message) {
          if (m_notify)
            m_notify(message);
        },
        rebuild);
  }

  // Just the settings fields this subsystem reads and edits.
  void createSettings(const QStringList& eventCaptions) {
    Table& settings = data().settings;
    FieldDefs fields;
    for (int n = 0; n <= 9; ++n)
      fields.append({numberedField(QStringLiteral("Event"), n), FieldType::Text, 34});
    for (int n = 3; n <= 6; ++n)
      fields.append({numberedField(QStringLiteral("GuestOf"), n), FieldType::Text, 34});
    for (int n = 1; n <= 8; ++n)
      fields.append({numberedField(QStringLiteral("MenuItem"), n), FieldType::Text, 34});
    settings.createTable(fields);
    settings.open();
    settings.append();
    for (int n = 1; n <= 9; ++n)
      settings.setString(numberedField(QStringLiteral("Event"), n), eventCaptions.value(n - 1));
    settings.setString(QStringLiteral("MenuItem1"), QStringLiteral("Main Menu"));
    settings.setString(QStringLiteral("MenuItem2"), QStringLiteral("Vegetarian Menu"));
    settings.post();
  }

  void setEventCaption(int event, const QString& caption) {
    Table& settings = data().settings;
    settings.edit();
    settings.setString(numberedField(QStringLiteral("Event"), event), caption);
    settings.post();
  }

  Table& guests() { return data().guests; }
  Table& groups() { return data().groups; }

  // Adds a posted guest with the given field values (text, or "true"/"false" for flags).
  void addGuest(std::initializer_list<std::pair<const char*, const char*>> values) {
    guests().append();
    for (const auto& [field, value] : values)
      guests().setString(QString::fromLatin1(field), QString::fromUtf8(value));
    guests().post();
  }

  // Replaces the one blank guest of a fresh list.
  void removeAllGuests() {
    guests().first();
    while (!guests().isEmpty())
      guests().deleteRecord();
  }

  AppState& state() { return m_env.state(); }
  DataModule& data() { return m_env.data(); }

  TestEnvironment m_env;
  const TempDataDir& m_dir = m_env.dir();
  GuestTablesNotifier m_notify;
};
