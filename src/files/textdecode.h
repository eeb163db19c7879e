// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Text from other programs: UTF-8 (a byte-order mark skipped) or, when the bytes are not
// valid UTF-8, Windows-1252 as older programs wrote it.
QString decodeText(const QByteArray& bytes);
