// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the seating screen's icons as PNG files at 16 and 32 pixels (100 % and 200 %):
//   seating_drawicons <folder>
// The pictures are drawn on a 16-unit grid, so both sizes come from one drawing. Run it after
// changing a drawing and commit the files it writes.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Round caps and joins keep thin strokes smooth when the 16-unit drawing is scaled to 32 pixels.
QPen pen(const QColor& color, double width) {
  QPen p(color, width);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

// Draws a head and shoulders: a circle above a bust that is closed along its base, placed about
// `at` and scaled by `scale`. With the defaults it fills the 16-unit square. save and restore keep
// the translation and scale from reaching later strokes.
void person(QPainter& p, const QColor& fill, const QColor& outline, double scale = 1.0,
            QPointF at = {8, 8}) {
  p.save();
  p.translate(at);
  p.scale(scale, scale);
  p.setPen(pen(outline, 1.0));
  p.setBrush(fill);
  p.drawEllipse(QPointF(0, -3.5), 2.8, 2.8);
  QPainterPath body;
  body.moveTo(-5.5, 7.5);
  body.cubicTo(-5.5, 1.5, 5.5, 1.5, 5.5, 7.5);
  body.closeSubpath();
  p.drawPath(body);
  p.restore();
}

// Draws a round face with two eyes and a smile. Qt measures arcs in sixteenths of a degree, so
// this arc starts at 200 degrees and sweeps 140, along the lower part of its box.
void smiley(QPainter& p, const QColor& face, const QColor& ink) {
  p.setPen(pen(ink, 1.0));
  p.setBrush(face);
  p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
  p.setBrush(ink);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(5.8, 6.2), 1.0, 1.2);
  p.drawEllipse(QPointF(10.2, 6.2), 1.0, 1.2);
  p.setBrush(Qt::NoBrush);
  p.setPen(pen(ink, 1.2));
  p.drawArc(QRectF(4.3, 5.0, 7.4, 6.6), 200 * 16, 140 * 16);
}

void check(QPainter& p) {
  // A tick made of one path: a short stroke down to the right, then a long one up to the right.
  p.setPen(pen(QColor(0x1e, 0x8e, 0x3e), 2.6));
  QPainterPath tick;
  tick.moveTo(2.8, 8.6);
  tick.lineTo(6.4, 12.2);
  tick.lineTo(13.4, 3.8);
  p.drawPath(tick);
}

// Draws a ring crossed from top left to bottom right, with no fill, so it lies over whatever was
// drawn before. `width` sets the stroke.
void prohibited(QPainter& p, double width = 1.8) {
  p.setBrush(Qt::NoBrush);
  p.setPen(pen(QColor(0xd0, 0x1c, 0x1c), width));
  p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
}

// Draws a fish facing left about `at`. The body is two curves meeting at both ends, a triangular
// tail overlaps its right end, and the eye has no outline. The outline is a darker shade of the
// fill.
void fish(QPainter& p, const QColor& color, QPointF at, double scale) {
  p.save();
  p.translate(at);
  p.scale(scale, scale);
  p.setPen(pen(color.darker(150), 0.9));
  p.setBrush(color);
  QPainterPath body;
  body.moveTo(-6, 0);
  body.cubicTo(-3, -4.2, 3, -4.2, 5, 0);
  body.cubicTo(3, 4.2, -3, 4.2, -6, 0);
  p.drawPath(body);
  QPainterPath tail;
  tail.moveTo(4.2, 0);
  tail.lineTo(7.6, -3.2);
  tail.lineTo(7.6, 3.2);
  tail.closeSubpath();
  p.drawPath(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(-3.4, -0.8), 1.0, 1.0);
  p.restore();
}

// Draws a bird facing right about `at`: a body, a round head, a triangular beak in its own fixed
// colour, and two unfilled legs in a still darker shade.
void bird(QPainter& p, const QColor& color, QPointF at, double scale) {
  p.save();
  p.translate(at);
  p.scale(scale, scale);
  p.setPen(pen(color.darker(160), 0.9));
  p.setBrush(color);
  QPainterPath body;
  body.moveTo(-6.5, 1.0);
  body.cubicTo(-5, 5.5, 3, 5.5, 4.5, 0.5);
  body.lineTo(2.5, -1.0);
  body.cubicTo(0, 0.5, -3, 0.5, -6.5, 1.0);
  p.drawPath(body);
  p.drawEllipse(QPointF(4.0, -2.6), 2.4, 2.4);
  p.setBrush(QColor(0xf0, 0xa0, 0x20));
  QPainterPath beak;
  beak.moveTo(6.0, -3.2);
  beak.lineTo(8.0, -2.2);
  beak.lineTo(6.0, -1.6);
  beak.closeSubpath();
  p.drawPath(beak);
  p.setPen(pen(color.darker(200), 0.9));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(-1.5, 4.6), QPointF(-2.0, 7.0));
  p.drawLine(QPointF(1.0, 4.6), QPointF(1.4, 7.0));
  p.restore();
}

// Each entry pairs a file name with a drawing on the 16-unit grid. main writes every entry at both
// sizes, so a new icon needs only a new entry here.
QList<std::pair<QString, Drawing>> drawings() {
  const QColor ink(0x20, 0x20, 0x20);
  // PLACE and FILLER draw nothing, so their files come out fully transparent at both sizes. Only
  // HAPPY captures `ink`.
  return {
      {QStringLiteral("PLACE"), [](QPainter&) {}},
      {QStringLiteral("FILLER"), [](QPainter&) {}},
      {QStringLiteral("COUPLE"),
       [](QPainter& p) {
         // Two overlapping rings, offset diagonally and drawn in two shades, with a small filled
         // dot above the right ring.
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(QColor(0xb0, 0x80, 0x10), 1.7));
         p.drawEllipse(QPointF(5.8, 9.0), 4.0, 4.0);
         p.setPen(pen(QColor(0xd8, 0xa8, 0x20), 1.7));
         p.drawEllipse(QPointF(10.2, 7.0), 4.0, 4.0);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x9c, 0xd8, 0xf8));
         p.drawEllipse(QPointF(10.2, 2.6), 1.4, 1.4);
       }},
      {QStringLiteral("KID"),
       [](QPainter& p) {
         // The figure is scaled to three quarters and set lower, so its base stays near the bottom
         // edge, as the full-size figure's does.
         person(p, QColor(0x7c, 0xc8, 0x50), QColor(0x3c, 0x78, 0x20), 0.75, {8, 9.8});
       }},
      {QStringLiteral("FEMALE"),
       [](QPainter& p) {
         // A ring with a stem below it, crossed by a short bar.
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(QColor(0xd0, 0x30, 0x80), 1.8));
         p.drawEllipse(QPointF(8, 5.8), 4.0, 4.0);
         p.drawLine(QPointF(8, 9.8), QPointF(8, 15));
         p.drawLine(QPointF(5.5, 12.6), QPointF(10.5, 12.6));
       }},
      {QStringLiteral("MALE"),
       [](QPainter& p) {
         // A ring with an arrow leaving its upper right: a diagonal shaft and two strokes meeting
         // at the tip.
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(QColor(0x20, 0x60, 0xd0), 1.8));
         p.drawEllipse(QPointF(6.4, 9.6), 4.2, 4.2);
         p.drawLine(QPointF(9.4, 6.6), QPointF(14.2, 1.8));
         p.drawLine(QPointF(10.0, 1.8), QPointF(14.2, 1.8));
         p.drawLine(QPointF(14.2, 1.8), QPointF(14.2, 6.0));
       }},
      {QStringLiteral("GUEST"),
       [](QPainter& p) { person(p, QColor(0x60, 0xa8, 0xd8), QColor(0x20, 0x58, 0x88)); }},
      {QStringLiteral("MEMBER"),
       [](QPainter& p) {
         // The figure is filled dark so the white bow tie drawn next shows against it.
         person(p, QColor(0x10, 0x10, 0x10), QColor(0, 0, 0));
         // A white bow tie marks the wedding party.
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::white);
         QPainterPath bow;
         // Two triangles meeting at one point below the head form the bow tie. Each closeSubpath
         // ends one wing.
         bow.moveTo(8, 11.2);
         bow.lineTo(5.8, 10.0);
         bow.lineTo(5.8, 12.4);
         bow.closeSubpath();
         bow.moveTo(8, 11.2);
         bow.lineTo(10.2, 10.0);
         bow.lineTo(10.2, 12.4);
         bow.closeSubpath();
         p.drawPath(bow);
       }},
      {QStringLiteral("HAPPY"), [ink](QPainter& p) { smiley(p, QColor(0xff, 0xd8, 0x30), ink); }},
      {QStringLiteral("PNTHAPPY"), [](QPainter& p) { smiley(p, Qt::white, Qt::black); }},
      {QStringLiteral("CHECK"), [](QPainter& p) { check(p); }},
      {QStringLiteral("DONT"), [](QPainter& p) { prohibited(p, 2.2); }},
      {QStringLiteral("QUESTN"),
       [](QPainter& p) {
         // A question mark: a hook made of two curves, above a round dot.
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(QColor(0x20, 0x50, 0xc0), 2.0));
         QPainterPath hook;
         hook.moveTo(4.8, 5.2);
         hook.cubicTo(4.8, 0.8, 11.6, 0.8, 11.2, 5.0);
         hook.cubicTo(11.0, 7.6, 8.0, 7.6, 8.0, 10.6);
         p.drawPath(hook);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x20, 0x50, 0xc0));
         p.drawEllipse(QPointF(8.0, 13.8), 1.3, 1.3);
       }},
      {QStringLiteral("NOSMOKE"),
       [](QPainter& p) {
         // A thin bar with a differently coloured end, outlined as one rectangle, with the
         // prohibited ring drawn across it last.
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0xf4, 0xf4, 0xf4));
         p.drawRect(QRectF(2.5, 7.0, 8.5, 2.2));
         p.setBrush(QColor(0xe0, 0x80, 0x30));
         p.drawRect(QRectF(11.0, 7.0, 2.6, 2.2));
         p.setPen(pen(QColor(0x80, 0x80, 0x80), 0.8));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(2.5, 7.0, 11.1, 2.2));
         prohibited(p);
       }},
      {QStringLiteral("WHEELCHR"),
       [](QPainter& p) {
         // A filled rounded square carrying a white figure: head, back, seat, a leg to the front,
         // an arm, and an arc that sweeps 250 degrees from 100 and leaves a gap.
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x10, 0x5c, 0xb8));
         p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2.5, 2.5);
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(7.0, 3.2), 1.4, 1.4);
         p.setPen(pen(Qt::white, 1.4));
         p.setBrush(Qt::NoBrush);
         p.drawLine(QPointF(6.8, 5.4), QPointF(6.8, 9.0));
         p.drawLine(QPointF(6.8, 9.0), QPointF(10.6, 9.0));
         p.drawLine(QPointF(10.6, 9.0), QPointF(12.2, 12.6));
         p.drawLine(QPointF(6.8, 7.0), QPointF(9.6, 7.0));
         p.drawArc(QRectF(3.2, 7.4, 6.4, 6.4), 100 * 16, 250 * 16);
       }},
      {QStringLiteral("HIGHCHR"),
       [](QPainter& p) {
         const QColor wood(0x9a, 0x5c, 0x22);
         p.setPen(pen(wood, 1.4));
         p.setBrush(Qt::NoBrush);
         p.drawLine(QPointF(5.0, 1.5), QPointF(5.0, 8.0));  // back
         p.drawLine(QPointF(5.0, 8.0), QPointF(11.5, 8.0)); // seat
         p.drawLine(QPointF(5.0, 5.0), QPointF(10.5, 5.0)); // tray arm
         p.drawLine(QPointF(5.6, 8.0), QPointF(3.2, 15.0)); // legs
         p.drawLine(QPointF(10.8, 8.0), QPointF(13.2, 15.0));
         p.drawLine(QPointF(4.2, 12.2), QPointF(12.2, 12.2)); // footrest
       }},
      {QStringLiteral("APPLE"),
       [](QPainter& p) {
         // An apple of four curves meeting in a notch at the top, a stem rising from that notch,
         // and a leaf of two curves with no outline.
         p.setPen(pen(QColor(0x90, 0x10, 0x10), 0.9));
         p.setBrush(QColor(0xd8, 0x24, 0x24));
         QPainterPath apple;
         apple.moveTo(8, 5.2);
         apple.cubicTo(11, 2.8, 15.2, 5.0, 14.2, 9.6);
         apple.cubicTo(13.4, 13.6, 10.2, 15.6, 8, 14.4);
         apple.cubicTo(5.8, 15.6, 2.6, 13.6, 1.8, 9.6);
         apple.cubicTo(0.8, 5.0, 5, 2.8, 8, 5.2);
         p.drawPath(apple);
         p.setPen(pen(QColor(0x60, 0x40, 0x20), 1.1));
         p.drawLine(QPointF(8, 5.0), QPointF(8.6, 1.6));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x3c, 0xa0, 0x30));
         QPainterPath leaf;
         leaf.moveTo(8.8, 3.0);
         leaf.cubicTo(10.0, 0.6, 13.0, 0.8, 13.4, 1.4);
         leaf.cubicTo(12.4, 3.4, 10.4, 3.8, 8.8, 3.0);
         p.drawPath(leaf);
       }},
      {QStringLiteral("FISH"),
       [](QPainter& p) {
         // The fish's body and tail run from -6 to 7.6, so centring it at 7.4 keeps the whole fish
         // inside the 16 units.
         fish(p, QColor(0x3c, 0x8c, 0xd8), {7.4, 8}, 1.0);
       }},
      {QStringLiteral("BIRD"),
       [](QPainter& p) {
         bird(p, QColor(0xc0, 0x80, 0x48), {7.2, 8.4}, 1.0);
       }},
      {QStringLiteral("FISHBIRD"),
       [](QPainter& p) {
         // Both animals are shrunk and stacked, bird above fish, so they fit one square.
         bird(p, QColor(0xc0, 0x80, 0x48), {7.0, 4.4}, 0.62);
         fish(p, QColor(0x3c, 0x8c, 0xd8), {8.2, 11.8}, 0.7);
       }},
      {QStringLiteral("KOSHER"),
       [](QPainter& p) {
         // A ring around a vertical stroke and two diagonals that meet it, drawn thicker than the
         // ring.
         p.setPen(pen(QColor(0x1c, 0x4c, 0x9c), 1.4));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
         p.setPen(pen(QColor(0x1c, 0x4c, 0x9c), 1.8));
         p.drawLine(QPointF(6.0, 4.4), QPointF(6.0, 11.6));
         p.drawLine(QPointF(10.6, 4.4), QPointF(6.4, 8.2));
         p.drawLine(QPointF(7.4, 7.4), QPointF(10.8, 11.6));
       }},
  };
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The output folder is the first argument, read in the local 8-bit encoding, or the working
  // directory when no argument is given. Nothing here creates the folder.
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  for (const auto& [name, draw] : drawings()) {
    for (int size : {16, 32}) {
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      // The image is premultiplied ARGB cleared to transparent, so whatever a drawing leaves
      // unpainted stays clear in the PNG.
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      // Scaling by size/16 maps the 16-unit grid onto the image: by 1 at 16 pixels and by 2 at 32.
      painter.scale(size / 16.0, size / 16.0);
      draw(painter);
      // The painter has to finish before the image is saved.
      painter.end();
      // Files are named from the lowercased entry name and the size, for example kid-16.png and
      // kid-32.png.
      image.save(folder.filePath(QStringLiteral("%1-%2.png").arg(name.toLower()).arg(size)));
    }
  }
  return 0;
}
