// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qtprinters.h"
#include "store/table.h"
#include "tempdir.h"

#include <gtest/gtest.h>

// A small table of people with one field of every type, ordered by a (LastN;FirstN) index.
class StoreFixture : public ::testing::Test {
protected:
  static FieldDefs peopleFields() {
    return {{"LastN", FieldType::Text, 20},     {"FirstN", FieldType::Text, 20},
            {"Invited", FieldType::Boolean, 0}, {"Count", FieldType::Integer, 0},
            {"Since", FieldType::Date, 0},      {"Amount", FieldType::Currency, 0},
            {"Ratio", FieldType::Float, 0},     {"Notes", FieldType::Memo, 0},
            {"Counter", FieldType::Integer, 0}};
  }
  static IndexDefs peopleIndexes() {
    return {{"LastIndex", "LastN;FirstN", false, false}, {"ItemIndex", "Counter", false, false}};
  }

  // Creates and opens `name` in the temporary folder; its dates read "m/d/yyyy".
  void createPeople(Table& table, const QString& name = "People.dat") {
    table.setDateFormat(ShortDateFormat("m/d/yyyy"));
    table.setDatabaseName(m_dir.path());
    table.setTableName(name);
    table.createTable(peopleFields(), peopleIndexes());
    table.open();
  }

  static void addPerson(Table& t, const QString& last, const QString& first, bool invited = false,
                        int count = 0) {
    t.append();
    t.setString("LastN", last);
    t.setString("FirstN", first);
    t.setBoolean("Invited", invited);
    t.setInteger("Count", count);
    t.post();
  }

  // Last names in the table's order, from the first record.
  static QStringList lastNames(Table& t) {
    QStringList names;
    for (t.first(); !t.eof(); t.next())
      names << t.asString("LastN");
    return names;
  }

  TempDataDir m_dir;
};
