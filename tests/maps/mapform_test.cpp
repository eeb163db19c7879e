// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapform.h"
#include "maps/mapsheet.h"
#include "print/paintercanvas.h"
#include "qtprinters.h"
#include "shell/helpwindow.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QImage filled(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

class MapScreen : public ::testing::Test {
protected:
  // The fixture fields are declared before form, so env, the references into it, clipboard and
  // opened all exist when MapForm is built. The clipboard hook reads the clipboard field at paste
  // time, so a test sets the paste content by assigning it before clicking. The URL hook only
  // records the URLs.
  MapScreen()
      : form({dialogs, canvas, dir.path(), [this] { return clipboard; },
              [this](const QUrl& url) { opened << url; }}) {
    form.resize(1100, 700);
    form.show();
    // Shortcuts such as Ctrl+Z reach only the active window.
    form.activateWindow();
    // A window that never becomes active fails this expectation, but construction still carries
    // on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // pageShown runs only once the form is visible and active. After that the tests find the first
    // instruction label selected.
    form.pageShown();
  }

  MapSheet* sheet() { return form.sheet(); }
  MapDocument& document() { return form.document(); }
  // Looks the control up by object name and gives null when no child has that name.
  QPushButton* button(const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  QLineEdit* edit(const char* name) {
    return form.findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

  // A drag as the mouse makes it: press, a few moves with the button held, release.
  void drag(QPoint from, QPoint to) {
    // Events go straight to the sheet through sendEvent, so the positions are in sheet
    // coordinates. The global position is mapped from them.
    auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
      QMouseEvent event(type, QPointF(at), sheet()->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                        Qt::NoModifier);
      QApplication::sendEvent(sheet(), &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The four moves end exactly on the target. QPoint division rounds, so a drag of (60, 35)
    // moves through (15, 9), (30, 18), (45, 26) and (60, 35).
    for (int step = 1; step <= 4; ++step)
      send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
    // The release still names LeftButton as the changed button, but the held set is empty because
    // the button is now up.
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  // Throws instead of returning null, so a missing label stops the test rather than reading
  // through a bad reference.
  const MapLabel& labelNamed(const QString& name) {
    for (const MapLabel& label : document().labels())
      if (label.name == name)
        return label;
    throw std::runtime_error("no such label");
  }
  // The centre of the label's rectangle on the sheet, so a press there lands on the label.
  QPoint centreOf(const MapLabel& label) { return sheet()->labelRect(label).center(); }

  // With an empty master, a 300 x 200 paste is taken without any dialog.
  void pasteMap(QSize size = {300, 200}) {
    clipboard = filled(size, Qt::green);
    click("PasteButton");
  }

  // Declared first because dir, dialogs and canvas below are references into it.
  TestEnvironment env;
  const TempDataDir& dir = env.dir();
  ScriptedDialogs& dialogs = env.dialogs();
  RecordingCanvas& canvas = env.canvas();
  // A null image stands for an empty clipboard, which makes paste show "No Image In Clipboard".
  QImage clipboard;
  QList<QUrl> opened;
  MapForm form;
};

// An unreadable file gives an empty list, which the size assertion then reports.
QStringList fileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QString text = QString::fromUtf8(file.readAll());
  // The file must end in CRLF. Chopping it stops split from yielding a trailing empty line.
  EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
  text.chop(2);
  return text.split(QStringLiteral("\r\n"));
}

} // namespace

TEST_F(MapScreen, AFreshScreenSavesTheMasterAndItsThreeLabels) {
  // The maps folder exists before anything is saved.
  EXPECT_TRUE(QDir(dir.file("maps")).exists());
  const QString map = dir.file("maps/church");
  // The chosen name has no extension. The saved file and the read-only name box both gain ".csv".
  dialogs.fileNameNext(map);
  click("SaveMapButton");
  const QStringList lines = fileLines(map + ".csv");
  // Four rows: the empty master picture first, then the three instruction labels.
  ASSERT_EQ(lines.size(), 4) << lines.join('|').toStdString();
  EXPECT_TRUE(lines[0].startsWith("Image1,")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(",5,5,,,,")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(
      "Label1,\"Click on and hold left mouse button down to move any object\","));
  EXPECT_TRUE(lines[2].startsWith("Label2,\"Change label text in the edit box\","));
  EXPECT_TRUE(lines[3].startsWith("Label3,\"Label text\","));
  EXPECT_TRUE(lines[3].endsWith(",\"MS Sans Serif\",8,-2147483640,0,0"));
  EXPECT_EQ(edit("MapFileNameEdit")->text(), QDir::toNativeSeparators(map + ".csv"));
  EXPECT_TRUE(edit("MapFileNameEdit")->isReadOnly());
}

TEST_F(MapScreen, DraggingALabelIsOneUndoStep) {
  const MapLabel& label = labelNamed("Label2");
  // The id and start position are copied before the drag because the label is read again
  // afterwards through its id.
  const MapObjectId id = label.id;
  const QPoint start = label.position;
  drag(centreOf(label), centreOf(label) + QPoint(60, 35));
  EXPECT_EQ(document().label(id)->position, start + QPoint(60, 35));
  EXPECT_EQ(form.selectedLabel(), id);
  EXPECT_EQ(edit("LabelTextEdit")->text(), "Change label text in the edit box");
  // The press, four moves and release make a single undo entry.
  EXPECT_EQ(document().undoStack().count(), 1);

  // Focus on the sheet so Ctrl+Z and Ctrl+Shift+Z reach it as undo and redo.
  sheet()->setFocus();
  QTest::keyClick(sheet(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(document().label(id)->position, start);
  QTest::keyClick(sheet(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(document().label(id)->position, start + QPoint(60, 35));
}

TEST_F(MapScreen, PastingAMapPlacesTheMasterAndItsHandlesResizeIt) {
  pasteMap();
  const MapPicture* master = document().master();
  ASSERT_NE(master, nullptr);
  const MapArea area = form.mapArea();
  // The master's top-left comes from the map area's placement for the pasted size, and the picture
  // keeps that size.
  EXPECT_EQ(master->geometry, QRect(area.masterPlacement({300, 200}), QSize(300, 200)));
  EXPECT_TRUE(form.frameShown());
  EXPECT_TRUE(dialogs.shown().isEmpty()); // an empty master takes the map without asking

  const QPoint right = sheet()->handleRect(MapSheet::Handle::Right).center();
  // Moving the right handle 80 pixels left narrows 300 to 220. The 10 pixel vertical drift leaves
  // the height alone.
  drag(right, right + QPoint(-80, 10));
  EXPECT_EQ(document().master()->geometry.size(), QSize(220, 200));
  const QPoint bottom = sheet()->handleRect(MapSheet::Handle::Bottom).center();
  // Moving the bottom handle up 50 pixels takes the height from 200 to 150.
  drag(bottom, bottom + QPoint(0, -50));
  EXPECT_EQ(document().master()->geometry.size(), QSize(220, 150));
  // The handles follow the frame.
  EXPECT_EQ(sheet()->handleRect(MapSheet::Handle::Bottom).top(),
            sheet()->frameRect().top() + sheet()->frameRect().height() - 6);
  // Each handle drag is its own undo step, so two undos bring back 300 x 200.
  document().undoStack().undo();
  document().undoStack().undo();
  EXPECT_EQ(document().master()->geometry.size(), QSize(300, 200));

  // Dragging the map itself moves it, and the frame with it.
  const QRect before = document().master()->geometry;
  drag(before.center(), before.center() + QPoint(12, -30));
  EXPECT_EQ(document().master()->geometry, before.translated(12, -30));
  // The frame is the picture rectangle grown by 2 pixels on every side.
  EXPECT_EQ(sheet()->frameRect(), before.translated(12, -30).adjusted(-2, -2, 2, 2));
  EXPECT_EQ(form.selectedPicture(), document().master()->id);
}

TEST_F(MapScreen, PasteAsksWhereTheSecondPictureGoes) {
  // The clipboard is still a null image here.
  click("PasteButton");
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"No Image In Clipboard"});
  pasteMap();
  dialogs.clearShown();

  // Not a new graphic, and not replacing either: nothing changes.
  dialogs.answerNext(Dialogs::Answer::No);
  dialogs.answerNext(Dialogs::Answer::No);
  clipboard = filled({40, 30}, Qt::red);
  click("PasteButton");
  ASSERT_EQ(dialogs.shown().size(), 2);
  EXPECT_EQ(dialogs.shown()[0].caption, "New Graphic?");
  EXPECT_EQ(dialogs.shown()[1].text, "Replace Existing Graphic?");
  EXPECT_EQ(dialogs.shown()[1].caption, "Overwrite Graphic?");
  EXPECT_EQ(document().pictures().size(), 1);

  // A new graphic: a second picture, selected, the map left where it is.
  const QRect mapAt = document().master()->geometry;
  // A single Yes is enough, because accepting a new graphic asks nothing more.
  dialogs.answerNext(Dialogs::Answer::Yes);
  click("PasteButton");
  ASSERT_EQ(document().pictures().size(), 2);
  const MapPicture& church = document().pictures()[1];
  // Named after Image1, the master.
  EXPECT_EQ(church.name, "Image2");
  EXPECT_EQ(church.geometry.size(), QSize(40, 30));
  EXPECT_EQ(form.selectedPicture(), church.id);
  EXPECT_EQ(document().master()->geometry, mapAt);
  document().undoStack().undo();
  EXPECT_EQ(document().pictures().size(), 1);
}

TEST_F(MapScreen, DeletingPicturesAsksAndUndoes) {
  // Before any paste, the only picture is the master, which cannot be deleted.
  click("DeleteGraphicButton");
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"Cannot Delete Master Map Image"});
  pasteMap();
  // Yes to "New Graphic?" makes the red image a second picture and selects it.
  dialogs.answerNext(Dialogs::Answer::Yes);
  clipboard = filled({40, 30}, Qt::red);
  click("PasteButton");
  const MapObjectId church = form.selectedPicture();
  EXPECT_NE(church, document().master()->id);
  dialogs.clearShown();
  dialogs.answerNext(Dialogs::Answer::Yes);
  click("DeleteGraphicButton");
  EXPECT_EQ(dialogs.shown().last().caption, "Delete Graphic?");
  EXPECT_EQ(document().picture(church), nullptr);
  // Once the selected picture is gone, the selection falls back to the master.
  EXPECT_EQ(form.selectedPicture(), document().master()->id);
  QTest::keyClick(sheet(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(document().picture(church), nullptr);
}

TEST_F(MapScreen, DeletingLabelsCutsTheTitleAndSelectsTheFirstLeft) {
  // The first instruction label is selected when the screen shows.
  dialogs.answerNext(Dialogs::Answer::No);
  click("DeleteLabelButton");
  EXPECT_EQ(dialogs.shown().last().text, "Delete Selected Label?");
  // The caption shows the first 20 characters of the selected label's text, followed by " ...".
  EXPECT_EQ(dialogs.shown().last().caption, "Click on and hold le ...");
  EXPECT_EQ(document().labels().size(), 3);

  // No answers are queued, yet each click still removes a label, until none are left and the text
  // box is empty.
  for (int i = 0; i < 3; ++i)
    click("DeleteLabelButton");
  EXPECT_TRUE(document().labels().isEmpty());
  EXPECT_TRUE(edit("LabelTextEdit")->text().isEmpty());
  dialogs.clearShown();
  // With no labels, a message is shown in place of the question.
  click("DeleteLabelButton");
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"Nothing To Delete"});
}

TEST_F(MapScreen, TypingEditsTheLabelWithoutDoubleQuotes) {
  click("NewLabelButton");
  const MapObjectId id = form.selectedLabel();
  // Numbered after the three starting labels.
  EXPECT_EQ(document().label(id)->name, "Label4");
  QLineEdit* text = edit("LabelTextEdit");
  EXPECT_EQ(text->text(), "NEW LABEL");
  text->setFocus();
  text->selectAll();
  // The quote marks typed into the box are dropped from the label text.
  QTest::keyClicks(text, "The \"Old\" Mill");
  EXPECT_EQ(document().label(id)->text, "The Old Mill");
  // Ctrl+Z in the edit box undoes the map's typing as one step.
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(document().label(id)->text, "NEW LABEL");
  EXPECT_EQ(text->text(), "NEW LABEL");
  // The undone typing stays available for redo.
  EXPECT_TRUE(document().undoStack().canRedo());

  // The scripted font dialog hands back this font to the next font request.
  dialogs.chooseFontNext(QFont(QStringLiteral("Liberation Serif"), 16));
  click("LabelFontButton");
  EXPECT_EQ(document().label(id)->font.family(), "Liberation Serif");
  EXPECT_EQ(document().label(id)->font.pointSize(), 16);
}

TEST_F(MapScreen, OpenGraphicReadsPicturesAndExplainsMetafiles) {
  // A file with a metafile extension but no image data. The form reports that it cannot read it
  // and adds nothing.
  QFile emf(dir.file("logo.wmf"));
  ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
  emf.write("metafile");
  emf.close();
  dialogs.fileNameNext(dir.file("logo.wmf"));
  click("OpenGraphicButton");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.shown()[0].text.contains("cannot read"))
      << dialogs.shown()[0].text.toStdString();
  // Only the empty master remains.
  EXPECT_EQ(document().pictures().size(), 1);

  filled({24, 24}, Qt::blue).save(dir.file("church.png"), "PNG");
  dialogs.fileNameNext(dir.file("church.png"));
  click("OpenGraphicButton");
  ASSERT_EQ(document().pictures().size(), 2);
  const MapArea area = form.mapArea();
  // A readable picture keeps its natural size and sits 3 pixels in from the map area's top-left
  // corner.
  EXPECT_EQ(document().pictures()[1].geometry,
            QRect(area.rect.topLeft() + QPoint(3, 3), QSize(24, 24)));
  EXPECT_EQ(form.selectedPicture(), document().pictures()[1].id);
}

TEST_F(MapScreen, OpeningAMapReplacesTheScreen) {
  pasteMap();
  // Adds Label4, "NEW LABEL", so the saved map has four labels.
  click("NewLabelButton");
  const QString map = dir.file("maps/church.csv");
  dialogs.fileNameNext(map);
  click("SaveMapButton");
  // Saving also writes the master image beside the map, as church1.bmp for Image1.
  ASSERT_TRUE(QFile::exists(dir.file("maps/church1.bmp")));

  // Opening twice checks that a second open replaces the screen: the counts stay at one picture
  // and four labels.
  dialogs.fileNameNext(map);
  click("OpenMapButton");
  dialogs.fileNameNext(map);
  click("OpenMapButton");
  EXPECT_EQ(document().pictures().size(), 1);
  EXPECT_EQ(document().labels().size(), 4);
  EXPECT_EQ(document().master()->image.size(), QSize(300, 200));
  // After opening, the last label is selected and shown in the edit box.
  EXPECT_EQ(form.selectedLabel(), document().labels().last().id);
  EXPECT_EQ(edit("LabelTextEdit")->text(), "NEW LABEL");
  // Opening a map clears the undo history.
  EXPECT_FALSE(document().undoStack().canUndo());

  // With the bitmap gone, opening names the missing file and leaves no pictures, no selected label
  // and an empty text box.
  QFile::remove(dir.file("maps/church1.bmp"));
  dialogs.fileNameNext(map);
  click("OpenMapButton");
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_TRUE(dialogs.shown().last().text.contains("church1.bmp"));
  EXPECT_TRUE(document().pictures().isEmpty());
  EXPECT_EQ(form.selectedLabel(), 0u);
  EXPECT_TRUE(edit("LabelTextEdit")->text().isEmpty());
}

// Picture sizes had no upper bound: a map line of 12000 x 12000 printed a bitmap of that
// size, and a large paste or a long drag of a handle made one.
TEST_F(MapScreen, APictureIsNeverLargerThanFourMapAreasEachWay) {
  // The bound is four times the map area's size, separately in width and height.
  const QSize largest = form.mapArea().rect.size() * 4;
  // 100 pixels too wide and only 50 high: the width is cut to the bound, the height is kept, and
  // one message is shown.
  clipboard = filled({largest.width() + 100, 50}, Qt::green);
  click("PasteButton");
  ASSERT_NE(document().master(), nullptr);
  EXPECT_EQ(document().master()->geometry.size(), QSize(largest.width(), 50));
  EXPECT_EQ(document().master()->image.size(), QSize(largest.width(), 50));
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("larger than a map picture")));

  // The handle is dragged far below the screen: the height stops at the bound.
  const QPoint bottom = sheet()->handleRect(MapSheet::Handle::Bottom).center();
  // Moving the handle three bounds down stops the height at the bound, so the picture reaches the
  // full largest size.
  drag(bottom, bottom + QPoint(0, 3 * largest.height()));
  EXPECT_EQ(document().master()->geometry.size(), largest);

  // A map file asking for more is cut, and the user is told.
  QDir(dir.file("maps")).mkpath(".");
  // The row asks for 12000 x 12000 for a 4 x 4 bitmap. The geometry is cut to the bound, and the
  // message names the picture and its asked size.
  filled({4, 4}, Qt::red).save(dir.file("maps/huge1.bmp"), "BMP");
  QFile file(dir.file("maps/huge.csv"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Image1,338,18,12000,12000,,,,\r\n");
  file.close();
  dialogs.clearShown();
  dialogs.fileNameNext(dir.file("maps/huge.csv"));
  click("OpenMapButton");
  ASSERT_EQ(document().pictures().size(), 1);
  EXPECT_EQ(document().master()->geometry.size(), largest);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("Image1 (12000")))
      << dialogs.shown()[0].text.toStdString();

  // Each of the four printed copies records the master at its cut size, as "width x height" text.
  click("PrintButton");
  const QList<RecordingCanvas::Call> pictures = canvas.calls(RecordingCanvas::Op::Picture);
  ASSERT_EQ(pictures.size(), 4);
  EXPECT_EQ(pictures[0].text, QStringLiteral("%1x%2").arg(largest.width()).arg(largest.height()));
}

TEST_F(MapScreen, InternetButtonsOpenTheMapAndClipArtSites) {
  click("CopyMapButton");
  click("CopyClipArtButton");
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].host(), "www.openstreetmap.org");
  EXPECT_EQ(opened[1].host(), "openclipart.org");
}

TEST_F(MapScreen, PrintsAfterThePrintDialog) {
  // The first print dialog is cancelled, so nothing prints. With no answer queued, the second
  // click prints.
  dialogs.printNext(false);
  click("PrintButton");
  EXPECT_EQ(canvas.documentCount(), 0);
  click("PrintButton");
  EXPECT_EQ(canvas.documentCount(), 1);
  // Three labels on each of four copies give twelve texts, plus one master picture per copy.
  EXPECT_EQ(canvas.texts().size(), 4 * 3);
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::Picture).size(), 4);
}

TEST_F(MapScreen, EveryControlHasAnAccessibleName) {
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (qobject_cast<QPushButton*>(widget) || qobject_cast<QLineEdit*>(widget)) {
      // The object name in the failure message identifies which control lacks a name.
      EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    }
  }
}

TEST(MapScreenPrinting, PrintsFourCardsToAPdf) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Skipped rather than failed on machines without the pdftotext converter.
  if (pdftotext.isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  TempDataDir dir;
  ScriptedDialogs dialogs;
  PainterCanvas printer(dialogs, dir.file("out"));
  // The form is never shown. Its clipboard always gives a 300 x 200 green map, and it has no URL
  // opener.
  MapForm form({dialogs, printer, dir.path(), [] { return filled({300, 200}, Qt::green); }, {}});
  form.pageShown();
  form.findChild<QPushButton*>(QStringLiteral("PasteButton"))->click();
  form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();

  ASSERT_FALSE(printer.lastOutputFile().isEmpty());
  QProcess process;
  // -layout keeps the printed positions, and "-" sends the text to standard output.
  process.start(pdftotext, {QStringLiteral("-layout"), printer.lastOutputFile(), "-"});
  // Waits up to 30 seconds for the converter.
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  // The instruction label appears once in each of the four copies.
  EXPECT_EQ(text.count(QStringLiteral("Change label text in the edit box")), 4)
      << text.toStdString();
}

TEST(MapGuide, TheChapterShowsAPrintedSheet) {
  bool listed = false;
  for (const HelpChapter& chapter : HelpWindow::chapters())
    listed = listed || chapter.title == "Maps and Direction Cards";
  EXPECT_TRUE(listed);
  QTextBrowser browser;
  browser.setSource(QUrl(QStringLiteral("qrc:/help/90-maps.html")));
  // The card image is resolved relative to the help page loaded from the Qt resources.
  const QVariant picture = browser.document()->resource(QTextDocument::ImageResource,
                                                        QUrl(QStringLiteral("90-maps-card.png")));
  const QImage sheet = picture.value<QImage>();
  EXPECT_GT(sheet.width(), sheet.height()); // a landscape page
}
