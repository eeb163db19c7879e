#pragma once

#include "guests/guesttables.h"
#include "shell/appstate.h"
#include "shell/clock.h"
#include "shell/datamodule.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "tempdir.h"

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
    ShortDateFormat::setCurrent(ShortDateFormat(QStringLiteral("m/d/yyyy")));
    Clock::setNow(QDateTime(QDate(2026, 6, 13), QTime(10, 0)));
    AppState& state = AppState::instance();
    state = AppState();
    state.dataDirectory = m_dir.path();
    DataModule::instance().bindTo(m_dir.path());
    createSettings({QStringLiteral("Ceremony/Reception"), QStringLiteral("Rehearsal"),
                    QStringLiteral("Engagement Party"), QStringLiteral("Bridal Shower"),
                    QStringLiteral("Bachelorette Party"), QStringLiteral("Bachelor Party"),
                    QStringLiteral("Bridesmaids' Luncheon"), QString(), QString()});
    openOrCreateGuestTables();
  }

  void TearDown() override {
    DataModule& data = DataModule::instance();
    for (Table* table : {&data.guests, &data.groups, &data.settings}) {
      if (table->isEditing())
        table->cancel();
      table->setFilter(QString());
      table->setFiltered(false);
      table->close();
      table->events() = Table::Events();
    }
    setGuestTablesNotifier(nullptr);
    Clock::reset();
  }

  // Just the settings fields this subsystem reads and edits.
  void createSettings(const QStringList& eventCaptions) {
    Table& settings = DataModule::instance().settings;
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
    Table& settings = DataModule::instance().settings;
    settings.edit();
    settings.setString(numberedField(QStringLiteral("Event"), event), caption);
    settings.post();
  }

  Table& guests() { return DataModule::instance().guests; }
  Table& groups() { return DataModule::instance().groups; }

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

  TempDataDir m_dir;
};
