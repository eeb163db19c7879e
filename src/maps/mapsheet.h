// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maps/mapdocument.h"

#include <QHash>
#include <QImage>
#include <QWidget>

// The surface of the map screen: the map area with its rulers, the pictures and labels,
// the master picture's frame and handles; presses and drags of the mouse move them. The
// screen's controls stand on it too, at the left.
class MapSheet : public QWidget {
  Q_OBJECT

public:
  enum class Handle { None, Right, Bottom };

  explicit MapSheet(MapDocument& document, QWidget* parent = nullptr);

  void setArea(const MapArea& area);
  void setFrameShown(bool shown);
  void setOutline(MapObjectId id); // 0 removes it
  void endDrag();
  bool dragging() const { return m_drag != Drag::None; }

  // Where things are, for the screen and its tests.
  QRect labelRect(const MapLabel& label) const;
  QRect frameRect() const;
  QRect handleRect(Handle handle) const;

Q_SIGNALS:
  // A press on a label or a picture chose it, before a drag may move it.
  void labelPressed(MapObjectId id);
  void picturePressed(MapObjectId id);
  // A drag ended; the object is where the mouse left it, and the step is the screen's to take.
  void objectDragged(MapObjectId id, const QPoint& from, const QPoint& to);
  void pictureResized(MapObjectId id, const QSize& from, const QSize& to);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  enum class Drag { None, Move, Width, Height };

  QRect objectRect(MapObjectId id) const;
  void paintRulers(QPainter& painter) const;
  const QImage& screenImage(const MapPicture& picture);

  MapDocument& m_document;
  MapArea m_area;
  bool m_frameShown = false;
  MapObjectId m_outline = 0;

  Drag m_drag = Drag::None;
  MapObjectId m_dragged = 0;
  QPoint m_pressPoint;
  QPoint m_startPosition;
  QSize m_startSize;
  // Pictures other than the master show their background colour see-through.
  QHash<qint64, QImage> m_transparent;
};
