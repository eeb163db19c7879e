// SPDX-License-Identifier: GPL-3.0-or-later
#include "folderlock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray ShowRequest = "show\n";
const QByteArray ShowAnswer = "shown\n";

} // namespace

FolderLock::FolderLock(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_lock(QDir(folder).filePath(lockFileName())) {
  // A lock is stale only when its process is gone, however long a copy has been running.
  m_lock.setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

FolderLock::Result FolderLock::acquire(int waitMs) {
  if (m_lock.tryLock(waitMs)) {
    listen();
    return Result::Acquired;
  }
  return m_lock.error() == QLockFile::LockFailedError ? Result::InUse : Result::Failed;
}

// One name per user and folder, in the abstract socket space: nothing is left on disk
// when a copy dies.
QString FolderLock::serverName() const {
  const QString canonical = QFileInfo(m_folder).canonicalFilePath();
  const QByteArray hash =
      QCryptographicHash::hash((canonical.isEmpty() ? m_folder : canonical).toUtf8(),
                               QCryptographicHash::Sha256)
          .toHex()
          .left(24);
  return QStringLiteral("vowcraft-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

void FolderLock::listen() {
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
  if (!m_server->listen(serverName()))
    return; // the lock still protects the folder; only the raising is lost
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      const auto answer = [this, socket] {
        if (!socket->canReadLine())
          return;
        if (socket->readLine() == ShowRequest) {
          emit showRequested();
          socket->write(ShowAnswer);
          socket->flush();
        }
        socket->disconnectFromServer();
      };
      connect(socket, &QLocalSocket::readyRead, this, answer);
      answer(); // the request may have arrived with the connection
    }
  });
}

bool FolderLock::askOwnerToShow(int timeoutMs) const {
  QLocalSocket socket;
  socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  socket.connectToServer(serverName());
  if (!socket.waitForConnected(timeoutMs))
    return false;
  socket.write(ShowRequest);
  if (!socket.waitForBytesWritten(timeoutMs))
    return false;
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(timeoutMs))
      return false;
  return socket.readLine() == ShowAnswer;
}
