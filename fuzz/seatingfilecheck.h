// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzzinput.h"
#include "seating/file/seatingfile.h"

namespace fuzzinput {

// Seating.dat from any bytes: whatever is read writes out and reads back whole, and a plan
// once written reads back to the same plan and the same bytes.
inline QString checkSeatingFile(QByteArrayView data) {
  const QString path = QStringLiteral("Seating.dat");
  SeatingFileContents contents;
  const SeatingFileRead read = parseSeatingFile(data.toByteArray(), path, contents);
  if (!read.isComplete() && !read.error.contains(path))
    return QStringLiteral("the message does not name the file: ") + read.error;

  const QByteArray written = seatingFileBytes(contents);
  SeatingFileContents again;
  const SeatingFileRead reread = parseSeatingFile(written, path, again);
  if (!reread.isComplete())
    return QStringLiteral("a written plan does not read back: ") + reread.error;
  if (seatingFileBytes(again) != written)
    return QStringLiteral("a written plan reads back different");
  SeatingFileContents third;
  parseSeatingFile(seatingFileBytes(again), path, third);
  if (!(third == again))
    return QStringLiteral("a plan read back twice differs");
  return {};
}

} // namespace fuzzinput
