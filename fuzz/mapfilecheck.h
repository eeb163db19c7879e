// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzzinput.h"
#include "maps/mapfile.h"

namespace fuzzinput {

// A map file from any bytes, its pictures' bitmaps being the same bytes (a line that is no
// picture or label is skipped, so one input is both): it opens without fault, every label
// read writes out and splits back to the same text, and the map saved and opened again holds
// the same pictures and labels.
inline QString checkMapFile(QByteArrayView data, const QString& folder) {
  QDir dir(folder);
  for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden))
    dir.remove(file);
  const QString path = dir.filePath(QStringLiteral("map.csv"));
  for (const QString& name :
       {QStringLiteral("map.csv"), QStringLiteral("map1.bmp"), QStringLiteral("map2.bmp")})
    if (!writeFile(dir.filePath(name), data))
      return QStringLiteral("the input could not be written");
  const MapArea area = MapArea::at(QPoint(0, 0), 96);
  MapDocument document;
  const MapFile::Result opened = MapFile::load(document, path, area);
  if (!opened.ok && opened.message.isEmpty())
    return QStringLiteral("a map that did not open says nothing");
  for (const MapLabel& label : document.labels())
    if (MapFile::splitFields(MapFile::labelLine(label)).value(1) != label.text)
      return QStringLiteral("a label's text does not split back: ") + label.text;

  const QString copy = dir.filePath(QStringLiteral("copy.csv"));
  if (const MapFile::Result saved = MapFile::save(document, copy); !saved.ok)
    return QStringLiteral("the map could not be saved: ") + saved.message;
  MapDocument again;
  if (const MapFile::Result reopened = MapFile::load(again, copy, area); !reopened.ok)
    return QStringLiteral("a saved map does not open: ") + reopened.message;
  if (again.pictures().size() != document.pictures().size())
    return QStringLiteral("a saved map opens with other pictures");
  for (qsizetype i = 0; i < again.pictures().size(); ++i)
    if (again.pictures()[i].geometry != document.pictures()[i].geometry)
      return QStringLiteral("a saved picture opens elsewhere");
  QStringList texts;
  for (const MapLabel& label : document.labels())
    if (!label.text.trimmed().isEmpty())
      texts << label.text;
  QStringList textsAgain;
  for (const MapLabel& label : again.labels())
    textsAgain << label.text;
  if (texts != textsAgain)
    return QStringLiteral("a saved map opens with other labels");
  return {};
}

} // namespace fuzzinput
