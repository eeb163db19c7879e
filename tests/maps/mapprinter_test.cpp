// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapprinter.h"
#include "qtprinters.h"
#include "recordingcanvas.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

// The screen at 96 pixels per inch, the printer at 600 dpi: 1 screen pixel = 6.25 dots.
// Offsets 48, quarters 3300 x 2550.
const MapArea Area = MapArea::at(QPoint(300, 20), 96);
// Off is taken off every printed coordinate. Each copy is shifted by QW across and QH down.
constexpr int Off = 48, QW = 3300, QH = 2550;

// One label sits one inch right of and half an inch below the area's origin. The master sits 16,
// 32 pixels in at 160 x 96, with a 200 x 50 image.
class MapPrinting : public ::testing::Test {
protected:
  MapPrinting() {
    MapLabel label = document.newLabel(Area);
    label.text = QStringLiteral("Church");
    label.position = QPoint(300 + 96, 20 + 48); // one inch in, half an inch down
    document.insertLabel(label);
    MapPicture master = document.newPicture(Area);
    master.geometry = QRect(300 + 16, 20 + 32, 160, 96);
    QImage image(200, 50, QImage::Format_RGB32);
    image.fill(Qt::green);
    master.image = image;
    document.insertPicture(master);
  }
  QList<RecordingCanvas::Call> drawn(Op op) const { return canvas.calls(op); }

  MapDocument document;
  RecordingCanvas canvas;
};

} // namespace

TEST_F(MapPrinting, FourCopiesAtTheSamePlaceInEachQuarter) {
  ASSERT_TRUE(printMap(canvas, document, Area));
  EXPECT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(canvas.pageCount(), 1);
  EXPECT_EQ(canvas.calls().first().orientation, PrinterCanvas::Orientation::Landscape);

  const auto texts = drawn(Op::Text);
  const auto pictures = drawn(Op::Picture);
  ASSERT_EQ(texts.size(), 4);
  ASSERT_EQ(pictures.size(), 4);
  const QPoint quarters[] = {{0, 0}, {QW, 0}, {0, QH}, {QW, QH}};
  for (int k = 0; k < 4; ++k) {
    // 96 pixels become 600 dots and 48 pixels become 300, each less the 48-dot offset.
    EXPECT_EQ(QPoint(texts[k].x, texts[k].y), quarters[k] + QPoint(600 - Off, 300 - Off)) << k;
    // 16 and 32 pixels become 100 and 200 dots, and 160 x 96 becomes 1000 x 600. The size gets +1
    // because x2, y2 give the far corner, and a QRect with width w + 1 has right() = left + w.
    EXPECT_EQ(QRect(QPoint(pictures[k].x, pictures[k].y), QPoint(pictures[k].x2, pictures[k].y2)),
              QRect(quarters[k] + QPoint(100 - Off, 200 - Off), QSize(1000 + 1, 600 + 1)))
        << k;
    // The visible part of the master picture, white beyond its image.
    EXPECT_EQ(pictures[k].text, "160x96");
  }
}

TEST_F(MapPrinting, LabelsComeBeforePicturesAndTheMasterHasAFrame) {
  ASSERT_TRUE(printMap(canvas, document, Area));
  QList<Op> order;
  for (const auto& call : canvas.calls())
    if (call.op == Op::Text || call.op == Op::Picture)
      order << call.op;
  // In each copy, the label is drawn before the picture.
  EXPECT_EQ(order.mid(0, 4), (QList<Op>{Op::Text, Op::Picture, Op::Text, Op::Picture}));

  const auto lines = drawn(Op::LineTo);
  // Four frame sides for each of the four copies.
  ASSERT_EQ(lines.size(), 16);
  const int x = 100 - Off, y = 200 - Off;
  // The frame runs one dot outside the picture: 3 dots wide, black, with its bottom edge at y +
  // 602.
  EXPECT_EQ(QPoint(lines[0].x, lines[0].y), QPoint(x - 1, y - 1));
  EXPECT_EQ(QPoint(lines[0].x2, lines[0].y2), QPoint(x + 1000 + 1, y - 1));
  EXPECT_EQ(QPoint(lines[1].x2, lines[1].y2), QPoint(x + 1000 + 1, y + 600 + 2));
  EXPECT_EQ(QPoint(lines[2].x2, lines[2].y2), QPoint(x - 1, y + 600 + 2));
  EXPECT_EQ(QPoint(lines[3].x2, lines[3].y2), QPoint(x - 1, y - 1));
  EXPECT_EQ(lines[0].width, 3);
  EXPECT_EQ(lines[0].color, QColor(Qt::black));
}

TEST_F(MapPrinting, AnObjectLeftOfTheAreaPrintsIntoTheNeighbouringQuarter) {
  MapLabel caption = document.newLabel(Area);
  caption.text = QStringLiteral("Label text");
  caption.position = QPoint(6, 300); // the caption beside the edit box
  document.insertLabel(caption);
  ASSERT_TRUE(printMap(canvas, document, Area));
  QList<QPoint> at;
  for (const auto& call : canvas.texts())
    if (call.text == "Label text")
      at << QPoint(call.x, call.y);
  ASSERT_EQ(at.size(), 4);
  // 294 pixels left of the area: trunc(600 * -294 / 96) = -1837.
  EXPECT_EQ(at[0], QPoint(-1837 - Off, 1750 - Off));     // off the page
  EXPECT_EQ(at[1], QPoint(QW - 1837 - Off, 1750 - Off)); // inside the first quarter
  EXPECT_EQ(at[3], QPoint(QW - 1837 - Off, QH + 1750 - Off));
}

TEST_F(MapPrinting, LabelFontsAndColoursReachThePrinter) {
  QFont font(QStringLiteral("Liberation Serif"), 14);
  font.setBold(true);
  // The integer colour 0x0000ff comes out as red, so its low byte is read as the red part.
  document.setLabelFont(document.labels().first().id, font, 0x0000ff);
  ASSERT_TRUE(printMap(canvas, document, Area));
  const auto* church = canvas.findText(QStringLiteral("Church"));
  ASSERT_NE(church, nullptr);
  EXPECT_EQ(church->font.family(), "Liberation Serif");
  EXPECT_EQ(church->font.pointSize(), 14);
  EXPECT_TRUE(church->font.bold());
  EXPECT_EQ(church->color, QColor(Qt::red));
}

TEST_F(MapPrinting, AnEmptyPictureIsWhiteAndAFailedStartPrintsNothing) {
  MapPicture empty = document.newPicture(Area);
  empty.geometry = QRect(300, 20, 5, 5);
  document.insertPicture(empty);
  // A picture with no image prints as white. Pixel (4, 4) is the far corner of the 5 x 5 picture.
  EXPECT_EQ(visiblePart(empty).pixelColor(4, 4), QColor(Qt::white));
  // When the canvas fails to begin, printMap returns false before drawing any text.
  canvas.setBeginFails(true);
  EXPECT_FALSE(printMap(canvas, document, Area));
  EXPECT_TRUE(canvas.calls(Op::Text).isEmpty());
}
