// SPDX-License-Identifier: GPL-3.0-or-later
// A table object's life, its binding to a file, its events and the bound controls' signal.
#include "store/table.h"

#include "store/tableimpl.h"

#include <QFileInfo>

#include <algorithm>

using namespace sqlitefile;

void Table::Impl::notify() {
  // While controls are disabled the signal is held back and only remembered.
  if (controlsDisabled > 0) {
    pendingNotify = true;
    return;
  }
  Q_EMIT self->recordChanged();
}

void Table::Impl::setState(State s) {
  // Setting the state the table already has emits nothing.
  if (state == s)
    return;
  state = s;
  Q_EMIT self->stateChanged(s);
}

// Impl keeps a back-pointer so that its helpers can emit this object's signals.
Table::Table(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) { d->self = this; }

Table::~Table() {
  // A detail table leaves its master's list of details, so the master never reaches a destroyed
  // table.
  if (d->master) {
    auto& list = d->master->d->details;
    list.erase(std::remove(list.begin(), list.end(), QPointer<Table>(this)), list.end());
  }
  d->finalizeRows();
}

void Table::setDatabaseName(const QString& directory) {
  // An open table is closed first, which posts a pending edit to the old file.
  if (isOpen())
    close();
  d->directory = directory;
}

void Table::setTableName(const QString& fileName) {
  if (isOpen())
    close();
  d->fileName = fileName;
}

QString Table::databaseName() const { return d->directory; }
QString Table::tableName() const { return d->fileName; }
QString Table::filePath() const { return d->path(); }
// The flag is ignored.
void Table::setExclusive(bool) {}

bool Table::exists() const { return QFileInfo(d->path()).isFile(); }

void Table::setDateFormat(const ShortDateFormat& format) { d->dateFormat = format; }

const ShortDateFormat& Table::dateFormat() const { return d->dateFormat; }

// --- Bound controls -----------------------------------------------------------------------

void Table::disableControls() { ++d->controlsDisabled; }

void Table::enableControls() {
  // An unmatched enable is ignored, so the count never drops below zero. Reaching zero emits
  // recordChanged once, whether or not a change was held back.
  if (d->controlsDisabled == 0)
    return;
  if (--d->controlsDisabled == 0) {
    d->pendingNotify = false;
    Q_EMIT recordChanged();
  }
}

bool Table::controlsDisabled() const { return d->controlsDisabled > 0; }

Table::Events& Table::events() { return d->events; }
