// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgettables.h"
#include "events/todotable.h"
#include "shell/frozencontrols.h"
#include "shell/settingsrecord.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <memory>

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

// A data folder with the settings record (captions and event dates), to-do lists and a
// budget, and the calendar a file holds as libical reads it back.
class CalendarTest : public ::testing::Test {
protected:
  void SetUp() override {
    Table& settings = m_env.data().settings;
    settings.createTable(SettingsRecord::fieldDefs());
    settings.open();
    settings.append();
    settings.post();
  }

  Table& settings() { return m_env.data().settings; }

  void setSettings(const QList<std::pair<QString, QString>>& values) {
    settings().edit();
    for (const auto& [field, value] : values)
      settings().setString(field, value);
    settings().post();
  }
  void setEvent(int event, const QString& caption, const QString& date) {
    setSettings({{ToDoTable::captionField(event), caption}, {ToDoTable::dateField(event), date}});
  }

  struct ToDo {
    QDate date;
    QString item;
    bool done = false;
    QString who = {};
  };
  // Makes the event's to-do list afresh with these items, in this order of RecordID.
  void makeToDoList(int event, const QList<ToDo>& items) {
    Table list;
    list.setDatabaseName(m_env.path());
    list.setTableName(ToDoTable::fileName(event));
    list.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    list.open();
    for (const ToDo& item : items) {
      list.append();
      list.setDate(ToDoField::ByDate, item.date);
      list.setString(ToDoField::Item, item.item);
      list.setString(ToDoField::By, item.done ? ToDoDoneMark : ToDoOpenMark);
      list.setString(ToDoField::Init, item.who);
      list.post();
    }
    list.close();
  }

  struct Payment {
    QString category;
    QString item;
    qint64 total = 0; // whole units
    qint64 deposit = 0;
    QDate due;
  };
  // A new budget (its default categories and items, none due) with these items added, each
  // in a category of its own name; returns their RecordIDs.
  QList<qint64> makeBudget(const QList<Payment>& payments) {
    BudgetTables budget(m_env.clock(), m_env.dateFormat(), m_env.currencySymbol());
    budget.bindTo(m_env.path());
    budget.open();
    Table& categories = budget.categories;
    const FrozenControls quiet(categories); // the amounts as given, no rules in between
    QList<qint64> ids;
    for (const Payment& payment : payments) {
      categories.append();
      categories.setString(CategoryField::Item, payment.category);
      categories.setString(CategoryField::Pays, QStringLiteral("Bride's family"));
      categories.post();
      Table& items = budget.itemCursor;
      items.append();
      items.setInteger(ItemField::Counter, categories.recordId());
      items.setString(ItemField::Item, payment.item);
      items.setCurrency(ItemField::Total, payment.total * 10000);
      items.setCurrency(ItemField::Deposit, payment.deposit * 10000);
      items.setCurrency(ItemField::Balance, (payment.total - payment.deposit) * 10000);
      items.setDate(ItemField::DueDate, payment.due);
      items.post();
      ids << items.recordId();
    }
    return ids;
  }

  // One entry of a calendar as libical reads it.
  struct Read {
    QString component; // VTODO, VEVENT
    QString summary;
    QString description;
    QDate date; // DUE of a to-do, DTSTART of an event
    QDate end;  // DTEND of an event
    bool dateOnly = false;
    QString status;
    bool transparent = false;
  };
  // The entries by UID; fails the test when libical cannot read the text.
  static QMap<QString, Read> readBack(const QByteArray& text) {
    QMap<QString, Read> entries;
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(text.constData()), icalcomponent_free);
    EXPECT_NE(calendar, nullptr);
    if (!calendar)
      return entries;
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    const auto date = [](icaltimetype time) {
      return icaltime_is_null_time(time) ? QDate() : QDate(time.year, time.month, time.day);
    };
    for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT);
         c; c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT)) {
      Read read;
      const bool toDo = icalcomponent_isa(c) == ICAL_VTODO_COMPONENT;
      read.component = QString::fromLatin1(icalcomponent_kind_to_string(icalcomponent_isa(c)));
      read.summary = QString::fromUtf8(icalcomponent_get_summary(c));
      read.description = QString::fromUtf8(icalcomponent_get_description(c));
      const icaltimetype start = toDo ? icalcomponent_get_due(c) : icalcomponent_get_dtstart(c);
      read.date = date(start);
      read.dateOnly = start.is_date;
      if (!toDo)
        read.end = date(icalcomponent_get_dtend(c));
      if (icalproperty* status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY))
        read.status =
            QString::fromLatin1(icalproperty_status_to_string(icalproperty_get_status(status)));
      if (icalproperty* transp = icalcomponent_get_first_property(c, ICAL_TRANSP_PROPERTY))
        read.transparent = icalproperty_get_transp(transp) == ICAL_TRANSP_TRANSPARENT;
      const QString uid = QString::fromUtf8(icalcomponent_get_uid(c));
      EXPECT_FALSE(entries.contains(uid)) << uid.toStdString();
      entries.insert(uid, read);
    }
    return entries;
  }

  TestEnvironment m_env;
};
