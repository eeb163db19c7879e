// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/coverart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// The pixmap holds size×ratio device pixels but paints in logical units: a 100×50 canvas at ratio
// 2 is 200×100 pixels drawn as 100×50; the transparent fill clears its undefined contents.
QPixmap transparentCanvas(const QSize& size, qreal ratio) {
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

const QColor Sage(143, 168, 136);
const QColor DeepSage(102, 128, 98);
const QColor Blush(236, 196, 200);
const QColor DustyRose(201, 134, 146);
const QColor Gold(201, 164, 92);

// Draws a leaf along the rotated x axis from its base at `at`: two curves bulge to either side and
// meet at the tip, with a darker midrib to 85% of the length; save and restore keep the transform
// local.
void drawLeaf(QPainter& p, const QPointF& at, qreal angle, qreal length, const QColor& color) {
  p.save();
  p.translate(at);
  p.rotate(angle);
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.quadTo(length * 0.5, -length * 0.32, length, 0);
  leaf.quadTo(length * 0.5, length * 0.32, 0, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(leaf);
  p.setPen(QPen(color.darker(125), 0.8));
  p.drawLine(QPointF(0, 0), QPointF(length * 0.85, 0));
  p.restore();
}

// A rose seen from above: rings of petals, darker towards the heart.
void drawRose(QPainter& p, const QPointF& centre, qreal radius, const QColor& color) {
  p.save();
  p.translate(centre);
  p.setPen(QPen(color.darker(130), 0.7));
  const int rings = 3;
  for (int ring = 0; ring < rings; ++ring) {
    // Each ring is 30% of the radius smaller: radius 20 gives rings of 20, 14 and 8, with 6, 5 and
    // 4 petals, each ring turned 25 degrees further.
    const qreal r = radius * (1.0 - ring * 0.3);
    const int petals = 6 - ring;
    // Inner rings get darker: ring 0 takes lighter(112), ring 2 lighter(96) then darker(120).
    p.setBrush(color.lighter(112 - ring * 8).darker(100 + ring * 10));
    for (int i = 0; i < petals; ++i) {
      p.save();
      p.rotate(i * 360.0 / petals + ring * 25);
      p.drawEllipse(QPointF(r * 0.45, 0), r * 0.55, r * 0.42);
      p.restore();
    }
  }
  p.setBrush(color.darker(140));
  p.drawEllipse(QPointF(0, 0), radius * 0.14, radius * 0.14);
  p.restore();
}

// Unlike the other helpers this one does not save the painter, so its pen and brush stay set;
// picture() sets both again before the drawings that follow.
void drawBud(QPainter& p, const QPointF& at, qreal radius, const QColor& color) {
  p.setPen(QPen(color.darker(130), 0.7));
  p.setBrush(color);
  p.drawEllipse(at, radius, radius * 1.15);
}

void drawRing(QPainter& p, const QPointF& centre, qreal radius, qreal tilt) {
  p.save();
  p.translate(centre);
  p.rotate(tilt);
  QLinearGradient metal(-radius, -radius, radius, radius);
  metal.setColorAt(0.0, Gold.lighter(150));
  metal.setColorAt(0.45, Gold);
  metal.setColorAt(0.7, Gold.darker(135));
  metal.setColorAt(1.0, Gold.lighter(120));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(metal), radius * 0.16));
  // A height of 0.82 of the radius makes the ring look tilted; the band is 0.16 of the radius
  // wide, about 6 for radius 38.
  p.drawEllipse(QPointF(0, 0), radius, radius * 0.82);
  p.setPen(QPen(QColor(255, 250, 235, 170), radius * 0.04));
  // Angles are in sixteenths of a degree: a 70-degree highlight starting at 100 degrees.
  p.drawArc(QRectF(-radius * 0.96, -radius * 0.79, radius * 1.92, radius * 1.58), 100 * 16,
            70 * 16);
  p.restore();
}

} // namespace

QPixmap CoverArt::picture(const QSize& size, qreal devicePixelRatio) {
  QPixmap pixmap = transparentCanvas(size, devicePixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Everything below uses coordinates of a 342×428 design; a 171×214 target scales both axes by
  // 0.5, and a different aspect ratio stretches the art.
  p.scale(size.width() / 342.0, size.height() / 428.0); // drawn at the design size

  // A soft blush wash behind the garland, fading out before the names on the left.
  QRadialGradient wash(QPointF(215, 215), 190);
  wash.setColorAt(0.0, QColor(250, 232, 234, 200));
  wash.setColorAt(0.6, QColor(250, 236, 238, 110));
  wash.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(wash);
  // The ellipse is 190 wide and 200 tall around the gradient's 190 radius, so the fade reaches
  // transparent at the sides.
  p.drawEllipse(QPointF(215, 215), 190, 200);

  // The garland: a stem arching from the top right down around the rings.
  QPainterPath stem;
  stem.moveTo(330, 18);
  stem.cubicTo(210, 40, 120, 150, 150, 265);
  stem.cubicTo(175, 360, 265, 405, 332, 410);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(DeepSage, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(stem);

  // Leaves in pairs along the stem.
  for (int i = 1; i < 22; ++i) {
    // i runs from 1 to 21, so t stays between 1/22 and 21/22 and no leaf sits on either end of the
    // stem.
    const qreal t = i / 22.0;
    const QPointF at = stem.pointAtPercent(t);
    // The path gives angles counter-clockwise while the painter rotates clockwise, hence the minus
    // sign.
    const qreal angle = -stem.angleAtPercent(t);
    // Lengths swing in three half-waves along the stem: 28 at t = 1/6, 12 at t = 1/2.
    const qreal length = 20 + 8 * qSin(t * M_PI * 3);
    const QColor color = (i % 3 == 0) ? DeepSage : Sage;
    drawLeaf(p, at, angle - 50, length, color);
    // The second leaf of the pair is turned half a turn so it grows to the other side, and is 85%
    // as long.
    drawLeaf(p, at, angle + 50 + 180, length * 0.85, color.lighter(108));
  }

  // Blossoms gathered at the top and at the foot of the arch.
  const struct {
    // t places a flower along the stem and dx, dy nudge it off the line; roses over radius 15 take
    // the darker colour, the rest that are not roses are drawn as buds.
    qreal t, radius, dx, dy;
    bool rose;
  } flowers[] = {
      {0.05, 19, -4, 6, true},   {0.12, 13, 10, -8, true}, {0.17, 6, -10, 10, false},
      {0.22, 9, 4, 12, true},    {0.30, 5, -8, -6, false}, {0.66, 6, 10, 4, false},
      {0.74, 12, -2, -10, true}, {0.82, 22, 4, 4, true},   {0.89, 14, 8, -16, true},
      {0.95, 7, -6, 12, false},
  };
  for (const auto& f : flowers) {
    const QPointF at = stem.pointAtPercent(f.t) + QPointF(f.dx, f.dy);
    if (f.rose)
      drawRose(p, at, f.radius, f.radius > 15 ? DustyRose : Blush);
    else
      drawBud(p, at, f.radius, DustyRose.lighter(110));
  }

  // Two linked rings inside the arch.
  drawRing(p, QPointF(222, 238), 38, -18);
  drawRing(p, QPointF(262, 226), 38, 14);
  // Redraw where the first ring passes over the second, so they look linked.
  p.save();
  // Only the first ring is redrawn, inside this 40×40 square, so there it lies over the second
  // ring drawn after it.
  p.setClipRect(QRectF(228, 250, 40, 40));
  drawRing(p, QPointF(222, 238), 38, -18);
  p.restore();

  // A few small sparkles.
  p.setPen(QPen(Gold.lighter(120), 1.2, Qt::SolidLine, Qt::RoundCap));
  for (const QPointF& s : {QPointF(290, 168), QPointF(196, 182), QPointF(300, 292)}) {
    p.drawLine(s - QPointF(5, 0), s + QPointF(5, 0));
    p.drawLine(s - QPointF(0, 5), s + QPointF(0, 5));
  }
  return pixmap;
}

QPixmap CoverArt::title(const QSize& size, qreal devicePixelRatio) {
  QPixmap pixmap = transparentCanvas(size, devicePixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF area(0, 0, size.width(), size.height());

  QFont font;
  // The families are tried in turn and the first one installed is used.
  font.setFamilies({QStringLiteral("Z003"), QStringLiteral("URW Chancery L"),
                    QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
  font.setItalic(true);
  // The font's pixel size is 78% of the height: a 50-pixel-high title uses 39.
  font.setPixelSize(qRound(size.height() * 0.78));
  const QString text = QStringLiteral("Vowcraft");
  const QFontMetricsF metrics(font);
  const qreal textWidth = metrics.horizontalAdvance(text);
  // This baseline centres the span from ascent to descent in the height.
  const qreal baseline = (area.height() + metrics.ascent() - metrics.descent()) / 2.0;
  const qreal left = (area.width() - textWidth) / 2.0;

  QPainterPath lettering;
  // Text as a path lets it take a gradient fill and be drawn again, offset, as the shadow.
  lettering.addText(QPointF(left, baseline), font, text);
  QLinearGradient ink(0, 0, 0, area.height());
  ink.setColorAt(0.0, DustyRose.darker(115));
  ink.setColorAt(1.0, QColor(128, 78, 104));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 30)); // a faint shadow, like the names below
  p.drawPath(lettering.translated(1.2, 1.2));
  p.setBrush(ink);
  p.drawPath(lettering);

  // Flourishes either side: a fine line that curls, ending in a small diamond.
  const qreal mid = area.height() * 0.56;
  const qreal gap = 14;
  for (int side : {-1, 1}) {
    // Each curl starts 14 units from the text and ends 18 from the pixmap's edge.
    const qreal inner = side < 0 ? left - gap : left + textWidth + gap;
    const qreal outer = side < 0 ? 18 : area.width() - 18;
    QPainterPath curl;
    curl.moveTo(inner, mid);
    // The control points are mirrored by side, so both curls wave away from the lettering.
    curl.cubicTo(inner + side * 40, mid - 9, outer - side * 60, mid + 8, outer, mid);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curl);
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    QPolygonF diamond;
    diamond << QPointF(outer - 5, mid) << QPointF(outer, mid - 4) << QPointF(outer + 5, mid)
            << QPointF(outer, mid + 4);
    p.drawPolygon(diamond);
    p.drawEllipse(QPointF(inner, mid), 1.8, 1.8);
  }
  return pixmap;
}
