// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "seating/file/seatingfile.h"
#include "seating/seatingform.h"
#include "seating/seatingmodule.h"
#include "seating/seatingtree.h"
#include "shell/appcontext.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "store/table.h"
#include "testenvironment.h"

#include "qtprinters.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The program's main window on a fresh data folder with the seating page registered as the
// program registers it, and a guest list of four who replied yes.
class SeatingInTheProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_env.state() = AppState(); // the start fills it in
    registerSeating(m_env.context());
    m_env.context().hooks().openingSteps.push_back([this] {
      if (!m_env.data().guests.isOpen())
        openOrCreateGuestTables(m_env.data(), m_env.state(), nullptr);
    });
    start();
    Table& guests = m_env.data().guests;
    for (int i = 0; i < 4; ++i) {
      guests.append();
      guests.setString(QStringLiteral("FirstN"), QStringLiteral("P%1").arg(i));
      guests.setString(QStringLiteral("LastN"), QStringLiteral("Guest"));
      guests.setBoolean(QStringLiteral("RSVP_CkF1"), true);
      guests.post();
    }
    QTest::mouseClick(button("CreateButton"), Qt::LeftButton);
    m_dialogs.clearShown();
  }

  void TearDown() override { m_window.reset(); }

  void start() {
    m_window = Startup::run(m_env.context(), m_env.path());
    ASSERT_TRUE(m_window);
    m_window->show();
    m_window->showPage(Page::Seating);
  }

  // File > Exit, as the user leaves the program; then the program is started again.
  void exitAndRestart() {
    m_window->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    m_window.reset();
    for (Table* table : {&m_env.data().settings, &m_env.data().guests, &m_env.data().groups})
      table->close();
    m_dialogs.clearShown();
    start();
  }

  SeatingForm& page() { return *m_window->findChild<SeatingForm*>(); }
  QPushButton* button(const char* name) {
    return page().findChild<QPushButton*>(QString::fromLatin1(name));
  }
  SeatingTreeWidget* left() { return page().tree(PlanSide::Left); }
  QPoint centreOf(const NodePath& path) {
    return left()->visualItemRect(left()->itemForPath(path)).center();
  }
  void click(const NodePath& path) {
    QTest::mouseClick(left()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(path));
  }

  SeatingFileContents onDisk() {
    SeatingFileContents contents;
    EXPECT_TRUE(readSeatingFile(m_env.dir().file(SeatingFileName), contents).isComplete());
    return contents;
  }
  bool markerShown() {
    return page().findChild<QLabel*>(QStringLiteral("EditedLabel"))->isVisible();
  }

  TestEnvironment m_env;
  ScriptedDialogs& m_dialogs = m_env.dialogs();
  std::unique_ptr<MainWindow> m_window;
};

// Each kind of edit, made with the mouse and keys on the real page, is written by the closing
// save of File > Exit and is there when the program starts again.
TEST_F(SeatingInTheProgramTest, EveryKindOfEditIsSavedAtExit) {
  const NodePath table{PlanSide::Left, 0, -1};
  const struct {
    const char* what;
    std::function<void()> edit;
    std::function<void(const SeatingPlan&)> check;
  } edits[] = {
      {"drag",
       [&] {
         // The press and move start the tree's own drag (the test platform ends it at once);
         // the drop arrives as the desktop delivers it.
         const NodePath dragged{PlanSide::Left, 0, 3};
         QTest::mousePress(left()->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(dragged));
         QTest::mouseMove(left()->viewport(), centreOf(dragged) + QPoint(0, -20));
         QTest::mouseRelease(left()->viewport(), Qt::LeftButton, Qt::NoModifier,
                             centreOf(dragged) + QPoint(0, -20));
         EXPECT_EQ(left()->selectedPath(), dragged);
         std::unique_ptr<QMimeData> mime(SeatingTreeWidget::mimeFor(dragged));
         const QPoint at = centreOf({PlanSide::Left, 0, 0});
         QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(left()->viewport(), &enter);
         QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(left()->viewport(), &drop);
       },
       [](const SeatingPlan& plan) {
         EXPECT_EQ(plan.node({PlanSide::Left, 0, 0}).text, "P3 Guest - Main Menu");
       }},
      {"icon",
       [&] {
         click({PlanSide::Left, 0, 1});
         QTest::mouseClick(page().findChild<QToolButton*>(QStringLiteral("ImageBitBtn7")),
                           Qt::LeftButton);
       },
       [](const SeatingPlan& plan) {
         EXPECT_EQ(plan.node({PlanSide::Left, 0, 1}).image, ImageVegetarian);
       }},
      {"rename",
       [&] {
         click(table);
         QTest::keyClick(left(), Qt::Key_F2);
         auto* editor = left()->viewport()->findChild<QLineEdit*>();
         ASSERT_TRUE(editor);
         editor->selectAll();
         QTest::keyClicks(editor, QStringLiteral("Head Table"));
         QTest::keyClick(editor, Qt::Key_Return);
         QCoreApplication::processEvents(); // the editor hands its text over from the loop
       },
       [](const SeatingPlan& plan) {
         EXPECT_EQ(plan.node({PlanSide::Left, 0, -1}).text, "Head Table");
       }},
      {"add",
       [&] {
         click(table);
         QTest::mouseClick(button("NewTableButton"), Qt::LeftButton);
       },
       [](const SeatingPlan& plan) {
         EXPECT_EQ(plan.tree(PlanSide::Left).last().node.text, "New Table");
       }},
      {"delete",
       [&] {
         click({PlanSide::Left, 0, 0});
         QTest::mouseClick(button("DeleteItemButton"), Qt::LeftButton);
       },
       [](const SeatingPlan& plan) { EXPECT_EQ(plan.tree(PlanSide::Left)[0].people.size(), 3); }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    const SeatingFileContents before = onDisk();
    e.edit();
    EXPECT_TRUE(markerShown());
    exitAndRestart();
    const SeatingFileContents after = onDisk();
    EXPECT_NE(after.plan, before.plan);
    e.check(after.plan);
    EXPECT_EQ(page().document().plan(), after.plan) << "the page opens what was saved";
    EXPECT_FALSE(markerShown());
    EXPECT_TRUE(m_dialogs.shownTexts().isEmpty()) << m_dialogs.shownTexts().join('|').toStdString();
  }
}

TEST_F(SeatingInTheProgramTest, SaveAllDataFilesWritesAnEditedPlanAndOnlyThen) {
  const QString path = m_env.dir().file(SeatingFileName);
  click({PlanSide::Left, 0, 2});
  QTest::mouseClick(page().findChild<QToolButton*>(QStringLiteral("StateBitBtn4")), Qt::LeftButton);
  // A name still being typed when the user saves is part of the plan they see.
  click({PlanSide::Left, 0, -1});
  QTest::keyClick(left(), Qt::Key_F2);
  auto* editor = left()->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Family"));
  m_window->findChild<QAction*>(QStringLiteral("SaveAllDataFiles"))->trigger();
  EXPECT_EQ(onDisk().plan.node({PlanSide::Left, 0, 2}).state, StateMale);
  EXPECT_EQ(onDisk().plan.node({PlanSide::Left, 0, -1}).text, "Family");
  EXPECT_FALSE(markerShown());
  EXPECT_EQ(m_dialogs.shownTexts().size(), 1);

  // Unedited, the file is left alone.
  QFile::remove(path);
  m_window->findChild<QAction*>(QStringLiteral("SaveAllDataFiles"))->trigger();
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SeatingInTheProgramTest, ThreeHundredTablesRearrangedAreThereAfterARestart) {
  Table& guests = m_env.data().guests;
  for (int i = 4; i < 300; ++i) {
    guests.append();
    guests.setString(QStringLiteral("FirstN"), QStringLiteral("P%1").arg(i));
    guests.setString(QStringLiteral("LastN"), QStringLiteral("Guest"));
    guests.setBoolean(QStringLiteral("RSVP_CkF1"), true);
    guests.post();
  }
  page().findChild<QLineEdit*>(QStringLiteral("MaxEdit"))->setText(QStringLiteral("1"));
  page().findChild<QCheckBox*>(QStringLiteral("GroupsTogetherCheckBox"))->setChecked(false);
  QTest::mouseClick(button("CreateButton"), Qt::LeftButton);
  EXPECT_EQ(page().document().plan().nodeCount(), 300 + 301);
  // The last table of the left tree moves to the top of the right tree.
  const int last = int(page().document().plan().tree(PlanSide::Left).size()) - 2;
  std::unique_ptr<QMimeData> mime(SeatingTreeWidget::mimeFor({PlanSide::Left, last, -1}));
  SeatingTreeWidget* right = page().tree(PlanSide::Right);
  const QPoint at = right->visualItemRect(right->topLevelItem(0)).center();
  QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(right->viewport(), &enter);
  QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(right->viewport(), &drop);
  const SeatingPlan arranged = page().document().plan();
  ASSERT_EQ(arranged.tree(PlanSide::Right)[0].node.text, "Table # 298");
  exitAndRestart();
  EXPECT_EQ(page().document().plan(), arranged);
}

// At the window's first size, a name of 30 characters with its menu shows whole in either
// tree, and a line without pictures starts where the pictures would.
TEST_F(SeatingInTheProgramTest, ANameWithItsMenuShowsWholeAtTheFirstSize) {
  // The test screen may be smaller than the first size, which maximises the window there.
  m_window->showNormal();
  m_window->resize(MainWindow::FirstClientSize.width(),
                   MainWindow::FirstClientSize.height() + m_window->menuBar()->height());
  QCoreApplication::processEvents();
  ASSERT_EQ(m_window->size().width(), MainWindow::FirstClientSize.width());
  // Thirty characters, and the menu a new guest has.
  const QString caption = QStringLiteral("Bartholomew Fitzwilliam-Rhodes - Main Menu");
  for (const PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    SCOPED_TRACE(int(side));
    SeatingTreeWidget* tree = page().tree(side);
    tree->fill({SeatTable{SeatNode{QStringLiteral("Table # 0")}, {SeatNode{caption}}}});
    QCoreApplication::processEvents();
    QTreeWidgetItem* person = tree->topLevelItem(0)->child(0);
    const QRect row = tree->visualItemRect(person);
    const int textWidth = tree->fontMetrics().horizontalAdvance(caption);
    EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(row.left() + textWidth, tree->viewport()->width());
    EXPECT_TRUE(person->icon(0).isNull());
  }
}

} // namespace
