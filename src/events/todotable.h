// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

class Clock;
class Table;
struct AppState;

// The to-do table's fields, named once for every reader and writer.
namespace ToDoField {
inline const QString ByDate = QStringLiteral("BYDATE");
inline const QString By = QStringLiteral("BY"); // "Yes" once done, else "No"
inline const QString Days = QStringLiteral("DAYS");
inline const QString Init = QStringLiteral("INIT");
inline const QString Item = QStringLiteral("ITEM");
} // namespace ToDoField

// What By holds: the item is done, or still to do.
inline const QString ToDoDoneMark = QStringLiteral("Yes");
inline const QString ToDoOpenMark = QStringLiteral("No");

// One to-do list per event, each in its own file: event 1 is the wedding, 2 to 9 the other
// events, 0 the miscellaneous list dated from the wedding.
struct ToDoTable {
  static constexpr int EventCount = 10;

  static FieldDefs fieldDefs();
  static IndexDefs indexDefs();
  static QString fileName(int event);     // Event1.dat
  static QString captionField(int event); // settings field with the event's caption
  static QString dateField(int event);    // settings field with the event's date
};

// Whole days from today to the due date, negative once it has passed; null when undated.
QVariant daysUntil(const QDate& byDate, const QDate& today);

// The table's own handlers: a new item starts as not done, and every post keeps Days in
// step with today. Both stay quiet while the program itself is busy with the records.
void installToDoHandlers(Table& table, const AppState& state, const Clock& clock);

// Brings Days of every record up to date, then goes back to the first record. Only records
// whose stored value is stale are written.
void recomputeDays(Table& table, const QDate& today);

// Points the table at the event's file and opens it ordered by ByDate with Days current.
// With `create` the file is made afresh (replacing any old one) and filled with the default
// items dated from `creationDate`.
void openEventTable(Table& table, const QString& directory, int event, bool create,
                    const QDate& creationDate, const QString& caption, const QDate& today,
                    AppState& state);

// Moves every dated item of an open list by `days` and refreshes Days.
void shiftToDoDates(Table& table, int days, const QDate& today, AppState& state);

// How urgent an event's list is, for the colour of its button.
enum class EventDue { None, DueSoon, Overdue };

// Reads the stored Days of an open list in its order: an open item due within 7 days makes
// the event due soon, one due today or earlier makes it overdue.
EventDue eventDueState(const Table& table);

// Reads the event's file without disturbing any open table object.
EventDue eventDueState(const QString& directory, int event);

// The due dates of an open list in its order, read without moving the cursor; an undated
// item gives an invalid date.
QList<QDate> listDates(const Table& table);

// Deletes the item `id` (one the user added) when its text is blank and keeps the cursor
// where it was; true when it was dropped. Nothing happens when the item is gone or has a
// text. A caller that shows the list freezes its controls around it.
bool dropBlankItem(Table& table, qint64 id);

// The grid's columns, left to right.
enum class ToDoColumn { By, Days, ByDate, Init, Item };
inline constexpr int ToDoColumnCount = int(ToDoColumn::Item) + 1;

struct ToDoColors {
  QColor background; // invalid: the grid's own
  QColor foreground;
};

// The colour of one cell: each rule overrides the ones before it. The cell the user is on
// (navy) is the view's own highlight and not decided here.
ToDoColors toDoCellColors(ToDoColumn column, const QVariant& days, const QString& by,
                          bool isCurrentRow, const QColor& buttonFace);
