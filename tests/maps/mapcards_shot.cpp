// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a direction card on the map screen as a couple would (a pasted street map, a church,
// a few labels), saves a picture of the screen and prints the four cards as a PDF beside it.
// For looking at the screen and the printout:
//   mapcards_shot <folder>
#include "maps/mapcommands.h"
#include "maps/mapform.h"
#include "print/paintercanvas.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Answers every question with Yes and every file dialog with the next prepared name.
class ShotDialogs : public Dialogs {
public:
  // Names handed out, in order, to openFileName and saveFileName. Once the list is empty, both
  // return an empty string.
  QStringList files;
  Answer message(const QString&, const QString&, Buttons, Icon) override { return Answer::Yes; }
  std::optional<QFont> chooseFont(const QFont& initial, QWidget*) override { return initial; }
  QString openFileName(const QString&, const QString&, const QString&, QWidget*) override {
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  QString saveFileName(const QString&, const QString&, const QString&, QWidget*) override {
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  QString existingDirectory(const QString&, const QString&, QWidget*) override { return {}; }
  // print and printerSetup report success without showing anything, so a print command goes
  // straight on to printing.
  bool print(QPrinter&, QWidget*) override { return true; }
  bool printerSetup(QPrinter&, QWidget*) override { return true; }
  // Every dialog run through exec is closed as rejected.
  int exec(QDialog&) override { return QDialog::Rejected; }
};

// A street map in the colours of a web map.
QImage streetMap() {
  QImage map(470, 300, QImage::Format_RGB32);
  map.fill(QColor(242, 239, 233));
  QPainter p(&map);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRect(300, 170, 150, 110), QColor(205, 235, 176)); // a park
  p.setPen(QPen(QColor(170, 211, 223), 16));
  p.drawLine(0, 40, 470, 10); // a river
  const auto road = [&](QLine line, QColor color, int width) {
    p.setPen(QPen(QColor(190, 180, 170), width + 2));
    p.drawLine(line);
    p.setPen(QPen(color, width));
    p.drawLine(line);
  };
  // x runs 40, 130, 220, 310, 400, giving five roads that slant from the river area to the bottom
  // edge.
  for (int x = 40; x < 470; x += 90)
    road(QLine(x, 60, x + 20, 300), Qt::white, 6);
  // y runs 90, 160, 230, giving three roads across, each 15 px higher at its right end.
  for (int y = 90; y < 300; y += 70)
    road(QLine(0, y, 470, y - 15), Qt::white, 6);
  // The main street is drawn after the grid, so it lies over the crossings.
  road(QLine(0, 160, 470, 130), QColor(252, 214, 164), 10); // the main street
  p.setPen(QColor(60, 60, 60));
  QFont font(QStringLiteral("Liberation Sans"), 9);
  p.setFont(font);
  p.drawText(20, 154, QStringLiteral("Main Street"));
  p.drawText(330, 230, QStringLiteral("Riverside Park"));
  p.drawText(250, 20, QStringLiteral("Mill River"));
  return map;
}

QImage church() {
  // A 40 × 44 church: a roof triangle, the walls, a cross above the roof's peak and a door.
  QImage picture(40, 44, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(200, 60, 60));
  p.drawPolygon(QPolygon({{4, 22}, {20, 8}, {36, 22}}));
  p.setBrush(QColor(250, 240, 220));
  p.drawRect(8, 22, 24, 20);
  p.drawLine(20, 0, 20, 8);
  p.drawLine(16, 3, 24, 3);
  p.setBrush(QColor(120, 80, 40));
  p.drawRect(17, 32, 6, 10);
  return picture;
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  // Files made along the way, such as the church picture, go to a temporary folder. The screen
  // picture and the printout go to folder.
  QTemporaryDir data;
  ShotDialogs dialogs;
  PainterCanvas printer(dialogs, folder);

  // The form gets its clipboard image through the first lambda, so the Paste button reads whatever
  // image is on the system clipboard. Links go to a lambda that does nothing.
  MapForm form({dialogs, printer, data.path(), [] { return QGuiApplication::clipboard()->image(); },
                [](const QUrl&) {}});
  form.resize(800, 460);
  form.show();
  form.pageShown();
  MapDocument& document = form.document();
  const MapArea area = form.mapArea();

  QGuiApplication::clipboard()->setImage(streetMap());
  form.findChild<QPushButton*>(QStringLiteral("PasteButton"))->click();
  // Room for the directions above the map: the bottom handle makes it shorter.
  const MapPicture* map = document.master();
  // The resize takes 40 px off the height and the move shifts the top down 40 px. The bottom edge
  // stays where it was, and the freed space opens above the map.
  document.undoStack().push(new ResizePictureCommand(document, map->id, map->geometry.size(),
                                                     map->geometry.size() - QSize(0, 40)));
  document.undoStack().push(new MoveObjectCommand(document, map->id, map->geometry.topLeft(),
                                                  map->geometry.topLeft() + QPoint(0, 40)));
  church().save(data.filePath(QStringLiteral("church.png")));
  // The church is saved into the data folder and queued as the next file name, so the Open Graphic
  // button opens it without a dialog.
  dialogs.files << data.filePath(QStringLiteral("church.png"));
  form.findChild<QPushButton*>(QStringLiteral("OpenGraphicButton"))->click();
  const MapPicture& churchPicture = document.pictures().last();
  // The church is placed 250 px right of and 50 px below the map's top-left corner.
  document.undoStack().push(new MoveObjectCommand(document, churchPicture.id,
                                                  churchPicture.geometry.topLeft(),
                                                  map->geometry.topLeft() + QPoint(250, 50)));

  // The starting labels become the card's directions; the caption goes.
  const QList<MapLabel> labels = document.labels();
  const QString lines[] = {QStringLiteral("St. Anne's Church, 12 Main Street"),
                           QStringLiteral("From the highway take exit 4 and follow Main Street")};
  // labels is a copy taken before any edit. labels[i].font and labels[i].position are therefore
  // the starting values that each command records as its old state.
  for (int i = 0; i < 2; ++i) {
    document.undoStack().push(new EditLabelTextCommand(document, labels[i].id, lines[i]));
    QFont font = labels[i].font;
    font.setFamily(QStringLiteral("Liberation Serif"));
    // The first line is 14 pt bold in colour code 0x602020; the second is 10 pt in the window text
    // colour.
    font.setPointSize(i == 0 ? 14 : 10);
    font.setBold(i == 0);
    document.undoStack().push(new ChangeLabelFontCommand(document, labels[i].id, font,
                                                         i == 0 ? 0x602020 : WindowTextColorCode));
    // The lines sit 20 px in from the area's left edge, the first 10 px below its top and the
    // second 26 px below that.
    document.undoStack().push(new MoveObjectCommand(document, labels[i].id, labels[i].position,
                                                    area.rect.topLeft() + QPoint(20, 10 + 26 * i)));
  }
  // The third starting label is selected and then deleted with the Delete Label button.
  form.selectLabel(labels[2].id);
  form.findChild<QPushButton*>(QStringLiteral("DeleteLabelButton"))->click();
  form.findChild<QPushButton*>(QStringLiteral("NewLabelButton"))->click();
  // The label just made by New Label is the selected one, so its id is read from the selection.
  const MapObjectId credit = form.selectedLabel();
  document.undoStack().push(
      new EditLabelTextCommand(document, credit, QStringLiteral("(c) OpenStreetMap contributors")));
  // The credit line starts 170 px left of the map's right edge and 6 px below its bottom.
  document.undoStack().push(
      new MoveObjectCommand(document, credit, document.label(credit)->position,
                            map->geometry.bottomLeft() + QPoint(map->geometry.width() - 170, 6)));

  form.grab().save(QDir(folder).filePath(QStringLiteral("mapscreen.png")));
  // Direction cards are cut from a letter sheet.
  printer.printer().setPageSize(QPageSize(QPageSize::Letter));
  // ShotDialogs::print answers true, so the click prints without a dialog.
  form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
  return 0;
}
