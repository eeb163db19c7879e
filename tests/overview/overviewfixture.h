// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "budget/budgettables.h"
#include "events/todotable.h"
#include "guests/guesttables.h"
#include "shell/appcontext.h"
#include "shell/datamodule.h"
#include "shell/frozencontrols.h"
#include "shell/installationfiles.h"
#include "shell/settingsfields.h"
#include "shell/settingsrecord.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QList>
#include <gtest/gtest.h>
#include <optional>

inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

// One guest record: the events (1..9) invited to and replied to, for the person and for the
// guest they bring.
struct GuestRow {
  QString first{};
  QString guest{};
  QList<int> invited{}, yes{}, no{}, guestInvited{}, guestYes{}, guestNo{};
  int menu = 1;
  int guestMenu = 0;
  bool kid = false;
};

struct ItemRow {
  QString name;
  qint64 total = 0;
  qint64 deposit = 0;
  int dueInDays = 0; // from today
};

struct CategoryRow {
  QString name;
  QString payer;
  qint64 budget = 0;
  qint64 balance = 0;
  qint64 overUnder = 0;
  QList<ItemRow> items;
};

struct ToDoRow {
  QString item;
  std::optional<int> dueInDays; // none: undated
  bool done = false;
};

// A data folder holding a whole settings record, and the guests, budget and to-do lists a
// test writes into it; amounts are whole units.
class OverviewFixture : public ::testing::Test {
protected:
  void SetUp() override {
    InstallationFiles::writeMissing(m_env.path());
    SettingsRecord::openOrCreate(settings(), m_env.path(), m_env.state(), m_env.context().fonts());
  }

  Table& settings() { return m_env.data().settings; }
  QDate today() { return m_env.clock().today(); }

  void setSettingsText(const QString& field, const QString& text) {
    settings().edit();
    settings().setString(field, text);
    settings().post();
  }
  void setWeddingIn(int days) {
    setSettingsText(ToDoTable::dateField(1), m_env.dateFormat().format(today().addDays(days)));
  }

  void addGuests(const QList<GuestRow>& rows) {
    DataModule& data = m_env.data();
    if (!data.guests.isOpen())
      openOrCreateGuestTables(data, m_env.state(), [](const QString&) {});
    Table& guests = data.guests;
    for (const GuestRow& row : rows) {
      guests.append();
      guests.setString(GuestField::FirstN, row.first);
      guests.setString(GuestField::LastN, QStringLiteral("Lee"));
      guests.setString(GuestField::Guest, row.guest);
      guests.setBoolean(GuestField::IsAKid, row.kid);
      guests.setInteger(GuestField::FirstNMenu, row.menu);
      guests.setInteger(GuestField::GuestMenu, row.guestMenu);
      const auto tick = [&](const QString& stem, const QList<int>& events) {
        for (int event : events)
          guests.setBoolean(numberedField(stem, event), true);
      };
      tick(GuestField::EventInvited, row.invited);
      tick(GuestField::RsvpYes, row.yes);
      tick(GuestField::RsvpNo, row.no);
      tick(GuestField::GuestEventInvited, row.guestInvited);
      tick(GuestField::GuestRsvpYes, row.guestYes);
      tick(GuestField::GuestRsvpNo, row.guestNo);
      guests.post();
    }
  }

  // Replaces the budget with these categories and their items; `orphans` are items whose
  // category is gone.
  void writeBudget(const QList<CategoryRow>& rows, const QList<ItemRow>& orphans = {}) {
    BudgetTables budget(m_env.clock(), m_env.dateFormat(), m_env.currencySymbol());
    budget.bindTo(m_env.path());
    budget.open();
    FrozenControls quietCategories(budget.categories);
    FrozenControls quietItems(budget.itemCursor);
    Table& items = budget.itemCursor;
    while (!items.isEmpty()) {
      items.first();
      items.deleteRecord();
    }
    Table& categories = budget.categories;
    while (!categories.isEmpty()) {
      categories.first();
      categories.deleteRecord();
    }
    const auto addItem = [&](qint64 category, const ItemRow& item) {
      items.append();
      items.setInteger(ItemField::Counter, category);
      items.setString(ItemField::Item, item.name);
      items.setCurrency(ItemField::Total, item.total * 10000);
      items.setCurrency(ItemField::Deposit, item.deposit * 10000);
      items.setCurrency(ItemField::Balance, (item.total - item.deposit) * 10000);
      items.setDate(ItemField::DueDate, today().addDays(item.dueInDays));
      items.post();
    };
    for (const CategoryRow& row : rows) {
      categories.append();
      categories.setString(CategoryField::Item, row.name);
      categories.setString(CategoryField::Pays, row.payer);
      categories.setCurrency(CategoryField::Budget, row.budget * 10000);
      categories.setCurrency(CategoryField::Balance, row.balance * 10000);
      categories.setCurrency(CategoryField::OverUnder, row.overUnder * 10000);
      categories.post();
      for (const ItemRow& item : row.items)
        addItem(categories.recordId(), item);
    }
    for (const ItemRow& item : orphans)
      addItem(99999, item);
  }

  void writeToDo(int event, const QList<ToDoRow>& rows) {
    Table list;
    list.setDatabaseName(m_env.path());
    list.setTableName(ToDoTable::fileName(event));
    list.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    list.open();
    for (const ToDoRow& row : rows) {
      list.append();
      list.setString(ToDoField::Item, row.item);
      list.setString(ToDoField::By, row.done ? ToDoDoneMark : ToDoOpenMark);
      if (row.dueInDays)
        list.setDate(ToDoField::ByDate, today().addDays(*row.dueInDays));
      list.post();
    }
  }

  // The hand-counted guest list of the reply and meal tests.
  void addCountedGuests() {
    addGuests({
        // Both coming.
        {.first = "Ann",
         .guest = "Bob",
         .invited = {1},
         .yes = {1},
         .guestInvited = {1},
         .guestYes = {1},
         .menu = 2,
         .guestMenu = 1},
        // The person says no, so the guest is no too, whatever their own box says.
        {.first = "Ben",
         .guest = "Tom",
         .invited = {1},
         .no = {1},
         .guestInvited = {1},
         .guestYes = {1},
         .menu = 1,
         .guestMenu = 2},
        // The person has not answered; the guest said no.
        {.first = "Cat", .guest = "Sue", .invited = {1}, .guestInvited = {1}, .guestNo = {1}},
        // Both boxes ticked: not settled, so no.
        {.first = "Dan", .invited = {1}, .yes = {1}, .no = {1}, .menu = 2},
        // A child, invited to two events, yes to the third.
        {.first = "Eve", .invited = {1, 3}, .yes = {3}, .menu = 3, .kid = true},
        // A guest flag left behind on a record that brings nobody.
        {.first = "Gil", .invited = {1}, .guestInvited = {1}, .guestYes = {1}},
        // Not invited to anything.
        {.first = "Hal"},
    });
  }

  TestEnvironment m_env;
};
