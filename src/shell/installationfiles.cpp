// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/installationfiles.h"

#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

// The order of this list is the order writeMissing creates the files in, and every name must have
// a matching file under the ":/install/" resource prefix that content reads.
QStringList InstallationFiles::names() {
  return {QStringLiteral("sample.rtf"),  QStringLiteral("sample2.rtf"),
          QStringLiteral("respond.txt"), QStringLiteral("invite.txt"),
          QStringLiteral("recept.txt"),  QStringLiteral("paper.txt")};
}

QByteArray InstallationFiles::content(const QString& name) {
  QFile resource(QStringLiteral(":/install/") + name);
  // A name with no built-in resource gives an empty array, and writeMissing then writes that name
  // as an empty file.
  if (!resource.open(QIODevice::ReadOnly))
    return {};
  return resource.readAll();
}

QStringList InstallationFiles::writeMissing(const QString& directory) {
  QStringList written;
  const QDir dir(directory);
  for (const QString& name : names()) {
    // An existing file is never overwritten, so running this at every start restores only what was
    // deleted.
    if (QFile::exists(dir.filePath(name)))
      continue; // the user's own wording stays
    QSaveFile file(dir.filePath(name));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written file. The first failure throws and skips the rest of the names,
    // while files written before it stay on disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(content(name)) < 0 || !file.commit())
      throw StoreError(
          QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    written << name;
  }
  return written;
}

QByteArray InstallationFiles::read(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("%1 could not be read: %2.")
                .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
  }
  // The size is checked before reading, so an oversized file is never loaded. SizeLimit is 4 *
  // 1024 * 1024 bytes, which the message below reports as 4 MB.
  if (file.size() > SizeLimit) {
    error = QStringLiteral("%1 is larger than %2 MB, far more than a sample wording or note "
                           "takes, so it was not read. Shorten it, or delete it and Vowcraft "
                           "puts its own back at the next start.")
                .arg(QDir::toNativeSeparators(path))
                .arg(SizeLimit / (1024 * 1024));
    return {};
  }
  // The error is cleared on success, so a caller can reuse one string across several reads.
  error.clear();
  return file.readAll();
}
