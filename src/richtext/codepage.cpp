// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/codepage.h"

#include "store/textdecoding.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// Maps a Windows code page number to the name Qt's converters use for it. Any page not listed gets
// the "windows-" prefix, so 1250 gives "windows-1250".
QByteArray converterName(int codePage) {
  switch (codePage) {
  case 10000:
    return "macintosh";
  case 437:
  case 850:
  case 852:
  case 866:
    return "ibm" + QByteArray::number(codePage);
  case 932:
    return "Shift_JIS";
  case 936:
    return "GBK";
  case 949:
    return "EUC-KR";
  case 950:
    return "Big5";
  case 65001:
    return "UTF-8";
  default:
    return "windows-" + QByteArray::number(codePage);
  }
}

} // namespace

// Page 1252, and 0 or a negative page (no page given), go to the built-in decoder without any
// lookup.
QString CodePage::decode(const QByteArray& bytes, int codePage) {
  if (codePage == 1252 || codePage <= 0)
    return decodeWindows1252(bytes);
  // Converters are looked up once per page; a page the system lacks reads as 1252.
  static QHash<int, bool> known;
  auto found = known.constFind(codePage);
  if (found == known.constEnd())
    found = known.insert(codePage, QStringDecoder(converterName(codePage).constData()).isValid());
  if (!*found)
    return decodeWindows1252(bytes);
  // A fresh decoder is made for each call, so no partial-character state from an earlier text
  // carries over.
  QStringDecoder decoder(converterName(codePage).constData());
  return decoder.decode(bytes);
}

// Turns a font's \fcharset number into the code page that decode() should use for that font's
// bytes.
int CodePage::ofCharset(int charset) {
  switch (charset) {
  case 77:
    return 10000;
  case 128:
    return 932;
  case 129:
    return 949;
  case 134:
    return 936;
  case 136:
    return 950;
  case 161:
    return 1253;
  case 162:
    return 1254;
  case 163:
    return 1258;
  case 177:
    return 1255;
  case 178:
    return 1256;
  case 186:
    return 1257;
  case 204:
    return 1251;
  case 222:
    return 874;
  case 238:
    return 1250;
  case 255:
    return 850;
  default:
    return 0; // ANSI, default, symbol and the rest: the document's page
  }
}
