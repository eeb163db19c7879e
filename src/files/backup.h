// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/progress.h"
#include "seating/file/seatingfile.h" // SeatingFileName

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Backup and restore of the data files: which files each choice moves, the checks a restore
// makes before it changes anything, and the copying itself.

// The seven choices of the "Backup / Restore" group, in their order on screen.
enum class BackupChoice {
  BackupAll,
  RestoreAll,
  RestoreUtility,
  RestoreGuests,
  RestoreBudget,
  RestoreToDo,
  RestoreSeating
};
inline constexpr int BackupChoiceCount = 7;

QString backupChoiceCaption(BackupChoice choice);
inline bool isRestore(BackupChoice choice) { return choice != BackupChoice::BackupAll; }

inline const QString MapsFolderName = QStringLiteral("maps");

// One file to copy: from `source` to `target`, both absolute.
struct CopyItem {
  enum class Kind { Table, Plain };
  QString source;
  QString target;
  Kind kind = Kind::Table;
};

// What a restore takes from a backup folder; more is refused with a message naming the file.
// A guest list of ten thousand guests takes some 10 MB, a map picture a few.
inline constexpr qint64 RestoredTableSizeLimit = qint64(256) * 1024 * 1024;
inline constexpr int RestoredMapFileLimit = 1000;
inline constexpr qint64 RestoredMapFileSizeLimit = qint64(64) * 1024 * 1024;

// The files a choice moves. A backup copies whatever of its group the data folder holds; a
// restore brings in what the backup folder holds of its group and refuses (FilesError naming
// the file, nothing changed) when a file it needs is missing or is not one of ours.
class BackupPlan {
public:
  static BackupPlan make(BackupChoice choice, const QString& dataDirectory,
                         const QString& backupDirectory);

  const QList<CopyItem>& items() const { return m_items; }

private:
  QList<CopyItem> m_items;
};

// Copies a plan's files: every file is first written under a temporary name beside its
// target, then all are swapped in at once; a failure or Cancel before the swap removes the
// temporary files, and a failure during the swap puts the old files back. `beforeSwap` runs
// once everything is staged (the program closes its tables there). False on Cancel; throws
// FilesError on failure, with the target folder as it was.
bool copyPlan(const QList<CopyItem>& items, Progress& progress,
              const std::function<void()>& beforeSwap = {});

// "Backup Program Files": the program itself and the installation files (sample texts)
// into `folder`.
QList<CopyItem> programFilesPlan(const QString& programPath, const QString& folder);

// What "Backup All Data" says once it has copied `count` files into `folder`.
QString backupDoneMessage(qsizetype count, const QString& folder);

// The text a user sees when a path is no folder here.
QString notAFolderMessage(const QString& path);
