// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUndoStack>

// Identifies one object of a map for its whole life, across undo and redo; names can be
// read from a file, so the screen and the commands hold on to ids instead.
using MapObjectId = quint64;

// A picture of the map: shown at its natural scale, never stretched; its geometry crops or
// extends the visible part.
struct MapPicture {
  MapObjectId id = 0;
  QString name;   // "Image" and a number; "Image1" is the master picture
  QRect geometry; // left, top, width, height in screen pixels
  QImage image;   // null while the picture is empty
};

// One line of text on the map, drawn without a background.
struct MapLabel {
  MapObjectId id = 0;
  QString name; // "Label" and a number
  QString text;
  QPoint position; // top-left corner in screen pixels
  QFont font;
  qint32 colorCode = 0; // as written in map files; see colorFromCode()
};

// The map area on the screen: one direction card, 5.5 x 4.25 inches at the screen's pixels
// per inch (each plus 2 pixels for its frame).
struct MapArea {
  QRect rect;
  int pixelsPerInch = 96;

  static MapArea at(QPoint topLeft, int pixelsPerInch);
  // Where the master picture goes when it takes a pasted map: centred across the area, its
  // bottom a quarter inch above the area's bottom.
  QPoint masterPlacement(const QSize& pictureSize) const;
  // The largest a picture may be: four times the area each way, room for any map and clip
  // art while a picture's bitmap, its file and its print stay a few megabytes.
  QSize largestPicture() const;
  QSize bounded(const QSize& pictureSize) const { return pictureSize.boundedTo(largestPicture()); }
};

// Colour codes of map files: blue, green and red bytes from high to low for a plain colour;
// with the top bit set the low byte names a system colour (8 is the window-text colour).
constexpr qint32 WindowTextColorCode = qint32(0x80000008u);
QColor colorFromCode(qint32 code);
qint32 colorToCode(const QColor& color);

// The map being edited: pictures and labels in the order they were made, and the undo stack
// of every edit. The raw setters below are what the undo commands call; the screen changes
// the map by pushing commands (mapcommands.h), loading replaces it wholesale.
class MapDocument : public QObject {
  Q_OBJECT

public:
  static constexpr auto MasterName = "Image1";
  static constexpr auto DefaultFontFamily = "MS Sans Serif";
  static constexpr int DefaultFontSize = 8;

  explicit MapDocument(QObject* parent = nullptr);

  const QList<MapPicture>& pictures() const { return m_pictures; }
  const QList<MapLabel>& labels() const { return m_labels; }
  const MapPicture* picture(MapObjectId id) const;
  const MapLabel* label(MapObjectId id) const;
  int pictureIndex(MapObjectId id) const;
  int labelIndex(MapObjectId id) const;
  // The picture named "Image1", if the map has one.
  const MapPicture* master() const;
  bool isMaster(MapObjectId id) const;
  bool nameInUse(const QString& name) const;

  // A new object as "Open Graphic" and "New Label" make it: n counts the objects of its kind
  // including the new one; it stands at (area left + n + 1, area top + n + 1) and is named
  // after its kind and n, or the next number up while that name is taken (after a deletion
  // the count can name an object that still exists).
  MapPicture newPicture(const MapArea& area) const;
  MapLabel newLabel(const MapArea& area) const;
  QString freeName(const QString& kind, int from) const;
  static QFont defaultLabelFont();

  // --- Raw changes (no undo) -------------------------------------------------------------------
  // Index -1 appends. An object without an id gets a fresh one, which is returned.
  MapObjectId insertPicture(MapPicture picture, int index = -1);
  MapObjectId insertLabel(MapLabel label, int index = -1);
  void removeObject(MapObjectId id);
  void setPictureGeometry(MapObjectId id, const QRect& geometry);
  void setPictureImage(MapObjectId id, const QImage& image);
  void setLabelPosition(MapObjectId id, const QPoint& position);
  void setLabelText(MapObjectId id, const QString& text);
  void setLabelFont(MapObjectId id, const QFont& font, qint32 colorCode);
  // Moves a picture or a label.
  void setObjectPosition(MapObjectId id, const QPoint& position);
  QPoint objectPosition(MapObjectId id) const;
  // Removes every object and forgets the edits.
  void clear();

  QUndoStack& undoStack() { return m_undo; }

signals:
  void changed();

private:
  MapPicture* findPicture(MapObjectId id);
  MapLabel* findLabel(MapObjectId id);

  QList<MapPicture> m_pictures;
  QList<MapLabel> m_labels;
  MapObjectId m_nextId = 1;
  QUndoStack m_undo;
};
