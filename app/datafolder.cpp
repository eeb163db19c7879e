// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {

// An absolute, clean path: relative names count from the working folder, and a leading ~
// stands for the home folder (VOWCRAFT_DATA="~/Wedding" reaches us unexpanded from a menu).
QString absoluteFolder(const QString& name, const QString& workingFolder, const QString& home) {
  QString path = name;
  if (path == QStringLiteral("~"))
    path = home;
  else if (path.startsWith(QStringLiteral("~/")))
    path = home + path.mid(1);
  const QString base = workingFolder.isEmpty() ? home : workingFolder;
  return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

} // namespace

DataFolderChoice DataFolderChoice::choose(const QString& option, const QString& environment,
                                          const QString& workingFolder, const QString& home) {
  if (!option.isEmpty())
    return {absoluteFolder(option, workingFolder, home), Source::Option};
  if (!environment.trimmed().isEmpty())
    return {absoluteFolder(environment, workingFolder, home), Source::Environment};
  if (!workingFolder.isEmpty() && holdsVowcraftData(workingFolder))
    return {QDir::cleanPath(workingFolder), Source::WorkingFolder};
  return {QDir::cleanPath(QDir(home).filePath(QStringLiteral("Vowcraft"))), Source::Default};
}

bool holdsVowcraftData(const QString& folder) {
  const QDir dir(folder);
  for (const char* table : {"WedDat2.dat", "GuestLst.dat"})
    if (QFileInfo(dir.filePath(QString::fromLatin1(table))).isFile())
      return true;
  return false;
}

QString prepareDataFolder(const QString& path) {
  const QFileInfo info(path);
  if (info.exists() && !info.isDir())
    return QStringLiteral("The data folder \"%1\" cannot be used: it is a file, not a folder.\n\n"
                          "Choose another folder with --data or VOWCRAFT_DATA.")
        .arg(path);
  if (!info.exists() && !QDir().mkpath(path))
    return QStringLiteral("The data folder \"%1\" could not be created.\n\nCheck that you may "
                          "write in the folder above it, or choose another folder with --data "
                          "or VOWCRAFT_DATA.")
        .arg(path);
  // Permissions alone do not tell (read-only mounts, ACLs): try writing a file, with
  // something in it, since an empty file still fits on a full disk.
  QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".vowcraft-XXXXXX")));
  const QByteArray block(4096, '\0');
  const bool opened = probe.open();
  if (!opened || probe.write(block) != block.size() || !probe.flush()) {
    if (isDiskFull(path) || probe.error() == QFileDevice::ResourceError)
      return diskFullMessage(path);
    if (opened)
      return QStringLiteral("Vowcraft cannot write in the data folder \"%1\": %2\n\nChoose a "
                            "folder you may write in with --data or VOWCRAFT_DATA.")
          .arg(path, probe.errorString());
    return QStringLiteral("Vowcraft cannot write in the data folder \"%1\".\n\nChoose a folder "
                          "you may write in with --data or VOWCRAFT_DATA.")
        .arg(path);
  }
  return QString();
}

bool isDiskFull(const QString& folder) {
  const QStorageInfo disk(folder);
  // A table's post writes a few pages of 4 KiB; less room than that is a full disk. The
  // kernel's own folders (/proc) and read-only disks have no room either, and are not full.
  return disk.isValid() && disk.isReady() && !disk.isReadOnly() && disk.bytesTotal() > 0 &&
         disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 16 * 1024;
}

QString diskFullMessage(const QString& folder) {
  return QStringLiteral("The disk that holds the data folder \"%1\" is full.\n\nFree some space "
                        "on it, or choose a folder on another disk with --data or "
                        "VOWCRAFT_DATA, and start Vowcraft again.")
      .arg(folder);
}
