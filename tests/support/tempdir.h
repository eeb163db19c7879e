// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty data folder for one test, removed afterwards.
class TempDataDir {
public:
  TempDataDir() = default;
  QString path() const { return m_dir.path(); }
  QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
  QTemporaryDir m_dir;
};
