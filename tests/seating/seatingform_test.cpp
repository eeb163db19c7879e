// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewprobe.h"
#include "print/paintercanvas.h"
#include "qtprinters.h"
#include "seating/file/seatingfile.h"
#include "seating/seatingtree.h"
#include "seatingscreenfixture.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts with the clock fixed and a store opened with one menu; guests are added through
// the guests() table cursor, and the form and dialogs come from SeatingScreenTest.
class SeatingFormTest : public SeatingScreenTest {
protected:
  void SetUp() override {
    // This fixed date is the one the printed page header shows as 6/13/2026.
    m_env.setNow(QDateTime(QDate(2026, 6, 13), QTime(10, 0)));
    openTables({QStringLiteral("Main Menu")});
  }

  void addGuests(int count, const QString& guestOfGuest = {}) {
    for (int i = 0; i < count; ++i) {
      guests().append();
      // Names are P followed by the index padded to two digits, so guest 7 is P07.
      guests().setString(QStringLiteral("FirstN"),
                         QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
      guests().setString(QStringLiteral("LastN"), QStringLiteral("Guest"));
      guests().setString(QStringLiteral("Guest"), guestOfGuest);
      guests().setBoolean(QStringLiteral("RSVP_CkF1"), true);
      // The guest's RSVP is set only when a guest name is given.
      guests().setBoolean(QStringLiteral("GuestRSVP_CkF1"), !guestOfGuest.isEmpty());
      guests().post();
    }
    // The cursor is left on the first record after the appends.
    guests().first();
  }

  SeatingTreeWidget* tree(PlanSide side) { return form().tree(side); }

  // Drags `dragged` onto the node `target` of `targetTree` (empty space when invalid) as the
  // trees' own drags do: enter, move over the spot, drop.
  void drop(const NodePath& dragged, SeatingTreeWidget* targetTree, const NodePath& target) {
    QWidget* viewport = targetTree->viewport();
    // With no valid target the drop point is four pixels above the bottom of the viewport, the
    // empty space the comment above means.
    QPoint at(viewport->width() / 2, viewport->height() - 4);
    if (target.isValid())
      at = targetTree->visualItemRect(targetTree->itemForPath(target)).center();
    // The unique_ptr keeps the mime data alive for all three events, which sendEvent delivers
    // synchronously, so events on the stack are enough.
    std::unique_ptr<QMimeData> mime(SeatingTreeWidget::mimeFor(dragged));
    QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent dropped(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &dropped);
  }

  // Writes straight into the data folder's Seating.dat, without going through the form.
  void writeFile(const QByteArray& bytes) {
    QFile file(m_env.dir().file(SeatingFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // An absent or unreadable file reads as empty bytes.
  QByteArray readFile() {
    QFile file(m_env.dir().file(SeatingFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Reads the widgets, not the document, in the same indented form as textsOf.
  QStringList shownTree(PlanSide side) {
    QStringList texts;
    SeatingTreeWidget* t = tree(side);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
      QTreeWidgetItem* table = t->topLevelItem(i);
      texts << table->text(0);
      for (int j = 0; j < table->childCount(); ++j)
        texts << QStringLiteral("  ") + table->child(j)->text(0);
    }
    return texts;
  }
};

TEST_F(SeatingFormTest, StartsWithOnlyOpenAndCreateAndTheOptionsChecked) {
  // With no plan loaded every editing, finding, printing and undo button starts disabled.
  for (const char* name :
       {"SaveButton", "PrintBitBtn", "NewTableButton", "NewGuestButton", "DeleteItemButton",
        "FindFirstBitBtn", "NextBitBtn", "FindNewGuestsBitBtn", "UndoBitBtn", "RedoBitBtn"})
    EXPECT_FALSE(button(name)->isEnabled()) << name;
  EXPECT_TRUE(button("LoadBitBtn")->isEnabled());
  EXPECT_EQ(button("CreateButton")->text(), "&Create Tree");
  for (const char* name : {"OnlyRSVPCheckBox", "TitlesCheckBox", "ShowMenusCheckBox",
                           "UseIconCheckBox", "GroupsTogetherCheckBox"})
    EXPECT_TRUE(find<QCheckBox>(name)->isChecked()) << name;
  EXPECT_EQ(find<QLineEdit>("MaxEdit")->text(), "8");
  EXPECT_FALSE(find<QLabel>("EditedLabel")->isVisible());
  const QList<QToolButton*> icons = find<QWidget>("IconPanel")->findChildren<QToolButton*>();
  // The icon panel holds 22 tool buttons, each with a tooltip naming its icon.
  EXPECT_EQ(icons.size(), 22);
  EXPECT_EQ(find<QToolButton>("StateBitBtn6")->toolTip(), "Wedding Party Member");
  EXPECT_EQ(find<QToolButton>("ImageBitBtn11")->toolTip(), "Kosher");
  // The trees share the width between the panels, the right one a pixel wider.
  EXPECT_EQ(tree(PlanSide::Right)->width(), tree(PlanSide::Left)->width() + 1);
  // The right tree starts at the pixel after the left tree's last one.
  EXPECT_EQ(tree(PlanSide::Left)->geometry().right() + 1, tree(PlanSide::Right)->x());
}

TEST_F(SeatingFormTest, CreateBuildsSavesAndTellsInTheWordsOfTheProgram) {
  // Sixteen guests at the default maximum of eight give the left tree Table # 0 with eight people
  // and an empty Table # 2, ten lines, and the right tree Table # 1 with eight, nine lines.
  addGuests(16);
  QTest::mouseClick(button("CreateButton"), Qt::LeftButton);
  // The icon notice comes first because Use Icons starts checked, then the success message.
  EXPECT_EQ(m_dialogs.shownTexts(),
            QStringList({"Use Icons Checked: Attendant (black) Icon takes precedence.",
                         "Seating Tree Created and Saved Successfully\n\nClick twice (slowly) on "
                         "Table Name to edit.\n\nRemember to \"Save Tree\" after any editing."}));
  EXPECT_EQ(shownTree(PlanSide::Left).first(), "Table # 0");
  EXPECT_EQ(shownTree(PlanSide::Left).size(), 10);
  EXPECT_EQ(shownTree(PlanSide::Left)[1], "  P00 Guest - Main Menu");
  EXPECT_EQ(shownTree(PlanSide::Right).size(), 9);
  EXPECT_TRUE(QFile::exists(m_env.dir().file(SeatingFileName)));
  // SeatingCounter in the settings is set to 16, the number of guests added.
  EXPECT_EQ(m_env.data().settings.asInteger(QStringLiteral("SeatingCounter")), 16);
  for (const char* name : {"SaveButton", "DeleteItemButton", "FindFirstBitBtn", "NextBitBtn",
                           "PrintBitBtn", "FindNewGuestsBitBtn"})
    EXPECT_TRUE(button(name)->isEnabled()) << name;
  EXPECT_FALSE(button("NewTableButton")->isEnabled());

  // Again: the question, and Cancel leaves everything as it is.
  m_dialogs.clearShown();
  // Cancel is queued before the click, so the start-over question is answered with it and nothing
  // else is shown.
  m_dialogs.answerNext(Dialogs::Answer::Cancel);
  QTest::mouseClick(button("CreateButton"), Qt::LeftButton);
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].text, "Are You Sure You Want To Start Over?\n\nYour Existing "
                                       "Seating File Will Be Replaced");
  EXPECT_EQ(m_dialogs.shown()[0].caption, " Notice: Tables Exist");
}

TEST_F(SeatingFormTest, NothingToCreateAndNoRsvpRecords) {
  // A single guest record gives Nothing To Create.
  addGuests(1);
  QTest::mouseClick(button("CreateButton"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList{"Nothing To Create"});
  addGuests(2);
  // With three records but none marked RSVP, Create reports that instead and builds no tree.
  for (guests().first(); !guests().eof(); guests().next()) {
    guests().edit();
    guests().setBoolean(QStringLiteral("RSVP_CkF1"), false);
    guests().post();
  }
  m_dialogs.clearShown();
  QTest::mouseClick(button("CreateButton"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shownTexts().last(), "No RSVP Records Found");
  EXPECT_EQ(tree(PlanSide::Left)->topLevelItemCount(), 0);
}

TEST_F(SeatingFormTest, DragAndDropFollowsThePlansRulesAndUndoes) {
  addGuests(16);
  create(); // left: Table # 0 with 8, Table # 2 empty; right: Table # 1 with 8
  SeatingTreeWidget* left = tree(PlanSide::Left);
  SeatingTreeWidget* right = tree(PlanSide::Right);
  EXPECT_FALSE(find<QLabel>("EditedLabel")->isVisible());

  // A person on a person of the same tree goes just before it.
  drop({PlanSide::Left, 0, 3}, left, {PlanSide::Left, 0, 0});
  // P03 now sits first and P00 second at Table # 0.
  EXPECT_EQ(shownTree(PlanSide::Left).mid(1, 2),
            QStringList({"  P03 Guest - Main Menu", "  P00 Guest - Main Menu"}));
  EXPECT_TRUE(find<QLabel>("EditedLabel")->isVisible());

  // A person on a table of the other tree becomes its last guest.
  drop({PlanSide::Left, 0, 0}, right, {PlanSide::Right, 0});
  // The dragged path {Left, 0, 0} is now P03, which lands as the last line of the right tree.
  EXPECT_EQ(shownTree(PlanSide::Right).last(), "  P03 Guest - Main Menu");
  EXPECT_EQ(left->topLevelItem(0)->childCount(), 7);

  // A person on empty space is refused.
  drop({PlanSide::Left, 0, 0}, left, NodePath());
  // The refused drop leaves Table # 0 at seven people and adds no undo step, as the four undos
  // below show.
  EXPECT_EQ(left->topLevelItem(0)->childCount(), 7);

  // A table goes to the other tree with its people, before the table it is dropped on.
  drop({PlanSide::Left, 0}, right, {PlanSide::Right, 0, 1});
  // Dropped on Right {0, 1}, a person of Table # 1, the table is placed before Table # 1 and keeps
  // its seven people.
  EXPECT_EQ(shownTree(PlanSide::Right).first(), "Table # 0");
  EXPECT_EQ(right->topLevelItem(0)->childCount(), 7);
  EXPECT_EQ(shownTree(PlanSide::Left), QStringList{"Table # 2"});

  // The last table dragged out leaves "empty" behind.
  drop({PlanSide::Left, 0}, right, NodePath());
  // With its only table gone the left tree shows the placeholder empty, and Table # 2 goes to the
  // end of the right tree.
  EXPECT_EQ(shownTree(PlanSide::Left), QStringList{"empty"});
  EXPECT_EQ(shownTree(PlanSide::Right).last(), "Table # 2");

  // Ctrl+Z takes the drops back one by one; Ctrl+Shift+Z does one again.
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  left->setFocus();
  // Four drops were accepted, so four undos bring back the plan as created and leave nothing to
  // undo.
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(left, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shownTree(PlanSide::Left).size(), 10);
  EXPECT_EQ(shownTree(PlanSide::Left)[1], "  P00 Guest - Main Menu");
  EXPECT_FALSE(button("UndoBitBtn")->isEnabled());
  // Redo brings back the first drop, with P03 first again.
  QTest::keyClick(left, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(shownTree(PlanSide::Left)[1], "  P03 Guest - Main Menu");
  QTest::mouseClick(button("UndoBitBtn"), Qt::LeftButton);
  EXPECT_EQ(shownTree(PlanSide::Left)[1], "  P00 Guest - Main Menu");
  // After an undo by the button there is a step to redo.
  EXPECT_TRUE(button("RedoBitBtn")->isEnabled());
}

TEST_F(SeatingFormTest, DraggingNearTheBottomEdgeScrollsOneLine) {
  // Forty guests with a maximum of 40 make one long table, enough rows for the scroll bar to have
  // a range.
  addGuests(40);
  find<QLineEdit>("MaxEdit")->setText(QStringLiteral("40"));
  create();
  SeatingTreeWidget* left = tree(PlanSide::Left);
  ASSERT_GT(left->verticalScrollBar()->maximum(), 0);
  const int before = left->verticalScrollBar()->value();
  std::unique_ptr<QMimeData> mime(SeatingTreeWidget::mimeFor({PlanSide::Left, 0, 0}));
  // Three pixels above the bottom of the viewport is close enough to the edge for a drag move to
  // scroll.
  const QPoint nearBottom(20, left->viewport()->height() - 3);
  QDragEnterEvent enter(nearBottom, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(left->viewport(), &enter);
  QDragMoveEvent move(nearBottom, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(left->viewport(), &move);
  // One move event scrolls exactly one step.
  EXPECT_EQ(left->verticalScrollBar()->value(), before + 1);
  QDragLeaveEvent leave;
  // The leave event ends the drag over the tree.
  QCoreApplication::sendEvent(left->viewport(), &leave);
}

TEST_F(SeatingFormTest, RenamingInPlaceWithTwoSlowClicksUndoes) {
  addGuests(3);
  create();
  SeatingTreeWidget* left = tree(PlanSide::Left);
  QTreeWidgetItem* table = left->topLevelItem(0);
  const QPoint at = left->visualItemRect(table).center();
  // The two clicks are more than a double-click interval apart, so they count as two single
  // clicks, which open the in-place editor.
  QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  // The editor opens only after a further wait, so the test waits past the interval before looking
  // for it.
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  auto* editor = left->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("Head Table"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents(); // the editor hands its text over from the event loop
  // The new name reaches the document, not only the item, and marks the plan as edited.
  EXPECT_EQ(form().document().plan().tree(PlanSide::Left)[0].node.text, "Head Table");
  EXPECT_TRUE(find<QLabel>("EditedLabel")->isVisible());
  // Undone back to the saved plan, nothing is left to save.
  QTest::mouseClick(button("UndoBitBtn"), Qt::LeftButton);
  EXPECT_EQ(table->text(0), "Table # 0");
  EXPECT_FALSE(find<QLabel>("EditedLabel")->isVisible());
}

TEST_F(SeatingFormTest, IconsTablesGuestsAndDeletionWithTheirMessages) {
  addGuests(3);
  create();
  // With nothing selected an icon button only shows the selection message.
  QTest::mouseClick(find<QToolButton>("ImageBitBtn7"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList{"Please Select a Table or Guest"});
  m_dialogs.clearShown();

  SeatingTreeWidget* left = tree(PlanSide::Left);
  // Child 1 of Table # 0 is a person; a selected person shows no count.
  QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier,
                    left->visualItemRect(left->topLevelItem(0)->child(1)).center());
  EXPECT_EQ(find<QLabel>("CountLabel")->text(), QString());
  EXPECT_FALSE(find<QLabel>("EditedLabel")->isVisible());
  QTest::mouseClick(find<QToolButton>("ImageBitBtn7"), Qt::LeftButton);
  EXPECT_TRUE(find<QLabel>("EditedLabel")->isVisible()) << "a picture is an edit too";
  QTest::mouseClick(find<QToolButton>("StateBitBtn6"), Qt::LeftButton);
  // ImageBitBtn7 set the vegetarian image and StateBitBtn6 the attendant state on the same person.
  EXPECT_EQ(form().document().plan().node({PlanSide::Left, 0, 1}).image, ImageVegetarian);
  EXPECT_EQ(form().document().plan().node({PlanSide::Left, 0, 1}).state, StateAttendant);
  EXPECT_TRUE(button("NewGuestButton")->isEnabled());

  // A new guest brings two messages: the notice that it is not added to the guest database, then
  // the reminder to save.
  QTest::mouseClick(button("NewGuestButton"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shown()[0].caption,
            "Notice: New guests are not added to Guest List database");
  EXPECT_EQ(m_dialogs.shownTexts()[1],
            "Reminder: Use the \"Save Tree\" button to make added guests permanent.");
  EXPECT_EQ(shownTree(PlanSide::Left)[4], "  New Guest");
  EXPECT_EQ(find<QLabel>("CountLabel")->text(), QString());

  m_dialogs.clearShown();
  QTest::mouseClick(button("NewTableButton"), Qt::LeftButton);
  // New Table is added as the last table of the left tree.
  EXPECT_EQ(shownTree(PlanSide::Left).last(), "New Table");
  EXPECT_EQ(m_dialogs.shownTexts(),
            QStringList{"Reminder: Use the \"Save Tree\" button to make added tables permanent."});

  m_dialogs.clearShown();
  QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier,
                    left->visualItemRect(left->topLevelItem(0)).center());
  // Selecting Table # 0 counts its four people, the three guests and the new one, as 4 Seated.
  EXPECT_EQ(find<QLabel>("CountLabel")->text(), "4 Seated");
  QTest::mouseClick(button("DeleteItemButton"), Qt::LeftButton);
  // The question is shown with a warning caption and the deletion goes ahead, leaving New Table
  // first.
  EXPECT_EQ(m_dialogs.shown()[0].text, "Are You Sure You Want To DELETE The Selected Item?");
  EXPECT_EQ(m_dialogs.shown()[0].caption, " Warning!");
  EXPECT_EQ(shownTree(PlanSide::Left).first(), "New Table");
  EXPECT_TRUE(find<QLabel>("EditedLabel")->isVisible());
  // Undo puts Table # 0 back in front.
  QTest::mouseClick(button("UndoBitBtn"), Qt::LeftButton);
  EXPECT_EQ(shownTree(PlanSide::Left).first(), "Table # 0");
}

TEST_F(SeatingFormTest, FindFirstAndNextOverBothTrees) {
  // Ten guests place P00 to P07 at Table # 0 on the left and P08 and P09 at Table # 1 on the
  // right, so P09 is at right path {0, 1}.
  addGuests(10);
  create();
  auto* edit = find<QLineEdit>("FindEdit");
  // The lowercase p09 still finds P09, so the search ignores case.
  QTest::keyClicks(edit, QStringLiteral("p09"));
  QTest::mouseClick(button("FindFirstBitBtn"), Qt::LeftButton);
  EXPECT_EQ(tree(PlanSide::Right)->selectedPath(), (NodePath{PlanSide::Right, 0, 1}));
  // Only the tree holding the match has a selection.
  EXPECT_FALSE(tree(PlanSide::Left)->selectedPath().isValid());
  QTest::mouseClick(button("NextBitBtn"), Qt::LeftButton);
  // Next finds no later match and says so with the search text in quotes.
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList{"\"p09\" Not Found"});
}

TEST_F(SeatingFormTest, MaxEditPutsEightBackForWhatIsNoMaximum) {
  auto* edit = find<QLineEdit>("MaxEdit");
  edit->setFocus();
  edit->selectAll();
  // 0 is no maximum and turns back into 8 when entered; 12 is kept.
  QTest::keyClicks(edit, QStringLiteral("0"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "8");
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("12"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "12");
}

TEST_F(SeatingFormTest, SaveOpenAndAMalformedFile) {
  addGuests(3);
  create();
  QTest::mouseClick(button("NewTableButton"), Qt::LeftButton);
  m_dialogs.clearShown();
  // Saving over the existing file asks first, then confirms.
  QTest::mouseClick(button("SaveButton"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shown()[0].text, "Overwrite Existing Seating.dat?");
  EXPECT_EQ(m_dialogs.shown()[0].caption, "Saving Seating-Tree");
  EXPECT_EQ(m_dialogs.shownTexts().last(), "Seating Tree Saved");
  EXPECT_FALSE(find<QLabel>("EditedLabel")->isVisible());

  // A fresh screen after a restart opens the saved plan by itself.
  const QStringList saved = shownTree(PlanSide::Left);
  // Resetting the form makes the next form() build a new one, which opens the saved file by
  // itself.
  m_form.reset();
  EXPECT_EQ(shownTree(PlanSide::Left), saved);
  EXPECT_TRUE(button("NewGuestButton")->isEnabled());

  // A damaged file: what came before the bad line is shown, the message says where and what
  // to do, and nothing can save that part over the file until the plan is whole again.
  const QByteArray damaged = "1\r\n1\r\nMS Sans Serif\r\n8\r\n0\r\n0\r\n3\r\n0\r\n0 -1 0 Kept\r\n"
                             "1 -1 0 Ann\r\n1 " +
                             QByteArray(60, '\x01') + " 0 Bad\r\n---\r\n";
  writeFile(damaged);
  m_dialogs.clearShown();
  QTest::mouseClick(button("LoadBitBtn"), Qt::LeftButton);
  // Tables exist, so loading first asks to replace them, then shows the critical message.
  EXPECT_EQ(m_dialogs.shown()[0].text, "Replace Existing Tables?");
  EXPECT_EQ(m_dialogs.shown()[0].caption, " Tables Currently Exist !");
  ASSERT_EQ(m_dialogs.shown().size(), 2);
  EXPECT_EQ(m_dialogs.shown()[1].icon, Dialogs::Icon::Critical);
  const QString message = m_dialogs.shownTexts()[1];
  for (const QString& part : {m_env.dir().file(SeatingFileName), QStringLiteral("line 11"),
                              QStringLiteral("Create Tree"), QStringLiteral("backup")})
    EXPECT_TRUE(message.contains(part)) << message.toStdString();
  // The message names the line but does not repeat its control bytes.
  EXPECT_FALSE(message.contains(QChar(1)));
  EXPECT_EQ(shownTree(PlanSide::Left), QStringList({"Kept", "  Ann"}));
  // While only part of the file is shown, Save and Find New stay disabled.
  EXPECT_FALSE(button("SaveButton")->isEnabled());
  EXPECT_FALSE(button("FindNewGuestsBitBtn")->isEnabled());
  // An edit of the part read is not written over the file by the closing save either.
  QTest::mouseClick(button("NewTableButton"), Qt::LeftButton);
  // Even the save used on closing throws rather than overwrite the damaged file, which keeps its
  // bytes.
  EXPECT_THROW(form().saveEditedPlan(), SeatingFileError);
  EXPECT_EQ(readFile(), damaged);
  // A whole read gives the buttons back.
  writeFile(seatingFileBytes(SeatingFileContents{}));
  QTest::mouseClick(button("LoadBitBtn"), Qt::LeftButton);
  EXPECT_TRUE(button("SaveButton")->isEnabled());
  EXPECT_TRUE(button("FindNewGuestsBitBtn")->isEnabled());
  writeFile(damaged);
  QTest::mouseClick(button("LoadBitBtn"), Qt::LeftButton);
  EXPECT_FALSE(button("SaveButton")->isEnabled());
  // Create also ends the partial state, writing a fresh file over the damaged one.
  create(); // and so does a new plan
  EXPECT_TRUE(button("SaveButton")->isEnabled());
  EXPECT_NE(readFile(), damaged);
  EXPECT_EQ(shownTree(PlanSide::Left).first(), "Table # 0");

  const QStringList shown = shownTree(PlanSide::Left);
  // With the file gone, loading shows the not-found message and leaves the trees as they were.
  QFile::remove(m_env.dir().file(SeatingFileName));
  m_dialogs.clearShown();
  QTest::mouseClick(button("LoadBitBtn"), Qt::LeftButton);
  EXPECT_EQ(
      m_dialogs.shownTexts(),
      QStringList{"Seating.dat Not Found. Please use Create Tree button to create Seating Tree."});
  EXPECT_EQ(shownTree(PlanSide::Left), shown);
}

TEST_F(SeatingFormTest, AFontSizeOutOfRangeIsShownAndSavedAsTheDefault) {
  // Only the point size is set away from the default, to -8, before the file is written.
  SeatingFileContents contents;
  contents.font.pointSize = -8;
  contents.plan.tree(PlanSide::Left) = treeOf({{"Table # 0", "Ann"}});
  writeFile(seatingFileBytes(contents));
  // Building the form reads the file and shows one warning naming the path and the size as
  // written.
  form();
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(m_dialogs.shownTexts()[0].contains(m_env.dir().file(SeatingFileName)));
  EXPECT_TRUE(m_dialogs.shownTexts()[0].contains("-8 points"));
  EXPECT_EQ(tree(PlanSide::Left)->font().pointSize(), 8);
  EXPECT_EQ(shownTree(PlanSide::Left), QStringList({"Table # 0", "  Ann"}));
  QTest::mouseClick(button("SaveButton"), Qt::LeftButton);
  // The file's fourth line is the font size; splitting on LF leaves each line's CR, hence "8\r".
  EXPECT_EQ(readFile().split('\n').value(3), "8\r");
}

// Deleting a person takes their seated mark away, so that Find New offers them again.
TEST_F(SeatingFormTest, DeletedGuestsAreFoundAgainAndUndoSeatsThemAgain) {
  // Three guests, each with a guest, later renamed Plus 0 to Plus 2 in record order.
  addGuests(3, QStringLiteral("Plus"));
  for (guests().first(); !guests().eof(); guests().next()) {
    guests().edit();
    guests().setString(QStringLiteral("Guest"),
                       QStringLiteral("Plus %1").arg(guests().recordNumber() - 1));
    guests().post();
  }
  create(); // Table # 0: P00 Guest - Main Menu, Plus 0, P01 ..., Plus 1, P02 ..., Plus 2
  // Each mark reads name:SeatFirst SeatGuest, so P01:01 means P01 is unseated and P01's guest
  // still seated.
  const auto marks = [&] {
    QStringList seated;
    for (guests().first(); !guests().eof(); guests().next())
      seated << QStringLiteral("%1:%2%3")
                    .arg(guests().asString(QStringLiteral("FirstN")))
                    .arg(guests().asInteger(QStringLiteral("SeatFirst")))
                    .arg(guests().asInteger(QStringLiteral("SeatGuest")));
    return seated;
  };
  ASSERT_EQ(marks(), QStringList({"P00:11", "P01:11", "P02:11"}));
  SeatingTreeWidget* left = tree(PlanSide::Left);
  // Selects an item by a click at its centre and deletes it with the button.
  const auto deleteItem = [&](QTreeWidgetItem* item) {
    QTest::mouseClick(left->viewport(), Qt::LeftButton, Qt::NoModifier,
                      left->visualItemRect(item).center());
    QTest::mouseClick(button("DeleteItemButton"), Qt::LeftButton);
  };
  // Children are counted again after each deletion: once P01 is gone P00 is child 0, and once P00
  // is gone Plus 0 is.
  deleteItem(left->topLevelItem(0)->child(2)); // P01 Guest
  deleteItem(left->topLevelItem(0)->child(0)); // P00 Guest
  deleteItem(left->topLevelItem(0)->child(0)); // Plus 0
  // P00 and Plus 0 both removed give P00:00; P01 alone removed gives P01:01.
  EXPECT_EQ(marks(), QStringList({"P00:00", "P01:01", "P02:11"}));
  QTest::mouseClick(button("UndoBitBtn"), Qt::LeftButton);
  // Undo brings back Plus 0, so P00's guest is seated again.
  EXPECT_EQ(marks(), QStringList({"P00:01", "P01:01", "P02:11"}));
  QTest::mouseClick(button("RedoBitBtn"), Qt::LeftButton);
  // Redo removes Plus 0 once more before the plan is saved.
  QTest::mouseClick(button("SaveButton"), Qt::LeftButton);

  m_dialogs.clearShown();
  // Find New gathers everyone unseated into one new table: P00 with Plus 0, and P01 alone because
  // P01's guest is still seated.
  QTest::mouseClick(button("FindNewGuestsBitBtn"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shownTexts().last(), "Seating Tree Updated and Saved\n\nReminder: To change "
                                           "Table Names click twice on Name (slowly).");
  const QStringList found = shownTree(PlanSide::Left);
  // P01's guest is still seated: only P01 is new.
  EXPECT_EQ(found.mid(found.indexOf("Found Guest Table #1")),
            QStringList({"Found Guest Table #1", "  P00 Guest - Main Menu", "  Plus 0",
                         "  P01 Guest - Main Menu"}));
  // Everyone is placed again, so all marks are back to 11.
  EXPECT_EQ(marks(), QStringList({"P00:11", "P01:11", "P02:11"}));

  // A whole table frees everyone at it.
  deleteItem(left->topLevelItem(0)); // Plus 1, P02, Plus 2
  // Deleting the table with Plus 1, P02 and Plus 2 frees P01's guest and both of P02's marks.
  EXPECT_EQ(marks(), QStringList({"P00:11", "P01:10", "P02:00"}));
}

TEST_F(SeatingFormTest, FindNewGuestsAddsTheLateComersAndSaves) {
  addGuests(3);
  create();
  // The late record is named P00 again, as addGuests numbers from zero on each call, and brings
  // Late Plus with it.
  addGuests(1, QStringLiteral("Late Plus"));
  QTest::mouseClick(button("FindNewGuestsBitBtn"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.shownTexts().last(), "Seating Tree Updated and Saved\n\nReminder: To change "
                                           "Table Names click twice on Name (slowly).");
  const QStringList left = shownTree(PlanSide::Left);
  // The newcomers go to a new last table on the left.
  EXPECT_EQ(left.mid(left.size() - 3),
            QStringList({"Found Guest Table #1", "  P00 Guest - Main Menu", "  Late Plus"}));
  SeatingFileContents read;
  EXPECT_TRUE(readSeatingFile(m_env.dir().file(SeatingFileName), read).isComplete());
  // Find New saved by itself: the file matches the plan in the form.
  EXPECT_EQ(read.plan, form().document().plan());

  m_dialogs.clearShown();
  QTest::mouseClick(button("FindNewGuestsBitBtn"), Qt::LeftButton);
  // A second run finds nobody left to add.
  EXPECT_EQ(m_dialogs.shownTexts().last(), "No new guests found under selected conditions");
}

TEST_F(SeatingFormTest, PreviewIsUsableAndThePageComesBackEnabled) {
  // The printer handed to form() is this PainterCanvas, so print output goes through it.
  PainterCanvas printer(m_env.dialogs());
  addGuests(17);
  form(&printer);
  create();
  // When the TForm3 options dialog opens, the handler presses its preview button and returns the
  // dialog's result.
  m_dialogs.onDialog(QStringLiteral("TForm3"), [](QDialog& options) {
    options.findChild<QPushButton*>(QStringLiteral("PreviewButton"))->click();
    return options.result();
  });
  PreviewProbe preview;
  // The probe is armed on the form before printing so it can record the preview when it appears.
  preview.arm(&form());
  QTest::mouseClick(button("PrintBitBtn"), Qt::LeftButton);
  ASSERT_TRUE(preview.shown);
  EXPECT_TRUE(preview.usable);
  EXPECT_TRUE(preview.pageEnabled);
  EXPECT_GE(preview.pages, 1);
  // After the preview the form is enabled again and the stop window is hidden.
  EXPECT_TRUE(form().isEnabled());
  EXPECT_TRUE(m_env.stopWindow().isHidden());
}

TEST_F(SeatingFormTest, PrintsToPdfWithOnePagePerTable) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  TempDataDir out;
  PainterCanvas printer(m_env.dialogs(), out.path());
  addGuests(17); // left: Table # 0 with 8, Table # 2 with 1; right: Table # 1 with 8
  form(&printer);
  create();
  m_dialogs.onDialog(QStringLiteral("TForm3"), [](QDialog& options) {
    // The options dialog is set to print one page per table and is accepted with Button1.
    options.findChild<QCheckBox*>(QStringLiteral("PrintOnePageCheckBox"))->click();
    options.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    return options.result();
  });
  QTest::mouseClick(button("PrintBitBtn"), Qt::LeftButton);
  EXPECT_EQ(m_dialogs.dialogsRun(QStringLiteral("TForm3")), 1);
  // Exactly one PDF appears in the output folder, its name starting with the program name and
  // Seating-Tree.
  const QStringList pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")});
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_TRUE(pdfs.first().startsWith("Vowcraft - Seating-Tree"));
  QProcess run;
  // pdftotext with -layout and - writes the text to standard output, with a form feed between
  // pages.
  run.start(tool, {QStringLiteral("-layout"), QDir(out.path()).filePath(pdfs.first()),
                   QStringLiteral("-")});
  ASSERT_TRUE(run.waitForFinished(30000));
  const QStringList pages =
      QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  // Three tables give three pages, left tree first: Table # 0, then Table # 2 with its lone guest
  // P16, then the right tree's Table # 1 with P15.
  ASSERT_EQ(pages.size(), 3);
  // The header carries the fixed date from SetUp.
  EXPECT_TRUE(pages[0].contains("Vowcraft - Seating 6/13/2026"));
  EXPECT_TRUE(pages[0].contains("Table # 0"));
  EXPECT_TRUE(pages[0].contains("P07 Guest - Main Menu"));
  EXPECT_TRUE(pages[1].contains("page 2"));
  EXPECT_TRUE(pages[1].contains("Table # 2"));
  EXPECT_TRUE(pages[2].contains("page 3"));
  EXPECT_TRUE(pages[2].contains("Table # 1"));
  EXPECT_TRUE(pages[1].contains("P16 Guest"));
  EXPECT_TRUE(pages[2].contains("P15 Guest"));
  // The box stays as it was left for the next print.
  bool onePageNextTime = false;
  // The second dialog only records whether the one-page box is still checked and closes with
  // Button2.
  m_dialogs.onDialog(QStringLiteral("TForm3"), [&onePageNextTime](QDialog& options) {
    onePageNextTime =
        options.findChild<QCheckBox*>(QStringLiteral("PrintOnePageCheckBox"))->isChecked();
    options.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    return options.result();
  });
  QTest::mouseClick(button("PrintBitBtn"), Qt::LeftButton);
  EXPECT_TRUE(onePageNextTime);
  // Closing with Button2 writes no second PDF.
  EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.pdf")}).size(), 1);
}

} // namespace
