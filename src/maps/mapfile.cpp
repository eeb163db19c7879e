// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/mapfile.h"

#include "store/textdecoding.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace MapFile {

namespace {

// Every code point up to U+0020 counts as blank: space, tab, CR, LF and the other C0 control
// characters. Because CR is included, the CR left at the end of each line when load splits on LF
// alone is skipped like a space.
bool isSpaceOrControl(QChar c) { return c.unicode() <= ' '; }

// Quotes are needed for exactly the characters splitFields would otherwise read as a separator or
// as the start of a quoted field.
bool needsQuotes(const QString& field) {
  for (QChar c : field)
    if (isSpaceOrControl(c) || c == QLatin1Char(',') || c == QLatin1Char('"'))
      return true;
  return false;
}

// Italic and bold are written as "1" or "0". Load takes only "1" as true, so any other value, a
// missing field too, reads as false.
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// One file to be put in place once every file of the save is written.
struct PendingFile {
  // The path the file ends up under once the rename succeeds.
  QString target;
  QByteArray bytes;
  // Empty until writeTemporary has created the temporary file; removeTemporaries skips entries
  // where it is still empty.
  QString temporary;
};

// Deletes each entry's temporary. After a successful rename the temporary path no longer exists,
// so save passes only the entries not yet renamed.
void removeTemporaries(const QList<PendingFile>& files) {
  for (const PendingFile& file : files)
    if (!file.temporary.isEmpty())
      QFile::remove(file.temporary);
}

// Returns an empty string on success, otherwise the reason for the user. The temporary is created
// in the target's own folder as ".name.XXXXXX", so the later rename stays on one file system and
// replaces the target in one step.
QString writeTemporary(PendingFile& file) {
  const QFileInfo target(file.target);
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
  // Without this the QTemporaryFile destructor would delete the file before save can rename it.
  temporary.setAutoRemove(false);
  if (!temporary.open())
    return temporary.errorString();
  // Recorded straight after opening, before any write can fail, so a half-written temporary is
  // still found and removed on error.
  file.temporary = temporary.fileName();
  if (temporary.write(file.bytes) != file.bytes.size() || !temporary.flush())
    return temporary.errorString();
  // flush only hands the bytes to the system; fsync makes them reach the disk before the rename
  // shows the file under its final name.
  if (::fsync(temporary.handle()) != 0)
    return QStringLiteral("the disk did not take the data");
  // The replaced file keeps its permissions; a new one gets the usual ones.
  temporary.setPermissions(target.exists() ? QFile::permissions(file.target)
                                           : QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadOther);
  temporary.close();
  return {};
}

QString saveError(const QString& path, const QString& reason) {
  return QStringLiteral("The map could not be saved to %1: %2.")
      .arg(QDir::toNativeSeparators(path), reason);
}

// `line` is 1-based, as load counts lines.
QString lineError(const QString& mapFile, int line) {
  return QStringLiteral("Line %1 of the map file %2 cannot be read.")
      .arg(line)
      .arg(QDir::toNativeSeparators(mapFile));
}

// An all-white picture is how an empty one is saved.
bool isBlank(const QImage& image) {
  // Converting to RGB32 lets one loop read every format as QRgb words. The mask drops the alpha
  // byte, so only the colour has to be white.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if ((line[x] & 0xffffff) != 0xffffff)
        return false;
  }
  return true;
}

// "12000 × 12000"
QString sizeText(const QSize& size) {
  return QStringLiteral("%1 \u00d7 %2").arg(size.width()).arg(size.height());
}

// Multiplies in 64 bits: 50000 × 50000 is 2.5 billion, beyond the range of int.
qint64 pixelsOf(const QSize& size) { return qint64(size.width()) * size.height(); }

// Whether a picture of this size is refused before it is decoded.
bool tooManyPixels(const QSize& size) { return size.isValid() && pixelsOf(size) > PixelLimit; }

// The limit is shown in megapixels: 64,000,000 / 1,000,000 gives 64.
QString tooLargeToOpen(const QString& path, const QSize& size) {
  return QStringLiteral("The picture file %1 is %2 pixels, more than the %3 megapixels a map "
                        "picture may have; it was not opened.")
      .arg(QDir::toNativeSeparators(path), sizeText(size))
      .arg(PixelLimit / (1000 * 1000));
}

// A picture file, no more of it than `largest`: a larger one is cut while it is read where
// its format allows, and one of more than PixelLimit pixels is not read. `fullSize` is the
// size the file gives.
QImage readBounded(const QString& path, const QSize& largest, QSize& fullSize) {
  // QImageReader::size reads only the header. It is invalid when the format cannot tell its size
  // without decoding.
  QImageReader reader(path);
  fullSize = reader.size();
  // Example: 12000 × 12000 is 144,000,000 pixels, more than 64,000,000, so nothing is decoded.
  // 8000 × 8000 equals the limit and is read.
  if (tooManyPixels(fullSize))
    return {};
  // Example: a 3000 × 500 file with `largest` 2000 × 1500 gets a clip rect of 2000 × 500 at (0,
  // 0). A file that fits is read whole.
  if (fullSize.isValid() && fullSize.boundedTo(largest) != fullSize)
    reader.setClipRect(QRect(QPoint(0, 0), fullSize.boundedTo(largest)));
  QImage image = reader.read();
  // When the header gave no size, the decoded size stands in for it, so callers can still compare
  // the full size with the returned image.
  if (!image.isNull() && !fullSize.isValid())
    fullSize = image.size();
  // Cuts again to `largest` in case the image read is still larger, so the returned image never
  // exceeds it.
  return boundedImage(image, largest);
}

// Returns false both for a missing field and for text that is not a whole number.
bool readInt(const QStringList& fields, int index, int& value) {
  if (index >= fields.size())
    return false;
  bool ok = false;
  value = fields.at(index).toInt(&ok);
  return ok;
}

} // namespace

// Example: {"Image2", "a,b", "", "say \"hi\""} becomes Image2,"a,b",,"say ""hi""".
QString joinFields(const QStringList& fields) {
  QStringList written;
  written.reserve(fields.size());
  for (const QString& field : fields) {
    if (needsQuotes(field))
      written << QLatin1Char('"') +
                     QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                     QLatin1Char('"');
    else
      written << field;
  }
  return written.join(QLatin1Char(','));
}

// Example: a, "b ""c""" , gives "a", then b "c", then an empty field for the trailing comma. A
// line that is empty or holds only blanks gives no fields at all.
QStringList splitFields(const QString& line) {
  QStringList fields;
  const qsizetype end = line.size();
  qsizetype p = 0;
  // Blanks and control characters around fields and around commas are dropped, never kept in a
  // field.
  auto skipBlanks = [&] {
    while (p < end && isSpaceOrControl(line.at(p)))
      ++p;
  };
  skipBlanks();
  while (p < end) {
    QString field;
    // A quoted field with no closing quote runs to the end of the line.
    if (line.at(p) == QLatin1Char('"')) {
      ++p;
      while (p < end) {
        if (line.at(p) == QLatin1Char('"')) {
          if (p + 1 < end && line.at(p + 1) == QLatin1Char('"')) {
            field += QLatin1Char('"');
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        field += line.at(p++);
      }
    } else {
      const qsizetype start = p;
      // An unquoted field ends at the first blank, control character or comma, so "a b" gives two
      // fields.
      while (p < end && !isSpaceOrControl(line.at(p)) && line.at(p) != QLatin1Char(','))
        ++p;
      field = line.mid(start, p - start);
    }
    fields << field;
    skipBlanks();
    // Only one comma is consumed here. A second comma right after it leaves p on a comma, and the
    // next pass reads an empty unquoted field, so "a,,b" gives three fields.
    if (p < end && line.at(p) == QLatin1Char(',')) {
      // Example: "x,,,," gives five fields, x and four empty ones, as a picture line needs.
      if (p + 1 == end)
        fields << QString(); // a trailing comma ends with an empty field
      ++p;
      skipBlanks();
    }
  }
  return fields;
}

QString pictureLine(const MapPicture& picture) {
  const QRect& g = picture.geometry;
  // The four trailing empty fields keep the layout the header describes; load reads only the first
  // five fields of a picture line.
  return joinFields({picture.name, QString::number(g.left()), QString::number(g.top()),
                     QString::number(g.width()), QString::number(g.height()), QString(), QString(),
                     QString(), QString()});
}

QString labelLine(const MapLabel& label) {
  // The point size is truncated to a whole number: 10.5 is written as "10".
  return joinFields({label.name, label.text, QString::number(label.position.x()),
                     QString::number(label.position.y()), label.font.family(),
                     QString::number(int(label.font.pointSizeF())),
                     QString::number(label.colorCode), flag(label.font.italic()),
                     flag(label.font.bold())});
}

QString withMapSuffix(const QString& path) {
  // The check ignores case: "map.CSV" is returned unchanged and "map" becomes "map.csv". An empty
  // path stays empty.
  if (path.isEmpty() || path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
    return path;
  return path + QStringLiteral(".csv");
}

QString pictureFileName(const QString& mapFile, const QString& pictureName) {
  // Takes up to ten characters from index 5. Example: church.csv with Image2 gives "2", and left()
  // drops ".csv", so the result is church2.bmp.
  const QString number = pictureName.mid(5, 10);
  // Refusing separators keeps the picture file in the map's folder. Control characters are refused
  // too.
  for (QChar c : number)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < ' ')
      return {};
  return mapFile.left(mapFile.size() - 4) + number + QStringLiteral(".bmp");
}

Result save(const MapDocument& document, const QString& mapFile) {
  // Every bitmap is encoded in memory before any file is touched, so a picture that cannot be
  // encoded returns before the disk changes.
  QList<PendingFile> files;
  QString text;
  for (const MapPicture& picture : document.pictures()) {
    text += pictureLine(picture) + QStringLiteral("\r\n");
    // A picture whose name gives no file name still gets its line but no bitmap; load stops at
    // that line as missing.
    const QString bitmapFile = pictureFileName(mapFile, picture.name);
    if (bitmapFile.isEmpty())
      continue;
    QImage image = picture.image;
    if (image.isNull()) {
      // A 0 × 0 geometry would give a null image, which cannot be saved as BMP, so expandedTo
      // keeps it at least 1 × 1.
      image = QImage(picture.geometry.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
      image.fill(Qt::white);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
      return {false, saveError(bitmapFile, QStringLiteral("the picture cannot be written")), {}};
    files.append({bitmapFile, bytes, {}});
  }
  for (const MapLabel& label : document.labels())
    if (!label.text.trimmed().isEmpty())
      text += labelLine(label) + QStringLiteral("\r\n");
  // The map itself last: its new lines never point at pictures that are not yet in place.
  files.append({mapFile, text.toUtf8(), {}});

  // All temporaries are written before any rename. A failure here removes every temporary made so
  // far and leaves the existing files as they were.
  for (PendingFile& file : files) {
    if (const QString error = writeTemporary(file); !error.isEmpty()) {
      removeTemporaries(files);
      return {false, saveError(file.target, error), {}};
    }
  }
  // std::rename replaces an existing target. Files are renamed in list order, so each bitmap is in
  // place before the map file.
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QByteArray from = QFile::encodeName(files[i].temporary);
    const QByteArray to = QFile::encodeName(files[i].target);
    if (std::rename(from.constData(), to.constData()) != 0) {
      // Files before i are already in place under their final names; only entry i and those after
      // it still have temporaries.
      removeTemporaries(files.mid(i));
      return {false, saveError(files[i].target, QStringLiteral("the file cannot be replaced")), {}};
    }
  }
  // The default Result is ok with an empty message and no notice.
  return {};
}

Result load(MapDocument& document, const QString& mapFile, const MapArea& area) {
  // The document is cleared before the file is opened, so a map that cannot be opened leaves an
  // empty document.
  document.clear();
  QFile file(mapFile);
  if (!file.open(QIODevice::ReadOnly))
    return {
        false,
        QStringLiteral("The map file %1 cannot be opened.").arg(QDir::toNativeSeparators(mapFile)),
        {}};
  // 1 MiB; the message gives FileSizeLimit / 1024, which is 1024 kB.
  if (file.size() > FileSizeLimit)
    return {false,
            QStringLiteral("The map file %1 is larger than %2 kB, far more than any map; it was "
                           "not opened.")
                .arg(QDir::toNativeSeparators(mapFile))
                .arg(FileSizeLimit / 1024),
            {}};
  // Compared below with each bitmap's canonical folder.
  const QString folder = QFileInfo(mapFile).canonicalPath();
  // Splitting on LF alone leaves the CR of CR LF endings, which splitFields treats as a blank.
  const QStringList lines = decodeText(file.readAll()).split(QLatin1Char('\n'));
  const QSize largest = area.largestPicture();
  // Pictures whose size or bitmap was larger than a picture may be.
  QStringList cut;
  // Builds the notice from the cut list and returns it empty when nothing was cut, so every return
  // below can pass notice(cut).
  const auto notice = [&](const QStringList& pictures) {
    if (pictures.isEmpty())
      return QString();
    return QStringLiteral("The map %1 makes %2 larger than a map picture can be, so %3 cut to "
                          "%4 pixels at most: %5.")
        .arg(QDir::toNativeSeparators(mapFile),
             pictures.size() == 1 ? QStringLiteral("a picture") : QStringLiteral("pictures"),
             pictures.size() == 1 ? QStringLiteral("it was") : QStringLiteral("they were"),
             sizeText(largest), pictures.join(QStringLiteral(", ")));
  };

  int objects = 0;
  qint64 pixels = 0; // of the pictures read
  // `number` is 1-based, as lineError reports it.
  for (int number = 1; number <= lines.size(); ++number) {
    const QStringList fields = splitFields(lines.at(number - 1));
    // Blank lines are skipped, among them the empty one after the final CR LF.
    if (fields.isEmpty())
      continue;
    const QString& name = fields.at(0);
    // A case-sensitive search anywhere in the name. A name holding both words is read as a
    // picture, since that branch is checked first. Names with neither are skipped and not counted.
    const bool isPicture = name.contains(QLatin1String("Image"));
    // Only pictures and labels count. The 1001st such line stops the opening, and the first 1000
    // objects stay in the document.
    if ((isPicture || name.contains(QLatin1String("Label"))) && ++objects > ObjectLimit)
      return {false,
              QStringLiteral("The map file %1 holds more than %2 pictures and labels; the "
                             "first %2 were read.")
                  .arg(QDir::toNativeSeparators(mapFile))
                  .arg(ObjectLimit),
              notice(cut)};
    if (isPicture) {
      MapPicture picture = document.newPicture(area);
      int left = 0, top = 0, width = 0, height = 0;
      // All four values, left, top, width and height, must be whole numbers, or the line is
      // reported as unreadable.
      if (!readInt(fields, 1, left) || !readInt(fields, 2, top) || !readInt(fields, 3, width) ||
          !readInt(fields, 4, height))
        return {false, lineError(mapFile, number), notice(cut)};
      const QString bitmapFile = pictureFileName(mapFile, name);
      const QFileInfo bitmap(bitmapFile);
      // Only a file of the map's own folder is read, whatever links lie in the way.
      QImage image;
      QSize fileSize;
      // canonicalPath resolves links, so a bitmap that is a link into another folder fails the
      // comparison. It is then treated as missing, with fileSize left invalid. The budget check
      // adds the part of this picture that fits `largest`, the same measure `pixels` accumulates
      // below.
      if (!bitmapFile.isEmpty() && bitmap.exists() && bitmap.canonicalPath() == folder) {
        // The budget is checked before the picture is decoded.
        if (QImageReader reader(bitmap.canonicalFilePath());
            reader.size().isValid() &&
            pixels + pixelsOf(reader.size().boundedTo(largest)) > PixelLimit)
          return {false,
                  QStringLiteral("The pictures of the map %1 come to more than %2 megapixels "
                                 "together, more than a map may have; the pictures before %3 "
                                 "were read.")
                      .arg(QDir::toNativeSeparators(mapFile))
                      .arg(PixelLimit / (1000 * 1000))
                      .arg(QDir::toNativeSeparators(bitmapFile)),
                  notice(cut)};
        // The reader of the check above has gone out of scope here; readBounded opens the file
        // again.
        image = readBounded(bitmap.canonicalFilePath(), largest, fileSize);
      }
      // The checks go from most to least specific. When no file was read, fileSize is invalid and
      // only the last message applies.
      if (image.isNull() && tooManyPixels(fileSize))
        return {false, tooLargeToOpen(bitmapFile, fileSize), notice(cut)};
      // The file is within the pixel limit but larger than `largest`, and the clipped read still
      // gave nothing.
      if (image.isNull() && fileSize.isValid() && fileSize.boundedTo(largest) != fileSize)
        return {false,
                QStringLiteral("The picture file %1 of the map is %2 pixels, too large "
                               "to open.")
                    .arg(QDir::toNativeSeparators(bitmapFile), sizeText(fileSize)),
                notice(cut)};
      if (image.isNull())
        return {false,
                QStringLiteral("The picture file %1 of the map is missing or cannot be "
                               "read.")
                    .arg(QDir::toNativeSeparators(bitmapFile.isEmpty() ? name : bitmapFile)),
                notice(cut)};
      // Names stay unique, and so do the picture files named after them.
      const QString fileOfName = pictureFileName(mapFile, name);
      // A clash is a name already in the document, or another picture whose name leads to the same
      // bitmap file. The picture then keeps the name newPicture gave it.
      bool clash = document.nameInUse(name);
      for (const MapPicture& other : document.pictures())
        clash = clash || pictureFileName(mapFile, other.name) == fileOfName;
      if (!clash)
        picture.name = name;
      // A width or height of zero or less becomes 1.
      const QSize given(qMax(1, width), qMax(1, height));
      picture.geometry = QRect(QPoint(left, top), area.bounded(given));
      // Each picture is listed at most once: with the size from its line when the area cut its
      // geometry, otherwise with its file's size when the read cut the bitmap.
      if (picture.geometry.size() != given)
        cut << QStringLiteral("%1 (%2)").arg(name, sizeText(given));
      else if (image.size() != fileSize)
        cut << QStringLiteral("%1 (%2)").arg(name, sizeText(fileSize));
      picture.image = image;
      // Counts the decoded, possibly cut image, matching the boundedTo measure of the budget check
      // above.
      pixels += pixelsOf(image.size());
      if (picture.name == QLatin1String(MapDocument::MasterName) && isBlank(image))
        picture.image = QImage(); // saved while still empty
      document.insertPicture(picture);
    } else if (name.contains(QLatin1String("Label"))) {
      MapLabel label = document.newLabel(area);
      int left = 0, top = 0;
      // The size check guards fields.at(1) below; readInt already covers fields 2 and 3.
      if (fields.size() < 2 || !readInt(fields, 2, left) || !readInt(fields, 3, top))
        return {false, lineError(mapFile, number), notice(cut)};
      if (!document.nameInUse(name))
        label.name = name;
      label.text = fields.at(1);
      label.position = QPoint(left, top);
      // Missing or empty fields 4 to 8 leave the values from newLabel; a size below 1 is ignored.
      if (fields.size() > 4 && !fields.at(4).isEmpty())
        label.font.setFamily(fields.at(4));
      int size = 0, color = 0;
      if (readInt(fields, 5, size) && size >= 1)
        label.font.setPointSize(size);
      if (readInt(fields, 6, color))
        label.colorCode = color;
      // QStringList::value returns an empty string past the end, which reads as false.
      label.font.setItalic(fields.value(7) == QLatin1String("1"));
      label.font.setBold(fields.value(8) == QLatin1String("1"));
      document.insertLabel(label);
    }
  }
  return {true, QString(), notice(cut)};
}

// Example: 3000 × 500 with `largest` 2000 × 1500 copies the top-left 2000 × 500. A null image, or
// one that fits, is returned unchanged.
QImage boundedImage(const QImage& image, const QSize& largest) {
  if (image.isNull() || image.size().boundedTo(largest) == image.size())
    return image;
  return image.copy(QRect(QPoint(0, 0), image.size().boundedTo(largest)));
}

PictureFile readPicture(const QString& path, const QSize& largest) {
  // Lower-casing catches "MAP.EMF" as well. Metafiles get their own message before any read is
  // tried.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf"))
    return {{},
            QStringLiteral("%1 is a Windows metafile (EMF or WMF), which this system cannot "
                           "read.\nSave the picture as PNG, JPEG or BMP and open that file.")
                .arg(QFileInfo(path).fileName()),
            {}};
  QSize fileSize;
  const QImage image = readBounded(path, largest, fileSize);
  // The checks go in the same order as in load: over the pixel limit, then too large to clip, then
  // unreadable.
  if (image.isNull() && tooManyPixels(fileSize))
    return {{}, tooLargeToOpen(path, fileSize), {}};
  if (image.isNull() && fileSize.isValid() && fileSize.boundedTo(largest) != fileSize)
    return {{},
            QStringLiteral("The picture file %1 is %2 pixels, too large to open.\nMake it "
                           "smaller, for example to %3 pixels, and open that file.")
                .arg(QDir::toNativeSeparators(path), sizeText(fileSize), sizeText(largest)),
            {}};
  if (image.isNull())
    return {{},
            QStringLiteral("The picture file %1 cannot be read.\nVowcraft reads JPEG, BMP, "
                           "icon and PNG pictures.")
                .arg(QDir::toNativeSeparators(path)),
            {}};
  QString notice;
  // The two sizes differ only when readBounded cut the picture.
  if (image.size() != fileSize)
    notice = QStringLiteral("The picture %1 is %2 pixels, larger than a map picture can be; "
                            "its top-left part of %3 pixels was placed.")
                 .arg(QFileInfo(path).fileName(), sizeText(fileSize), sizeText(image.size()));
  return {image, {}, notice};
}

} // namespace MapFile
