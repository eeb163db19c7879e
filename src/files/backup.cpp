// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup.h"

#include "files/fileserror.h"
#include "files/sqlitecopy.h"
#include "guests/guesttables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

const QString SettingsFile = QStringLiteral("WedDat2.dat");

// Files that only make sense together: a restore brings in all of them or, for the to-do
// lists, at least one. Files a later version added may be missing from an older backup.
struct FileSet {
  QStringList names;
  bool anyOne = false;
  bool addedLater = false;
};

FileSet utilitySet() { return {{SettingsFile}}; }
FileSet guestSet() { return {{GuestFileName, GroupFileName}}; }
FileSet budgetSet() {
  return {
      {QStringLiteral("Budget1.DAT"), QStringLiteral("Budget2.DAT"), QStringLiteral("Who.DAT")}};
}
FileSet toDoSet() {
  FileSet set{{}, true};
  for (int n = 0; n <= 9; ++n)
    set.names << QStringLiteral("Event%1.dat").arg(n);
  return set;
}
FileSet seatingSet() { return {{SeatingFileName}}; }
// The seating rules and the table sizes, beside the plan.
FileSet seatRulesSet() { return {{QStringLiteral("SeatRules.dat")}, false, true}; }
FileSet seatTablesSet() { return {{QStringLiteral("SeatTables.dat")}, false, true}; }

QList<FileSet> setsOf(BackupChoice choice) {
  switch (choice) {
  case BackupChoice::BackupAll:
  case BackupChoice::RestoreAll:
    return {utilitySet(), guestSet(),     budgetSet(),    toDoSet(),
            seatingSet(), seatRulesSet(), seatTablesSet()};
  case BackupChoice::RestoreUtility:
    return {utilitySet()};
  case BackupChoice::RestoreGuests:
    return {guestSet()};
  case BackupChoice::RestoreBudget:
    return {budgetSet()};
  case BackupChoice::RestoreToDo:
    return {toDoSet()};
  case BackupChoice::RestoreSeating:
    return {seatingSet(), seatRulesSet(), seatTablesSet()};
  }
  return {};
}

bool isFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.isSymLink();
}

// The seating file is text: its options as 0/1, numbers, and the "---" between the trees.
bool isSeatingFile(const QString& path) {
  QFile file(path);
  if (file.size() > 64 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
    return false;
  const QList<QByteArray> lines = file.readAll().split('\n');
  if (lines.size() < 9)
    return false;
  auto line = [&](int i) { return lines[i].trimmed(); };
  for (int i : {0, 1, 4, 5})
    if (line(i) != "0" && line(i) != "1")
      return false;
  for (int i : {3, 6, 7}) {
    bool ok = false;
    line(i).toLongLong(&ok);
    if (!ok)
      return false;
  }
  for (const QByteArray& l : lines)
    if (l.trimmed() == "---")
      return true;
  return false;
}

CopyItem itemFor(const QString& name, const QString& from, const QString& to) {
  const CopyItem::Kind kind =
      name == SeatingFileName ? CopyItem::Kind::Plain : CopyItem::Kind::Table;
  return {QDir(from).filePath(name), QDir(to).filePath(name), kind};
}

// The map files of `from`'s maps folder (pictures and map texts, no subfolders, no links).
QList<CopyItem> mapItems(const QString& from, const QString& to) {
  QList<CopyItem> items;
  const QDir maps(QDir(from).filePath(MapsFolderName));
  if (!maps.exists())
    return items;
  const QString target = QDir(to).filePath(MapsFolderName);
  for (const QFileInfo& info : maps.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name))
    items.append(
        {info.absoluteFilePath(), QDir(target).filePath(info.fileName()), CopyItem::Kind::Plain});
  return items;
}

QString label(const QString& path) { return QDir::toNativeSeparators(path); }

void writeFully(const QString& path, QFile& in) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw FilesError(QStringLiteral("%1 could not be written.").arg(label(path)));
  char buffer[64 * 1024];
  while (true) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0)
      throw FilesError(QStringLiteral("%1 could not be read.").arg(label(in.fileName())));
    if (n == 0)
      break;
    if (out.write(buffer, n) != n)
      throw FilesError(
          QStringLiteral("%1 could not be written (is the disk full?).").arg(label(path)));
  }
  if (!out.flush() || ::fsync(out.handle()) != 0)
    throw FilesError(
        QStringLiteral("%1 could not be written (is the disk full?).").arg(label(path)));
}

void copyPlain(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("%1 could not be read.").arg(label(source)));
  writeFully(target, in);
  QFile::setPermissions(target, in.permissions());
}

QString stagedName(const QString& target) { return target + QStringLiteral(".vwnew"); }
QString setAsideName(const QString& target) { return target + QStringLiteral(".vwold"); }

} // namespace

QString backupChoiceCaption(BackupChoice choice) {
  static const char* const captions[BackupChoiceCount] = {
      "Backup All Data",         "Restore All Data",    "Restore Utility Data",
      "Restore Guest List Data", "Restore Budget Data", "Restore ToDo List Data",
      "Restore Seating Data"};
  return QString::fromLatin1(captions[int(choice)]);
}

QString notAFolderMessage(const QString& path) {
  return QStringLiteral("\"%1\" is not a folder on this computer.\n\nChoose the folder to use "
                        "in the box that follows, then press the button again.")
      .arg(path);
}

BackupPlan BackupPlan::make(BackupChoice choice, const QString& dataDirectory,
                            const QString& backupDirectory) {
  const QFileInfo data(dataDirectory);
  const QFileInfo backup(backupDirectory);
  if (!backup.isDir())
    throw FilesError(notAFolderMessage(backupDirectory));
  if (data.canonicalFilePath() == backup.canonicalFilePath())
    throw FilesError(QStringLiteral("The backup path %1 is the data folder itself.\n\nChoose "
                                    "another folder, for example on a USB stick.")
                         .arg(label(backupDirectory)));

  BackupPlan plan;
  const bool restore = isRestore(choice);
  const QString from = restore ? backupDirectory : dataDirectory;
  const QString to = restore ? dataDirectory : backupDirectory;
  const bool restoreAll = choice == BackupChoice::RestoreAll;

  for (const FileSet& set : setsOf(choice)) {
    QStringList present;
    for (const QString& name : set.names)
      if (isFile(QDir(from).filePath(name)))
        present << name;
    if (restore) {
      // Restoring everything skips a part the backup never held (a budget never opened),
      // but the settings record is always there.
      const bool optional = set.addedLater || (restoreAll && set.names.first() != SettingsFile);
      if (present.isEmpty() && optional)
        continue;
      for (const QString& name : set.names) {
        if (present.contains(name) || (set.anyOne && !present.isEmpty()))
          continue;
        throw FilesError(
            QStringLiteral("The backup folder %1 holds no %2.\n\nNothing was "
                           "restored; your data files are unchanged.")
                .arg(label(backupDirectory), set.anyOne ? set.names.join(u'/') : name));
      }
      for (const QString& name : std::as_const(present)) {
        const QString path = QDir(from).filePath(name);
        const bool ours =
            name == SeatingFileName ? isSeatingFile(path) : sqlitecopy::isOurTable(path);
        if (!ours)
          throw FilesError(QStringLiteral("%1 is not a Vowcraft data file, or it is damaged.\n\n"
                                          "Nothing was restored; your data files are unchanged.")
                               .arg(label(path)));
      }
    }
    for (const QString& name : std::as_const(present))
      plan.m_items.append(itemFor(name, from, to));
  }
  if (choice == BackupChoice::BackupAll || restoreAll)
    plan.m_items += mapItems(from, to);
  return plan;
}

QList<CopyItem> programFilesPlan(const QString& programPath, const QString& folder) {
  if (!QFileInfo(folder).isDir())
    throw FilesError(notAFolderMessage(folder));
  QList<CopyItem> items;
  items.append({programPath, QDir(folder).filePath(QFileInfo(programPath).fileName()),
                CopyItem::Kind::Plain});
  const QDir installation(QStringLiteral(":/install"));
  for (const QString& name : installation.entryList(QDir::Files, QDir::Name))
    items.append({installation.filePath(name), QDir(folder).filePath(name), CopyItem::Kind::Plain});
  return items;
}

bool copyPlan(const QList<CopyItem>& items, Progress& progress,
              const std::function<void()>& beforeSwap) {
  QStringList staged;
  auto removeStaged = [&] {
    for (const QString& path : std::as_const(staged))
      QFile::remove(path);
  };

  // Stage every file under a temporary name; the targets stay untouched.
  try {
    for (int i = 0; i < items.size(); ++i) {
      const CopyItem& item = items[i];
      QDir().mkpath(QFileInfo(item.target).absolutePath());
      const QString temp = stagedName(item.target);
      staged << temp;
      if (item.kind == CopyItem::Kind::Table) {
        // Steps within one table count as a share of its own step.
        struct Share : Progress {
          Progress& outer;
          int index, count;
          Share(Progress& p, int i, int n) : outer(p), index(i), count(n) {}
          bool advance(qint64 done, qint64 total) override {
            return outer.advance(qint64(index) * 1000 + (total > 0 ? done * 1000 / total : 0),
                                 qint64(count) * 1000);
          }
        } share(progress, i, int(items.size()));
        if (!sqlitecopy::copyTable(item.source, temp, share)) {
          removeStaged();
          return false;
        }
      } else {
        copyPlain(item.source, temp);
      }
      if (!progress.advance(qint64(i + 1) * 1000, qint64(items.size()) * 1000)) {
        removeStaged();
        return false;
      }
    }
  } catch (...) {
    removeStaged();
    throw;
  }

  if (beforeSwap)
    beforeSwap();

  // Swap: each old file (and a stale journal of it) goes aside, the new one takes its name.
  struct Swapped {
    QString target;
    bool hadOld = false;
    bool hadJournal = false;
  };
  QList<Swapped> done;
  auto undo = [&] {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      QFile::remove(it->target);
      if (it->hadOld)
        QFile::rename(setAsideName(it->target), it->target);
      if (it->hadJournal)
        QFile::rename(setAsideName(it->target + QStringLiteral("-journal")),
                      it->target + QStringLiteral("-journal"));
    }
  };
  for (const CopyItem& item : items) {
    Swapped swap{item.target};
    const QString journal = item.target + QStringLiteral("-journal");
    QFile::remove(setAsideName(item.target));
    QFile::remove(setAsideName(journal));
    bool ok = true;
    if (QFileInfo::exists(item.target)) {
      swap.hadOld = QFile::rename(item.target, setAsideName(item.target));
      ok = swap.hadOld;
    }
    if (ok && QFileInfo::exists(journal)) {
      swap.hadJournal = QFile::rename(journal, setAsideName(journal));
      ok = swap.hadJournal;
    }
    if (ok)
      done.append(swap);
    if (!ok || !QFile::rename(stagedName(item.target), item.target)) {
      if (!ok) {
        if (swap.hadOld)
          QFile::rename(setAsideName(item.target), item.target);
      }
      undo();
      removeStaged();
      throw FilesError(QStringLiteral("%1 could not be replaced.\n\nThe files there are as they "
                                      "were before.")
                           .arg(label(item.target)));
    }
  }
  for (const Swapped& swap : std::as_const(done)) {
    QFile::remove(setAsideName(swap.target));
    QFile::remove(setAsideName(swap.target + QStringLiteral("-journal")));
  }
  return true;
}
