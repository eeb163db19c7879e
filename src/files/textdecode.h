// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Text from other programs: UTF-16 when it starts with its byte-order mark, UTF-8 (a
// byte-order mark skipped) or, when the bytes are not valid UTF-8, Windows-1252 as older
// programs wrote it.
QString decodeText(const QByteArray& bytes);

// Text taken in from another file for a field: C0 control characters are dropped (a NUL
// would cut the text short wherever it is shown). A field of several lines keeps its tabs
// and line breaks; in a field of one line each tab or line break becomes a blank.
QString cleanFieldText(const QString& text, bool multiLine);
