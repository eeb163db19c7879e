// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todotable.h"

#include "events/todolibrary.h"
#include "shell/appstate.h"
#include "shell/clock.h"
#include "shell/frozencontrols.h"
#include "shell/settingsrecord.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QFileInfo>

// Text sizes are field lengths: 4 for the done mark, 12 for the assignee and 250 for the item.
// RecordID is auto-incremented.
FieldDefs ToDoTable::fieldDefs() {
  return {
      {QStringLiteral("RecordID"), FieldType::AutoInc, 0},
      {ToDoField::ByDate, FieldType::Date, 0},
      {ToDoField::By, FieldType::Text, 4},
      {ToDoField::Days, FieldType::Float, 0},
      {ToDoField::Init, FieldType::Text, 12},
      {ToDoField::Item, FieldType::Text, 250},
  };
}

IndexDefs ToDoTable::indexDefs() {
  return {
      {QString(), QStringLiteral("RecordID"), true, true},
      {QStringLiteral("TODOINDEX1"), ToDoField::ByDate, false, false},
  };
}

// Event 3 gives "Event3.dat". backup.cpp builds the same names itself for events 0 to 9.
QString ToDoTable::fileName(int event) { return QStringLiteral("Event%1.dat").arg(event); }

QString ToDoTable::captionField(int event) {
  return SettingsField::numbered(SettingsField::EventCaption, event);
}

QString ToDoTable::dateField(int event) {
  return SettingsField::numbered(SettingsField::EventToDoDate, event);
}

// Days count from today to the date: a date tomorrow gives 1.0 and yesterday -1.0. The result is a
// double because Days is a Float field.
QVariant daysUntil(const QDate& byDate, const QDate& today) {
  if (!byDate.isValid())
    return QVariant();
  return double(today.daysTo(byDate));
}

namespace {
// An undated item gets null rather than 0, so nothing reading Days takes it for an item due today.
void setDays(Table& table, const QDate& today) {
  const QVariant days = daysUntil(table.asDate(ToDoField::ByDate), today);
  if (days.isValid())
    table.setFloat(ToDoField::Days, days.toDouble());
  else
    table.setNull(ToDoField::Days);
}
} // namespace

void installToDoHandlers(Table& table, const AppState& state, const Clock& clock) {
  // state is captured by reference, so the AppState must outlive the table's handlers. While busy,
  // the By mark is left to whatever is writing the record.
  table.events().newRecord = [&state](Table& t) {
    if (!state.busy)
      t.setString(ToDoField::By, ToDoOpenMark);
  };
  // Days is never typed: whatever wrote the record, it follows the date and today.
  table.events().beforePost = [&state, &clock](Table& t) {
    if (!state.busy)
      setDays(t, clock.today());
  };
}

void recomputeDays(Table& table, const QDate& today) {
  // Many posts as one commit with the bound controls quiet.
  FrozenControls frozen(table);
  Transaction bulk(table);
  const int count = table.recordCount();
  const int dateIndex = table.fieldIndex(ToDoField::ByDate);
  const int daysIndex = table.fieldIndex(ToDoField::Days);
  for (int position = 0; position < count; ++position) {
    const QVariantList values = table.recordAt(position);
    // A record is skipped when both values are null, or both are set and equal. A date five days
    // ahead stored as 6 is rewritten to 5; an undated record holding a number is set to null.
    const QVariant wanted = daysUntil(values.value(dateIndex).toDate(), today);
    const QVariant stored = values.value(daysIndex);
    const bool storedNull = !stored.isValid() || stored.isNull();
    if (wanted.isValid() == !storedNull && (storedNull || stored.toDouble() == wanted.toDouble()))
      continue;
    // setDays is called directly because callers such as openEventTable hold the busy flag, and
    // that silences the beforePost handler.
    table.moveTo(position);
    table.edit();
    setDays(table, today);
    table.post();
  }
  // Commit comes before first(), and the cursor is then left on the first record in the table's
  // order.
  bulk.commit();
  table.first();
}

void openEventTable(Table& table, const QString& directory, int event, bool create,
                    const QDate& creationDate, const QString& caption, const QDate& today,
                    AppState& state) {
  // The busy flag keeps the new-record and post handlers quiet while default items are filled in
  // and Days is recomputed.
  BusyGuard busy(state);
  table.close();
  table.setDatabaseName(directory);
  table.setTableName(ToDoTable::fileName(event));
  // The filter is cleared so the previous list's filter does not narrow this one, and so
  // recomputeDays walks every record.
  table.setFilter(QString());
  table.setFiltered(false);
  if (create) {
    // The table is made and filled while opened exclusive; the non-create path does not set this.
    table.setExclusive(true);
    table.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    table.open();
    fillDefaultToDoList(table, event, creationDate, today, caption);
  }
  // A create has already opened the table; otherwise it is opened here.
  if (!table.isOpen())
    table.open();
  // The order is set before recomputeDays, which walks positions in that order and ends on the
  // earliest-dated record.
  table.setOrderByFields(ToDoField::ByDate);
  recomputeDays(table, today);
}

void shiftToDoDates(Table& table, int days, const QDate& today, AppState& state) {
  BusyGuard busy(state);
  // Many posts as one commit with the bound controls quiet.
  FrozenControls frozen(table);
  Transaction bulk(table);
  // Moving a date reorders the list; visiting by identity moves each item once.
  QList<qint64> ids;
  const int count = table.recordCount();
  for (int position = 0; position < count; ++position)
    ids.append(table.recordIdAt(position));
  for (qint64 id : std::as_const(ids)) {
    // An id that can no longer be found is skipped and the rest still move.
    if (!table.gotoBookmark(Table::Bookmark{id}))
      continue;
    const QDate date = table.asDate(ToDoField::ByDate);
    // Undated items stay undated and keep their null Days.
    if (!date.isValid())
      continue;
    table.edit();
    table.setDate(ToDoField::ByDate, date.addDays(days));
    setDays(table, today);
    table.post();
  }
  bulk.commit();
  table.first();
}

// The scan returns as soon as an open item has Days 0 or less; DueSoon is only remembered. Done
// and undated items are ignored. With Days of 10, 5 and -2 the result is Overdue; with 10 and 5 it
// is DueSoon.
EventDue eventDueState(const Table& table) {
  const int daysIndex = table.fieldIndex(ToDoField::Days);
  const int byIndex = table.fieldIndex(ToDoField::By);
  EventDue due = EventDue::None;
  const int count = table.recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = table.recordAt(position);
    const QVariant days = values.value(daysIndex);
    if (!days.isValid() || days.isNull() || values.value(byIndex).toString() != ToDoOpenMark)
      continue;
    if (days.toDouble() <= 0)
      return EventDue::Overdue;
    if (days.toDouble() <= 7)
      due = EventDue::DueSoon;
  }
  return due;
}

// A missing file gives None without a Table being opened. The Table is local, so no other table's
// cursor or filter changes.
EventDue eventDueState(const QString& directory, int event) {
  if (!QFileInfo::exists(directory + QLatin1Char('/') + ToDoTable::fileName(event)))
    return EventDue::None;
  Table table;
  table.setDatabaseName(directory);
  table.setTableName(ToDoTable::fileName(event));
  table.open();
  return eventDueState(table);
}

ToDoColors toDoCellColors(ToDoColumn column, const QVariant& days, const QString& by,
                          bool isCurrentRow, const QColor& buttonFace) {
  // The rules apply in order. The done column gets buttonFace, and an open item with Days 1 to 7
  // turns yellow. An open item with 0 or less turns red with white text. Done items get grey text.
  // The current row turns blue with white text. For an open item with Days 0 on the current row,
  // the Item cell ends blue, while its Days cell stays red.
  ToDoColors colors;
  if (column == ToDoColumn::By)
    colors.background = buttonFace;
  // An undated item has no countdown and is never flagged as due.
  const bool hasDays = days.isValid() && !days.isNull();
  if (hasDays && days.toDouble() <= 7 && by == ToDoOpenMark) {
    if (days.toDouble() > 0) {
      colors.background = QColor(Qt::yellow);
    } else {
      colors.background = QColor(Qt::red);
      colors.foreground = QColor(Qt::white);
    }
  }
  // Grey text only changes the foreground, so a done item's By cell keeps buttonFace behind it.
  if (by == ToDoDoneMark)
    colors.foreground = QColor(0xC0, 0xC0, 0xC0);
  // The Days column is left out, so its due colour still shows on the current row.
  if (isCurrentRow && column != ToDoColumn::Days) {
    colors.background = QColor(Qt::blue);
    colors.foreground = QColor(Qt::white);
  }
  return colors;
}

QList<QDate> listDates(const Table& table) {
  const int dateIndex = table.fieldIndex(ToDoField::ByDate);
  QList<QDate> dates;
  const int count = table.recordCount();
  dates.reserve(count);
  for (int position = 0; position < count; ++position)
    dates.append(table.recordAt(position).value(dateIndex).toDate());
  return dates;
}

// Id 0 counts as no item, and a closed table as nothing to drop.
bool dropBlankItem(Table& table, qint64 id) {
  if (id == 0 || !table.isOpen())
    return false;
  // The position is saved before moving so it can be restored after the check.
  const Table::Bookmark here = table.bookmark();
  if (!table.gotoBookmark(Table::Bookmark{id}))
    return false;
  bool dropped = false;
  if (table.asString(ToDoField::Item).trimmed().isEmpty()) {
    table.deleteRecord();
    dropped = true;
  }
  // When the dropped item was the current record there is nothing to return to, so the cursor
  // stays where the delete left it.
  if (here.recordId != id)
    table.gotoBookmark(here);
  return dropped;
}
