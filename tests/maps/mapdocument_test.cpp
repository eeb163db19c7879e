// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapcommands.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// An area placed at (300, 20) with 96 pixels per inch, shared by every test.
const MapArea Area = MapArea::at(QPoint(300, 20), 96);

QImage filled(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

class MapEdits : public ::testing::Test {
protected:
  // QUndoStack::push runs the command's redo() before it returns, so objectId() is read after the
  // push. From then on the stack owns the command.
  MapObjectId push(AddPictureCommand* command) {
    document.undoStack().push(command);
    return command->objectId();
  }
  MapObjectId push(AddLabelCommand* command) {
    document.undoStack().push(command);
    return command->objectId();
  }
  // A 10 × 10 red picture, added through an undoable command so that undo removes it.
  MapObjectId newPicture() {
    MapPicture picture = document.newPicture(Area);
    picture.image = filled({10, 10}, Qt::red);
    picture.geometry.setSize({10, 10});
    return push(new AddPictureCommand(document, picture, QStringLiteral("Open Graphic")));
  }
  MapObjectId newLabel() { return push(new AddLabelCommand(document, document.newLabel(Area))); }
  // All pictures' names, then all labels' names, each in document order.
  QStringList names() const {
    QStringList all;
    for (const MapPicture& p : document.pictures())
      all << p.name;
    for (const MapLabel& l : document.labels())
      all << l.name;
    return all;
  }
  QUndoStack& stack() { return document.undoStack(); }

  MapDocument document;
};

} // namespace

// With the area's corner at (300, 20), the second picture sits 3 px in each way and the first
// label 2 px. Names are counted separately for pictures and labels.
TEST_F(MapEdits, NewObjectsStepInFromTheAreaCorner) {
  newPicture();
  newPicture();
  const MapObjectId label = newLabel();
  EXPECT_EQ(document.pictures()[1].geometry.topLeft(), QPoint(300 + 3, 20 + 3));
  EXPECT_EQ(document.label(label)->position, QPoint(300 + 2, 20 + 2));
  EXPECT_EQ(document.label(label)->text, "NEW LABEL");
  EXPECT_EQ(document.label(label)->colorCode, WindowTextColorCode);
  EXPECT_EQ(names(), (QStringList{"Image1", "Image2", "Label1"}));
}

TEST_F(MapEdits, NamesStayUniqueAfterADeletion) {
  newPicture();
  const MapObjectId second = newPicture();
  newPicture();
  newLabel();
  const MapObjectId label2 = newLabel();
  // Image2 and Label1 are deleted, leaving two pictures and one label.
  stack().push(new DeleteObjectCommand(document, second));
  stack().push(new DeleteObjectCommand(document, document.labels()[0].id));
  // Three pictures counted again would be "Image3", which still exists.
  newPicture();
  newLabel();
  // A new label counted as one more than the one left would be Label2, which already exists, so it
  // becomes Label3.
  EXPECT_EQ(names(), (QStringList{"Image1", "Image3", "Image4", "Label2", "Label3"}));
  (void)label2;
}

TEST_F(MapEdits, UndoAndRedoAMove) {
  const MapObjectId label = newLabel();
  const QPoint from = document.label(label)->position;
  // A drag moves the label on the way and leaves one command at the end.
  document.setObjectPosition(label, from + QPoint(5, 5));
  document.setObjectPosition(label, from + QPoint(40, 12));
  stack().push(new MoveObjectCommand(document, label, from, from + QPoint(40, 12)));
  // Two steps: adding the label and the one move.
  EXPECT_EQ(stack().count(), 2);
  stack().undo();
  EXPECT_EQ(document.label(label)->position, from);
  stack().redo();
  EXPECT_EQ(document.label(label)->position, from + QPoint(40, 12));
}

TEST_F(MapEdits, UndoADeleteBringsTheObjectBackInItsPlace) {
  const MapObjectId first = newPicture();
  const MapObjectId second = newPicture();
  newPicture();
  stack().push(new DeleteObjectCommand(document, second));
  EXPECT_EQ(document.pictures().size(), 2);
  stack().undo();
  // Undo puts the picture back at index 1, between the other two, with its image.
  ASSERT_EQ(document.pictureIndex(second), 1);
  EXPECT_EQ(document.picture(second)->image.pixelColor(0, 0), QColor(Qt::red));
  stack().redo();
  EXPECT_EQ(document.picture(second), nullptr);
  EXPECT_NE(document.picture(first), nullptr);
}

TEST_F(MapEdits, UndoAndRedoAPaste) {
  const MapObjectId master = newPicture();
  const QRect before = document.picture(master)->geometry;
  const QImage map = filled({200, 100}, Qt::green);
  // One command replaces both the image and the geometry of the existing picture.
  stack().push(new ReplaceImageCommand(document, master, map, QRect(QPoint(50, 60), map.size())));
  stack().undo();
  EXPECT_EQ(document.picture(master)->geometry, before);
  EXPECT_EQ(document.picture(master)->image.pixelColor(0, 0), QColor(Qt::red));
  stack().redo();
  EXPECT_EQ(document.picture(master)->geometry, QRect(50, 60, 200, 100));
  EXPECT_EQ(document.picture(master)->image.size(), QSize(200, 100));
  // A paste into a new picture goes away whole.
  newPicture();
  stack().undo();
  EXPECT_EQ(document.pictures().size(), 1);
}

TEST_F(MapEdits, TypingIsOneStepPerLabelAndFontsUndo) {
  const MapObjectId a = newLabel();
  const MapObjectId b = newLabel();
  // The four edits of label a merge into one step, the way typing does. b's edit is a step of its
  // own.
  for (const char* text : {"M", "Ma", "Mai", "Main"})
    stack().push(new EditLabelTextCommand(document, a, QString::fromLatin1(text)));
  stack().push(new EditLabelTextCommand(document, b, QStringLiteral("St")));
  // Four steps: two adds, a's merged typing and b's edit.
  EXPECT_EQ(stack().count(), 4);
  stack().undo();
  EXPECT_EQ(document.label(b)->text, "NEW LABEL");
  // A single undo takes back all of a's typing.
  stack().undo();
  EXPECT_EQ(document.label(a)->text, "NEW LABEL");

  QFont big(QStringLiteral("Liberation Serif"), 20);
  // The font command also sets colour code 0xff. Its undo restores both the default size and the
  // window text colour.
  stack().push(new ChangeLabelFontCommand(document, a, big, 0xff));
  EXPECT_EQ(document.label(a)->font.pointSize(), 20);
  stack().undo();
  EXPECT_EQ(document.label(a)->font.pointSize(), MapDocument::DefaultFontSize);
  EXPECT_EQ(document.label(a)->colorCode, WindowTextColorCode);
}

TEST_F(MapEdits, ResizeUndoes) {
  const MapObjectId master = newPicture();
  // The command is given the old size, and undo sets the picture back to it.
  stack().push(new ResizePictureCommand(document, master, {10, 10}, {4, 30}));
  EXPECT_EQ(document.picture(master)->geometry.size(), QSize(4, 30));
  stack().undo();
  EXPECT_EQ(document.picture(master)->geometry.size(), QSize(10, 10));
}

TEST(MapAreas, SizeAndMasterPlacementFollowThePixelsPerInch) {
  const MapArea area = MapArea::at(QPoint(300, 20), 96);
  // 528 and 408 are 96 × 5.5 and 96 × 4.25, each plus 2.
  EXPECT_EQ(area.rect, QRect(300, 20, 528 + 2, 408 + 2));
  // At 120 pixels per inch, the same sums give 660 and 510. In the placement checks below, (530 −
  // 300) / 2 = 115 across, and 20 + 410 − 200 − 24 puts the bottom 24 px above the area's bottom.
  // For a width of 535, (530 − 535) / 2 = −2.5, which truncates to −2.
  EXPECT_EQ(MapArea::at(QPoint(0, 0), 120).rect.size(), QSize(660 + 2, 510 + 2));
  // Centred across, bottom a quarter inch (24 px) above the area's bottom.
  EXPECT_EQ(area.masterPlacement({300, 200}), QPoint(300 + 115, 20 + 410 - 200 - 24));
  // Wider than the area: the division truncates toward zero.
  EXPECT_EQ(area.masterPlacement({535, 10}).x(), 300 - 2);
}
