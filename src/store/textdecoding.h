// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Text files from other programs and older versions (imports, maps, seating plans, sample
// wordings) are read by one rule, so that one file reads the same everywhere: UTF-16 when it
// starts with its byte-order mark; otherwise UTF-8, a byte-order mark skipped; and when the
// bytes are not valid UTF-8, Windows-1252 as older Windows programs wrote it (the byte-order
// mark skipped there too).
QString decodeText(QByteArrayView bytes);

// Windows-1252, byte for byte. It differs from Latin-1 only in 0x80..0x9F; the five bytes it
// leaves unassigned keep their C1 value, as Windows itself reads them.
QString decodeWindows1252(QByteArrayView bytes);

// The Windows-1252 byte of a character, or -1 when that page has none for it.
int windows1252Byte(char16_t c);
