// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maps/mapdocument.h"
#include "print/printpreview.h"
#include "shell/dialogs.h"
#include "shell/pagescreen.h"

#include <functional>

class MapSheet;
class PrinterCanvas;
class QLineEdit;
class MapHelpText;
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
class MapForm : public PageScreen {
  Q_OBJECT

public:
  static constexpr auto MapSiteUrl = "https://www.openstreetmap.org/";
  static constexpr auto ClipArtSiteUrl = "https://openclipart.org/";

  explicit MapForm(MapScreenServices services, QWidget* parent = nullptr);

  // The showing steps: the maps folder, the first selections, no drag, the area's size.
  void pageShown() override;
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("PrintButton")));
  }

  MapDocument& document() { return m_document; }
  MapSheet* sheet() const { return m_sheet; }
  MapArea mapArea() const;
  QString mapsFolder() const;
  MapObjectId selectedLabel() const { return m_selectedLabel; }
  MapObjectId selectedPicture() const { return m_selectedPicture; }
  bool frameShown() const { return m_frameShown; }

  // The label and the picture the buttons work on (a press on the sheet chooses them too).
  void selectLabel(MapObjectId id);
  void selectPicture(MapObjectId id);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void pasteGraphic();
  void openMapSite();
  void openClipArtSite();
  void openGraphic();
  void deleteGraphic();
  void newLabel();
  void deleteLabel();
  void chooseLabelFont();
  void openMap();
  void saveMap();
  void printCards();
  void previewCards();
  // A drag on the sheet ended: the move or the new size is a step of the history.
  void objectDragged(MapObjectId id, const QPoint& from, const QPoint& to);
  void pictureResized(MapObjectId id, const QSize& from, const QSize& to);
  QPushButton* addButton(const char* name, const QString& caption, void (MapForm::*handler)());
  void createControls();
  void createStartingObjects();
  void layoutControls();
  void documentChanged();
  void showLabelText();
  void editLabelText(const QString& text);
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
  MapHelpText* m_help = nullptr;
};
