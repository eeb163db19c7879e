// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// Keeps a second copy of the program off a data folder that a running copy uses, so two
// processes never write the same tables: a lock file in the folder, and a local socket
// through which the second copy asks the running one to show its window.
class FolderLock : public QObject {
  Q_OBJECT

public:
  enum class Result { Acquired, InUse, Failed };

  explicit FolderLock(const QString& folder, QObject* parent = nullptr);
  ~FolderLock() override;

  static QString lockFileName() { return QStringLiteral(".vowcraft.lock"); }

  // Takes the lock, waiting up to `waitMs` for a copy that holds it to let go; a lock left
  // by a copy that died is taken over. Once acquired, requests of later copies arrive as
  // showRequested().
  Result acquire(int waitMs = 0);
  bool isLocked() const { return m_lock.isLocked(); }

  // Asked by a copy that found the folder in use: true when the running copy answered.
  bool askOwnerToShow(int timeoutMs = 3000) const;

signals:
  void showRequested();

private:
  QString serverName() const;
  void listen();

  QString m_folder;
  QLockFile m_lock;
  QLocalServer* m_server = nullptr;
};
