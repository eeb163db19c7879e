// SPDX-License-Identifier: GPL-3.0-or-later
// Every page and sub-page of the program, with every subsystem registered as app/main.cpp
// does, at the window's first size and at the room of a maximised window on a 1366 x 768
// laptop: no caption shows less than its text, no number box less than its value, no two
// controls lie on each other, and no page has to scroll (in a smaller window, pages scroll
// instead). ctest runs it again under QT_SCALE_FACTOR 1.5 and 2. A failure names the page,
// the sub-page and the control.
#include "budget/budgettables.h"
#include "shell/datamodule.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "store/table.h"

#include "everyscreen.h"
#include "testenvironment.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Where a widget sits under the page: the object names (or class names) on the way down.
QString placeOf(const QWidget* widget, const QWidget* page) {
  QStringList names;
  for (const QWidget* w = widget; w && w != page; w = w->parentWidget()) {
    if (w->objectName().startsWith(QStringLiteral("qt_")))
      continue;
    names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                            : w->objectName());
  }
  return names.join(u'/');
}

// What the user reads on a button: the caption without its mnemonic marks.
QString shownText(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

// A part of a compound control (a spin box's editor, a combo's list), checked with its whole.
bool isPartOfCompound(const QWidget* widget) {
  for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
        qobject_cast<const QPlainTextEdit*>(p))
      return true;
  return false;
}

// The controls whose overlap the user would see: what shows text or takes input.
bool isControl(const QWidget* widget) {
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
         qobject_cast<const QComboBox*>(widget) || qobject_cast<const QGroupBox*>(widget) ||
         qobject_cast<const QAbstractScrollArea*>(widget);
}

// Controls drawn over one another on purpose: the cover's names over their shadows and the
// cover picture.
bool liesOverByDesign(const QWidget* a, const QWidget* b) {
  for (const QWidget* w : {a, b})
    if (w->objectName().endsWith(QStringLiteral("ShadowLabel")) ||
        w->objectName() == QStringLiteral("CoverPicture"))
      return true;
  return false;
}

// Numbers, money and dates: what a number box holds.
bool looksLikeNumber(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral(R"(^[-+$]?\s*[\d.,/: %$]*\d[\d.,/: %$]*$)"));
  return number.match(text.trimmed()).hasMatch();
}

struct Room {
  const char* name;
  QSize client;           // below the menu
  bool mayScroll = false; // a window made smaller than the first size scrolls its pages
};

class LayoutTest : public ::testing::TestWithParam<Room> {
protected:
  void SetUp() override {
    registerEveryScreen(env, budget);
    window = Startup::run(env.context(), env.path());
    ASSERT_TRUE(window);
    window->showPage(Page::Guest);
    addGuests();
    window->showPage(Page::Cover);
    window->showNormal();
    const QSize client = GetParam().client;
    window->resize(client.width(), client.height() + window->menuBar()->height());
    QApplication::processEvents();
  }
  void TearDown() override { window.reset(); }

  // Guests with long names and a long address, so boxes that show the current guest are full.
  void addGuests() {
    Table& guests = env.data().guests;
    const char* people[][4] = {
        {"Mr. and Mrs.", "Bartholomew", "Fitzwilliam-Rhodes", "Bloomington Heights"},
        {"Dr.", "Alexandrina", "Montgomery-Smythe", "Saint Petersburg"}};
    for (const auto& p : people) {
      guests.append();
      guests.setString(QStringLiteral("Title"), QString::fromLatin1(p[0]));
      guests.setString(QStringLiteral("FirstN"), QString::fromLatin1(p[1]));
      guests.setString(QStringLiteral("LastN"), QString::fromLatin1(p[2]));
      guests.setString(QStringLiteral("City"), QString::fromLatin1(p[3]));
      guests.setBoolean(QStringLiteral("Event_CkF1"), true);
      guests.post();
    }
  }

  void problem(const QString& where, const QWidget* widget, const QString& what) {
    problems.insert(where + QStringLiteral(": ") + placeOf(widget, window.get()) +
                    QStringLiteral(": ") + what);
  }

  // The part of `widget` that its parents leave on screen, in its own coordinates; an area
  // the user can scroll (a list, the overview) does not count as cutting.
  static QRect shownPart(const QWidget* widget) {
    // A grid's footer cells stay under their columns, and scroll with them.
    if (widget->parentWidget() && widget->parentWidget()->inherits("GridFooter"))
      return widget->rect();
    QRect shown = widget->rect();
    QPoint offset(0, 0);
    for (const QWidget* w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
      offset += w->pos();
      const QWidget* parent = w->parentWidget();
      if (parent->objectName() == QStringLiteral("qt_scrollarea_viewport"))
        break;
      shown &= parent->rect().translated(-offset);
    }
    return shown;
  }

  void checkText(const QString& where, QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    const QRect shown = shownPart(widget);
    if (shown.size() != widget->size() && !shown.isEmpty())
      problem(where, widget,
              QStringLiteral("cut by its parent to %1 x %2 of %3 x %4")
                  .arg(shown.width())
                  .arg(shown.height())
                  .arg(widget->width())
                  .arg(widget->height()));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty() || label->hasScaledContents())
        return;
      if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height() + 1)
          problem(where, widget,
                  QStringLiteral("\"%1\" needs %2 px of height, has %3")
                      .arg(label->text().left(40))
                      .arg(needed)
                      .arg(label->height()));
        return;
      }
      const QSize needed = label->minimumSizeHint();
      if (needed.width() > label->width() + 1 || metrics.height() > label->height())
        problem(where, widget,
                QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                    .arg(label->text().left(40))
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(label->width())
                    .arg(label->height()));
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      auto* box = static_cast<QAbstractButton*>(widget);
      if (box->text().isEmpty())
        return;
      const QSize needed = box->sizeHint();
      if (needed.width() > box->width() + 1 || metrics.height() > box->height())
        problem(where, widget,
                QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                    .arg(shownText(box->text()))
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(box->width())
                    .arg(box->height()));
    } else if (qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget)) {
      auto* button = static_cast<QAbstractButton*>(widget);
      auto* tool = qobject_cast<QToolButton*>(widget);
      if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return;
      const QString text = shownText(button->text());
      int needed = 0;
      for (const QString& line : text.split(u'\n'))
        needed = std::max(needed, metrics.horizontalAdvance(line));
      if (!button->icon().isNull() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly))
        needed += button->iconSize().width() + 4;
      needed += 6; // the bevel on either side
      const int lines = int(text.count(u'\n')) + 1;
      if (needed > button->width() || lines * metrics.height() > button->height())
        problem(where, widget,
                QStringLiteral("\"%1\" needs %2 px, has %3 x %4")
                    .arg(text)
                    .arg(needed)
                    .arg(button->width())
                    .arg(button->height()));
    } else if (auto* box = qobject_cast<QAbstractSpinBox*>(widget)) {
      auto* editor = box->findChild<QLineEdit*>();
      if (!editor)
        return;
      const int needed = metrics.horizontalAdvance(editor->text()) + 4;
      if (needed > editor->width())
        problem(where, widget,
                QStringLiteral("shows \"%1\" in %2 px, needs %3")
                    .arg(editor->text())
                    .arg(editor->width())
                    .arg(needed));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (!looksLikeNumber(edit->text()))
        return;
      const int frame =
          edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
      const QMargins margins = edit->textMargins();
      const int room = edit->width() - 2 * frame - 4 - margins.left() - margins.right();
      const int needed = metrics.horizontalAdvance(edit->text());
      if (needed > room)
        problem(where, widget,
                QStringLiteral("shows \"%1\" in %2 px, needs %3")
                    .arg(edit->text())
                    .arg(room)
                    .arg(needed));
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
      // Tabs at the side read downwards: their length is their height.
      const bool upright =
          bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast ||
          bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
      const auto length = [upright](const QRect& r) { return upright ? r.height() : r.width(); };
      for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        const int needed = metrics.horizontalAdvance(shownText(bar->tabText(i)));
        if (!bar->rect().contains(tab) || length(tab) < needed)
          problem(where, widget,
                  QStringLiteral("the tab \"%1\" shows %2 px of %3, within a bar of %4")
                      .arg(bar->tabText(i))
                      .arg(length(tab.intersected(bar->rect())))
                      .arg(needed)
                      .arg(length(bar->rect())));
      }
    }
  }

  void checkOverlaps(const QString& where, QWidget* parent) {
    if (isPartOfCompound(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
        qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractScrollArea*>(parent))
      return;
    QList<QWidget*> shown;
    for (QObject* child : parent->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget && !widget->isWindow() && widget->isVisible() && isControl(widget))
        shown << widget;
    }
    for (int i = 0; i < shown.size(); ++i)
      for (int j = i + 1; j < shown.size(); ++j) {
        const QRect both = shown[i]->geometry() & shown[j]->geometry();
        if (both.width() > 1 && both.height() > 1 && !liesOverByDesign(shown[i], shown[j]))
          problem(where, shown[i],
                  QStringLiteral("lies on %1 (%2 x %3 px)")
                      .arg(placeOf(shown[j], window.get()))
                      .arg(both.width())
                      .arg(both.height()));
      }
  }

  void checkPage(const QString& where, QWidget* page) {
    QApplication::processEvents();
    const QList<QWidget*> widgets = page->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
      if (!widget->isVisible() || widget->isWindow())
        continue;
      checkOverlaps(where, widget);
      if (!isPartOfCompound(widget))
        checkText(where, widget);
    }
    checkOverlaps(where, page);
  }

  // The page as it is, then each tab of every tab widget and each page of every stack in it.
  void walkPage(QWidget* page, const QString& where) {
    checkPage(where, page);
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
      const int was = tabs->currentIndex();
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        checkPage(where + QStringLiteral(" > ") + tabs->tabText(i), page);
      }
      tabs->setCurrentIndex(was);
    }
    for (QStackedWidget* stack : page->findChildren<QStackedWidget*>()) {
      if (qobject_cast<QTabWidget*>(stack->parentWidget()))
        continue; // walked above, tab by tab
      const int was = stack->currentIndex();
      for (int i = 0; i < stack->count(); ++i) {
        stack->setCurrentIndex(i);
        checkPage(where + QStringLiteral(" > ") + stack->widget(i)->objectName(), page);
      }
      stack->setCurrentIndex(was);
    }
  }

  TestEnvironment env;
  BudgetTables budget{env.clock(), env.dateFormat(), env.currencySymbol()};
  std::unique_ptr<MainWindow> window;
  QSet<QString> problems;
};

TEST_P(LayoutTest, EveryPageShowsEveryCaptionAndValueWholeWithoutScrolling) {
  const QString room = QString::fromLatin1(GetParam().name);
  // A window smaller than the first size scrolls the page tabs with their arrows.
  if (!GetParam().mayScroll)
    checkText(room + QStringLiteral(" main window"), window->pageControl()->tabBar());
  for (int page = 0; page < PageCount; ++page) {
    window->showPage(Page(page));
    QApplication::processEvents();
    QScrollArea* area = window->pageArea(Page(page));
    const QString where = room + u' ' + area->objectName();
    walkPage(area, where);
    const bool scrolls =
        area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
    if (scrolls && !GetParam().mayScroll) {
      const QSize needed = area->widget() ? area->widget()->minimumSizeHint() : QSize();
      problems.insert(where + QStringLiteral(": the page scrolls: its screen needs %1 x %2, "
                                             "the page has %3 x %4")
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(area->viewport()->width())
                                  .arg(area->viewport()->height()));
      // A stack is as large as its largest page: name the pages too large for the room.
      for (const QStackedWidget* stack : area->findChildren<QStackedWidget*>())
        for (int i = 0; i < stack->count(); ++i)
          if (const QSize size = stack->widget(i)->minimumSizeHint();
              size.height() > area->viewport()->height() ||
              size.width() > area->viewport()->width())
            problems.insert(where + QStringLiteral(" > %1 needs %2 x %3")
                                        .arg(stack->widget(i)->objectName())
                                        .arg(size.width())
                                        .arg(size.height()));
    }
  }
  // Every printing page is one click away: the whole list shows.
  window->showPage(Page::Printing);
  QApplication::processEvents();
  auto* list =
      window->pageArea(Page::Printing)->findChild<QListWidget*>(QStringLiteral("PageList"));
  EXPECT_TRUE(list && list->count() == 7);
  for (int row = 0; list && row < list->count(); ++row)
    if (!list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
      problems.insert(room + QStringLiteral(" Printing: the page \"%1\" is not in view in the list")
                                 .arg(list->item(row)->text()));
  QStringList sorted(problems.begin(), problems.end());
  sorted.sort();
  EXPECT_TRUE(sorted.isEmpty()) << sorted.size() << " problems:\n"
                                << sorted.join(u'\n').toStdString();
}

// The first size, what a maximised window has on a 1366 x 768 screen under a panel and a
// title bar, and a window made smaller, whose pages scroll.
INSTANTIATE_TEST_SUITE_P(Rooms, LayoutTest,
                         ::testing::Values(Room{"first size", MainWindow::FirstClientSize},
                                           Room{"1366x768", QSize(1366, 768 - 32 - 30 - 24)},
                                           Room{"smaller", QSize(640, 400), true}),
                         [](const auto& info) {
                           const char first = info.param.name[0];
                           return std::string(first == 'f'   ? "FirstSize"
                                              : first == '1' ? "Laptop"
                                                             : "Smaller");
                         });

} // namespace
