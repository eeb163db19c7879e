// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup.h"

#include "budget/budgettables.h"
#include "events/todotable.h"
#include "files/datafolderidentity.h"
#include "files/fileserror.h"
#include "files/sqlitecopy.h"
#include "guests/guesttables.h"
#include "seating/seatroom.h"
#include "seating/seatrules.h"
#include "seating/seattables.h"
#include "shell/guestfields.h"
#include "shell/settingsrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

#include <algorithm>

namespace {

// The settings file is the one set a RestoreAll never treats as optional.
const QString SettingsFile = QStringLiteral("WedDat2.dat");

// Files that only make sense together: a restore brings in all of them or, for the to-do
// lists, at least one. Files of `extra` go along when they are there; a backup made before
// they existed restores without them, as does one missing a whole set a later version added.
struct FileSet {
  // names are the set's own files. anyOne means one of them is enough. addedLater lets a backup
  // lack the whole set. extra files are copied when present but never required.
  QStringList names;
  bool anyOne = false;
  bool addedLater = false;
  QStringList extra = {};
};

// The folder's identity belongs with its settings: restored, the calendar entries it names
// stay the ones the couple's calendar already holds.
FileSet utilitySet() { return {{SettingsFile}, false, false, {DataFolderFileName}}; }
// anyOne and addedLater default to false, so both guest files must be in the backup.
FileSet guestSet() { return {{GuestFileName, GroupFileName}}; }
FileSet budgetSet() {
  return {
      {QStringLiteral("Budget1.DAT"), QStringLiteral("Budget2.DAT"), QStringLiteral("Who.DAT")}};
}
// With anyOne set, a to-do restore needs at least one of Event0.dat to Event9.dat.
FileSet toDoSet() {
  FileSet set{{}, true};
  for (int n = 0; n <= 9; ++n)
    set.names << QStringLiteral("Event%1.dat").arg(n);
  return set;
}
FileSet seatingSet() { return {{SeatingFileName}}; }
// The seating rules and the table sizes, beside the plan.
FileSet seatRulesSet() { return {{SeatRulesFileName}, false, true}; }
FileSet seatTablesSet() { return {{SeatTablesFileName}, false, true}; }
// The room of the floor plan.
FileSet seatRoomSet() { return {{SeatRoomFileName}, false, true}; }

// BackupAll and RestoreAll share the full list, and RestoreSeating brings the three sets that go
// with the plan. An enum value not listed gives an empty list, so nothing is planned.
QList<FileSet> setsOf(BackupChoice choice) {
  switch (choice) {
  case BackupChoice::BackupAll:
  case BackupChoice::RestoreAll:
    return {utilitySet(), guestSet(),     budgetSet(),     toDoSet(),
            seatingSet(), seatRulesSet(), seatTablesSet(), seatRoomSet()};
  case BackupChoice::RestoreUtility:
    return {utilitySet()};
  case BackupChoice::RestoreGuests:
    return {guestSet()};
  case BackupChoice::RestoreBudget:
    return {budgetSet()};
  case BackupChoice::RestoreToDo:
    return {toDoSet()};
  case BackupChoice::RestoreSeating:
    return {seatingSet(), seatRulesSet(), seatTablesSet(), seatRoomSet()};
  }
  return {};
}

// A symbolic link is refused even when it points at a file.
bool isFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.isSymLink();
}

const QString NothingRestored =
    QStringLiteral("\n\nNothing was restored; your data files are unchanged.");

// Whole megabytes, rounded down: 5,500,000 bytes gives "5".
QString megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

// A seating file is ours when the seating page reads it whole, with the page's own reader;
// otherwise its message says why not.
void checkSeatingFile(const QString& path) {
  SeatingFileContents contents;
  const SeatingFileRead read = readSeatingFile(path, contents);
  // Any read that is not complete stops the plan, with the reader's own message and the
  // nothing-restored note.
  if (!read.isComplete())
    throw FilesError(read.error + NothingRestored);
}

void checkTableFile(const QString& path) {
  // Size is checked before sqlitecopy::isOurTable looks at the content.
  if (QFileInfo(path).size() > RestoredTableSizeLimit)
    throw FilesError(QStringLiteral("%1 is larger than %2 MB, more than any Vowcraft table "
                                    "holds.")
                         .arg(QDir::toNativeSeparators(path), megabytes(RestoredTableSizeLimit)) +
                     NothingRestored);
  if (!sqlitecopy::isOurTable(path))
    throw FilesError(QStringLiteral("%1 is not a Vowcraft data file, or it is damaged.")
                         .arg(QDir::toNativeSeparators(path)) +
                     NothingRestored);
}

// What each data table is, told by fields that table needs and the others lack. A file is
// taken for the kind whose fields it holds, the kind with the most of them when several fit
// (the guest list holds a field named like the groups').
struct TableKind {
  const char* what; // for the user
  QStringList fields;
  QStringList fileNames;
};

const QList<TableKind>& tableKinds() {
  // Built once on first call by an immediately invoked lambda; the returned reference points into
  // this static list.
  static const QList<TableKind> kinds = [] {
    using SettingsField::numbered;
    QStringList toDoFiles;
    for (int n = 0; n <= 9; ++n)
      toDoFiles << QStringLiteral("Event%1.dat").arg(n);
    return QList<TableKind>{
        {"the settings (names, captions and printing settings)",
         {numbered(SettingsField::EventCaption, 1), numbered(SettingsField::GuestOfCaption, 3),
          numbered(SettingsField::MenuCaption, 1)},
         {SettingsFile}},
        {"the guest list",
         {GuestField::FirstN, GuestField::LastN, GuestField::AddLine1, GuestField::Addressee,
          GuestField::SeatFirst, GuestField::SeatGuest},
         {GuestFileName}},
        {"the guest groups", {GroupField::Caption}, {GroupFileName}},
        {"a to-do list",
         {ToDoField::ByDate, ToDoField::By, ToDoField::Days, ToDoField::Init, ToDoField::Item},
         toDoFiles},
        {"the budget's categories",
         {CategoryField::Item, CategoryField::Pays, CategoryField::Budget,
          CategoryField::OverUnder},
         {QStringLiteral("Budget1.DAT")}},
        {"the budget's items",
         {ItemField::Counter, ItemField::Item, ItemField::Total, ItemField::Deposit,
          ItemField::DueDate},
         {QStringLiteral("Budget2.DAT")}},
        {"the budget's payers", {PayerField::Who, PayerField::Key}, {QStringLiteral("Who.DAT")}},
        {"the data folder's identity", {DataFolderField::FolderId}, {DataFolderFileName}},
        {"the seating rules",
         {SeatRuleField::GuestA, SeatRuleField::GuestB, SeatRuleField::PlusA, SeatRuleField::PlusB,
          SeatRuleField::Kind},
         {SeatRulesFileName}},
        {"the seating tables' sizes",
         {SeatTableField::Name, SeatTableField::Seats, SeatTableField::Shape,
          SeatTableField::Rotation},
         {SeatTablesFileName}},
        {"the room of the floor plan",
         {SeatRoomField::Kind, SeatRoomField::X, SeatRoomField::Y, SeatRoomField::Width,
          SeatRoomField::Depth},
         {SeatRoomFileName}},
    };
  }();
  return kinds;
}

const TableKind* kindNamed(const QString& fileName) {
  // Names match without regard to case, so "BUDGET1.DAT" finds the budget's categories; the first
  // kind listing the name wins.
  for (const TableKind& kind : tableKinds())
    if (kind.fileNames.contains(fileName, Qt::CaseInsensitive))
      return &kind;
  return nullptr;
}

const TableKind* kindHolding(const QStringList& fields) {
  const TableKind* found = nullptr;
  for (const TableKind& kind : tableKinds()) {
    const bool holds = std::all_of(kind.fields.begin(), kind.fields.end(), [&](const QString& f) {
      return fields.contains(f, Qt::CaseInsensitive);
    });
    // Only kinds whose every field the file holds qualify, and the one with more fields wins. The
    // guest list fits both its own kind and the groups', and its six fields beat one. On a tie the
    // earlier kind stays, since the test is strictly greater.
    if (holds && (!found || kind.fields.size() > found->fields.size()))
      found = &kind;
  }
  return found;
}

// Refuses a table of the backup that is not the table its name says: a file copied over
// another under the wrong name would replace, say, the guest list with the payers.
void checkTableKind(const QString& path) {
  const TableKind* expected = kindNamed(QFileInfo(path).fileName());
  // A name no kind lists has no expected kind, so its check is skipped.
  if (!expected)
    return;
  const TableKind* found = kindHolding(sqlitecopy::fieldNames(path));
  if (found == expected)
    return;
  const QString holds = found ? QStringLiteral("it holds %1").arg(QString::fromUtf8(found->what))
                              : QStringLiteral("its fields are not those of any Vowcraft table");
  throw FilesError(
      QStringLiteral("%1 should hold %2, but %3.\n\nNothing was restored; your "
                     "data files are unchanged.")
          .arg(QDir::toNativeSeparators(path), QString::fromUtf8(expected->what), holds));
}

CopyItem itemFor(const QString& name, const QString& from, const QString& to) {
  // Only the seating file is copied byte for byte; every other file goes through the table copy.
  const CopyItem::Kind kind =
      name == SeatingFileName ? CopyItem::Kind::Plain : CopyItem::Kind::Table;
  return {QDir(from).filePath(name), QDir(to).filePath(name), kind};
}

// The map files of `from`'s maps folder (pictures and map texts, no subfolders, no links);
// a restore checks them against its limits.
QList<CopyItem> mapItems(const QString& from, const QString& to, bool restore) {
  QList<CopyItem> items;
  const QDir maps(QDir(from).filePath(MapsFolderName));
  if (!maps.exists())
    return items;
  const QString target = QDir(to).filePath(MapsFolderName);
  const QFileInfoList files = maps.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
  // The limits apply only to restores. The file count is checked before any single size, and
  // either check stops the plan before anything is copied.
  if (restore && files.size() > RestoredMapFileLimit)
    throw FilesError(QStringLiteral("The maps folder %1 holds %2 files, more than the %3 a "
                                    "restore takes.")
                         .arg(QDir::toNativeSeparators(maps.path()))
                         .arg(files.size())
                         .arg(RestoredMapFileLimit) +
                     NothingRestored);
  for (const QFileInfo& info : files) {
    if (restore && info.size() > RestoredMapFileSizeLimit)
      throw FilesError(QStringLiteral("%1 is larger than %2 MB, more than any map or map "
                                      "picture needs.")
                           .arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                                megabytes(RestoredMapFileSizeLimit)) +
                       NothingRestored);
    items.append(
        {info.absoluteFilePath(), QDir(target).filePath(info.fileName()), CopyItem::Kind::Plain});
  }
  return items;
}

QString label(const QString& path) { return QDir::toNativeSeparators(path); }

// Copies `in` to `path`; failures name `shown`, the file the user knows.
void writeFully(const QString& path, QFile& in, const QString& shown) {
  QFile out(path);
  auto failed = [&] {
    // ResourceError from QFile is reported as a full disk; any other error gives its text.
    return FilesError(out.error() == QFileDevice::ResourceError
                          ? diskFullMessage(shown)
                          : writeFailedMessage(shown, out.errorString()));
  };
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw failed();
  // A 64 KiB stack buffer; read() returns -1 on error and 0 at the end of the source.
  char buffer[64 * 1024];
  while (true) {
    const qint64 n = in.read(buffer, sizeof buffer);
    if (n < 0)
      throw FilesError(QStringLiteral("%1 could not be read.").arg(label(in.fileName())));
    if (n == 0)
      break;
    if (out.write(buffer, n) != n)
      throw failed();
  }
  // flush() hands Qt's buffer to the system, and fsync() then asks for it on disk. A write that
  // fails only at that point is still reported, with ENOSPC and EDQUOT shown as a full disk.
  if (!out.flush())
    throw failed();
  if (::fsync(out.handle()) != 0)
    throw FilesError(errno == ENOSPC || errno == EDQUOT ? diskFullMessage(shown)
                                                        : writeFailedMessage(shown, QString()));
}

void copyPlain(const QString& source, const QString& temporary, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("%1 could not be read.").arg(label(source)));
  writeFully(temporary, in, target);
  // The staged copy takes the source's permissions, so the swap leaves the restored file with
  // them.
  QFile::setPermissions(temporary, in.permissions());
}

// The folder of `path`, or the nearest folder above it that exists, when files cannot be
// made there because it is read-only (a write-protected stick, a folder of someone else's).
QString readOnlyFolderOf(const QString& path) {
  // The climb finds the nearest existing folder, since the target's folder may not exist yet and
  // is only made later by mkpath.
  QFileInfo folder(QFileInfo(path).absolutePath());
  while (!folder.exists() && !folder.isRoot())
    folder = QFileInfo(folder.absolutePath());
  const QByteArray name = QFile::encodeName(folder.absoluteFilePath());
  if (::access(name.constData(), W_OK) == 0)
    return QString();
  // Only read-only, permission and not-permitted errors name the folder. Any other errno gives an
  // empty string, leaving the copy itself to report.
  return errno == EROFS || errno == EACCES || errno == EPERM ? folder.absoluteFilePath()
                                                             : QString();
}

// Staged and set-aside files sit beside their target with a suffix, so every rename stays within
// one folder.
QString stagedName(const QString& target) { return target + QStringLiteral(".vwnew"); }
QString setAsideName(const QString& target) { return target + QStringLiteral(".vwold"); }

} // namespace

QString backupChoiceCaption(BackupChoice choice) {
  // Indexed by the enum's value, so the order here must follow BackupChoice's and fill
  // BackupChoiceCount entries.
  static const char* const captions[BackupChoiceCount] = {
      "Backup All Data",         "Restore All Data",    "Restore Utility Data",
      "Restore Guest List Data", "Restore Budget Data", "Restore ToDo List Data",
      "Restore Seating Data"};
  return QString::fromLatin1(captions[int(choice)]);
}

QString backupDoneMessage(qsizetype count, const QString& folder) {
  // A count of 1 reads "1 file was"; any other count reads "files were".
  return QStringLiteral("The backup is complete: %1 %2 copied to %3.\n\nVowcraft starts again "
                        "now.")
      .arg(count)
      .arg(count == 1 ? QStringLiteral("file was") : QStringLiteral("files were"))
      .arg(QDir::toNativeSeparators(folder));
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
  // Canonical paths resolve links and "..", so the same folder reached by two routes is still
  // refused.
  if (data.canonicalFilePath() == backup.canonicalFilePath())
    throw FilesError(QStringLiteral("The backup path %1 is the data folder itself.\n\nChoose "
                                    "another folder, for example on a USB stick.")
                         .arg(label(backupDirectory)));

  BackupPlan plan;
  const bool restore = isRestore(choice);
  // A restore copies from the backup folder into the data folder; a backup copies the other way.
  const QString from = restore ? backupDirectory : dataDirectory;
  const QString to = restore ? dataDirectory : backupDirectory;
  const bool restoreAll = choice == BackupChoice::RestoreAll;

  for (const FileSet& set : setsOf(choice)) {
    QStringList present;
    // present holds the set's files and extras that exist in the source folder as plain files.
    for (const QString& name : set.names + set.extra)
      if (isFile(QDir(from).filePath(name)))
        present << name;
    if (restore) {
      // Restoring everything skips a part the backup never held (a budget never opened),
      // but the settings record is always there.
      const bool optional = set.addedLater || (restoreAll && set.names.first() != SettingsFile);
      const bool anyNamed =
          std::any_of(set.names.begin(), set.names.end(),
                      [&](const QString& name) { return present.contains(name); });
      if (!anyNamed && optional)
        continue;
      for (const QString& name : set.names) {
        // For an anyOne set any present file covers every name. Otherwise the first missing name
        // stops the plan, and anyOne sets list all their names joined by "/".
        if (present.contains(name) || (set.anyOne && !present.isEmpty()))
          continue;
        throw FilesError(
            QStringLiteral("The backup folder %1 holds no %2.\n\nNothing was "
                           "restored; your data files are unchanged.")
                .arg(label(backupDirectory), set.anyOne ? set.names.join(u'/') : name));
      }
      // Presence is checked first, then size and content, then kind, each across all present
      // files. The first throw ends the plan before anything is copied.
      for (const QString& name : std::as_const(present)) {
        const QString path = QDir(from).filePath(name);
        if (name == SeatingFileName)
          checkSeatingFile(path);
        else
          checkTableFile(path);
      }
      for (const QString& name : std::as_const(present))
        if (name != SeatingFileName)
          checkTableKind(QDir(from).filePath(name));
    }
    // A backup adds every present file with no checks.
    for (const QString& name : std::as_const(present))
      plan.m_items.append(itemFor(name, from, to));
  }
  if (choice == BackupChoice::BackupAll || restoreAll)
    plan.m_items += mapItems(from, to, restore);
  return plan;
}

QList<CopyItem> programFilesPlan(const QString& programPath, const QString& folder) {
  if (!QFileInfo(folder).isDir())
    throw FilesError(notAFolderMessage(folder));
  QList<CopyItem> items;
  // The running program file first, then every file in the ":/install" resource folder in name
  // order, each to the same name in folder.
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
      // The read-only test runs before mkpath, so a write-protected target gives its own message
      // and not a failed copy.
      if (const QString folder = readOnlyFolderOf(item.target); !folder.isEmpty())
        throw FilesError(readOnlyFolderMessage(folder));
      QDir().mkpath(QFileInfo(item.target).absolutePath());
      const QString temp = stagedName(item.target);
      // The name is recorded before the copy starts, so a copy that fails halfway still has its
      // partial file removed.
      staged << temp;
      if (item.kind == CopyItem::Kind::Table) {
        // Steps within one table count as a share of its own step.
        struct Share : Progress {
          Progress& outer;
          int index, count;
          Share(Progress& p, int i, int n) : outer(p), index(i), count(n) {}
          bool advance(qint64 done, qint64 total) override {
            // Each item is worth 1000 units: the third of five items, half done, reports 2500 of
            // 5000.
            return outer.advance(qint64(index) * 1000 + (total > 0 ? done * 1000 / total : 0),
                                 qint64(count) * 1000);
          }
        } share(progress, i, int(items.size()));
        // false from the table copy, or from advance() below, stops the run. Every staged file is
        // removed and false returned, with all targets untouched.
        if (!sqlitecopy::copyTable(item.source, temp, share, item.target)) {
          removeStaged();
          return false;
        }
      } else {
        copyPlain(item.source, temp, item.target);
      }
      if (!progress.advance(qint64(i + 1) * 1000, qint64(items.size()) * 1000)) {
        removeStaged();
        return false;
      }
    }
  } catch (...) {
    // Any exception removes every staged file before it is rethrown, so the targets stay as they
    // were.
    removeStaged();
    throw;
  }

  // Runs once, after every file is staged and before any target is renamed.
  if (beforeSwap)
    beforeSwap();

  // Swap: each old file (and a stale journal of it) goes aside, the new one takes its name.
  struct Swapped {
    QString target;
    bool hadOld = false;
    bool hadJournal = false;
  };
  QList<Swapped> done;
  // Undo runs newest first. It deletes each new target and renames the set-aside file and journal
  // back.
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
    // Leftover set-aside files from an earlier run are removed first, since QFile::rename does not
    // replace an existing file.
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
    // Only a swap whose old file and journal were both moved aside goes on the undo list. It is
    // appended before the final rename, so a failed rename is undone too.
    if (ok)
      done.append(swap);
    if (!ok || !QFile::rename(stagedName(item.target), item.target)) {
      // A swap that failed while setting aside is not on the undo list, so its old file is put
      // back here. undo() then restores the earlier items and the staged copies are deleted.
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
  // Only once every item is in place are the set-aside files and journals deleted.
  for (const Swapped& swap : std::as_const(done)) {
    QFile::remove(setAsideName(swap.target));
    QFile::remove(setAsideName(swap.target + QStringLiteral("-journal")));
  }
  return true;
}
