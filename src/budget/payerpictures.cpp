// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/payerpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {
const QColor kSkin(240, 200, 160);
const QColor kGown(255, 255, 255);
const QColor kSuit(30, 30, 40);
const QColor kVeil(200, 220, 255);
const QColor kRose(230, 110, 150);
const QColor kTeal(40, 140, 150);
const QColor kOutline(90, 90, 90);

// A standing figure centred on x, `scale` 1 for an adult, smaller for a family member.
void drawBride(QPainter& p, double x, double scale, const QColor& dress) {
  // The figure stands on a fixed ground line. top is 16 − 15 × scale (1 at full size, 3.25 at
  // 0.85), while the hem is always drawn at 15.5, so a smaller figure is shorter, not raised.
  const double top = 16 - 15 * scale;
  p.setPen(QPen(kOutline, 0.6));
  p.setBrush(kVeil);
  p.drawEllipse(QRectF(x - 3.2 * scale, top, 6.4 * scale, 5 * scale));
  p.setBrush(kSkin);
  p.drawEllipse(QRectF(x - 2.2 * scale, top + 0.8 * scale, 4.4 * scale, 4.4 * scale));
  QPainterPath gown;
  gown.moveTo(x - 1.5 * scale, top + 5.5 * scale);
  gown.lineTo(x + 1.5 * scale, top + 5.5 * scale);
  gown.lineTo(x + 4.8 * scale, 15.5);
  gown.lineTo(x - 4.8 * scale, 15.5);
  gown.closeSubpath();
  p.setBrush(dress);
  p.drawPath(gown);
}

void drawGroom(QPainter& p, double x, double scale, const QColor& suit) {
  const double top = 16 - 15 * scale;
  p.setPen(QPen(kOutline, 0.6));
  p.setBrush(kSkin);
  p.drawEllipse(QRectF(x - 2.2 * scale, top, 4.4 * scale, 4.4 * scale));
  p.setBrush(suit);
  // The suit runs from top + 5 × scale down 10 × scale − 0.5, so at full size it ends at 15.5,
  // like the gown.
  p.drawRect(QRectF(x - 3 * scale, top + 5 * scale, 6 * scale, 10 * scale - 0.5));
  // The shirt front is drawn with no outline over the upper middle of the suit.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(x - 0.7 * scale, top + 5 * scale, 1.4 * scale, 4 * scale));
}

QImage blank() {
  // Filled transparent in premultiplied ARGB, so only the figures are opaque on any background.
  QImage image(PayerPictures::Size, PayerPictures::Size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage draw(int key) {
  QImage image = blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Keys with no case, such as a negative one, leave the image transparent.
  switch (key) {
  case 0: // the bride's family: the bride with an older figure behind her
    // The smaller figure is drawn first, so the full-size one, which overlaps it between x 5.7 and
    // 7.05, is painted over it.
    drawGroom(p, 4.5, 0.85, QColor(110, 110, 130));
    drawBride(p, 10.5, 1.0, kGown);
    break;
  case 1: // the groom's family
    drawBride(p, 4.5, 0.85, QColor(190, 170, 210));
    drawGroom(p, 10.5, 1.0, kSuit);
    break;
  case 2:
    drawBride(p, 8, 1.0, kGown);
    break;
  case 3:
    drawGroom(p, 8, 1.0, kSuit);
    break;
  case 4:
    drawBride(p, 4.8, 0.95, kGown);
    drawGroom(p, 11.2, 0.95, kSuit);
    break;
  case 5: // a bridesmaid: a coloured dress
    drawBride(p, 8, 0.9, kRose);
    break;
  case 6: // a groomsman: a coloured suit
    drawGroom(p, 8, 0.9, kTeal);
    break;
  default:
    break;
  }
  return image;
}
} // namespace

QImage PayerPictures::picture(int key) {
  // Drawn once, on the first call; later calls reuse the stored images.
  static const std::array<QImage, Count> pictures = [] {
    std::array<QImage, Count> drawn;
    for (int k = 0; k < Count; ++k)
      drawn[k] = draw(k);
    return drawn;
  }();
  // Out-of-range keys, -1 included, give a null image, which PayerDialog tests with isNull to hide
  // its picture.
  if (key < 0 || key >= Count)
    return QImage();
  return pictures[key];
}

QString PayerPictures::resourceName(int key) {
  static const char* const names[Count] = {"BRIDES", "GROOMS",   "BRIDE",   "GROOM",
                                           "BRDGRM", "BRDATTND", "GRMATTND"};
  // The same range check as picture; keys out of range give an empty string.
  if (key < 0 || key >= Count)
    return QString();
  return QString::fromLatin1(names[key]);
}
