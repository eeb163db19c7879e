// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Makes a file or a folder read-only for a test's scope, for the superuser too: as root
// the immutable attribute (permission bits do not hold root back, and the attribute also
// refuses writes through descriptors opened before), otherwise the permission bits (which
// hold only for what is opened afterwards). Put back when it goes.
class ReadOnlyPath {
public:
  explicit ReadOnlyPath(const QString& path) : m_path(QFile::encodeName(path)) { apply(true); }
  ~ReadOnlyPath() { release(); }
  ReadOnlyPath(const ReadOnlyPath&) = delete;
  ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

  // False when the path could not be made read-only (no right to set the attribute, or a
  // file system without it): the test cannot go on.
  bool inForce() const { return m_inForce; }
  void release() {
    if (m_inForce)
      apply(false);
    m_inForce = false;
  }

  // Whether a file made read-only after it was opened refuses writes through that opening.
  static bool holdsOpenFiles() { return ::geteuid() == 0; }

private:
  void apply(bool readOnly) {
    if (::geteuid() != 0) {
      const QFile::Permissions write =
          QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
      const QString path = QFile::decodeName(m_path);
      const QFile::Permissions now = QFile::permissions(path);
      m_inForce = QFile::setPermissions(path, readOnly ? now & ~write : now | QFile::WriteOwner) &&
                  readOnly;
      return;
    }
    const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      m_inForce = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && readOnly;
    }
    ::close(fd);
  }

  QByteArray m_path;
  bool m_inForce = false;
};
