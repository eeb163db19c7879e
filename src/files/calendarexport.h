// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class Table;

// The couple's dates as an iCalendar file (RFC 5545) that calendar programs import or
// subscribe to: a VTODO per dated to-do item, an all-day VEVENT per budget payment still due
// and per event date of the settings record. Every entry's UID is made of the data folder's
// identity and the record it comes from, so a calendar that reads the file again updates its
// entries instead of doubling them.

inline const QString DefaultCalendarFileName = QStringLiteral("Vowcraft.ics");

// What goes into the file.
struct CalendarChoice {
  static constexpr int AllLists = -1;
  bool toDoItems = true;
  int toDoList = AllLists; // or the one event's list, 0 (miscellaneous) to 9
  bool payments = true;
  bool eventDates = true;
};

// One entry, read from the tables before anything is written.
struct CalendarEntry {
  enum class Kind { ToDo, Payment, EventDate };
  Kind kind = Kind::ToDo;
  QString key; // unique within the data folder and stable: "todo-3-17", "payment-42", "event-1"
  QString summary;
  QString description;
  QDate date;
  bool completed = false; // a to-do item ticked as done
};

// The entries `choice` asks for, from the files of `directory`: to-do items with a date and
// a text, in each list's date order; items of the budget with a due date and a balance above
// zero; events 1 to 9 with a date. Dates typed in the settings record are read in the
// settings table's date format; amounts carry `currencySymbol`. Throws StoreError when a file
// that is there cannot be read.
QList<CalendarEntry> readCalendarEntries(const QString& directory, const Table& settings,
                                         const QString& currencySymbol,
                                         const CalendarChoice& choice);

// The whole file, written by libical: UTF-8, CRLF, text escaped and lines folded at 75
// octets. `stamp` is the moment of the export (DTSTAMP).
QByteArray calendarText(const QList<CalendarEntry>& entries, const QString& folderIdentity,
                        const QDateTime& stamp);

// An entry's UID.
QString calendarUid(const CalendarEntry& entry, const QString& folderIdentity);

struct CalendarExportOutcome {
  int toDoItems = 0;
  int payments = 0;
  int eventDates = 0;
};

// Reads the entries and writes the file at `path` under a temporary name, renamed over the
// old file only once it is complete. Throws FilesError naming the file when it cannot be
// written, StoreError when a table cannot be read.
CalendarExportOutcome exportCalendar(const QString& path, const QString& directory,
                                     const Table& settings, const QString& currencySymbol,
                                     const CalendarChoice& choice, const QDateTime& now);

// "The calendar Vowcraft.ics was written in /home/anna/Vowcraft: 12 to-do items, ..."
QString calendarExportMessage(const CalendarExportOutcome& outcome, const QString& path);

// True when `path` holds a calendar this program wrote: replacing it needs no question.
bool isOwnCalendarFile(const QString& path);
