// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/appstate.h"

#include <QDate>
#include <QString>

// A whole data folder the size of a big wedding, made once for a benchmark run: the settings
// record with the wedding's date, guests in groups with their own guests, replies to four
// events, menus and gifts; to-do items over three lists; a budget of categories and items.
// Records are written in bulk through SQLite: posting them one by one would time fsync.
struct WeddingFolderSize {
  int guests = 10000;
  int groups = 40;
  int toDoItems = 300;
  int categories = 25;
  int items = 200;
};

class WeddingFolder {
public:
  // Writes the folder into `directory`, which must be empty.
  WeddingFolder(const QString& directory, const WeddingFolderSize& size, const QDate& today);

  QString path() const { return m_directory; }
  QString file(const QString& name) const;
  const WeddingFolderSize& size() const { return m_size; }
  // The day the folder's dates are counted from.
  QDate today() const { return m_today; }

private:
  void writeSettings();
  void writeGuests();
  void writeToDo();
  void writeBudget();

  QString m_directory;
  WeddingFolderSize m_size;
  QDate m_today;
};

// Runs `sql` on the table file at `path`.
void execOnFile(const QString& path, const char* sql);
