// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maps/mapdocument.h"
#include "print/printpreview.h"
#include "shell/dialogs.h"
#include "shell/pagescreen.h"

#include <QHash>
#include <functional>

class MapSheet;
class PrinterCanvas;
class QLineEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QUrl;

// What the map screen uses from the rest of the program.
struct MapScreenServices {
  Dialogs& dialogs;
  PrinterCanvas& canvas;
  QString dataFolder;                           // the map files live in its "maps" folder
  std::function<QImage()> clipboardImage;       // the bitmap on the clipboard, null if none
  std::function<void(const QUrl&)> openWebPage; // in the system's browser
};

// The map screen: a map picture pasted from a web map, further pictures and text labels
// moved into place with the mouse, saved as a map file and printed as four direction cards.
// Labels and pictures live in a MapDocument; every edit is an undo command on its stack.
class TMapForm : public PageScreen {
  Q_OBJECT

public:
  static constexpr auto MapSiteUrl = "https://www.openstreetmap.org/";
  static constexpr auto ClipArtSiteUrl = "https://openclipart.org/";

  explicit TMapForm(MapScreenServices services, QWidget* parent = nullptr);

  // The showing steps: the maps folder, the first selections, no drag, the area's size.
  void pageShown() override;

  void PasteButtonClick();
  void CopyMapButtonClick();
  void CopyClipArtButtonClick();
  void OpenGraphicButtonClick();
  void DeleteGraphicButtonClick();
  void NewLabelButtonClick();
  void DeleteLabelButtonClick();
  void LabelFontButtonClick();
  void OpenMapButtonClick();
  void SaveMapButtonClick();
  void PrintButtonClick();
  void PreviewButtonClick();

  MapDocument& document() { return m_document; }
  MapSheet* sheet() const { return m_sheet; }
  MapArea mapArea() const;
  QString mapsFolder() const;
  MapObjectId selectedLabel() const { return m_selectedLabel; }
  MapObjectId selectedPicture() const { return m_selectedPicture; }
  bool frameShown() const { return m_frameShown; }

  // Called by the sheet for the mouse.
  void selectLabel(MapObjectId id);
  void selectPicture(MapObjectId id);
  void objectDragged(MapObjectId id, const QPoint& from, const QPoint& to);
  void pictureResized(MapObjectId id, const QSize& from, const QSize& to);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPushButton* addButton(const char* name, const QString& caption, void (TMapForm::*handler)());
  void createControls();
  void createStartingObjects();
  void layoutControls();
  void documentChanged();
  void showLabelText();
  void LabelTextEdited(const QString& text);
  // Draws the 6-pixel outline round an object while a question about it is open.
  Dialogs::Answer askAbout(MapObjectId id, const QString& text, const QString& caption);
  void printTo(PrintTarget target);

  MapScreenServices m_services;
  MapDocument m_document;
  int m_pixelsPerInch = 96;
  QPoint m_areaTopLeft;
  MapObjectId m_firstInstruction = 0;
  MapObjectId m_selectedLabel = 0;
  MapObjectId m_selectedPicture = 0;
  bool m_frameShown = false;

  QScrollArea* m_scroll = nullptr;
  MapSheet* m_sheet = nullptr;
  QList<QPushButton*> m_buttons;
  QLineEdit* m_labelText = nullptr;
  QLineEdit* m_fileName = nullptr;
  QLabel* m_help = nullptr;
};

// The surface of the map screen: the map area with its rulers, the pictures and labels,
// the master picture's frame and handles; presses and drags of the mouse move them.
class MapSheet : public QWidget {
  Q_OBJECT

public:
  enum class Handle { None, Right, Bottom };

  MapSheet(TMapForm& form, MapDocument& document);

  void setArea(const MapArea& area);
  void setFrameShown(bool shown);
  void setOutline(MapObjectId id); // 0 removes it
  void endDrag();
  bool dragging() const { return m_drag != Drag::None; }

  // Where things are, for the screen and its tests.
  QRect labelRect(const MapLabel& label) const;
  QRect frameRect() const;
  QRect handleRect(Handle handle) const;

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

  TMapForm& m_form;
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
