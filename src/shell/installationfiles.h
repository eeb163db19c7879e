// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
};
