// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapcommands.h"

AddPictureCommand::AddPictureCommand(MapDocument& document, MapPicture picture, const QString& text)
    : QUndoCommand(text), m_document(document), m_picture(std::move(picture)) {}

// The first redo inserts with id 0, so the document assigns a fresh id. Keeping that id in
// m_picture makes every later redo put back the same id, which later commands use to find the
// picture. Each redo appends, so the picture returns at the end of the list.
void AddPictureCommand::redo() { m_picture.id = m_document.insertPicture(m_picture); }

void AddPictureCommand::undo() { m_document.removeObject(m_picture.id); }

ReplaceImageCommand::ReplaceImageCommand(MapDocument& document, MapObjectId id, const QImage& image,
                                         const QRect& geometry)
    : QUndoCommand(QStringLiteral("Paste")), m_document(document), m_id(id), m_newImage(image),
      m_newGeometry(geometry) {
  // The old image and geometry are taken at construction. When no picture has the id, they stay a
  // null image and an empty rect.
  if (const MapPicture* picture = document.picture(id)) {
    m_oldImage = picture->image;
    m_oldGeometry = picture->geometry;
  }
}

void ReplaceImageCommand::redo() {
  m_document.setPictureImage(m_id, m_newImage);
  m_document.setPictureGeometry(m_id, m_newGeometry);
}

void ReplaceImageCommand::undo() {
  m_document.setPictureImage(m_id, m_oldImage);
  m_document.setPictureGeometry(m_id, m_oldGeometry);
}

DeleteObjectCommand::DeleteObjectCommand(MapDocument& document, MapObjectId id)
    : m_document(document) {
  // The whole object and its list index are copied, so undo puts it back with the same id at the
  // same place in the drawing order. An id that names neither kind leaves both empty, and the
  // command then does nothing.
  if (const MapPicture* picture = document.picture(id)) {
    m_picture = *picture;
    m_index = document.pictureIndex(id);
    setText(QStringLiteral("Delete Graphic"));
  } else if (const MapLabel* label = document.label(id)) {
    m_label = *label;
    m_index = document.labelIndex(id);
    setText(QStringLiteral("Delete Label"));
  }
}

void DeleteObjectCommand::redo() {
  if (m_picture)
    m_document.removeObject(m_picture->id);
  else if (m_label)
    m_document.removeObject(m_label->id);
}

void DeleteObjectCommand::undo() {
  if (m_picture)
    m_document.insertPicture(*m_picture, m_index);
  else if (m_label)
    m_document.insertLabel(*m_label, m_index);
}

AddLabelCommand::AddLabelCommand(MapDocument& document, MapLabel label)
    : QUndoCommand(QStringLiteral("New Label")), m_document(document), m_label(std::move(label)) {}

void AddLabelCommand::redo() { m_label.id = m_document.insertLabel(m_label); }

void AddLabelCommand::undo() { m_document.removeObject(m_label.id); }

EditLabelTextCommand::EditLabelTextCommand(MapDocument& document, MapObjectId id,
                                           const QString& text)
    : QUndoCommand(QStringLiteral("Label Text")), m_document(document), m_label(id),
      m_newText(text) {
  if (const MapLabel* label = document.label(id))
    m_oldText = label->text;
}

void EditLabelTextCommand::redo() { m_document.setLabelText(m_label, m_newText); }

void EditLabelTextCommand::undo() { m_document.setLabelText(m_label, m_oldText); }

// QUndoStack only offers a command with the same id() (1), so the cast holds. Merging keeps this
// command's old text and takes the newer text: typing "A" then "AB" on one label becomes one step
// that undoes to the text before "A".
bool EditLabelTextCommand::mergeWith(const QUndoCommand* other) {
  const auto* typed = static_cast<const EditLabelTextCommand*>(other);
  if (typed->m_label != m_label)
    return false;
  m_newText = typed->m_newText;
  return true;
}

ChangeLabelFontCommand::ChangeLabelFontCommand(MapDocument& document, MapObjectId id,
                                               const QFont& font, qint32 colorCode)
    : QUndoCommand(QStringLiteral("Label Font")), m_document(document), m_id(id), m_newFont(font),
      m_oldColor(colorCode), m_newColor(colorCode) {
  if (const MapLabel* label = document.label(id)) {
    m_oldFont = label->font;
    m_oldColor = label->colorCode;
  }
}

void ChangeLabelFontCommand::redo() { m_document.setLabelFont(m_id, m_newFont, m_newColor); }

void ChangeLabelFontCommand::undo() { m_document.setLabelFont(m_id, m_oldFont, m_oldColor); }

MoveObjectCommand::MoveObjectCommand(MapDocument& document, MapObjectId id, const QPoint& from,
                                     const QPoint& to)
    : QUndoCommand(QStringLiteral("Move")), m_document(document), m_id(id), m_from(from), m_to(to) {
}

// On push, redo runs while the object already stands at m_to after the drag. setObjectPosition
// then changes nothing and emits no signal.
void MoveObjectCommand::redo() { m_document.setObjectPosition(m_id, m_to); }

void MoveObjectCommand::undo() { m_document.setObjectPosition(m_id, m_from); }

ResizePictureCommand::ResizePictureCommand(MapDocument& document, MapObjectId id, const QSize& from,
                                           const QSize& to)
    : QUndoCommand(QStringLiteral("Resize")), m_document(document), m_id(id), m_from(from),
      m_to(to) {}

// Only the size changes. The top-left is read from the picture at each redo and undo, so a move
// made in between is kept.
void ResizePictureCommand::redo() {
  if (const MapPicture* picture = m_document.picture(m_id))
    m_document.setPictureGeometry(m_id, QRect(picture->geometry.topLeft(), m_to));
}

void ResizePictureCommand::undo() {
  if (const MapPicture* picture = m_document.picture(m_id))
    m_document.setPictureGeometry(m_id, QRect(picture->geometry.topLeft(), m_from));
}
