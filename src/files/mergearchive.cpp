// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/mergearchive.h"

#include "files/fileserror.h"
#include "files/sqlitecopy.h"
#include "guests/guesttables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

namespace mergearchive {

namespace {

// Paths in messages use the platform's separators, so they read as backslashes on Windows.
QString label(const QString& path) { return QDir::toNativeSeparators(path); }

// Owns one open archive. If it still holds one when it goes out of scope, zip_discard drops it
// without writing, so a throw partway through writes nothing. After a successful zip_close, `za`
// must be cleared.
struct Archive {
  zip_t* za = nullptr;
  ~Archive() {
    if (za)
      zip_discard(za);
  }
};

// Closes the opened entry on every exit from extractFrom, thrown ones included.
struct Entry {
  zip_file_t* file = nullptr;
  ~Entry() {
    if (file)
      zip_fclose(file);
  }
};

QString damaged(const QString& zipPath) {
  return QStringLiteral("%1 is damaged or is not a zip archive.").arg(label(zipPath));
}

// Gives whole megabytes, rounded down.
QString megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

QString archiveTooLarge(const QString& zipPath, qint64 sizeLimit) {
  return QStringLiteral("%1 is larger than %2 MB, more than any guest list needs; it was not "
                        "opened.")
      .arg(label(zipPath), megabytes(sizeLimit));
}

// Whether an entry is marked as a symbolic link or a folder. Many zip tools (Python's
// zipfile among them) write only permission bits, with no file type at all: such an entry
// is a plain file.
bool isLinkOrFolder(zip_t* za, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // When the attributes cannot be read, the entry counts as a plain file and is not skipped here.
  if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0)
    return false;
  constexpr zip_uint32_t DosFolder = 0x10;
  if (attributes & DosFolder)
    return true;
  // Only an entry made on Unix keeps its file type, in the upper 16 bits; for other systems the
  // DOS folder bit is the only sign looked at.
  if (system != ZIP_OPSYS_UNIX)
    return false;
  // Example: a link written on Unix holds S_IFLNK | 0777 shifted left by 16; shifting back and
  // masking with S_IFMT leaves S_IFLNK.
  const mode_t type = mode_t(attributes >> 16) & S_IFMT;
  return type == S_IFLNK || type == S_IFDIR;
}

// The entry holding the guest table: GuestLst.dat (or MergeG.dat) as a plain file, at the
// top of the archive if there is one there. Folders in the name are ignored, never followed.
zip_int64_t findGuestEntry(zip_t* za) {
  const zip_int64_t count = zip_get_num_entries(za, 0);
  zip_int64_t best = -1;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (!raw)
      continue;
    const QString name = QString::fromUtf8(raw);
    // A name ending in either slash is a folder entry, whatever its attributes say.
    if (name.endsWith(u'/') || name.endsWith(u'\\'))
      continue;
    // The last part after either kind of slash: "backup/GuestLst.dat" gives "GuestLst.dat". Either
    // table name matches in any letter case.
    const QString base = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (base.compare(GuestFileName, Qt::CaseInsensitive) != 0 &&
        base.compare(MergeTableName, Qt::CaseInsensitive) != 0)
      continue;
    if (isLinkOrFolder(za, zip_uint64_t(i)))
      continue; // never followed, whatever it is called
    // A match at the top level wins at once. Otherwise the first nested match is kept:
    // "a/GuestLst.dat" then "GuestLst.dat" picks the second, while "a/GuestLst.dat" then
    // "b/GuestLst.dat" picks the first.
    if (name == base)
      return i;
    if (best < 0)
      best = i;
  }
  return best;
}

// Unpacks the guest table of the open archive `za`; `zipPath` names it in the messages.
void extractFrom(zip_t* za, const QString& zipPath, const QString& target, qint64 sizeLimit) {
  const zip_int64_t index = findGuestEntry(za);
  if (index < 0)
    throw FilesError(
        QStringLiteral("%1 holds no Vowcraft guest list (%2).").arg(label(zipPath), GuestFileName));
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(za, zip_uint64_t(index), 0, &stat) != 0)
    throw FilesError(damaged(zipPath));
  // An entry marked as encrypted is refused before any output file exists.
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
    throw FilesError(
        QStringLiteral("%1 is protected by a password and cannot be read.").arg(label(zipPath)));
  const QString tooLarge =
      QStringLiteral("The guest list in %1 is larger than any guest list can be; it was not "
                     "unpacked.")
          .arg(label(zipPath));
  // The declared size only refuses early; a size under the limit is not believed, and the read
  // loop counts again.
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(sizeLimit))
    throw FilesError(tooLarge);

  Entry entry;
  entry.file = zip_fopen_index(za, zip_uint64_t(index), 0);
  if (!entry.file)
    throw FilesError(damaged(zipPath));
  // The entry is unpacked beside the target under another name, so the old target stays whole
  // until the new one is fully read and checked.
  const QString temp = target + QStringLiteral(".vwnew");
  QFile out(temp);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw FilesError(writeFailedMessage(target, out.errorString()));
  // Every failure after the temporary file exists goes through here. The partial file is closed
  // and removed before the error leaves, and `fail` never returns.
  auto fail = [&](const QString& message) {
    out.close();
    QFile::remove(temp);
    throw FilesError(message);
  };
  // The declared size may lie: count what really comes out.
  qint64 written = 0;
  // Each zip_fread fills at most 64 KiB, fewer near the end, and returns 0 once the entry is
  // exhausted.
  char buffer[64 * 1024];
  while (true) {
    const zip_int64_t n = zip_fread(entry.file, buffer, sizeof buffer);
    if (n < 0)
      fail(damaged(zipPath));
    if (n == 0)
      break;
    written += n;
    // The count is checked before writing, so a read that carries the total past sizeLimit never
    // reaches the disk.
    if (written > sizeLimit)
      fail(tooLarge);
    if (out.write(buffer, n) != n)
      fail(out.error() == QFileDevice::ResourceError
               ? diskFullMessage(target)
               : writeFailedMessage(target, out.errorString()));
  }
  if (!out.flush())
    fail(out.error() == QFileDevice::ResourceError ? diskFullMessage(target)
                                                   : writeFailedMessage(target, out.errorString()));
  out.close();
  // The merge reads every record; a damaged one stops it then, with nothing added.
  if (!sqlitecopy::isOurTable(temp, false))
    fail(QStringLiteral("%1 does not hold a Vowcraft guest list.").arg(label(zipPath)));
  // The old target is removed first because QFile::rename does not replace an existing file. If
  // the rename still fails, `fail` removes the temporary copy too.
  QFile::remove(target);
  if (!QFile::rename(temp, target))
    fail(QStringLiteral("%1 could not be written.").arg(label(target)));
}

} // namespace

// The table is first copied with SQLite's backup into a temporary folder, so the archive gets a
// consistent file even while the table is open. libzip reads a file source only at zip_close, and
// `work` lives until after that.
QString write(const QString& guestFile, const QString& folder) {
  if (!QFileInfo(folder).isDir())
    throw FilesError(QStringLiteral("\"%1\" is not a folder on this computer.").arg(folder));
  QTemporaryDir work;
  if (!work.isValid())
    throw FilesError(QStringLiteral("No room for a temporary copy of the guest list."));
  const QString copy = work.filePath(GuestFileName);
  NoProgress quiet;
  // With NoProgress nothing can ask to stop, so copyTable either copies or throws.
  sqlitecopy::copyTable(guestFile, copy, quiet);

  QString archivePath = QDir(folder).filePath(ArchiveName);
  int error = 0;
  // libzip writes a temporary file beside the archive and renames it on close, so an old
  // Merge.zip stays whole until the new one is complete.
  Archive archive;
  // ZIP_TRUNCATE starts from an empty archive even when Merge.zip exists, so no entries of an
  // older one are carried over.
  archive.za = zip_open(archivePath.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive.za)
    throw FilesError(QStringLiteral("%1 could not be written.").arg(label(archivePath)));
  zip_source_t* source = zip_source_file(archive.za, copy.toUtf8().constData(), 0, -1);
  if (!source)
    throw FilesError(QStringLiteral("%1 could not be written.").arg(label(archivePath)));
  const zip_int64_t index =
      zip_file_add(archive.za, GuestFileName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // When zip_file_add fails, the source still belongs to the caller; on success the archive owns
    // it.
    zip_source_free(source);
    throw FilesError(QStringLiteral("%1 could not be written.").arg(label(archivePath)));
  }
  // Deflate at libzip's default level (0).
  zip_set_file_compression(archive.za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
  // Marks the entry as a plain Unix file with mode 0644 in the upper 16 bits, which isLinkOrFolder
  // reads back as neither link nor folder.
  zip_file_set_external_attributes(archive.za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                   zip_uint32_t(S_IFREG | 0644) << 16);
  // On failure the handle stays open, so zip_strerror can still read it and Archive's destructor
  // discards it.
  if (zip_close(archive.za) != 0)
    throw FilesError(QStringLiteral("%1 could not be written: %2")
                         .arg(label(archivePath), QString::fromUtf8(zip_strerror(archive.za))));
  // A successful zip_close frees the handle; clearing it keeps the destructor from discarding it a
  // second time.
  archive.za = nullptr;
  return archivePath;
}

void extractGuestTable(const QString& zipPath, const QString& target, qint64 sizeLimit) {
  const QFileInfo info(zipPath);
  if (!info.isFile())
    throw FilesError(QStringLiteral("The file %1 does not exist.").arg(label(zipPath)));
  // The size on disk is checked before libzip reads any of the file.
  if (info.size() > sizeLimit)
    throw FilesError(archiveTooLarge(zipPath, sizeLimit));
  int error = 0;
  Archive archive;
  // ZIP_CHECKCONS has libzip check the archive's directory for consistency on opening, so an
  // inconsistent archive fails here as damaged.
  archive.za = zip_open(zipPath.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive.za) {
    // Failures to open or read the file itself are reported as unreadable; every other opening
    // error counts as a damaged or foreign archive.
    if (error == ZIP_ER_OPEN || error == ZIP_ER_READ || error == ZIP_ER_NOENT)
      throw FilesError(QStringLiteral("%1 could not be read.").arg(label(zipPath)));
    throw FilesError(damaged(zipPath));
  }
  extractFrom(archive.za, zipPath, target, sizeLimit);
}

void extractGuestTable(const QByteArray& bytes, const QString& zipPath, const QString& target,
                       qint64 sizeLimit) {
  if (bytes.size() > sizeLimit)
    throw FilesError(archiveTooLarge(zipPath, sizeLimit));
  zip_error_t error;
  zip_error_init(&error);
  // With freep 0, libzip does not free the buffer, which `bytes` keeps for the whole call.
  zip_source_t* source =
      zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
  // Each error record is only set up and finished around its call; a failure shows as a null
  // result.
  zip_error_fini(&error);
  if (!source)
    throw FilesError(damaged(zipPath));
  Archive archive;
  zip_error_init(&error);
  archive.za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!archive.za) {
    zip_source_free(source); // kept by the archive only once it opened
    throw FilesError(damaged(zipPath));
  }
  extractFrom(archive.za, zipPath, target, sizeLimit);
}

} // namespace mergearchive
