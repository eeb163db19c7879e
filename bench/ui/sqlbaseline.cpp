// SPDX-License-Identifier: GPL-3.0-or-later
#include "sqlbaseline.h"

#include "uiharness.h"

#include <QDir>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <stdexcept>

// Only the folder is kept here; each file's connection is opened on first use by database().
SqlBaseline::SqlBaseline(const QString& dataFolder) : m_folder(dataFolder) {}

// Removes every connection this object opened, by the names recorded in database().
SqlBaseline::~SqlBaseline() {
  for (const QString& name : std::as_const(m_connections))
    QSqlDatabase::removeDatabase(name);
}

// The connection name includes the file, so each file gets one read-only connection, reused by
// every later call.
QSqlDatabase SqlBaseline::database(const QString& file) {
  const QString name = QStringLiteral("baseline ") + file;
  if (QSqlDatabase::contains(name))
    return QSqlDatabase::database(name);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(QDir(m_folder).filePath(file));
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  if (!db.open())
    throw std::runtime_error("baseline cannot open " + file.toStdString());
  // A name is recorded only after its connection opened.
  m_connections << name;
  return db;
}

// Rows are summed over all statements; forward-only stops the query from caching rows it has
// already stepped past.
int SqlBaseline::run(const QString& file, const QStringList& statements) {
  QSqlDatabase db = database(file);
  int rows = 0;
  for (const QString& sql : statements) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql) || !query.exec())
      throw std::runtime_error("baseline query failed: " + query.lastError().text().toStdString() +
                               " in " + sql.toStdString());
    while (query.next())
      ++rows;
  }
  return rows;
}

void SqlBaseline::showView(const QString& file, const QString& query, QWidget* parent) {
  // Model and view are locals destroyed on return, so settle() must finish the show and paint
  // before they go.
  QSqlQueryModel model;
  model.setQuery(QSqlQuery(query, database(file)));
  QTableView view(parent);
  view.setModel(&model);
  view.setGeometry(parent ? parent->rect() : QRect(0, 0, 1366, 700));
  view.show();
  settle(&view);
}
