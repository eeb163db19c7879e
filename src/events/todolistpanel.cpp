// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todolistpanel.h"

#include "events/todogrid.h"
#include "events/todomodel.h"
#include "events/todotable.h"
#include "shell/dialogs.h"
#include "shell/frozencontrols.h"
#include "shell/guarded.h"
#include "shell/readablecolor.h"
#include "shell/recordnavigator.h"
#include "store/table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

ToDoListPanel::ToDoListPanel(Table& toDo, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_toDo(toDo), m_dialogs(dialogs) {
  m_model = new ToDoModel(m_dialogs, m_toDo, this);
  m_grid = new ToDoGrid(m_model, this);
  m_hint = new QLabel(this);
  m_hint->setObjectName(QStringLiteral("GridHint"));
  m_hint->setStyleSheet(
      QStringLiteral("color: %1;")
          .arg(readableOn(QColor(0, 0, 0x80), palette().color(QPalette::Window)).name()));

  // The table follows the grid's cursor first; then the status line names the new column.
  connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                 &ToDoListPanel::followGridCursor);
  connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                 [this](const QModelIndex& current, const QModelIndex& previous) {
                   if (current.isValid() && current.column() != previous.column())
                     showColumnHint(current.column());
                 });
  connectGuarded(m_dialogs, m_grid, &ToDoGrid::left, this, &ToDoListPanel::postOnLeavingGrid);
  connectGuarded(m_dialogs, &m_toDo, &Table::recordChanged, this,
                 &ToDoListPanel::followTableCursor);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(createNavigator());
  bottom->addSpacing(12);
  bottom->addWidget(m_hint, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(m_grid, 1);
  layout->addLayout(bottom);
}

QWidget* ToDoListPanel::createNavigator() {
  auto* navigator = new RecordNavigator(m_toDo, m_dialogs, this);
  navigator->setObjectName(QStringLiteral("wwDBNavigator1"));
  navigator->setNoun(QStringLiteral("item"));
  navigator->setButtonSize(QSize(25, 22));
  navigator->layout()->setSpacing(1);
  // Items are posted as they are typed and dropped when left blank: no Post button.
  navigator->button(RecordNavigator::Post)->hide();
  navigator->setStep(RecordNavigator::Insert, [this] { insertItem(); });
  navigator->setStep(RecordNavigator::Delete, [this] { deleteItem(); });
  navigator->setStep(RecordNavigator::Cancel, [this] { cancelEdit(); });
  connectGuarded(m_dialogs, navigator, &RecordNavigator::aboutToStep, this,
                 [this] { m_grid->commitEdit(); });
  connectGuarded(m_dialogs, navigator, &RecordNavigator::clicked, this,
                 [this] { m_grid->setFocus(); });
  return navigator;
}

void ToDoListPanel::showOpened() {
  m_lastRecordId = m_toDo.recordId();
  m_model->reload();
  m_grid->setCurrentIndex(m_model->index(0, int(ToDoColumn::Item)));
}

void ToDoListPanel::reload() { m_model->reload(); }

// Cleared rather than hidden, so the row under the grid keeps its layout.
void ToDoListPanel::clearHint() { m_hint->clear(); }

void ToDoListPanel::settleEdit() {
  m_grid->commitEdit();
  dropEmptyNewItem();
}

void ToDoListPanel::showColumnHint(int column) {
  m_hint->setText(ToDoGrid::columnHint(column));
  if (ToDoColumn(column) != ToDoColumn::ByDate)
    return;
  try {
    if (m_toDo.isOpen() && !m_toDo.isEmpty())
      m_toDo.edit();
  } catch (const StoreError& error) {
    // The grid still takes the typing; the edit starts with the first key.
    logIgnoredError(m_toDo.tableName(), "edit of the date column", error);
  }
}

void ToDoListPanel::postOnLeavingGrid() {
  if (!m_toDo.isOpen())
    return;
  // Posting refreshes Days of the item just left; an empty list gains no blank item.
  if (!m_toDo.isEditing() && !m_toDo.isEmpty())
    m_toDo.edit();
  m_toDo.post();
}

void ToDoListPanel::followGridCursor() {
  if (m_syncingView || !m_toDo.isOpen())
    return;
  const int row = m_grid->currentIndex().row();
  if (row < 0 || row == m_toDo.recordNumber() - 1)
    return;
  m_toDo.moveTo(row);
}

void ToDoListPanel::followTableCursor() {
  if (!m_toDo.isOpen())
    return;
  const int row = m_toDo.recordNumber() - 1;
  if (row >= 0 && row != m_grid->currentIndex().row()) {
    m_syncingView = true;
    m_grid->discardEdit();
    const int column = std::max(m_grid->currentIndex().column(), 0);
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_model->index(row, column));
    m_syncingView = false;
  }
  const qint64 id = m_toDo.recordId();
  if (id != m_lastRecordId) {
    const qint64 left = m_lastRecordId;
    m_lastRecordId = id;
    if (left == m_newItemId && left != 0)
      dropEmptyNewItem();
    Q_EMIT currentItemChanged();
  }
}

void ToDoListPanel::insertItem() {
  dropEmptyNewItem();
  // A new item starts on the day chosen in the calendar, or today, so it lands where the
  // user is looking; it is kept once it has a text.
  const QDate day = m_newItemDay();
  m_toDo.append();
  m_toDo.setDate(ToDoField::ByDate, day);
  m_toDo.post();
  m_newItemId = m_toDo.recordId();
  m_lastRecordId = m_newItemId;
  m_model->reload();
  followTableCursor();
  const QModelIndex item = m_model->index(m_toDo.recordNumber() - 1, int(ToDoColumn::Item));
  m_grid->setCurrentIndex(item);
  m_grid->edit(item);
}

void ToDoListPanel::deleteItem() {
  if (m_toDo.isEmpty())
    return;
  if (m_dialogs.message(QStringLiteral("Delete this item?"), QStringLiteral("Delete"),
                        Dialogs::Buttons::YesNo, Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  if (m_toDo.recordId() == m_newItemId)
    m_newItemId = 0;
  m_toDo.deleteRecord();
}

void ToDoListPanel::cancelEdit() {
  m_toDo.cancel();
  dropEmptyNewItem();
}

void ToDoListPanel::dropEmptyNewItem() {
  const qint64 id = std::exchange(m_newItemId, 0);
  if (id == 0 || !m_toDo.isOpen())
    return;
  const qint64 here = m_toDo.recordId();
  {
    // The grid catches up once the item is gone; the calendar keeps the day the user chose
    // when the cursor was on the dropped item.
    FrozenControls frozen(m_toDo);
    try {
      if (dropBlankItem(m_toDo, id) && here == id)
        m_lastRecordId = m_toDo.recordId();
    } catch (const StoreError& error) {
      // A blank item that stays is harmless; the user can delete it.
      logIgnoredError(m_toDo.tableName(), "dropping a blank new item", error);
    }
  }
  // The cursor went back to where it was: the calendar shows that item's day again.
  if (here != id)
    Q_EMIT currentItemChanged();
}
