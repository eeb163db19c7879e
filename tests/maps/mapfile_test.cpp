// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapcommands.h"
#include "maps/mapfile.h"
#include "qtprinters.h"
#include "store/textdecoding.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const MapArea Area = MapArea::at(QPoint(300, 20), 96);

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper ends only the helper on failure, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QImage filled(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// The header of a BMP file alone, declaring its size: enough for a reader to tell the size,
// not to decode a pixel.
QByteArray bitmapHeader(int width, int height) {
  // 54 bytes: a 14-byte file header followed by a 40-byte info header. Every field not set below
  // stays zero.
  QByteArray bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The declared file size counts 3 bytes per pixel at 24 bits and no row padding, yet no pixel
  // bytes follow. For 10000 × 10000 it comes to 300000054, which fits in a quint32.
  qToLittleEndian<quint32>(54 + 3u * quint32(width) * quint32(height), bytes.data() + 2);
  // Pixel data is declared to start right after the 54 header bytes. Then come the info header
  // size of 40, width, height, one plane and 24 bits per pixel.
  qToLittleEndian<quint32>(54, bytes.data() + 10);
  qToLittleEndian<quint32>(40, bytes.data() + 14);
  qToLittleEndian<qint32>(width, bytes.data() + 18);
  qToLittleEndian<qint32>(height, bytes.data() + 22);
  qToLittleEndian<quint16>(1, bytes.data() + 26);
  qToLittleEndian<quint16>(24, bytes.data() + 28);
  return bytes;
}

// The label goes straight into the document, not through the undo stack.
MapObjectId addLabel(MapDocument& document, const QString& text, QPoint at = {310, 30}) {
  MapLabel label = document.newLabel(Area);
  label.text = text;
  label.position = at;
  return document.insertLabel(label);
}

// With no image given, the picture keeps a null image.
MapObjectId addPicture(MapDocument& document, QRect geometry, const QImage& image = {}) {
  MapPicture picture = document.newPicture(Area);
  picture.geometry = geometry;
  picture.image = image;
  return document.insertPicture(picture);
}

} // namespace

TEST(MapFileFields, QuotesOnlyWhatNeedsIt) {
  // Plain numbers and empty fields are written bare. A field holding a space, comma, quote or tab
  // is quoted, with any quotes inside doubled.
  struct Case {
    QStringList fields;
    QString line;
  } cases[] = {
      {{"Image1", "344", "106", "300", "200", "", "", "", ""}, "Image1,344,106,300,200,,,,"},
      {{"Label4", "NEW LABEL"}, "Label4,\"NEW LABEL\""},
      {{"a,b", "say \"hi\"", "tab\there"}, "\"a,b\",\"say \"\"hi\"\"\",\"tab\there\""},
      {{"", "x", ""}, ",x,"},
  };
  // Each case is checked both ways: joining gives the line, and splitting the line gives the
  // fields back.
  for (const Case& c : cases) {
    EXPECT_EQ(MapFile::joinFields(c.fields), c.line);
    EXPECT_EQ(MapFile::splitFields(c.line), c.fields) << c.line.toStdString();
  }
}

TEST(MapFileFields, BlanksOutsideQuotesSeparateFields) {
  // Spaces and tabs outside quotes split fields just as a comma does, and a run of them makes no
  // empty field. Blanks inside quotes are kept.
  EXPECT_EQ(MapFile::splitFields(QStringLiteral("  a b , c\t,\"d e\"  ")),
            (QStringList{"a", "b", "c", "d e"}));
  // An unclosed quote runs to the end of the line.
  EXPECT_EQ(MapFile::splitFields(QStringLiteral("\"unclosed, text")),
            (QStringList{"unclosed, text"}));
  // A line of only blanks and a carriage return has no fields.
  EXPECT_TRUE(MapFile::splitFields(QStringLiteral("  \r")).isEmpty());
}

TEST(MapFileNames, PictureFilesLieBesideTheMap) {
  // The digits after Image are appended to the map's base name with a .bmp suffix. In the third
  // case only the first ten digits are kept.
  EXPECT_EQ(MapFile::pictureFileName("/m/church.csv", "Image1"), "/m/church1.bmp");
  EXPECT_EQ(MapFile::pictureFileName("/m/church.csv", "Image12"), "/m/church12.bmp");
  EXPECT_EQ(MapFile::pictureFileName("/m/church.csv", "Image123456789012345"),
            "/m/church1234567890.bmp");
  // A name from a file never leads elsewhere.
  EXPECT_EQ(MapFile::pictureFileName("/m/church.csv", "Image/../../etc/x"), "");
  // Backslash separators are refused, just as slashes are.
  EXPECT_EQ(MapFile::pictureFileName("/m/church.csv", "Image\\..\\x"), "");
  // .csv is added only when the name lacks it. The suffix check ignores case, so .CSV stays.
  EXPECT_EQ(MapFile::withMapSuffix("/m/church"), "/m/church.csv");
  EXPECT_EQ(MapFile::withMapSuffix("/m/church.CSV"), "/m/church.CSV");
}

TEST(MapFileText, ReadsUtf8AndOlderWindowsText) {
  // With a UTF-8 byte order mark, the bytes are read as UTF-8.
  EXPECT_EQ(decodeText("\xEF\xBB\xBF"
                       "Caf\xC3\xA9"),
            QStringLiteral("Caf\u00e9"));
  // Without one, bytes that are not UTF-8 are read the way the expected text shows: E9 as é, and
  // 93 and 94 as curly double quotes.
  EXPECT_EQ(decodeText("Caf\xE9 \x93quoted\x94"), QStringLiteral("Caf\u00e9 \u201cquoted\u201d"));
}

TEST(MapColors, CodesAsMapFilesWriteThem) {
  EXPECT_EQ(WindowTextColorCode, -2147483640);
  EXPECT_EQ(colorFromCode(WindowTextColorCode), QColor(Qt::black));
  // Codes keep red in the low byte and blue in the high byte: red 0x12, green 0x34, blue 0x56 give
  // 0x563412.
  EXPECT_EQ(colorToCode(QColor(0x12, 0x34, 0x56)), 0x563412);
  EXPECT_EQ(colorFromCode(0x563412), QColor(0x12, 0x34, 0x56));
}

class MapFiles : public ::testing::Test {
protected:
  // Path of a file in the test's own temporary folder, church.csv unless another name is given.
  QString map(const QString& name = QStringLiteral("church.csv")) const { return dir.file(name); }
  TempDataDir dir;
  MapDocument document;
};

TEST_F(MapFiles, SavesPicturesThenLabelsWithTheirBitmaps) {
  addPicture(document, QRect(344, 106, 300, 200), filled({320, 240}, Qt::green));
  addLabel(document, QStringLiteral("NEW LABEL"));
  addLabel(document, QStringLiteral("   ")); // blank: not saved
  addPicture(document, QRect(10, 20, 30, 40), filled({30, 40}, Qt::red));
  const MapObjectId styled = addLabel(document, QStringLiteral("Main St, \"the\" church"));
  QFont font(QStringLiteral("Liberation Serif"), 14);
  font.setItalic(true);
  // Colour code 0x0000ff holds red in its low byte and is written as 255.
  document.setLabelFont(styled, font, 0x0000ff);

  // Pictures are written first, then labels, each in insertion order, whatever order they were
  // added in. The blank label is skipped, but the next one keeps its name Label3. Every line ends
  // in CR LF.
  ASSERT_TRUE(MapFile::save(document, map()).ok);
  EXPECT_EQ(readAll(map()), "Image1,344,106,300,200,,,,\r\n"
                            "Image2,10,20,30,40,,,,\r\n"
                            "Label1,\"NEW LABEL\",310,30,\"MS Sans Serif\",8,-2147483640,0,0\r\n"
                            "Label3,\"Main St, \"\"the\"\" church\",310,30,\"Liberation "
                            "Serif\",14,255,1,0\r\n");
  // The bitmap keeps its image's own 320 × 240, not the 300 × 200 geometry.
  EXPECT_EQ(QImage(dir.file("church1.bmp")).size(), QSize(320, 240));
  EXPECT_EQ(QImage(dir.file("church2.bmp")).pixelColor(0, 0), QColor(Qt::red));
  // Only the map and its pictures are left: no temporary files.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(MapFiles, ReadsBackWhatWasSaved) {
  addPicture(document, QRect(344, 106, 300, 200), filled({320, 240}, Qt::green));
  addPicture(document, QRect(5, 6, 7, 8), filled({7, 8}, Qt::red));
  addLabel(document, QStringLiteral("Turn left, then right"), {320, 40});
  // A negative x and a position outside the area are kept as written.
  const MapObjectId quoted = addLabel(document, QStringLiteral("The \"Old\" Mill"), {-20, 400});
  QFont font(QStringLiteral("Liberation Sans"), 12);
  font.setBold(true);
  document.setLabelFont(quoted, font, 0x00ff00);
  ASSERT_TRUE(MapFile::save(document, map()).ok);

  MapDocument read;
  // Font family, point size, bold, italic and colour code all come back from the label's line.
  ASSERT_TRUE(MapFile::load(read, map(), Area).ok);
  ASSERT_EQ(read.pictures().size(), 2);
  ASSERT_EQ(read.labels().size(), 2);
  EXPECT_EQ(read.pictures()[0].name, "Image1");
  EXPECT_EQ(read.pictures()[0].geometry, QRect(344, 106, 300, 200));
  EXPECT_EQ(read.pictures()[0].image.size(), QSize(320, 240));
  EXPECT_EQ(read.pictures()[1].image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(read.labels()[0].text, "Turn left, then right");
  const MapLabel& mill = read.labels()[1];
  EXPECT_EQ(mill.text, "The \"Old\" Mill");
  EXPECT_EQ(mill.position, QPoint(-20, 400));
  EXPECT_EQ(mill.font.family(), "Liberation Sans");
  EXPECT_EQ(mill.font.pointSize(), 12);
  EXPECT_TRUE(mill.font.bold());
  EXPECT_FALSE(mill.font.italic());
  EXPECT_EQ(mill.colorCode, 0x00ff00);
}

TEST_F(MapFiles, OpeningTwiceLeavesOneSetOfObjects) {
  addPicture(document, QRect(1, 2, 3, 4), filled({3, 4}, Qt::blue));
  addLabel(document, QStringLiteral("Here"));
  ASSERT_TRUE(MapFile::save(document, map()).ok);
  MapDocument read;
  ASSERT_TRUE(MapFile::load(read, map(), Area).ok);
  // A second load replaces the document's contents rather than adding to them, and loading pushes
  // no undo steps.
  ASSERT_TRUE(MapFile::load(read, map(), Area).ok);
  EXPECT_EQ(read.pictures().size(), 1);
  EXPECT_EQ(read.labels().size(), 1);
  EXPECT_EQ(read.undoStack().count(), 0);
}

TEST_F(MapFiles, AMissingPictureStopsTheOpeningAndKeepsWhatWasRead) {
  // Lines are read in order. Label1 is kept, Image2 fails because church2.bmp is missing, and
  // Label2 is never read.
  writeFile(map(), "Label1,First,1,2,Arial,10,0,0,0\r\n"
                   "Image2,5,5,10,10,,,,\r\n"
                   "Label2,Second,3,4,Arial,10,0,0,0\r\n");
  const MapFile::Result result = MapFile::load(document, map(), Area);
  EXPECT_FALSE(result.ok);
  // The message names the missing file with the platform's separators.
  EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(dir.file("church2.bmp"))))
      << result.message.toStdString();
  ASSERT_EQ(document.labels().size(), 1);
  EXPECT_EQ(document.labels()[0].text, "First");
  EXPECT_TRUE(document.pictures().isEmpty());
}

TEST_F(MapFiles, NeverReadsOutsideTheMapsFolder) {
  QDir(dir.path()).mkdir(QStringLiteral("maps"));
  // secret.bmp lies beside the maps folder, not inside it.
  filled({4, 4}, Qt::red).save(dir.file("secret.bmp"), "BMP");
  // A name that climbs out of the folder, and a link that points out of it.
  writeFile(dir.file("maps/a.csv"), "Image/../../secret,1,1,4,4,,,,\r\n");
  // The climbing name yields no picture file name, so the load fails.
  EXPECT_FALSE(MapFile::load(document, dir.file("maps/a.csv"), Area).ok);
  // A link inside the folder that points out of it is refused as well.
  QFile::link(dir.file("secret.bmp"), dir.file("maps/b1.bmp"));
  writeFile(dir.file("maps/b.csv"), "Image1,1,1,4,4,,,,\r\n");
  EXPECT_FALSE(MapFile::load(document, dir.file("maps/b.csv"), Area).ok);
  EXPECT_TRUE(document.pictures().isEmpty());
}

TEST_F(MapFiles, BadNumbersStopTheOpeningWithTheLine) {
  writeFile(map(), "Label1,Fine,1,2\r\n\r\nLabel2,Broken,x,2\r\n");
  const MapFile::Result result = MapFile::load(document, map(), Area);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.contains(QStringLiteral("Line 3"))) << result.message.toStdString();
  // The label read before the bad line stays in the document.
  EXPECT_EQ(document.labels().size(), 1);
}

TEST_F(MapFiles, DuplicateNamesInAFileAreMadeUnique) {
  // Only church1.bmp exists, so both Image1 lines must read it for the load to succeed. The
  // duplicate names are then made unique in the document.
  filled({2, 2}, Qt::red).save(dir.file("church1.bmp"), "BMP");
  writeFile(map(), "Image1,1,1,2,2,,,,\r\nImage1,5,5,2,2,,,,\r\n"
                   "Label1,a,1,1\r\nLabel1,b,1,1\r\n");
  ASSERT_TRUE(MapFile::load(document, map(), Area).ok);
  QStringList names;
  for (const MapPicture& p : document.pictures())
    names << p.name;
  for (const MapLabel& l : document.labels())
    names << l.name;
  EXPECT_EQ(names, (QStringList{"Image1", "Image2", "Label1", "Label2"}));
}

TEST_F(MapFiles, AnEmptyMasterPictureSurvivesSavingAndOpening) {
  // The picture has no image. Saving still writes church1.bmp, and the opened map has a master
  // with a null image.
  const MapObjectId master = addPicture(document, QRect(310, 80, 5, 5));
  addLabel(document, QStringLiteral("Labels only"));
  ASSERT_TRUE(MapFile::save(document, map()).ok);
  ASSERT_TRUE(QFile::exists(dir.file("church1.bmp")));
  MapDocument read;
  ASSERT_TRUE(MapFile::load(read, map(), Area).ok);
  ASSERT_NE(read.master(), nullptr);
  EXPECT_TRUE(read.master()->image.isNull());
  EXPECT_EQ(read.labels().size(), 1);
  (void)master;
}

// A map line of 12000 x 12000 used to print for seconds at 600 MB and save a bitmap as large;
// larger values used up the memory.
TEST_F(MapFiles, PicturesLargerThanAPictureMayBeAreCutAndSaidSo) {
  // Four times the area's size: 530 × 410 becomes 2120 × 1640.
  const QSize largest = Area.rect.size() * 4;
  filled({4, 4}, Qt::red).save(dir.file("church1.bmp"), "BMP");
  filled({largest.width() + 50, 10}, Qt::blue).save(dir.file("church2.bmp"), "BMP");
  filled({4, 4}, Qt::green).save(dir.file("church3.bmp"), "BMP");
  // Image1's geometry and Image3's width are too large, and Image2's bitmap is 50 px wider than
  // allowed. Image4 is within every limit.
  writeFile(map(), "Image1,338,18,12000,12000,,,,\r\n"
                   "Image2,10,10,20,10,,,,\r\n"
                   "Image3,10,10,2147483647,4,,,,\r\n"
                   "Image4,10,10,4,4,,,,\r\n");
  // church4.bmp is written after the map file; all that matters is that it exists when the map is
  // loaded.
  filled({4, 4}, Qt::green).save(dir.file("church4.bmp"), "BMP");
  const MapFile::Result result = MapFile::load(document, map(), Area);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  ASSERT_EQ(document.pictures().size(), 4);
  // The geometry is cut to the largest size, keeping its top-left corner.
  EXPECT_EQ(document.pictures()[0].geometry, QRect(QPoint(338, 18), largest));
  // The oversized bitmap is cut to the largest width and keeps its height of 10.
  EXPECT_EQ(document.pictures()[1].image.size(), QSize(largest.width(), 10));
  EXPECT_EQ(document.pictures()[2].geometry.size(), QSize(largest.width(), 4));
  EXPECT_EQ(document.pictures()[3].geometry.size(), QSize(4, 4));
  // Each cut picture is named in the notice, with the size from the file wherever that size was
  // too large.
  for (const char* says : {"Image1 (12000 \u00d7 12000)", "Image2", "Image3 (2147483647 \u00d7 4)"})
    EXPECT_TRUE(result.notice.contains(QString::fromUtf8(says))) << result.notice.toStdString();
  EXPECT_FALSE(result.notice.contains(QStringLiteral("Image4")));

  // Saved again, the bitmaps are no larger either.
  ASSERT_TRUE(MapFile::save(document, dir.file("again.csv")).ok);
  // again1.bmp keeps Image1's 4 × 4 bitmap, although its geometry is 2120 × 1640. again2.bmp has
  // the cut width, not the file's original extra 50 px.
  EXPECT_EQ(QImage(dir.file("again1.bmp")).size(), QSize(4, 4));
  EXPECT_EQ(QImage(dir.file("again2.bmp")).size(), QSize(largest.width(), 10));
}

// A map file used to be read whole, its pictures' files decoded whatever their size, and
// each picture and label named by searching all those before it.
TEST_F(MapFiles, AMapPastItsLimitsStopsWithAMessageNamingIt) {
  // Messages name paths with the platform's separators.
  const auto label = [](const QString& path) { return QDir::toNativeSeparators(path); };
  // One byte over FileSizeLimit is enough for the file to be refused.
  writeFile(map("big.csv"), QByteArray(MapFile::FileSizeLimit + 1, ' '));
  MapFile::Result result = MapFile::load(document, map("big.csv"), Area);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("The map file %1 is larger than 1024 kB, far more "
                                           "than any map; it was not opened.")
                                .arg(label(map("big.csv"))));

  QByteArray labels;
  // ObjectLimit + 1 lines, all named Label1. Duplicate names are renamed on reading, so only the
  // count stops the load.
  for (int i = 0; i <= MapFile::ObjectLimit; ++i)
    labels += "Label1,x,1,1\r\n";
  writeFile(map("labels.csv"), labels);
  result = MapFile::load(document, map("labels.csv"), Area);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("The map file %1 holds more than 1000 pictures and "
                                           "labels; the first 1000 were read.")
                                .arg(label(map("labels.csv"))));
  // The first ObjectLimit labels stay in the document.
  EXPECT_EQ(document.labels().size(), MapFile::ObjectLimit);

  // A picture file of 100 megapixels is not decoded, wherever it is opened.
  writeFile(dir.file("church1.bmp"), bitmapHeader(10000, 10000));
  const QString tooLarge = QStringLiteral("The picture file %1 is 10000 \u00d7 10000 pixels, "
                                          "more than the 64 megapixels a map picture may have; "
                                          "it was not opened.")
                               .arg(label(dir.file("church1.bmp")));
  // The label before the picture line is kept, and the load stops at the picture.
  writeFile(map(), "Label1,first,1,1\r\nImage1,0,0,10,10,,,,\r\n");
  result = MapFile::load(document, map(), Area);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, tooLarge);
  EXPECT_EQ(document.labels().size(), 1);
  // readPicture on its own gives the same message as load.
  EXPECT_EQ(MapFile::readPicture(dir.file("church1.bmp"), Area.largestPicture()).message, tooLarge);

  // On a screen of many dots an inch a picture may be that large, but all of a map's
  // pictures together come to 64 megapixels at most.
  const MapArea fine = MapArea::at(QPoint(0, 0), 600);
  // 9000 × 9000 is 81 megapixels, over the 64 megapixel total. The message names the picture at
  // which the total was passed.
  writeFile(dir.file("church1.bmp"), bitmapHeader(9000, 9000));
  result = MapFile::load(document, map(), fine);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, QStringLiteral("The pictures of the map %1 come to more than 64 "
                                           "megapixels together, more than a map may have; the "
                                           "pictures before %2 were read.")
                                .arg(label(map()), label(dir.file("church1.bmp"))));
}

TEST_F(MapFiles, AFailedSaveLeavesThePreviousMapWhole) {
  addPicture(document, QRect(1, 2, 3, 4), filled({3, 4}, Qt::blue));
  addLabel(document, QStringLiteral("Version one"));
  ASSERT_TRUE(MapFile::save(document, map()).ok);
  const QByteArray before = readAll(map());
  addLabel(document, QStringLiteral("Version two"));
  // The picture's file cannot be replaced: a folder stands in its place.
  ASSERT_TRUE(QFile::remove(dir.file("church1.bmp")));
  // A folder with something inside it stands at the bitmap's path, so no file can be written
  // there.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("church1.bmp/inside")));
  const MapFile::Result result = MapFile::save(document, map());
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(dir.file("church1.bmp"))))
      << result.message.toStdString();
  // The map file still holds the bytes of the first save.
  EXPECT_EQ(readAll(map()), before);
  // QDir::Files lists no folders, so the church1.bmp folder is not counted, and no temporary files
  // remain.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"church.csv"});
}

TEST(MapPictureFiles, MetafilesGetAClearMessage) {
  TempDataDir dir;
  // Text that is no picture, in a .emf file, yields no image and a message saying it cannot be
  // read.
  writeFile(dir.file("logo.emf"), "not really");
  const MapFile::PictureFile emf =
      MapFile::readPicture(dir.file("logo.emf"), Area.largestPicture());
  EXPECT_TRUE(emf.image.isNull());
  EXPECT_TRUE(emf.message.contains(QStringLiteral("cannot read"))) << emf.message.toStdString();
  writeFile(dir.file("broken.png"), "not a picture");
  // A .png that is no picture also yields a message.
  EXPECT_FALSE(
      MapFile::readPicture(dir.file("broken.png"), Area.largestPicture()).message.isEmpty());
  filled({3, 3}, Qt::red).save(dir.file("fine.png"), "PNG");
  EXPECT_EQ(MapFile::readPicture(dir.file("fine.png"), Area.largestPicture()).image.size(),
            QSize(3, 3));
}
