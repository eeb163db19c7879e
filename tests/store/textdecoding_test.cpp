// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/textdecoding.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The readers of foreign text once decoded these differently: some kept a byte-order mark
// in front of text that then fell back to Windows-1252, one turned the unassigned bytes
// into U+FFFD, and the ones that knew no UTF-16 read it as Windows-1252.
TEST(TextDecoding, ReadsEveryFileByOneRule) {
  const std::pair<QByteArray, QString> cases[] = {
      {"plain", QStringLiteral("plain")},
      {"Zo\xC3\xAB", QStringLiteral("Zo\u00EB")},
      {"\xEF\xBB\xBF"
       "Zo\xC3\xAB",
       QStringLiteral("Zo\u00EB")},
      // Not UTF-8: Windows-1252, whose 0x80..0x9F are not Latin-1.
      {"Zo\xEB \x80 \x93hi\x94", QStringLiteral("Zo\u00EB \u20AC \u201Chi\u201D")},
      // The five bytes Windows-1252 leaves unassigned keep their C1 value.
      {"\x81\x8D\x8F\x90\x9D\xE9", QStringLiteral("\u0081\u008D\u008F\u0090\u009D\u00E9")},
      // A byte-order mark in front of text that is not UTF-8 after all is dropped as well.
      {"\xEF\xBB\xBF"
       "Caf\xE9",
       QStringLiteral("Caf\u00E9")},
      // A broken sequence anywhere makes the whole text Windows-1252.
      {"\xC3\xA9 \xC3", QStringLiteral("\u00C3\u00A9 \u00C3")},
      {QByteArray("\xFF\xFEZ\0\xEB\0", 6), QStringLiteral("Z\u00EB")},
      {QByteArray("\xFE\xFF\0Z\0\xEB", 6), QStringLiteral("Z\u00EB")},
      {"", QString()},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(decodeText(bytes), text) << bytes.toHex(' ').constData();
}

TEST(TextDecoding, Windows1252BytesGoBothWays) {
  for (int byte = 0; byte < 256; ++byte) {
    const QString text = decodeWindows1252(QByteArray(1, char(byte)));
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(windows1252Byte(text[0].unicode()), byte) << byte;
  }
  EXPECT_EQ(windows1252Byte(u'\u20AC'), 0x80);
  EXPECT_EQ(windows1252Byte(u'\u0100'), -1);
  EXPECT_EQ(windows1252Byte(u'\u4E2D'), -1);
}

} // namespace
