// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

// The reader on any bytes, taken both as Latin-1 (every byte a character) and as UTF-8;
// whatever it reads must write again and read back without fault.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv); // text layout needs the font database
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text =
      (size > 0 && data[0] & 1) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
  QTextDocument document;
  Rtf::read(text, document);
  QTextDocument again;
  Rtf::read(Rtf::write(document), again);
  return 0;
}
