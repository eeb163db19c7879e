// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/installationfiles.h"

#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

QStringList InstallationFiles::names() {
  return {QStringLiteral("sample.rtf"),  QStringLiteral("sample2.rtf"),
          QStringLiteral("respond.txt"), QStringLiteral("invite.txt"),
          QStringLiteral("recept.txt"),  QStringLiteral("paper.txt")};
}

QByteArray InstallationFiles::content(const QString& name) {
  QFile resource(QStringLiteral(":/install/") + name);
  if (!resource.open(QIODevice::ReadOnly))
    return {};
  return resource.readAll();
}

QStringList InstallationFiles::writeMissing(const QString& directory) {
  QStringList written;
  const QDir dir(directory);
  for (const QString& name : names()) {
    if (QFile::exists(dir.filePath(name)))
      continue; // the user's own wording stays
    QSaveFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content(name)) < 0 || !file.commit())
      throw StoreError(
          QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    written << name;
  }
  return written;
}
