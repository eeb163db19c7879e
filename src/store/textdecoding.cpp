// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/textdecoding.h"

#include <QStringDecoder>

#include <array>
#include <utility>

namespace {

// Indexed by byte - 0x80, for the 32 bytes 0x80 to 0x9F only.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString decodeWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Bytes outside 0x80 to 0x9F keep their own value as the code point, as in Latin-1.
    text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
  }
  return text;
}

int windows1252Byte(char16_t c) {
  // ASCII and 0xA0 to 0xFF map to themselves; anything else is searched in the table, and its
  // position gives the byte.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < int(Windows1252High.size()); ++i)
    if (Windows1252High[size_t(i)] == c)
      return 0x80 + i;
  return -1;
}

QString decodeText(QByteArrayView bytes) {
  // Windows' "Unicode" text, as Notepad and spreadsheets save it, says so by its first bytes.
  for (const auto& [mark, encoding] :
       {std::pair{QByteArrayView("\xFF\xFE"), QStringConverter::Utf16LE},
        std::pair{QByteArrayView("\xFE\xFF"), QStringConverter::Utf16BE}}) {
    // A two-byte UTF-16 mark is dropped and the rest decoded in that byte order.
    if (bytes.startsWith(mark)) {
      QStringDecoder utf16(encoding, QStringConverter::Flag::Stateless);
      return utf16(bytes.sliced(2));
    }
  }
  // The UTF-8 mark is dropped before decoding, so the Windows-1252 fallback also never sees it.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    bytes = bytes.sliced(3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(bytes);
  // A single invalid sequence anywhere sends the whole text to Windows-1252.
  if (!utf8.hasError())
    return text;
  return decodeWindows1252(bytes);
}
