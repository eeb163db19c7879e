// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
