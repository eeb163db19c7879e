// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The sample wordings and notes that ship with the program. They live in the data folder so
// the user can edit them; any that is missing is written there from the built-in copy.
class InstallationFiles {
public:
  static QStringList names();
  // The built-in content of one file.
  static QByteArray content(const QString& name);
  // Writes each missing file into the directory; returns the names written. A file that
  // cannot be written is reported as an exception naming it.
  static QStringList writeMissing(const QString& directory);

  // The most a file of them may hold when it is read back: the built-in ones take a few
  // kilobytes, a wording with a picture a few hundred.
  static constexpr qint64 SizeLimit = qint64(4) * 1024 * 1024;
  // One file of the data folder, as the user left it. Empty with `error` set, naming the
  // file, when it cannot be read or is larger than SizeLimit.
  static QByteArray read(const QString& path, QString& error);
};
