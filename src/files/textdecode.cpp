// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textdecode.h"

#include <algorithm>

QString cleanFieldText(const QString& text, bool multiLine) {
  // Text without control characters is returned as it came.
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
    return text;
  QString clean;
  clean.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() >= 0x20) {
      clean += c;
    } else if (c == u'\t' || c == u'\n' || c == u'\r') {
      // Example: on one line "a\r\nb" becomes "a b" and "a\tb" becomes "a b". A NUL or any other
      // C0 character is dropped in either mode.
      if (multiLine)
        clean += c;
      else if (!(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
        clean += u' '; // CR LF is one break, one blank
    }
  }
  return clean;
}
