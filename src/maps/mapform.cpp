// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapform.h"

#include "maps/mapcommands.h"
#include "maps/mapfile.h"
#include "maps/maphelptext.h"
#include "maps/mapprinter.h"
#include "maps/mapsheet.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/guarded.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The gap around the controls and between the controls, the help text and the sheet's edges.
constexpr int Margin = 6;
constexpr int RulerRoom = 16; // the rulers reach 12 pixels out from the area

// Both cases are listed so the dialog shows map files on case-sensitive file systems.
const QString MapFilter = QStringLiteral("Map Files (*.csv *.CSV)");
// Metafiles are offered so that readPicture can explain why they cannot be read.
const QString PictureFilter = QStringLiteral(
    "All (*.jpeg *.jpg *.bmp *.ico *.png *.emf *.wmf);;JPEG Image File (*.jpeg);;"
    "JPEG Image File (*.jpg);;Bitmaps (*.bmp);;Icons (*.ico);;PNG Image File (*.png);;"
    "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");

// Example: "&Open Map" gives "Open Map" as the accessible name.
QString withoutMnemonic(QString caption) { return caption.remove(QLatin1Char('&')); }

// The first label's title for the delete question: at most 20 characters, then " ...".
QString cutTitle(const QString& text) {
  // Example: a 25-character text gives its first 20 characters followed by " ...".
  return text.size() > 20 ? text.left(20) + QStringLiteral(" ...") : text;
}

// Ctrl+Shift+Z is tested explicitly because the constructor adds it to redo even where the
// platform's Redo binding lacks it.
bool isUndoOrRedo(const QKeyEvent* key) {
  const QKeyCombination combination = key->keyCombination();
  return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
         combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

} // namespace

MapForm::MapForm(MapScreenServices services, QWidget* parent)
    : PageScreen(parent), m_services(std::move(services)) {
  // The name the help and the printing screen know the page by.
  setObjectName(QStringLiteral("TMapForm"));
  // The sheet keeps the size layoutControls gives it and scrolls inside the area, since it is not
  // resized to fit.
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scroll);

  // The sheet draws and edits the same document the form's commands change.
  m_sheet = new MapSheet(m_document);
  m_sheet->setObjectName(QStringLiteral("MapSheet"));
  connect(m_sheet, &MapSheet::labelPressed, this, &MapForm::selectLabel);
  connect(m_sheet, &MapSheet::picturePressed, this, &MapForm::selectPicture);
  connect(m_sheet, &MapSheet::objectDragged, this, &MapForm::objectDragged);
  connect(m_sheet, &MapSheet::pictureResized, this, &MapForm::pictureResized);
  // Kept at least 1 so MapArea never gets zero pixels per inch.
  m_pixelsPerInch = qMax(1, m_sheet->logicalDpiX());
  // Order matters here: layoutControls sets m_areaTopLeft, on which mapArea depends, and places
  // m_labelText. createStartingObjects needs both.
  createControls();
  layoutControls();
  m_scroll->setWidget(m_sheet);
  createStartingObjects();

  // The actions run the document's own undo stack, so sheet drags, label edits and pastes undo in
  // one history.
  QAction* undo = m_document.undoStack().createUndoAction(this, QStringLiteral("Undo"));
  undo->setObjectName(QStringLiteral("UndoAction"));
  undo->setShortcuts(QKeySequence::Undo);
  QAction* redo = m_document.undoStack().createRedoAction(this, QStringLiteral("Redo"));
  redo->setObjectName(QStringLiteral("RedoAction"));
  // Ctrl+Shift+Z comes first, then the platform's Redo bindings, each added only once.
  QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
    if (!redoKeys.contains(key))
      redoKeys << key;
  redo->setShortcuts(redoKeys);
  for (QAction* action : {undo, redo}) {
    // The shortcuts fire only while focus is in this page, so other pages keep their own keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }

  connect(&m_document, &MapDocument::changed, this, &MapForm::documentChanged);
}

QPushButton* MapForm::addButton(const char* name, const QString& caption,
                                void (MapForm::*handler)()) {
  // Buttons are children of the sheet, so they scroll with it.
  auto* button = new QPushButton(caption, m_sheet);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(withoutMnemonic(caption));
  // The button's clicked signal reaches `handler` through connectGuarded with the page's dialogs.
  connectGuarded(m_services.dialogs, button, &QPushButton::clicked, this, handler);
  // m_buttons keeps the order of the table in createControls; layoutControls stacks them in that
  // order.
  m_buttons << button;
  return button;
}

void MapForm::createControls() {
  struct ButtonInfo {
    const char* name;
    const char* caption;
    void (MapForm::*handler)();
  };
  // The order of this table is the order the buttons appear, top to bottom.
  const ButtonInfo buttons[] = {
      {"PasteButton", "Paste", &MapForm::pasteGraphic},
      {"CopyMapButton", "Copy Map From Internet", &MapForm::openMapSite},
      {"CopyClipArtButton", "Copy Clip Art From Internet", &MapForm::openClipArtSite},
      {"OpenGraphicButton", "Open Graphic", &MapForm::openGraphic},
      {"DeleteGraphicButton", "Delete Graphic", &MapForm::deleteGraphic},
      {"NewLabelButton", "New Label", &MapForm::newLabel},
      {"DeleteLabelButton", "Delete Label", &MapForm::deleteLabel},
      {"LabelFontButton", "Label Font", &MapForm::chooseLabelFont},
      {"OpenMapButton", "&Open Map", &MapForm::openMap},
      {"SaveMapButton", "&Save Map", &MapForm::saveMap},
      {"PrintButton", "&Print", &MapForm::printCards},
      {"PreviewButton", "Print Pre&view", &MapForm::previewCards},
  };
  // A size smaller than the program's, so the controls leave room for a whole card.
  QFont small = font();
  // Example: a 9-point program font gives 8 points; 7.5 gives 7, the floor.
  small.setPointSizeF(qMax(7.0, small.pointSizeF() - 1));
  for (const ButtonInfo& info : buttons)
    addButton(info.name, QString::fromLatin1(info.caption), info.handler)->setFont(small);
  // Index 3 is the "Open Graphic" entry of the table above.
  m_buttons.at(3)->setToolTip(QStringLiteral("Place another graphic on screen"));

  m_fileName = new QLineEdit(m_sheet);
  m_fileName->setObjectName(QStringLiteral("MapFileNameEdit"));
  m_fileName->setAccessibleName(QStringLiteral("Map file"));
  // Shows the path of the map last opened or saved; only openMap and saveMap set it.
  m_fileName->setReadOnly(true);
  m_fileName->setFont(small);

  // Its caption "Label text" is a label of the map, so the edit box names itself.
  m_labelText = new QLineEdit(m_sheet);
  m_labelText->setObjectName(QStringLiteral("LabelTextEdit"));
  m_labelText->setAccessibleName(QStringLiteral("Label text"));
  m_labelText->setFont(small);
  // The filter lets the map's undo keys win and refuses a typed double quote; see eventFilter.
  m_labelText->installEventFilter(this);
  // textEdited fires only for the user's edits, not for setText, so showLabelText never pushes a
  // command.
  connect(m_labelText, &QLineEdit::textEdited, this, &MapForm::editLabelText);

  m_help = new MapHelpText(m_sheet);
  m_help->setFont(small);
}

// Every button gets the width of the widest, so captions and boxes line up in one column.
void MapForm::layoutControls() {
  const QFontMetrics metrics(font());
  int buttonWidth = 0;
  for (QPushButton* button : m_buttons)
    buttonWidth = qMax(buttonWidth, button->sizeHint().width());
  // The height of the first button stands for all of them; createControls always makes the buttons
  // before this runs.
  const int buttonHeight = m_buttons.first()->sizeHint().height();
  int y = Margin;
  for (QPushButton* button : m_buttons) {
    button->setGeometry(Margin, y, buttonWidth, buttonHeight);
    y += buttonHeight + 2;
  }
  // The file name box sits 2 pixels below the last button, and the label box 8 pixels below that.
  m_fileName->setGeometry(Margin, y + 2, buttonWidth, m_fileName->sizeHint().height());
  y += m_fileName->sizeHint().height() + 8;
  // Room for the "Label text" caption above the edit box.
  const QFontMetrics labelMetrics(MapDocument::defaultLabelFont(), m_sheet);
  // The edit box goes one label-font line lower, leaving room for the "Label text" caption that
  // createStartingObjects places above it.
  m_labelText->setGeometry(Margin, y + labelMetrics.height() + 2, buttonWidth,
                           m_labelText->sizeHint().height());
  const int controlsBottom = m_labelText->geometry().bottom() + Margin;

  const QSize helpSize = m_help->sizeHint();
  const int helpLeft = Margin + buttonWidth + Margin;
  // The area starts right of the help text with RulerRoom to spare for the rulers, and 18 pixels
  // from the top.
  m_areaTopLeft = QPoint(helpLeft + helpSize.width() + RulerRoom, RulerRoom + 2);
  const MapArea area = mapArea();
  m_help->setGeometry(helpLeft, Margin, helpSize.width(), helpSize.height());
  m_sheet->setArea(area);
  // QRect::right is the last pixel column, so +1 gives a width. The height reaches whichever is
  // lowest: the controls, the area or the help text.
  m_sheet->resize(
      area.rect.right() + Margin + 1,
      std::max({controlsBottom, area.rect.bottom() + Margin, helpSize.height() + Margin}));
}

// Puts the instruction labels, the caption of the edit box and the master picture on a fresh map.
void MapForm::createStartingObjects() {
  const MapArea area = mapArea();
  const QFont font = MapDocument::defaultLabelFont();
  // One line is the label font's height plus 4 pixels; the objects below are spaced by it.
  const int line = QFontMetrics(font, m_sheet).height() + 4;
  auto addLabel = [&](const QString& text, QPoint position) {
    MapLabel label = m_document.newLabel(area);
    label.text = text;
    label.position = position;
    return m_document.insertLabel(label);
  };
  const QPoint inside = area.rect.topLeft() + QPoint(8, 8);
  m_firstInstruction = addLabel(
      QStringLiteral("Click on and hold left mouse button down to move any object"), inside);
  addLabel(QStringLiteral("Change label text in the edit box"), inside + QPoint(0, line));
  // The caption sits one line above the edit box, which layoutControls has already placed.
  addLabel(QStringLiteral("Label text"), QPoint(Margin, m_labelText->geometry().top() - line + 2));

  MapPicture master = m_document.newPicture(area);
  // A 5 × 5 placeholder three lines below the instructions; it has no image until one is pasted.
  master.geometry = QRect(inside + QPoint(0, 3 * line), QSize(5, 5));
  m_selectedPicture = m_document.insertPicture(master);
  // The starting objects are not undo steps, so undo can never remove them.
  m_document.undoStack().clear();
  // Selecting the first instruction shows its text in the edit box.
  selectLabel(m_firstInstruction);
}

// Built afresh from the current top-left and DPI each time, so it follows the latest
// layoutControls.
MapArea MapForm::mapArea() const { return MapArea::at(m_areaTopLeft, m_pixelsPerInch); }

QString MapForm::mapsFolder() const {
  return QDir(m_services.dataFolder).filePath(QStringLiteral("maps"));
}

void MapForm::pageShown() {
  // mkpath succeeds for a folder that already exists; the dialogs open in this folder.
  QDir().mkpath(mapsFolder()); // an existing folder or a failure is no matter here
  // The first instruction is selected again only if it still exists; a loaded map replaces it.
  if (m_document.label(m_firstInstruction))
    selectLabel(m_firstInstruction);
  if (const MapPicture* master = m_document.master())
    selectPicture(master->id);
  m_sheet->endDrag();
  // The DPI is read again, and layoutControls places the controls and the area from it.
  m_pixelsPerInch = qMax(1, m_sheet->logicalDpiX());
  layoutControls();
  m_sheet->update();
}

void MapForm::selectLabel(MapObjectId id) {
  // An id not in the document selects nothing, as 0.
  m_selectedLabel = m_document.label(id) ? id : 0;
  showLabelText();
}

void MapForm::selectPicture(MapObjectId id) { m_selectedPicture = m_document.picture(id) ? id : 0; }

void MapForm::showLabelText() {
  const MapLabel* label = m_document.label(m_selectedLabel);
  const QString text = label ? label->text : QString();
  // Setting only on change keeps the cursor where it is while the user types the same text that
  // the command put back.
  if (m_labelText->text() != text)
    m_labelText->setText(text);
}

void MapForm::documentChanged() {
  // An undo can take away the selected object; the first one left takes its place.
  if (m_selectedLabel && !m_document.label(m_selectedLabel))
    selectLabel(m_document.labels().isEmpty() ? 0 : m_document.labels().first().id);
  if (m_selectedPicture && !m_document.picture(m_selectedPicture))
    selectPicture(m_document.pictures().isEmpty() ? 0 : m_document.pictures().first().id);
  // Runs for every change, so undoing a text edit updates the edit box too.
  showLabelText();
  m_sheet->update();
}

bool MapForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the label edit box is filtered; every other event goes on to PageScreen.
  if (watched == m_labelText) {
    // The map's own undo and redo win over the edit box's.
    if (event->type() == QEvent::ShortcutOverride && isUndoOrRedo(static_cast<QKeyEvent*>(event)))
      return true;
    // A label never holds a typed double quote.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text().contains(QLatin1Char('"')))
      return true;
  }
  return PageScreen::eventFilter(watched, event);
}

void MapForm::editLabelText(const QString& text) {
  if (!m_document.label(m_selectedLabel))
    return;
  // Each edit is pushed as a command, so undo can take back label text typed in the box.
  m_document.undoStack().push(new EditLabelTextCommand(m_document, m_selectedLabel, text));
}

Dialogs::Answer MapForm::askAbout(MapObjectId id, const QString& text, const QString& caption) {
  // repaint, not update, draws the outline at once, before the modal question blocks the event
  // loop; it is cleared the same way after.
  m_sheet->setOutline(id);
  m_sheet->repaint();
  const Dialogs::Answer answer =
      m_services.dialogs.message(text, caption, Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
  m_sheet->setOutline(0);
  m_sheet->repaint();
  return answer;
}

void MapForm::pasteGraphic() {
  // Without a clipboard service, the clipboard counts as empty.
  const QImage clipboard = m_services.clipboardImage ? m_services.clipboardImage() : QImage();
  if (clipboard.isNull()) {
    QApplication::beep();
    m_services.dialogs.message(QStringLiteral("No Image In Clipboard"));
    return;
  }
  const MapPicture* master = m_document.master();
  MapObjectId target = 0;
  // An empty master takes the paste without any question; otherwise Yes adds a new picture and No
  // replaces the selected one after a second question.
  if (master && master->image.isNull()) {
    target = master->id;
  } else if (m_services.dialogs.message(QStringLiteral("Do You Want To Paste A New Graphic?"),
                                        QStringLiteral("New Graphic?"), Dialogs::Buttons::YesNo,
                                        Dialogs::Icon::Question) == Dialogs::Answer::No) {
    if (!m_document.picture(m_selectedPicture) ||
        askAbout(m_selectedPicture, QStringLiteral("Replace Existing Graphic?"),
                 QStringLiteral("Overwrite Graphic?")) != Dialogs::Answer::Yes)
      return;
    target = m_selectedPicture;
  }

  const QSize largest = mapArea().largestPicture();
  // Cut to the largest picture the area allows, then converted to a 32-bit format, keeping alpha
  // only where the clipboard image had it.
  const QImage image = MapFile::boundedImage(clipboard, largest)
                           .convertToFormat(clipboard.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
  if (image.isNull()) {
    m_services.dialogs.message(QStringLiteral("Problem Processing Graphic"));
    return;
  }
  // Example: a 3000 × 500 clipboard picture with a 2000 × 1500 limit pastes its top-left 2000 ×
  // 500, and this says so.
  if (image.size() != clipboard.size())
    m_services.dialogs.message(
        QStringLiteral("The picture on the clipboard is %1 by %2 pixels, larger than a map "
                       "picture can be; its top-left part of %3 by %4 pixels was pasted.")
            .arg(clipboard.width())
            .arg(clipboard.height())
            .arg(image.width())
            .arg(image.height()),
        QStringLiteral("Paste"), Dialogs::Buttons::Ok, Dialogs::Icon::Information);
  if (target == 0) {
    MapPicture picture = m_document.newPicture(mapArea());
    picture.image = image;
    picture.geometry.setSize(image.size());
    auto* command = new AddPictureCommand(m_document, picture, QStringLiteral("Paste"));
    m_document.undoStack().push(command);
    selectPicture(command->objectId());
  } else {
    // The replaced picture keeps its top-left corner and takes the new image's size.
    QRect geometry(m_document.picture(target)->geometry.topLeft(), image.size());
    // Only a map going into the master picture is set in place; a clip-art picture pasted
    // over another stays where that one was.
    if (m_document.isMaster(target))
      geometry.moveTopLeft(mapArea().masterPlacement(image.size()));
    m_document.undoStack().push(new ReplaceImageCommand(m_document, target, image, geometry));
  }
  // Set after either a new picture or a replacement.
  m_frameShown = true;
  m_sheet->setFrameShown(true);
}

void MapForm::openMapSite() {
  // Nothing happens when no web page service is given.
  if (m_services.openWebPage)
    m_services.openWebPage(QUrl(QString::fromLatin1(MapSiteUrl)));
}

void MapForm::openClipArtSite() {
  if (m_services.openWebPage)
    m_services.openWebPage(QUrl(QString::fromLatin1(ClipArtSiteUrl)));
}

void MapForm::openGraphic() {
  const QString path = m_services.dialogs.openFileName(QStringLiteral("Open Graphic"), mapsFolder(),
                                                       PictureFilter, this);
  const MapPicture* master = m_document.master();
  // After a cancel the master is selected again, or nothing if there is none.
  if (path.isEmpty()) {
    selectPicture(master ? master->id : 0);
    return;
  }
  const MapFile::PictureFile file = MapFile::readPicture(path, mapArea().largestPicture());
  // A null image means readPicture failed; its message says why.
  if (file.image.isNull()) {
    m_services.dialogs.message(file.message, QStringLiteral("Open Graphic"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Warning);
    selectPicture(master ? master->id : 0);
    return;
  }
  // The picture was cut to fit; the user is told before it is added.
  if (!file.notice.isEmpty())
    m_services.dialogs.message(file.notice, QStringLiteral("Open Graphic"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Information);
  MapPicture picture = m_document.newPicture(mapArea());
  picture.image = file.image;
  picture.geometry.setSize(file.image.size());
  auto* command = new AddPictureCommand(m_document, picture, QStringLiteral("Open Graphic"));
  m_document.undoStack().push(command);
  selectPicture(command->objectId());
}

void MapForm::deleteGraphic() {
  if (!m_document.picture(m_selectedPicture))
    return;
  // The master picture is never deleted, though its image can be replaced.
  if (m_document.isMaster(m_selectedPicture)) {
    m_services.dialogs.message(QStringLiteral("Cannot Delete Master Map Image"));
    return;
  }
  if (askAbout(m_selectedPicture, QStringLiteral("Delete Selected Graphic?"),
               QStringLiteral("Delete Graphic?")) != Dialogs::Answer::Yes)
    return;
  m_document.undoStack().push(new DeleteObjectCommand(m_document, m_selectedPicture));
  // The first picture left, if any, becomes the selection.
  selectPicture(m_document.pictures().isEmpty() ? 0 : m_document.pictures().first().id);
}

void MapForm::newLabel() {
  auto* command = new AddLabelCommand(m_document, m_document.newLabel(mapArea()));
  m_document.undoStack().push(command);
  selectLabel(command->objectId());
}

void MapForm::deleteLabel() {
  const MapLabel* label = m_document.label(m_selectedLabel);
  if (!label) {
    m_services.dialogs.message(QStringLiteral("Nothing To Delete"));
    return;
  }
  if (askAbout(m_selectedLabel, QStringLiteral("Delete Selected Label?"), cutTitle(label->text)) !=
      Dialogs::Answer::Yes)
    return;
  m_document.undoStack().push(new DeleteObjectCommand(m_document, m_selectedLabel));
  // Cleared so the box no longer shows the deleted label's text.
  m_labelText->clear();
  selectLabel(m_document.labels().isEmpty() ? 0 : m_document.labels().first().id);
}

void MapForm::chooseLabelFont() {
  const MapLabel* label = m_document.label(m_selectedLabel);
  if (!label)
    return;
  // An empty optional means the user cancelled.
  std::optional<QFont> chosen = m_services.dialogs.chooseFont(label->font, this);
  if (!chosen)
    return;
  // Example: 10.5 points becomes 10. A size below 1, such as the -1 of a font set in pixels, keeps
  // the label's current size.
  QFont font = *chosen;
  // Sizes are whole points, as the map file keeps them.
  font.setPointSize(font.pointSizeF() >= 1 ? int(font.pointSizeF()) : label->font.pointSize());
  // The colour code goes in unchanged; only the font is set.
  m_document.undoStack().push(
      new ChangeLabelFontCommand(m_document, m_selectedLabel, font, label->colorCode));
}

void MapForm::openMap() {
  const QString path =
      m_services.dialogs.openFileName(QStringLiteral("Open Map"), mapsFolder(), MapFilter, this);
  if (path.isEmpty())
    return;
  // The drag is ended before load clears the document's objects.
  m_sheet->endDrag();
  const MapFile::Result result = MapFile::load(m_document, path, mapArea());
  // On failure, the objects read so far stay, but the box keeps the previous file name.
  if (result.ok)
    m_fileName->setText(QDir::toNativeSeparators(path));
  m_frameShown = true;
  m_sheet->setFrameShown(true);
  const QList<MapLabel>& labels = m_document.labels();
  const QList<MapPicture>& pictures = m_document.pictures();
  // The last label and the last picture read become the selection, or nothing when none were read.
  selectLabel(labels.isEmpty() ? 0 : labels.last().id);
  selectPicture(pictures.isEmpty() ? 0 : pictures.last().id);
  if (!result.ok)
    m_services.dialogs.message(result.message, QStringLiteral("Open Map"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Warning);
  if (!result.notice.isEmpty())
    m_services.dialogs.message(result.notice, QStringLiteral("Open Map"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Information);
}

void MapForm::saveMap() {
  QString path =
      m_services.dialogs.saveFileName(QStringLiteral("Save Map"), mapsFolder(), MapFilter, this);
  if (path.isEmpty())
    return;
  // Adds ".csv" when the dialog gave a name without it.
  path = MapFile::withMapSuffix(path);
  const MapFile::Result result = MapFile::save(m_document, path);
  if (!result.ok) {
    m_services.dialogs.message(result.message, QStringLiteral("Save Map"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Warning);
    return;
  }
  // Marks the undo stack clean only after every file is in place.
  m_document.undoStack().setClean();
  m_fileName->setText(QDir::toNativeSeparators(path));
}

void MapForm::printCards() { printTo(PrintTarget::Printer); }

void MapForm::previewCards() { printTo(PrintTarget::Preview); }

void MapForm::printTo(PrintTarget target) {
  m_sheet->endDrag();
  const MapArea area = mapArea();
  // The draw callback captures the area as it is now and reads the document when the job draws.
  runPrintJob(
      {m_services.canvas, m_services.dialogs}, target, this,
      {.draw = [this, area](PrinterCanvas& canvas) { return printMap(canvas, m_document, area); }});
}

void MapForm::objectDragged(MapObjectId id, const QPoint& from, const QPoint& to) {
  // A click without a move pushes nothing, so the undo stack is left as it was.
  if (from != to)
    m_document.undoStack().push(new MoveObjectCommand(m_document, id, from, to));
}

void MapForm::pictureResized(MapObjectId id, const QSize& from, const QSize& to) {
  // As with moves, a resize that ends at the same size adds no undo step.
  if (from != to)
    m_document.undoStack().push(new ResizePictureCommand(m_document, id, from, to));
}
