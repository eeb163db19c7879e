// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/progress.h"
#include "guests/guestfixture.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

// A guest list in a fresh data folder (the guest tests' fixture), with helpers to make a
// second guest table, as a merge file or a backup would hold one.
class FilesTest : public GuestTablesTest {
protected:
  // Creates a guest table file at `path` holding the given guests (field, value pairs).
  static void makeGuestFile(const QString& path,
                            const QList<QList<std::pair<const char*, const char*>>>& people) {
    AppState scratch; // a file of its own, away from the program's tables
    Table table;
    table.setDatabaseName(QFileInfo(path).absolutePath());
    table.setTableName(QFileInfo(path).fileName());
    table.createTable(guestFieldDefs(), guestIndexDefs());
    table.open();
    for (const auto& person : people) {
      table.append();
      applyNewGuestDefaults(table, scratch);
      for (const auto& [field, value] : person)
        table.setString(QString::fromLatin1(field), QString::fromUtf8(value));
      table.post();
    }
    table.close();
  }

  // "LastN/FirstN/AddLine1" of every guest in last-name order.
  QStringList guestList() {
    QStringList list;
    guests().setOrderByFields(QStringLiteral("LastN"));
    for (guests().first(); !guests().eof(); guests().next())
      list << guests().asString(QStringLiteral("LastN")) + u'/' +
                  guests().asString(QStringLiteral("FirstN")) + u'/' +
                  guests().asString(QStringLiteral("AddLine1"));
    return list;
  }

  static QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

// Progress that says stop after `steps` calls.
class StopAfter : public Progress {
public:
  explicit StopAfter(int steps) : m_left(steps) {}
  bool advance(qint64, qint64) override { return --m_left > 0; }

private:
  int m_left;
};
