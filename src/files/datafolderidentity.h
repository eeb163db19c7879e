// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The data folder's own name for itself: a random UUID made the first time something asks
// for it and kept in a table file of its own in the folder. It goes wherever the folder's
// files go (a moved or copied folder, a backup and its restore), so what the program hands to
// other programs under it (the calendar's entries) stays recognisable to them. The folder's
// path is no identity (it changes with a move) and neither is anything the user edits.

// DataFolder.dat: one record, the identity in FolderID.
inline const QString DataFolderFileName = QStringLiteral("DataFolder.dat");

namespace DataFolderField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString FolderId = QStringLiteral("FolderID");
} // namespace DataFolderField

// The identity of the data folder `directory`, made and stored when the folder has none yet
// (or an empty record). Throws StoreError when the file cannot be made, or is there but is
// damaged or not ours: a new identity would make every calendar entry a stranger, so the
// file is never silently replaced.
QString dataFolderIdentity(const QString& directory);
