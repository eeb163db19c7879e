// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

// A disk of its own for one test: a small tmpfs mounted on a temporary folder, which the test
// can fill to the last byte. Mounting needs the superuser (or a mount namespace); where it is
// refused, mounted() is false and the test cannot go on.
class SmallDisk {
public:
  explicit SmallDisk(int kilobytes = 512) {
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted =
        m_folder.isValid() && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(),
                                      "tmpfs", 0, options.constData()) == 0;
  }
  ~SmallDisk() {
    if (m_mounted)
      ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return m_mounted; }
  QString path() const { return m_folder.path(); }
  QString file(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

  // Takes every byte left with a file of its own; emptyAgain() gives them back.
  void fill() {
    QFile ballast(file(QStringLiteral("ballast")));
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Append))
      return;
    const QByteArray block(4096, 'x');
    while (ballast.write(block) == block.size() && ballast.flush()) {
    }
    // A last partial block.
    const QByteArray byte(1, 'x');
    while (ballast.write(byte) == 1 && ballast.flush()) {
    }
  }
  void emptyAgain() { QFile::remove(file(QStringLiteral("ballast"))); }

private:
  QTemporaryDir m_folder;
  bool m_mounted = false;
};
