// SPDX-License-Identifier: GPL-3.0-or-later
// Every page of the program as a screen reader meets it: the main window with every subsystem
// registered as app/main.cpp does, each page (and each tab inside a page) shown in turn, and
// its accessible tree walked through Qt's accessibility interfaces. An interactive control
// without a name fails the test, named by its page and its place.
#include "budget/budgettables.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include "everyscreen.h"
#include "testenvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Roles a user acts on. Item views count as one control: their cells are named by their
// text, which may be empty.
bool isInteractive(QAccessible::Role role) {
  switch (role) {
  case QAccessible::PushButton:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::ComboBox:
  case QAccessible::EditableText:
  case QAccessible::SpinBox:
  case QAccessible::Slider:
  case QAccessible::Dial:
  case QAccessible::Table:
  case QAccessible::List:
  case QAccessible::Tree:
  case QAccessible::PageTab:
  case QAccessible::ButtonMenu:
  case QAccessible::ButtonDropDown:
  case QAccessible::ButtonDropGrid:
  case QAccessible::HotkeyField:
  case QAccessible::Link:
  case QAccessible::Canvas:
  case QAccessible::ScrollBar:
    return true;
  default:
    return false;
  }
}

bool isContainerOfItems(QAccessible::Role role) {
  return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree ||
         role == QAccessible::ComboBox || role == QAccessible::SpinBox;
}

// Where a widget sits under the page: the object names (or class names) on the way down.
QString placeOf(const QWidget* widget, const QWidget* page) {
  QStringList names;
  for (const QWidget* w = widget; w && w != page; w = w->parentWidget())
    names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                            : w->objectName());
  return names.join(u'/');
}

class AccessibilityTest : public ::testing::Test {
protected:
  void SetUp() override {
    registerEveryScreen(env, budget);
    window = Startup::run(env.context(), env.path());
    ASSERT_TRUE(window);
  }
  void TearDown() override { window.reset(); }

  // Every interactive control of the visible tree under `page` without a name.
  void collectUnnamed(QAccessibleInterface* node, const QWidget* page, const QString& pageName) {
    if (!node || !node->isValid())
      return;
    // Hidden controls are walked too: a page shows some only for some records (the guest's
    // own reply boxes), and a screen reader meets them then.
    QWidget* widget = qobject_cast<QWidget*>(node->object());
    const QAccessible::Role role = node->role();
    // A scroll area's own bars belong to the named area.
    const bool partOfScrollArea =
        widget && widget->parentWidget() &&
        widget->parentWidget()->objectName().startsWith(QStringLiteral("qt_scrollarea"));
    if (isInteractive(role) && !partOfScrollArea)
      ++met[pageName];
    if (isInteractive(role) && !partOfScrollArea &&
        node->text(QAccessible::Name).trimmed().isEmpty()) {
      const QWidget* shown = widget ? widget : page;
      QString place = placeOf(shown, page);
      if (!widget)
        place += QStringLiteral(" (a part of it, role %1)").arg(int(role));
      unnamed.insert(pageName + QStringLiteral(": ") + place);
    }
    if (isContainerOfItems(role))
      return;
    for (int i = 0; i < node->childCount(); ++i)
      collectUnnamed(node->child(i), page, pageName);
  }

  // Walks the page as it is, then again with each tab of every tab widget and every page of
  // every stack in it shown, so screens made when their tab first shows are met too.
  void walkPage(QWidget* page, const QString& pageName) {
    QApplication::processEvents();
    collectUnnamed(QAccessible::queryAccessibleInterface(page), page, pageName);
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
      const int was = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        collectUnnamed(QAccessible::queryAccessibleInterface(page), page,
                       pageName + QStringLiteral(" > ") + tabs->tabText(i));
      }
      tabs->setCurrentIndex(was);
    }
    for (QStackedWidget* stack : page->findChildren<QStackedWidget*>()) {
      if (qobject_cast<QTabWidget*>(stack->parentWidget()))
        continue; // walked above, tab by tab
      const int was = stack->currentIndex();
      for (int i = 0; i < stack->count(); ++i) {
        stack->setCurrentIndex(i);
        QApplication::processEvents();
        collectUnnamed(QAccessible::queryAccessibleInterface(page), page,
                       pageName + QStringLiteral(" > ") + stack->widget(i)->objectName());
      }
      stack->setCurrentIndex(was);
    }
  }

  TestEnvironment env;
  BudgetTables budget{env.clock(), env.dateFormat(), env.currencySymbol()};
  std::unique_ptr<MainWindow> window;
  QSet<QString> unnamed;
  QMap<QString, int> met; // interactive controls walked, by page and tab
};

TEST_F(AccessibilityTest, EveryInteractiveControlOfEveryPageHasAName) {
  QTabWidget* pages = window->pageControl();
  collectUnnamed(QAccessible::queryAccessibleInterface(pages->tabBar()), window.get(),
                 QStringLiteral("main window"));
  for (int page = 0; page < pages->count(); ++page) {
    window->showPage(Page(page));
    QWidget* host = pages->widget(page);
    ASSERT_EQ(pages->currentWidget(), host) << host->objectName().toStdString();
    walkPage(host, host->objectName());
  }
  // The walk reached every page and tab: each shows controls, the cover its names.
  for (const char* page :
       {"Overview", "Guest", "Reports", "Budget", "ToDo", "Printing", "Seating", "FileUtilities",
        "Printing > MapsPage", "Printing > InvitationsPage", "Printing > SetupPage"})
    EXPECT_TRUE(std::any_of(met.keyValueBegin(), met.keyValueEnd(),
                            [page](const auto& walked) {
                              return walked.first.startsWith(QString::fromLatin1(page)) &&
                                     walked.second > 0;
                            }))
        << page << " was not walked";
  QStringList sorted(unnamed.begin(), unnamed.end());
  sorted.sort();
  EXPECT_TRUE(sorted.isEmpty()) << sorted.size() << " controls without an accessible name:\n"
                                << sorted.join(u'\n').toStdString();
}

// The guest page's boxes of an event are named after the event, and follow its caption as
// the user edits it.
TEST_F(AccessibilityTest, TheGuestPagesEventBoxesAreNamedAfterTheirEvent) {
  window->showPage(Page::Guest);
  QWidget* page = window->pageControl()->widget(int(Page::Guest));
  const auto nameOf = [page](const QString& objectName) {
    QWidget* control = page->findChild<QWidget*>(objectName);
    EXPECT_TRUE(control) << objectName.toStdString();
    return control ? QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name)
                   : QString();
  };
  EXPECT_EQ(nameOf(QStringLiteral("Event_CkF2")), QStringLiteral("Rehearsal invited"));
  EXPECT_EQ(nameOf(QStringLiteral("RSVP_CkF2")), QStringLiteral("Rehearsal replied yes"));
  EXPECT_EQ(nameOf(QStringLiteral("RSVP_CkNoF2")), QStringLiteral("Rehearsal replied no"));
  EXPECT_EQ(nameOf(QStringLiteral("GuestRSVP_CkF2")),
            QStringLiteral("Rehearsal guest replied yes"));
  EXPECT_EQ(nameOf(QStringLiteral("EventCaption2")), QStringLiteral("Event 2 caption"));
  EXPECT_EQ(nameOf(QStringLiteral("Event_CkF8")), QStringLiteral("Event 8 invited"));
  EXPECT_EQ(nameOf(QStringLiteral("RadioButton8")), QStringLiteral("Event 8"));

  auto* caption = page->findChild<QLineEdit*>(QStringLiteral("EventCaption8"));
  ASSERT_TRUE(caption);
  caption->setFocus();
  QTest::keyClicks(caption, QStringLiteral("Brunch"));
  EXPECT_EQ(nameOf(QStringLiteral("Event_CkF8")), QStringLiteral("Brunch invited"));
  EXPECT_EQ(nameOf(QStringLiteral("DBCheckBox68")), QStringLiteral("Brunch thank-you note sent"));
  EXPECT_EQ(nameOf(QStringLiteral("Gift8")), QStringLiteral("Brunch gift"));
}

} // namespace
