// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textdecode.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five holes stay as they are.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text[i] = byte >= 0x80 && byte < 0xA0 ? QChar(Windows1252High[byte - 0x80]) : QChar(byte);
  }
  return text;
}

} // namespace

QString decodeText(const QByteArray& bytes) {
  QByteArrayView view(bytes);
  // Windows' "Unicode" text, as Notepad and spreadsheets save it, says so by its first bytes.
  for (const auto& [mark, encoding] :
       {std::pair{QByteArrayView("\xFF\xFE"), QStringConverter::Utf16LE},
        std::pair{QByteArrayView("\xFE\xFF"), QStringConverter::Utf16BE}}) {
    if (view.startsWith(mark)) {
      QStringDecoder utf16(encoding, QStringConverter::Flag::Stateless);
      return utf16(view.sliced(2));
    }
  }
  if (view.startsWith("\xEF\xBB\xBF"))
    view = view.sliced(3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(view);
  if (!utf8.hasError())
    return text;
  return fromWindows1252(view.toByteArray());
}

QString cleanFieldText(const QString& text, bool multiLine) {
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
    return text;
  QString clean;
  clean.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() >= 0x20) {
      clean += c;
    } else if (c == u'\t' || c == u'\n' || c == u'\r') {
      if (multiLine)
        clean += c;
      else if (!(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
        clean += u' '; // CR LF is one break, one blank
    }
  }
  return clean;
}
