// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Bytes of an RTF text in a Windows code page (\ansicpg, a font's \fcharset). Windows-1252
// is built in; other pages go through Qt's converters where the system has them, and fall
// back to Windows-1252 where it has not.
namespace CodePage {

constexpr int Default = 1252;

QString decode(const QByteArray& bytes, int codePage);
// The code page a font's character set stands for; 0 when it names none (use the document's).
int ofCharset(int charset);

} // namespace CodePage
