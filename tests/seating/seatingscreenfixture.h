// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guesttables.h"
#include "seating/seatingform.h"
#include "seatingfixture.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The seating page on a real guest list and settings record in a fresh data folder, with
// scripted message boxes and a recording printer. The page is made when first asked for.
class SeatingScreenTest : public ::testing::Test {
protected:
  // The settings record with `menus` as its first menu captions, and an empty guest list.
  void openTables(const QStringList& menus) {
    DataModule& data = m_env.data();
    FieldDefs fields{{QStringLiteral("SeatingCounter"), FieldType::Integer, 0}};
    for (int n = 1; n <= 8; ++n)
      fields.append({QStringLiteral("MenuItem%1").arg(n), FieldType::Text, 34});
    data.settings.createTable(fields);
    data.settings.open();
    data.settings.append();
    for (qsizetype n = 0; n < menus.size(); ++n)
      data.settings.setString(QStringLiteral("MenuItem%1").arg(n + 1), menus[n]);
    data.settings.post();
    openOrCreateGuestTables(data, m_env.state(), nullptr);
    guests().first();
    while (!guests().isEmpty())
      guests().deleteRecord();
  }

  void TearDown() override { m_form.reset(); }

  Table& guests() { return m_env.data().guests; }

  // `canvas`, when given, is the printer of the page made now.
  SeatingForm& form(PrinterCanvas* canvas = nullptr) {
    if (!m_form) {
      if (canvas)
        m_env.context().setPrinter(*canvas);
      m_form = std::make_unique<SeatingForm>(m_env.context());
      m_form->resize(m_formSize);
      m_form->show();
      m_form->pageShown();
    }
    return *m_form;
  }

  template <class T> T* find(const char* name) {
    T* widget = form().findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
  }
  QPushButton* button(const char* name) { return find<QPushButton>(name); }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

  // Creates the plan from the guest list, answering every box with OK.
  void create() {
    click("CreateButton");
    m_dialogs.clearShown();
  }

  TestEnvironment m_env;
  ScriptedDialogs& m_dialogs = m_env.dialogs();
  std::unique_ptr<SeatingForm> m_form;
  QSize m_formSize{784, 444};
};
