// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <stdexcept>

// A failure of the file utilities that the user can act on: a missing or foreign file, a
// damaged archive, a folder that cannot be written. The message names the file.
class FilesError : public std::runtime_error {
public:
  explicit FilesError(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}

  QString message() const { return m_message; }

private:
  QString m_message;
};

// The messages of a file that could not be written, naming the file the user knows (never
// a temporary one beside it).
inline QString diskFullMessage(const QString& target) {
  return QStringLiteral("There is no room left on the disk for %1.\n\nFree some space there "
                        "or choose another folder. The files already there are as they were.")
      .arg(QDir::toNativeSeparators(target));
}

inline QString writeFailedMessage(const QString& target, QString reason) {
  if (!reason.isEmpty())
    reason[0] = reason[0].toLower();
  return QStringLiteral("%1 could not be written%2.\n\nThe files already there are as they "
                        "were.")
      .arg(QDir::toNativeSeparators(target),
           reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

inline QString readOnlyFolderMessage(const QString& folder) {
  return QStringLiteral("The folder %1 is read-only, so nothing can be written there.\n\n"
                        "Choose another folder, or make this one writable. Nothing was changed.")
      .arg(QDir::toNativeSeparators(folder));
}
