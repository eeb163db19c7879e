// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

// 0x80..0x9F of Windows-1252; the rest of the page is Latin-1. Unused bytes keep their
// C1 value, as Windows itself maps them.
constexpr std::array<char16_t, 32> High1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decode1252(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    text += QChar(b >= 0x80 && b < 0xA0 ? High1252[b - 0x80] : char16_t(b));
  }
  return text;
}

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

QString CodePage::decode(const QByteArray& bytes, int codePage) {
  if (codePage == 1252 || codePage <= 0)
    return decode1252(bytes);
  // Converters are looked up once per page; a page the system lacks reads as 1252.
  static QHash<int, bool> known;
  auto found = known.constFind(codePage);
  if (found == known.constEnd())
    found = known.insert(codePage, QStringDecoder(converterName(codePage).constData()).isValid());
  if (!*found)
    return decode1252(bytes);
  QStringDecoder decoder(converterName(codePage).constData());
  return decoder.decode(bytes);
}

int CodePage::windows1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < int(High1252.size()); ++i)
    if (High1252[i] == c)
      return 0x80 + i;
  return -1;
}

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
