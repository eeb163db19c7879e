// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapprinter.h"

#include "print/printercanvas.h"

#include <QPainter>

QImage visiblePart(const MapPicture& picture) {
  // expandedTo keeps the bitmap at least one pixel each way when the geometry is empty or
  // negative, so stretchPicture always gets an image to draw.
  QImage visible(picture.geometry.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  visible.fill(Qt::white);
  if (!picture.image.isNull()) {
    QPainter painter(&visible);
    // The image is drawn unscaled at the corner, so whatever lies beyond the geometry's width and
    // height is cut off, and any uncovered part stays white.
    painter.drawImage(0, 0, picture.image);
  }
  return visible;
}

bool printMap(PrinterCanvas& canvas, const MapDocument& document, const MapArea& area) {
  const int dpiX = canvas.dotsPerInchX();
  const int dpiY = canvas.dotsPerInchY();
  // qMax guards the divisions below against a zero or negative pixels-per-inch. qint64 lets
  // dots-per-inch times screen pixels grow past int before the division brings it back down.
  const qint64 ppi = qMax(1, area.pixelsPerInch);
  const int offX = int(0.08 * dpiX);
  const int offY = int(0.08 * dpiY);
  // A quarter of a landscape letter page is 11 by 8.5 inches halved each way. At 600 dpi that is
  // 3300 by 2550 printer pixels, with an offset of 48.
  const int quarterW = int(5.5 * dpiX);
  const int quarterH = int(4.25 * dpiY);
  // Screen pixels from the area's corner to printer pixels, truncated toward zero.
  const auto toX = [&](int screenX) {
    // Example: at 600 dpi and 96 ppi, a label 192 screen pixels right of the area's corner lands
    // at 600 * 192 / 96 = 1200.
    return int(dpiX * qint64(screenX - area.rect.left()) / ppi);
  };
  const auto toY = [&](int screenY) { return int(dpiY * qint64(screenY - area.rect.top()) / ppi); };

  canvas.setOrientation(PrinterCanvas::Orientation::Landscape);
  if (!canvas.beginDocument(QStringLiteral("Map")))
    return false;
  // Copy 1 goes to the top-left quarter, 2 to the top-right, 3 to the bottom-left and 4 to the
  // bottom-right.
  for (int copy = 1; copy <= 4; ++copy) {
    const int shiftX = copy == 2 || copy == 4 ? quarterW : 0;
    const int shiftY = copy >= 3 ? quarterH : 0;
    for (const MapLabel& label : document.labels()) {
      canvas.setFont(label.font, colorFromCode(label.colorCode));
      canvas.textOut(toX(label.position.x()) + shiftX - offX,
                     toY(label.position.y()) + shiftY - offY, label.text);
    }
    for (const MapPicture& picture : document.pictures()) {
      const QRect& g = picture.geometry;
      const int x = toX(g.left()) + shiftX;
      const int y = toY(g.top()) + shiftY;
      const int dw = int(dpiX * qint64(g.width()) / ppi);
      const int dh = int(dpiY * qint64(g.height()) / ppi);
      canvas.stretchPicture(QRect(x - offX, y - offY, dw, dh), visiblePart(picture));
      // The frame runs one printer pixel outside the picture on the left, top and right, and two
      // below it.
      if (picture.name == QLatin1String(MapDocument::MasterName)) {
        canvas.setPen(3, Qt::black);
        canvas.moveTo(x - offX - 1, y - offY - 1);
        canvas.lineTo(x + dw - offX + 1, y - offY - 1);
        canvas.lineTo(x + dw - offX + 1, y + dh - offY + 2);
        canvas.lineTo(x - offX - 1, y + dh - offY + 2);
        canvas.lineTo(x - offX - 1, y - offY - 1);
      }
    }
  }
  canvas.endDocument();
  return true;
}
