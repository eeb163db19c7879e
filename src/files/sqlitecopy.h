// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/progress.h"

#include <QString>

// Table files copied and checked below the table store: a copy taken with SQLite's online
// backup is consistent even while the program has the table open.
namespace sqlitecopy {

// True when `path` is a readable table file of ours: an SQLite database with our mark and
// field list that, when `checkPages` is set, passes SQLite's quick check of every page.
bool isOurTable(const QString& path, bool checkPages = true);

// Copies the table file `source` to `target` (replaced), page by page. False when `progress`
// asked to stop; the target is then removed. Throws FilesError naming the file on failure.
bool copyTable(const QString& source, const QString& target, Progress& progress);

} // namespace sqlitecopy
