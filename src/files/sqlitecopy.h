// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/progress.h"

#include <QString>
#include <QStringList>

// Table files copied and checked below the table store: a copy taken with SQLite's online
// backup is consistent even while the program has the table open.
namespace sqlitecopy {

// True when `path` is a readable table file of ours: an SQLite database with our mark and
// field list that, when `checkPages` is set, passes SQLite's quick check of every page.
bool isOurTable(const QString& path, bool checkPages = true);

// The field names a table file of ours declares, in their order; empty when it is none.
QStringList fieldNames(const QString& path);

// Copies the table file `source` to `target` (replaced), page by page. False when `progress`
// asked to stop; the target is then removed. Throws FilesError on failure, naming the source
// when it cannot be read and `shownTarget` (the file the user knows the copy as; `target`
// when empty) when the copy cannot be written.
bool copyTable(const QString& source, const QString& target, Progress& progress,
               const QString& shownTarget = QString());

} // namespace sqlitecopy
