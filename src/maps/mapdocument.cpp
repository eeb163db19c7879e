// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapdocument.h"

// At 96 pixels per inch the area is 5.5*96+2 = 530 by 4.25*96+2 = 410 pixels; int() truncates any
// fractional pixel.
MapArea MapArea::at(QPoint topLeft, int pixelsPerInch) {
  MapArea area;
  area.pixelsPerInch = pixelsPerInch;
  area.rect = QRect(topLeft, QSize(int(5.5 * pixelsPerInch) + 2, int(4.25 * pixelsPerInch) + 2));
  return area;
}

// Example: area 530x410 at (0,0), 96 pixels per inch, picture 300x200 gives x = (530-300)/2 = 115
// and y = 410-200-24 = 186. Integer division drops an odd half pixel.
QPoint MapArea::masterPlacement(const QSize& pictureSize) const {
  return QPoint((rect.width() - pictureSize.width()) / 2 + rect.left(),
                int(rect.top() + rect.height() - pictureSize.height() - 0.25 * pixelsPerInch));
}

QSize MapArea::largestPicture() const { return rect.size() * 4; }

// A negative code has the top bit set and is chosen by its low byte only. Otherwise the low three
// bytes are red, green and blue, so 0x0000FF is pure red.
QColor colorFromCode(qint32 code) {
  if (code < 0) {
    // The classic system colours, for the few a map file is likely to name.
    switch (code & 0xff) {
    case 5:  // window
    case 14: // highlighted text
      return Qt::white;
    case 13: // highlight
      return QColor(0, 0, 128);
    case 15: // button face
      return QColor(240, 240, 240);
    case 16: // button shadow
      return QColor(160, 160, 160);
    case 17: // grey text
      return QColor(109, 109, 109);
    default: // window text, button text and the rest
      return Qt::black;
    }
  }
  return QColor(code & 0xff, (code >> 8) & 0xff, (code >> 16) & 0xff);
}

// Always yields a plain, non-negative code. Alpha is dropped, and a system colour read from a file
// comes back as its RGB.
qint32 colorToCode(const QColor& color) {
  return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

MapDocument::MapDocument(QObject* parent) : QObject(parent) {}

// The pointer points into m_pictures and is only good until the next insert or removal.
const MapPicture* MapDocument::picture(MapObjectId id) const {
  const int i = pictureIndex(id);
  return i < 0 ? nullptr : &m_pictures.at(i);
}

const MapLabel* MapDocument::label(MapObjectId id) const {
  const int i = labelIndex(id);
  return i < 0 ? nullptr : &m_labels.at(i);
}

int MapDocument::pictureIndex(MapObjectId id) const {
  for (int i = 0; i < m_pictures.size(); ++i)
    if (m_pictures.at(i).id == id)
      return i;
  return -1;
}

int MapDocument::labelIndex(MapObjectId id) const {
  for (int i = 0; i < m_labels.size(); ++i)
    if (m_labels.at(i).id == id)
      return i;
  return -1;
}

MapPicture* MapDocument::findPicture(MapObjectId id) {
  const int i = pictureIndex(id);
  return i < 0 ? nullptr : &m_pictures[i];
}

MapLabel* MapDocument::findLabel(MapObjectId id) {
  const int i = labelIndex(id);
  return i < 0 ? nullptr : &m_labels[i];
}

// The first picture named "Image1" is the master, whatever its place in the list.
const MapPicture* MapDocument::master() const {
  for (const MapPicture& picture : m_pictures)
    if (picture.name == QLatin1String(MasterName))
      return &picture;
  return nullptr;
}

bool MapDocument::isMaster(MapObjectId id) const {
  const MapPicture* m = master();
  return m && m->id == id;
}

bool MapDocument::nameInUse(const QString& name) const {
  for (const MapPicture& picture : m_pictures)
    if (picture.name == name)
      return true;
  for (const MapLabel& label : m_labels)
    if (label.name == name)
      return true;
  return false;
}

// from is raised to at least 1. With "Image1" and "Image3" taken, freeName("Image", 1) returns
// "Image2".
QString MapDocument::freeName(const QString& kind, int from) const {
  int n = qMax(1, from);
  while (nameInUse(kind + QString::number(n)))
    ++n;
  return kind + QString::number(n);
}

QFont MapDocument::defaultLabelFont() {
  return QFont(QString::fromLatin1(DefaultFontFamily), DefaultFontSize);
}

// With two pictures, n is 3: the name is "Image3" unless that is taken, and the empty rect sits 4
// pixels right of and below the area's corner. The image stays null.
MapPicture MapDocument::newPicture(const MapArea& area) const {
  const int n = int(m_pictures.size()) + 1;
  MapPicture picture;
  picture.name = freeName(QStringLiteral("Image"), n);
  picture.geometry = QRect(area.rect.left() + n + 1, area.rect.top() + n + 1, 0, 0);
  return picture;
}

MapLabel MapDocument::newLabel(const MapArea& area) const {
  const int n = int(m_labels.size()) + 1;
  MapLabel label;
  label.name = freeName(QStringLiteral("Label"), n);
  label.text = QStringLiteral("NEW LABEL");
  label.position = QPoint(area.rect.left() + n + 1, area.rect.top() + n + 1);
  label.font = defaultLabelFont();
  label.colorCode = WindowTextColorCode;
  return label;
}

// Id 0 marks a new object. A nonzero id, as undo passes back, is kept so that commands keep
// finding the object. Pictures and labels share one id counter.
MapObjectId MapDocument::insertPicture(MapPicture picture, int index) {
  if (picture.id == 0)
    picture.id = m_nextId++;
  const MapObjectId id = picture.id;
  // An out-of-range index, -1 included, appends.
  if (index < 0 || index > m_pictures.size())
    index = int(m_pictures.size());
  m_pictures.insert(index, std::move(picture));
  emit changed();
  return id;
}

MapObjectId MapDocument::insertLabel(MapLabel label, int index) {
  if (label.id == 0)
    label.id = m_nextId++;
  const MapObjectId id = label.id;
  if (index < 0 || index > m_labels.size())
    index = int(m_labels.size());
  m_labels.insert(index, std::move(label));
  emit changed();
  return id;
}

// An unknown id changes nothing and emits no signal.
void MapDocument::removeObject(MapObjectId id) {
  if (const int i = pictureIndex(id); i >= 0) {
    m_pictures.removeAt(i);
  } else if (const int j = labelIndex(id); j >= 0) {
    m_labels.removeAt(j);
  } else {
    return;
  }
  emit changed();
}

// Emits only on a real change; setPictureImage and setLabelFont emit on every call, even with
// equal values.
void MapDocument::setPictureGeometry(MapObjectId id, const QRect& geometry) {
  if (MapPicture* p = findPicture(id); p && p->geometry != geometry) {
    p->geometry = geometry;
    emit changed();
  }
}

void MapDocument::setPictureImage(MapObjectId id, const QImage& image) {
  if (MapPicture* p = findPicture(id)) {
    p->image = image;
    emit changed();
  }
}

void MapDocument::setLabelPosition(MapObjectId id, const QPoint& position) {
  if (MapLabel* l = findLabel(id); l && l->position != position) {
    l->position = position;
    emit changed();
  }
}

void MapDocument::setLabelText(MapObjectId id, const QString& text) {
  if (MapLabel* l = findLabel(id); l && l->text != text) {
    l->text = text;
    emit changed();
  }
}

void MapDocument::setLabelFont(MapObjectId id, const QFont& font, qint32 colorCode) {
  if (MapLabel* l = findLabel(id)) {
    l->font = font;
    l->colorCode = colorCode;
    emit changed();
  }
}

// Pictures are looked up first, and moveTopLeft keeps the size. Any other id goes to
// setLabelPosition, which ignores unknown ids.
void MapDocument::setObjectPosition(MapObjectId id, const QPoint& position) {
  if (MapPicture* p = findPicture(id)) {
    if (p->geometry.topLeft() != position) {
      p->geometry.moveTopLeft(position);
      emit changed();
    }
    return;
  }
  setLabelPosition(id, position);
}

// An unknown id yields a null QPoint, (0,0).
QPoint MapDocument::objectPosition(MapObjectId id) const {
  if (const MapPicture* p = picture(id))
    return p->geometry.topLeft();
  if (const MapLabel* l = label(id))
    return l->position;
  return {};
}

// The commands refer to objects by id, so the stack is emptied along with them. m_nextId is kept,
// so later ids never repeat earlier ones.
void MapDocument::clear() {
  m_undo.clear();
  m_pictures.clear();
  m_labels.clear();
  emit changed();
}
