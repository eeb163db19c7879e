// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maps/mapdocument.h"

#include <QUndoCommand>
#include <optional>

// One command per kind of map edit, pushed on the document's undo stack. Each holds what it
// needs to go both ways; objects are found by id, which survives their removal and return.

// A new picture ("Open Graphic", or "Paste" into a new picture).
class AddPictureCommand : public QUndoCommand {
public:
  AddPictureCommand(MapDocument& document, MapPicture picture, const QString& text);
  void redo() override;
  void undo() override;
  MapObjectId objectId() const { return m_picture.id; }

private:
  MapDocument& m_document;
  MapPicture m_picture;
};

// "Paste" into an existing picture: its image and geometry change together.
class ReplaceImageCommand : public QUndoCommand {
public:
  ReplaceImageCommand(MapDocument& document, MapObjectId id, const QImage& image,
                      const QRect& geometry);
  void redo() override;
  void undo() override;

private:
  MapDocument& m_document;
  MapObjectId m_id;
  QImage m_oldImage, m_newImage;
  QRect m_oldGeometry, m_newGeometry;
};

// "Delete Graphic" and "Delete Label".
class DeleteObjectCommand : public QUndoCommand {
public:
  DeleteObjectCommand(MapDocument& document, MapObjectId id);
  void redo() override;
  void undo() override;

private:
  MapDocument& m_document;
  std::optional<MapPicture> m_picture;
  std::optional<MapLabel> m_label;
  int m_index = -1;
};

// "New Label".
class AddLabelCommand : public QUndoCommand {
public:
  AddLabelCommand(MapDocument& document, MapLabel label);
  void redo() override;
  void undo() override;
  MapObjectId objectId() const { return m_label.id; }

private:
  MapDocument& m_document;
  MapLabel m_label;
};

// Typing in the label text box; a run of typing on one label is one step.
class EditLabelTextCommand : public QUndoCommand {
public:
  EditLabelTextCommand(MapDocument& document, MapObjectId id, const QString& text);
  void redo() override;
  void undo() override;
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* other) override;

private:
  MapDocument& m_document;
  MapObjectId m_label;
  QString m_oldText, m_newText;
};

// "Label Font".
class ChangeLabelFontCommand : public QUndoCommand {
public:
  ChangeLabelFontCommand(MapDocument& document, MapObjectId id, const QFont& font,
                         qint32 colorCode);
  void redo() override;
  void undo() override;

private:
  MapDocument& m_document;
  MapObjectId m_id;
  QFont m_oldFont, m_newFont;
  qint32 m_oldColor, m_newColor;
};

// A picture or a label dragged with the mouse: one command for the whole drag.
class MoveObjectCommand : public QUndoCommand {
public:
  MoveObjectCommand(MapDocument& document, MapObjectId id, const QPoint& from, const QPoint& to);
  void redo() override;
  void undo() override;

private:
  MapDocument& m_document;
  MapObjectId m_id;
  QPoint m_from, m_to;
};

// The master picture's width or height changed with a handle.
class ResizePictureCommand : public QUndoCommand {
public:
  ResizePictureCommand(MapDocument& document, MapObjectId id, const QSize& from, const QSize& to);
  void redo() override;
  void undo() override;

private:
  MapDocument& m_document;
  MapObjectId m_id;
  QSize m_from, m_to;
};
