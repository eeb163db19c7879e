// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzzinput.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"

#include <QTextDocument>

namespace fuzzinput {

// A card text from any bytes, taken as Latin-1 (every byte a character) or as UTF-8 by its
// first byte: whatever is read writes out as RTF that reads back whole to the same text, as
// the card editor stores and shows it.
inline QString checkRtf(QByteArrayView data) {
  const QByteArray bytes = data.toByteArray();
  const QString text =
      (!bytes.isEmpty() && (bytes[0] & 1)) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
  QTextDocument document;
  const Rtf::ReadResult read = Rtf::read(text, document);
  if (!read.complete && read.error.isEmpty())
    return QStringLiteral("a read that stopped says nothing");
  QTextDocument again;
  const Rtf::ReadResult reread = Rtf::read(Rtf::write(document), again);
  if (read.complete && !reread.complete)
    return QStringLiteral("a written text does not read back whole: ") + reread.error;
  if (read.complete && again.toPlainText() != document.toPlainText())
    return QStringLiteral("a written text reads back different");
  return {};
}

} // namespace fuzzinput
