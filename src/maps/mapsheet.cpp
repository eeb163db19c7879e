// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapsheet.h"

#include <QMouseEvent>
#include <QPainter>

MapSheet::MapSheet(MapDocument& document, QWidget* parent) : QWidget(parent), m_document(document) {
  // With autofill on, the part of the widget outside the white map area shows the palette's
  // background.
  setAutoFillBackground(true);
  setFocusPolicy(Qt::ClickFocus);
}

void MapSheet::setArea(const MapArea& area) {
  m_area = area;
  update();
}

void MapSheet::setFrameShown(bool shown) {
  m_frameShown = shown;
  update();
}

void MapSheet::setOutline(MapObjectId id) {
  m_outline = id;
  update();
}

QRect MapSheet::labelRect(const MapLabel& label) const {
  const QFontMetrics metrics(label.font, this);
  // The width is at least 4 so a label with empty text can still be pressed and outlined. The
  // rectangle's top-left is the label's position, which paintEvent matches by drawing at the
  // ascent below it.
  return QRect(label.position,
               QSize(qMax(4, metrics.horizontalAdvance(label.text)), metrics.height()));
}

QRect MapSheet::frameRect() const {
  const MapPicture* master = m_document.master();
  // The frame is two pixels wider than the master on every side. Without a master this is an empty
  // rect, and nothing is drawn or hit.
  return master ? master->geometry.adjusted(-2, -2, 2, 2) : QRect();
}

QRect MapSheet::handleRect(Handle handle) const {
  const MapPicture* master = m_document.master();
  if (!m_frameShown || !master || handle == Handle::None)
    return {};
  const QRect frame = frameRect();
  const QRect& picture = master->geometry;
  // Both handles are 8 by 8. The bottom one is centred on the frame: for a frame with left 8 and
  // width 104, it starts at 8 + 104 - 52 - 4 = 56, so its middle is at 60. It starts 6 pixels
  // above the frame's bottom, so it straddles that edge.
  if (handle == Handle::Bottom)
    return QRect(frame.left() + frame.width() - frame.width() / 2 - 4,
                 frame.top() + frame.height() - 6, 8, 8);
  // The right handle starts one pixel left of the picture's right edge and is centred on the
  // frame's height the same way as the bottom handle.
  return QRect(picture.left() + picture.width() - 2,
               frame.top() + frame.height() - frame.height() / 2 - 3, 8, 8);
}

QRect MapSheet::objectRect(MapObjectId id) const {
  if (const MapPicture* picture = m_document.picture(id))
    return picture->geometry;
  if (const MapLabel* label = m_document.label(id))
    return labelRect(*label);
  return {};
}

const QImage& MapSheet::screenImage(const MapPicture& picture) {
  // Images that already carry alpha, and the master, are shown as they are. Others are cached by
  // cacheKey and rebuilt only when the image changes.
  if (picture.image.isNull() || picture.image.hasAlphaChannel() || m_document.isMaster(picture.id))
    return picture.image;
  const qint64 key = picture.image.cacheKey();
  auto found = m_transparent.find(key);
  if (found != m_transparent.end())
    return *found;
  // The cache is emptied once it holds more than 32 bitmaps. A reference returned earlier is valid
  // only until the next call that inserts or clears.
  if (m_transparent.size() > 32)
    m_transparent.clear();
  // The colour of the bottom-left pixel is the background that shows through.
  QImage image = picture.image.convertToFormat(QImage::Format_ARGB32);
  // The mask drops alpha, so only the RGB value is compared. Every pixel matching the bottom-left
  // colour becomes 0, which is fully transparent.
  const QRgb background = image.pixel(0, image.height() - 1) & 0xffffff;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xffffff) == background)
        line[x] = 0;
  }
  return *m_transparent.insert(key, image);
}

void MapSheet::paintRulers(QPainter& painter) const {
  const QRect& area = m_area.rect;
  // There is a tick every quarter inch, 24 pixels at 96 ppi. Every fourth tick, one per inch, is 8
  // pixels long instead of 5.
  const int step = qMax(1, int(0.25 * m_area.pixelsPerInch));
  painter.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i * step <= area.width(); ++i) {
    const int x = area.left() + i * step;
    painter.drawLine(x, area.top() - 4, x, area.top() - (i % 4 == 0 ? 12 : 9));
  }
  for (int i = 0; i * step <= area.height(); ++i) {
    const int y = area.top() + i * step;
    painter.drawLine(area.left() - 4, y, area.left() - (i % 4 == 0 ? 12 : 9), y);
  }
}

void MapSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Paint order sets what covers what: area, pictures, master frame, labels, outline. On screen,
  // labels lie over pictures.
  painter.fillRect(m_area.rect, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(m_area.rect.adjusted(0, 0, -1, -1));
  paintRulers(painter);

  for (const MapPicture& picture : m_document.pictures()) {
    if (picture.image.isNull())
      continue;
    painter.save();
    // The clip shows only the geometry's part of a larger image, as visiblePart does for printing.
    painter.setClipRect(picture.geometry);
    painter.drawImage(picture.geometry.topLeft(), screenImage(picture));
    painter.restore();
  }
  if (m_frameShown && m_document.master()) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frameRect().adjusted(0, 0, -1, -1));
    painter.fillRect(handleRect(Handle::Right), Qt::black);
    painter.fillRect(handleRect(Handle::Bottom), Qt::black);
  }
  for (const MapLabel& label : m_document.labels()) {
    painter.setFont(label.font);
    painter.setPen(colorFromCode(label.colorCode));
    // drawText takes a baseline, so adding the ascent puts the text's top at the label's position.
    painter.drawText(label.position + QPoint(0, QFontMetrics(label.font, this).ascent()),
                     label.text);
  }
  if (m_outline) {
    painter.setPen(QPen(Qt::black, 6));
    painter.setBrush(Qt::NoBrush);
    // The 6-pixel pen is centred on the edge, so the outline reaches 3 pixels outside the object.
    painter.drawRect(objectRect(m_outline));
  }
}

void MapSheet::mousePressEvent(QMouseEvent* event) {
  // A second press while a drag is running is passed on unhandled, so the running drag keeps its
  // start values.
  if (event->button() != Qt::LeftButton || dragging())
    return QWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  m_pressPoint = point;
  if (const MapPicture* master = m_document.master()) {
    // Hits are tried in order: handles, then labels, then pictures. handleRect is empty while the
    // frame is hidden, so the handles only catch presses when shown.
    for (Handle handle : {Handle::Right, Handle::Bottom}) {
      if (handleRect(handle).contains(point)) {
        m_drag = handle == Handle::Right ? Drag::Width : Drag::Height;
        m_dragged = master->id;
        m_startPosition = master->geometry.topLeft();
        m_startSize = master->geometry.size();
        return;
      }
    }
  }
  const QList<MapLabel>& labels = m_document.labels();
  // Reverse order means the object drawn last, which is the topmost, wins when objects overlap.
  for (auto label = labels.crbegin(); label != labels.crend(); ++label) {
    if (labelRect(*label).contains(point)) {
      Q_EMIT labelPressed(label->id);
      m_drag = Drag::Move;
      m_dragged = label->id;
      m_startPosition = label->position;
      return;
    }
  }
  const QList<MapPicture>& pictures = m_document.pictures();
  for (auto picture = pictures.crbegin(); picture != pictures.crend(); ++picture) {
    if (picture->geometry.contains(point)) {
      Q_EMIT picturePressed(picture->id);
      m_drag = Drag::Move;
      m_dragged = picture->id;
      m_startPosition = picture->geometry.topLeft();
      m_startSize = picture->geometry.size();
      return;
    }
  }
}

void MapSheet::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging() || !(event->buttons() & Qt::LeftButton))
    return QWidget::mouseMoveEvent(event);
  // Each move recomputes from the start position plus the travel since the press, so rounding
  // never accumulates over a drag.
  const QPoint travel = event->position().toPoint() - m_pressPoint;
  // The object follows the mouse at once; the undo step is taken when the drag ends.
  switch (m_drag) {
  case Drag::Move:
    m_document.setObjectPosition(m_dragged, m_startPosition + travel);
    break;
  case Drag::Width:
    m_document.setPictureGeometry(
        m_dragged,
        QRect(m_startPosition, m_area.bounded(QSize(qMax(1, m_startSize.width() + travel.x()),
                                                    m_startSize.height()))));
    break;
  case Drag::Height:
    m_document.setPictureGeometry(
        m_dragged,
        QRect(m_startPosition, m_area.bounded(QSize(m_startSize.width(),
                                                    qMax(1, m_startSize.height() + travel.y())))));
    break;
  case Drag::None:
    break;
  }
}

void MapSheet::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging())
    return QWidget::mouseReleaseEvent(event);
  endDrag();
}

void MapSheet::endDrag() {
  const Drag drag = m_drag;
  // The drag state is cleared before the signals go out, so their handlers already see dragging()
  // as false.
  m_drag = Drag::None;
  if (drag == Drag::Move) {
    // A signal is sent only if the object is still in the document, since it may have been deleted
    // while the drag ran.
    if (m_document.label(m_dragged) || m_document.picture(m_dragged))
      Q_EMIT objectDragged(m_dragged, m_startPosition, m_document.objectPosition(m_dragged));
  } else if (drag == Drag::Width || drag == Drag::Height) {
    if (const MapPicture* picture = m_document.picture(m_dragged))
      Q_EMIT pictureResized(m_dragged, m_startSize, picture->geometry.size());
  }
  m_dragged = 0;
}
