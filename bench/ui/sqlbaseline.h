// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

// What each screen action shows, computed by prepared statements straight on the same table
// files: the yardstick a screen is held to. One read-only connection per file.
class SqlBaseline {
public:
  explicit SqlBaseline(const QString& dataFolder);
  ~SqlBaseline();

  // Runs the statements (each to its last row) and returns how many rows they gave.
  int run(const QString& file, const QStringList& statements);
  // A plain QTableView on a QSqlQueryModel of `query`, shown and painted.
  void showView(const QString& file, const QString& query, QWidget* parent);

private:
  QSqlDatabase database(const QString& file);

  QString m_folder;
  QStringList m_connections;
};
