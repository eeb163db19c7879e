// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Merge.zip: the guest list handed from one copy of the program to another. It holds the
// guest table as one entry, GuestLst.dat.
namespace mergearchive {

inline const QString ArchiveName = QStringLiteral("Merge.zip");
inline const QString MergeTableName = QStringLiteral("MergeG.dat");
// Larger than any guest list; an archive of more bytes, or an entry that unpacks beyond it
// (zip bombs), is refused.
inline constexpr qint64 DefaultSizeLimit = qint64(256) * 1024 * 1024;

// Writes `folder`/Merge.zip (replaced) holding a consistent copy of the guest table file
// `guestFile`. Returns the archive's path; throws FilesError.
QString write(const QString& guestFile, const QString& folder);

// Unpacks the guest table of the archive `zipPath` into `target` (replaced only once the
// whole entry is read and found to be one of our tables). Whatever names, folders, links or
// sizes the archive claims, nothing else is written. Throws FilesError with a message naming
// the archive for a missing, damaged or foreign archive.
void extractGuestTable(const QString& zipPath, const QString& target,
                       qint64 sizeLimit = DefaultSizeLimit);
// The same from the archive's bytes in memory; `zipPath` names it in the messages.
void extractGuestTable(const QByteArray& bytes, const QString& zipPath, const QString& target,
                       qint64 sizeLimit = DefaultSizeLimit);

} // namespace mergearchive
