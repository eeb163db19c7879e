// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDebug>
#include <QString>
#include <stdexcept>

// Every failure of the store: missing or foreign files, malformed filters, writes outside
// edit state, unknown fields, values that do not convert, locks that never came free.
class StoreError : public std::runtime_error {
public:
  explicit StoreError(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}

  QString message() const { return m_message; }

private:
  QString m_message;
};

// Where the program deliberately goes past an error (one step of a save, a table that may
// stay closed), it says so in the log: the file concerned, the operation and the message.
inline void logIgnoredError(const QString& file, const char* operation,
                            const std::exception& error) {
  qWarning().noquote() << file << operation << "failed, ignored:" << error.what();
}
