// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maps/mapdocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// Map files: one text line per picture, then one per label that is not blank, fields joined
// with commas, lines ending CR LF, UTF-8. Each picture's image goes to a BMP file beside the
// map, named from the map's name and the picture's number (church.csv, Image2: church2.bmp).
//
// Picture line: name, left, top, width, height and four empty fields.
// Label line:   name, text, left, top, font face, size in points, colour code, italic, bold.
namespace MapFile {

// What a map file may hold: a larger file is not opened, and the opening stops at the
// picture or label past the object limit or at the picture that would take the map's pictures
// together past the pixel limit, keeping what was read. A picture file of more pixels than
// the pixel limit is not decoded at all. A map of a few pictures and labels takes a few
// kilobytes and megapixels.
inline constexpr qint64 FileSizeLimit = 1024 * 1024;
inline constexpr int ObjectLimit = 1000;
inline constexpr qint64 PixelLimit = qint64(64) * 1000 * 1000;

// Outcome of a save or an opening; the message says what went wrong for the user.
struct Result {
  bool ok = true;
  QString message;
  QString notice; // what the user should know of a map that did open: values cut
};

// A field with a blank, a comma, a double quote or a control character goes in double
// quotes with inner quotes doubled; every other field, an empty one too, is written bare.
QString joinFields(const QStringList& fields);
// The reverse: commas separate fields, and so do blanks and control characters outside
// quotes; a quoted field runs to its closing quote, a doubled quote standing for one.
QStringList splitFields(const QString& line);

QString pictureLine(const MapPicture& picture);
QString labelLine(const MapLabel& label);

// The map file's name ending ".csv", as the save dialog's default extension gives it.
QString withMapSuffix(const QString& path);
// The picture file of a picture: the map's full name less its last four characters, the
// picture's name from its sixth character on (at most ten), ".bmp". Empty when the name
// would lead out of the map's folder.
QString pictureFileName(const QString& mapFile, const QString& pictureName);

// Writes the map and its pictures under temporary names in the map's folder and renames them
// only once all are written, so a failed save leaves the previous map whole. An empty picture
// is written as a white bitmap of its size, so the map can be opened again.
Result save(const MapDocument& document, const QString& mapFile);

// Replaces the document's objects with the map's (the undo history is forgotten). Lines are
// read in order; a picture file that is missing or unreadable, or a line that cannot be read,
// stops the opening with a message, the objects read so far staying. Nothing outside the map
// file's folder is read. A picture larger than the area allows (MapArea::largestPicture) is
// cut to that size, its bitmap too, and the notice says so.
Result load(MapDocument& document, const QString& mapFile, const MapArea& area);

// A picture file for "Open Graphic": JPEG, BMP, ICO or PNG, its top-left part of at most
// `largest` pixels. The message explains a failure, Windows metafiles and files of more than
// PixelLimit pixels in particular; the notice says when the picture was cut.
struct PictureFile {
  QImage image;
  QString message;
  QString notice;
};
PictureFile readPicture(const QString& path, const QSize& largest);

// The top-left part of `image` of at most `largest` pixels.
QImage boundedImage(const QImage& image, const QSize& largest);

} // namespace MapFile
