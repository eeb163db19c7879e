#include "events/todotable.h"

#include "events/todolibrary.h"
#include "shell/appstate.h"
#include "shell/clock.h"
#include "store/table.h"

#include <QFileInfo>

namespace {
const QString kById = QStringLiteral("BYDATE");
const QString kBy = QStringLiteral("BY");
const QString kDays = QStringLiteral("DAYS");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
} // namespace

FieldDefs ToDoTable::fieldDefs() {
  return {
      {QStringLiteral("RecordID"), FieldType::AutoInc, 0},
      {QStringLiteral("BYDATE"), FieldType::Date, 0},
      {QStringLiteral("BY"), FieldType::Text, 4},
      {QStringLiteral("DAYS"), FieldType::Float, 0},
      {QStringLiteral("INIT"), FieldType::Text, 12},
      {QStringLiteral("ITEM"), FieldType::Text, 250},
  };
}

IndexDefs ToDoTable::indexDefs() {
  return {
      {QString(), QStringLiteral("RecordID"), true, true},
      {QStringLiteral("TODOINDEX1"), QStringLiteral("BYDATE"), false, false},
  };
}

QString ToDoTable::fileName(int event) { return QStringLiteral("Event%1.dat").arg(event); }

QString ToDoTable::captionField(int event) { return QStringLiteral("Event%1").arg(event); }

QString ToDoTable::dateField(int event) { return QStringLiteral("EventToDoDate%1").arg(event); }

QVariant daysUntil(const QDate& byDate, const QDate& today) {
  if (!byDate.isValid())
    return QVariant();
  return double(today.daysTo(byDate));
}

namespace {
void setDays(Table& table, const QDate& today) {
  const QVariant days = daysUntil(table.asDate(kById), today);
  if (days.isValid())
    table.setFloat(kDays, days.toDouble());
  else
    table.setNull(kDays);
}
// Many posts as one commit with the bound controls quiet; undone unless committed.
class BulkWrite {
public:
  explicit BulkWrite(Table& table) : m_table(table) {
    m_table.disableControls();
    m_table.beginTransaction();
  }
  ~BulkWrite() {
    if (!m_committed) {
      try {
        m_table.rollbackTransaction();
      } catch (const StoreError& error) {
        // The error that ended the writes is the one the caller sees.
        logIgnoredError(m_table.tableName(), "rollback", error);
      }
    }
    m_table.enableControls();
  }
  void commit() {
    m_table.commitTransaction();
    m_committed = true;
  }

private:
  Table& m_table;
  bool m_committed = false;
};
} // namespace

void installToDoHandlers(Table& table, const AppState& state, const Clock& clock) {
  table.events().newRecord = [&state](Table& t) {
    if (!state.busy)
      t.setString(kBy, kNo);
  };
  // Days is never typed: whatever wrote the record, it follows the date and today.
  table.events().beforePost = [&state, &clock](Table& t) {
    if (!state.busy)
      setDays(t, clock.today());
  };
}

void recomputeDays(Table& table, const QDate& today) {
  BulkWrite bulk(table);
  const int count = table.recordCount();
  const int dateIndex = table.fieldIndex(kById);
  const int daysIndex = table.fieldIndex(kDays);
  for (int position = 0; position < count; ++position) {
    const QVariantList values = table.recordAt(position);
    const QVariant wanted = daysUntil(values.value(dateIndex).toDate(), today);
    const QVariant stored = values.value(daysIndex);
    const bool storedNull = !stored.isValid() || stored.isNull();
    if (wanted.isValid() == !storedNull && (storedNull || stored.toDouble() == wanted.toDouble()))
      continue;
    table.moveTo(position);
    table.edit();
    setDays(table, today);
    table.post();
  }
  bulk.commit();
  table.first();
}

void openEventTable(Table& table, const QString& directory, int event, bool create,
                    const QDate& creationDate, const QString& caption, const QDate& today,
                    AppState& state) {
  BusyGuard busy(state);
  table.close();
  table.setDatabaseName(directory);
  table.setTableName(ToDoTable::fileName(event));
  table.setFilter(QString());
  table.setFiltered(false);
  if (create) {
    table.setExclusive(true);
    table.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    table.open();
    fillDefaultToDoList(table, event, creationDate, today, caption);
  }
  if (!table.isOpen())
    table.open();
  table.setOrderByFields(QStringLiteral("ByDate"));
  recomputeDays(table, today);
}

void shiftToDoDates(Table& table, int days, const QDate& today, AppState& state) {
  BusyGuard busy(state);
  BulkWrite bulk(table);
  // Moving a date reorders the list; visiting by identity moves each item once.
  QList<qint64> ids;
  const int count = table.recordCount();
  for (int position = 0; position < count; ++position)
    ids.append(table.recordIdAt(position));
  for (qint64 id : std::as_const(ids)) {
    if (!table.gotoBookmark(Table::Bookmark{id}))
      continue;
    const QDate date = table.asDate(kById);
    if (!date.isValid())
      continue;
    table.edit();
    table.setDate(kById, date.addDays(days));
    setDays(table, today);
    table.post();
  }
  bulk.commit();
  table.first();
}

EventDue eventDueState(const Table& table) {
  const int daysIndex = table.fieldIndex(kDays);
  const int byIndex = table.fieldIndex(kBy);
  EventDue due = EventDue::None;
  const int count = table.recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = table.recordAt(position);
    const QVariant days = values.value(daysIndex);
    if (!days.isValid() || days.isNull() || values.value(byIndex).toString() != kNo)
      continue;
    if (days.toDouble() <= 0)
      return EventDue::Overdue;
    if (days.toDouble() <= 7)
      due = EventDue::DueSoon;
  }
  return due;
}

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
  ToDoColors colors;
  if (column == ToDoColumn::By)
    colors.background = buttonFace;
  // An undated item has no countdown and is never flagged as due.
  const bool hasDays = days.isValid() && !days.isNull();
  if (hasDays && days.toDouble() <= 7 && by == kNo) {
    if (days.toDouble() > 0) {
      colors.background = QColor(Qt::yellow);
    } else {
      colors.background = QColor(Qt::red);
      colors.foreground = QColor(Qt::white);
    }
  }
  if (by == kYes)
    colors.foreground = QColor(0xC0, 0xC0, 0xC0);
  if (isCurrentRow && column != ToDoColumn::Days) {
    colors.background = QColor(Qt::blue);
    colors.foreground = QColor(Qt::white);
  }
  return colors;
}
