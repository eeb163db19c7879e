// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for map files (built with clang when VOWCRAFT_FUZZ is on): any bytes open
// without a crash, and every label read writes out and splits back to the same text.
#include "maps/mapfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("fuzz.csv"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  MapDocument document;
  MapFile::load(document, path, MapArea::at(QPoint(0, 0), 96));
  for (const MapLabel& label : document.labels())
    if (MapFile::splitFields(MapFile::labelLine(label)).value(1) != label.text)
      std::abort();
  return 0;
}
