// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/calendarexport.h"

#include "budget/budgettables.h"
#include "budget/money.h"
#include "events/todotable.h"
#include "files/datafolderidentity.h"
#include "files/fileserror.h"
#include "shell/settingsrecord.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <libical/ical.h>

#include <algorithm>
#include <memory>

namespace {

// Written as the calendar's PRODID and searched for again by isOwnCalendarFile, so both must use
// this same text.
const char* const ProductId = "-//Vowcraft//Vowcraft wedding planner//EN";

// A table of the data folder opened on the side, in the settings' date format.
class SideTable {
public:
  // The date format is set before the table is named and opened, so date fields read by recordAt
  // come back as QDate in the settings' format.
  SideTable(const QString& directory, const QString& fileName, const Table& formatOf) {
    m_table.setDateFormat(formatOf.dateFormat());
    m_table.setDatabaseName(directory);
    m_table.setTableName(fileName);
  }
  // False when the file is not there: that part was never started.
  bool open() {
    // A missing file counts as an empty part, so readers return with no entries and no error.
    if (!m_table.exists())
      return false;
    m_table.open();
    return true;
  }
  Table* operator->() { return &m_table; }

private:
  Table m_table;
};

// Invalid and null values both give an empty string, so callers can test a field with isEmpty
// alone.
QString text(const QVariant& value) {
  return value.isValid() && !value.isNull() ? value.toString().trimmed() : QString();
}

QString eventCaption(const Table& settings, int event) {
  const QString caption = SettingsRecord::readText(settings, ToDoTable::captionField(event));
  if (!caption.trimmed().isEmpty())
    return caption.trimmed();
  // A blank caption falls back on the number: event 0 gives "Miscellaneous", event 3 gives "Event
  // 3".
  return event == 0 ? QStringLiteral("Miscellaneous") : QStringLiteral("Event %1").arg(event);
}

void readToDoItems(const QString& directory, const Table& settings, int event,
                   QList<CalendarEntry>& entries) {
  SideTable list(directory, ToDoTable::fileName(event), settings);
  if (!list.open())
    return;
  // Sorting by date before reading puts each list's entries in date order in the output.
  list->setOrderByFields(ToDoField::ByDate);
  const int date = list->fieldIndex(ToDoField::ByDate);
  const int by = list->fieldIndex(ToDoField::By);
  const int init = list->fieldIndex(ToDoField::Init);
  const int item = list->fieldIndex(ToDoField::Item);
  const QString caption = eventCaption(settings, event);
  const int count = list->recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = list->recordAt(position);
    CalendarEntry entry;
    entry.date = values.value(date).toDate();
    entry.summary = text(values.value(item));
    // An undated item has no place in a calendar; a blank one says nothing there.
    if (!entry.date.isValid() || entry.summary.isEmpty())
      continue;
    entry.kind = CalendarEntry::Kind::ToDo;
    entry.key = QStringLiteral("todo-%1-%2").arg(event).arg(list->recordIdAt(position));
    entry.completed = text(values.value(by)) == ToDoDoneMark;
    entry.description = QStringLiteral("To-do list: %1").arg(caption);
    if (const QString who = text(values.value(init)); !who.isEmpty())
      entry.description += QStringLiteral("\nWho: %1").arg(who);
    entries.append(entry);
  }
}

QString amountText(qint64 amount, const QString& currencySymbol) {
  return currencySymbol + Money::plainText(amount);
}

void readPayments(const QString& directory, const Table& settings, const QString& currencySymbol,
                  QList<CalendarEntry>& entries) {
  SideTable categories(directory, BudgetTables::CategoryFile, settings);
  SideTable items(directory, BudgetTables::ItemFile, settings);
  // Payments need both tables: without categories no item can be named, and without items there is
  // nothing due.
  if (!categories.open() || !items.open())
    return;
  struct Category {
    QString name;
    QString payer;
  };
  // Maps each category's record id to its name and payer so that every item looks up its category
  // once instead of searching the table.
  QHash<qint64, Category> byId;
  {
    const int name = categories->fieldIndex(CategoryField::Item);
    const int payer = categories->fieldIndex(CategoryField::Pays);
    const int count = categories->recordCount();
    for (int position = 0; position < count; ++position) {
      const QVariantList values = categories->recordAt(position);
      byId.insert(categories->recordIdAt(position),
                  {text(values.value(name)), text(values.value(payer))});
    }
  }
  items->setOrderByFields(ItemField::RecordId);
  const int counter = items->fieldIndex(ItemField::Counter);
  const int name = items->fieldIndex(ItemField::Item);
  const int total = items->fieldIndex(ItemField::Total);
  const int deposit = items->fieldIndex(ItemField::Deposit);
  const int balance = items->fieldIndex(ItemField::Balance);
  const int due = items->fieldIndex(ItemField::DueDate);
  const int notes = items->fieldIndex(ItemField::Notes);
  const int count = items->recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = items->recordAt(position);
    const QDate date = values.value(due).toDate();
    const qint64 owed = values.value(balance).toLongLong();
    // What is paid in full is no longer due.
    if (!date.isValid() || owed <= 0)
      continue;
    // An item whose Counter matches no category gets an empty Category from QHash::value, so its
    // name comes from the item alone.
    const Category category = byId.value(values.value(counter).toLongLong());
    const QString item = text(values.value(name));
    QString what = category.name;
    // Names combine with an en dash: category "Flowers" and item "Bouquet" give "Flowers –
    // Bouquet"; either alone stands by itself, and if both are empty the entry is named "Budget
    // item".
    if (!item.isEmpty())
      what = what.isEmpty() ? item : what + QStringLiteral(" \u2013 ") + item;
    if (what.isEmpty())
      what = QStringLiteral("Budget item");

    CalendarEntry entry;
    entry.kind = CalendarEntry::Kind::Payment;
    entry.key = QStringLiteral("payment-%1").arg(items->recordIdAt(position));
    entry.date = date;
    // The summary is the name, then the currency symbol joined to Money::plainText of the balance,
    // then "due".
    entry.summary = QStringLiteral("%1: %2 due").arg(what, amountText(owed, currencySymbol));
    entry.description = QStringLiteral("Budget payment. Total %1, deposit %2, balance due %3.")
                            .arg(amountText(values.value(total).toLongLong(), currencySymbol),
                                 amountText(values.value(deposit).toLongLong(), currencySymbol),
                                 amountText(owed, currencySymbol));
    if (!category.payer.isEmpty())
      entry.description += QStringLiteral("\nPaid by: %1").arg(category.payer);
    if (const QString note = text(values.value(notes)); !note.isEmpty())
      entry.description += QStringLiteral("\n") + note;
    entries.append(entry);
  }
}

void readEventDates(const Table& settings, QList<CalendarEntry>& entries) {
  // Event 0, the miscellaneous list, has no date of its own: it is dated from the wedding.
  for (int event = 1; event < ToDoTable::EventCount; ++event) {
    // Each event's date is stored as text in the settings and parsed with their date format; text
    // that does not parse, or an empty field, gives an invalid date and no entry.
    const QDate date = settings.dateFormat().parse(
        SettingsRecord::readText(settings, ToDoTable::dateField(event)));
    if (!date.isValid())
      continue;
    CalendarEntry entry;
    entry.kind = CalendarEntry::Kind::EventDate;
    // One entry per event number, so the key "event-N" stays the same across exports while the
    // date may change.
    entry.key = QStringLiteral("event-%1").arg(event);
    entry.date = date;
    entry.summary = eventCaption(settings, event);
    entries.append(entry);
  }
}

// Text for a calendar: line breaks as LF (written as \n), no other control characters, which
// iCalendar's TEXT does not allow.
QByteArray calendarString(const QString& value) {
  QString cleaned;
  cleaned.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    // CR, LF and CRLF all become one LF: "a\r\nb\rc" gives "a\nb\nc", because the pair is read as
    // one break by skipping the LF after a CR.
    if (c == u'\r') {
      cleaned += u'\n';
      if (i + 1 < value.size() && value[i + 1] == u'\n')
        ++i;
    } else if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
      cleaned += c;
    }
  }
  return cleaned.toUtf8();
}

icaltimetype icalDate(const QDate& date) {
  // Starting from libical's null date marks the value as a date with no time of day, which is what
  // an all-day DUE or DTSTART needs.
  icaltimetype time = icaltime_null_date();
  time.year = date.year();
  time.month = date.month();
  time.day = date.day();
  return time;
}

icaltimetype icalUtc(const QDateTime& moment) {
  const QDateTime utc = moment.toUTC();
  // Filled with the UTC fields and given the UTC zone, so DTSTAMP comes out as a UTC time whatever
  // the local zone of `stamp`.
  icaltimetype time = icaltime_null_time();
  time.year = utc.date().year();
  time.month = utc.date().month();
  time.day = utc.date().day();
  time.hour = utc.time().hour();
  time.minute = utc.time().minute();
  time.second = utc.time().second();
  time.zone = icaltimezone_get_utc_timezone();
  return time;
}

// Deleters for std::unique_ptr so the calendar tree and the string libical returns are freed on
// every path, including a throw.
struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
struct CharFree {
  void operator()(char* text) const { icalmemory_free_buffer(text); }
};

icalcomponent* entryComponent(const CalendarEntry& entry, const QString& folderIdentity,
                              const icaltimetype& stamp) {
  const bool toDo = entry.kind == CalendarEntry::Kind::ToDo;
  // The caller owns the new component; calendarText adds it to the calendar, which then frees it
  // along with itself.
  icalcomponent* component = icalcomponent_new(toDo ? ICAL_VTODO_COMPONENT : ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(
      component, icalproperty_new_uid(calendarUid(entry, folderIdentity).toUtf8().constData()));
  icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(component,
                             icalproperty_new_summary(calendarString(entry.summary).constData()));
  if (!entry.description.isEmpty())
    icalcomponent_add_property(
        component, icalproperty_new_description(calendarString(entry.description).constData()));
  if (toDo) {
    icalcomponent_add_property(component, icalproperty_new_due(icalDate(entry.date)));
    icalcomponent_add_property(
        component,
        icalproperty_new_status(entry.completed ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    icalcomponent_add_property(component,
                               icalproperty_new_percentcomplete(entry.completed ? 100 : 0));
  } else {
    // All day: from the date to the next, as every calendar shows a day's entry.
    icalcomponent_add_property(component, icalproperty_new_dtstart(icalDate(entry.date)));
    // DTEND is the day after DTSTART: an entry on day D runs from D to D+1, which calendars show
    // as that one whole day.
    icalcomponent_add_property(component, icalproperty_new_dtend(icalDate(entry.date.addDays(1))));
    // A payment reminder does not make the couple busy that day.
    icalcomponent_add_property(component,
                               icalproperty_new_transp(entry.kind == CalendarEntry::Kind::Payment
                                                           ? ICAL_TRANSP_TRANSPARENT
                                                           : ICAL_TRANSP_OPAQUE));
  }
  return component;
}

// Paths in messages use the platform's separators, such as backslashes on Windows.
QString label(const QString& path) { return QDir::toNativeSeparators(path); }

FilesError writeError(const QSaveFile& file, const QString& path) {
  // A ResourceError is reported as a full disk; any other failure quotes the file's own error
  // text.
  return FilesError(file.error() == QFileDevice::ResourceError
                        ? diskFullMessage(path)
                        : writeFailedMessage(path, file.errorString()));
}

} // namespace

QList<CalendarEntry> readCalendarEntries(const QString& directory, const Table& settings,
                                         const QString& currencySymbol,
                                         const CalendarChoice& choice) {
  // Entries are appended in a fixed order: event dates, then the to-do lists by event number, then
  // payments.
  QList<CalendarEntry> entries;
  if (choice.eventDates)
    readEventDates(settings, entries);
  if (choice.toDoItems) {
    for (int event = 0; event < ToDoTable::EventCount; ++event)
      if (choice.toDoList == CalendarChoice::AllLists || choice.toDoList == event)
        readToDoItems(directory, settings, event, entries);
  }
  if (choice.payments)
    readPayments(directory, settings, currencySymbol, entries);
  return entries;
}

QString calendarUid(const CalendarEntry& entry, const QString& folderIdentity) {
  // With the key "payment-42" and folder identity X this gives "payment-42-X@vowcraft"; the
  // identity keeps UIDs from two data folders apart while repeated exports of one folder repeat
  // the same UIDs.
  return QStringLiteral("%1-%2@vowcraft").arg(entry.key, folderIdentity);
}

QByteArray calendarText(const QList<CalendarEntry>& entries, const QString& folderIdentity,
                        const QDateTime& stamp) {
  std::unique_ptr<icalcomponent, ComponentFree> calendar(
      icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  // The name a calendar program gives the subscribed calendar.
  icalproperty* name = icalproperty_new_x("Vowcraft");
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(calendar.get(), name);

  // Converted once, so every entry of one export carries the same DTSTAMP.
  const icaltimetype stamped = icalUtc(stamp);
  for (const CalendarEntry& entry : entries)
    icalcomponent_add_component(calendar.get(), entryComponent(entry, folderIdentity, stamped));

  // The _r variant returns a buffer the caller must free, which CharFree does; a null return means
  // serialising failed.
  const std::unique_ptr<char, CharFree> written(icalcomponent_as_ical_string_r(calendar.get()));
  if (!written)
    throw FilesError(QStringLiteral("The calendar could not be put together."));
  // The text is copied into the QByteArray before `written` frees the libical buffer at the end of
  // the scope.
  return QByteArray(written.get());
}

CalendarExportOutcome exportCalendar(const QString& path, const QString& directory,
                                     const Table& settings, const QString& currencySymbol,
                                     const CalendarChoice& choice, const QDateTime& now) {
  const QList<CalendarEntry> entries =
      readCalendarEntries(directory, settings, currencySymbol, choice);
  // The calendar is built completely before the file is opened, so an error while building leaves
  // any existing file as it was.
  const QByteArray bytes = calendarText(entries, dataFolderIdentity(directory), now);

  // QSaveFile writes beside the target and renames it over the old file when complete.
  QSaveFile file(path);
  // Every failure before commit throws while QSaveFile still holds only its temporary file, so the
  // old calendar at `path` stays in place.
  if (!file.open(QIODevice::WriteOnly))
    throw writeError(file, path);
  if (file.write(bytes) != bytes.size())
    throw writeError(file, path);
  if (!file.commit())
    throw writeError(file, path);

  CalendarExportOutcome outcome;
  // The counts come from the entries that were actually written, since the readers skip undated,
  // blank and fully paid records.
  for (const CalendarEntry& entry : entries) {
    switch (entry.kind) {
    case CalendarEntry::Kind::ToDo:
      ++outcome.toDoItems;
      break;
    case CalendarEntry::Kind::Payment:
      ++outcome.payments;
      break;
    case CalendarEntry::Kind::EventDate:
      ++outcome.eventDates;
      break;
    }
  }
  return outcome;
}

QString calendarExportMessage(const CalendarExportOutcome& outcome, const QString& path) {
  // Picks the singular only for exactly one: 1 gives "1 payment due", 0 gives "0 payments due".
  const auto count = [](int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
  };
  const QFileInfo file(path);
  return QStringLiteral("The calendar %1 was written in %2: %3, %4 and %5.\n\nA calendar "
                        "program that subscribes to the file shows each new export by itself. "
                        "Imported, the entries keep their names, so importing again never "
                        "shows them twice.")
      .arg(file.fileName(), label(file.absolutePath()),
           count(outcome.toDoItems, "to-do item", "to-do items"),
           count(outcome.payments, "payment due", "payments due"),
           count(outcome.eventDates, "event date", "event dates"));
}

bool isOwnCalendarFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // Only the start of the file is read; a calendar written by calendarText has its BEGIN line
  // first and its PRODID among the first properties.
  const QByteArray start = file.read(4096);
  // A file that cannot be opened, or that lacks the CRLF-ended BEGIN line or this program's
  // PRODID, counts as not ours.
  return start.startsWith("BEGIN:VCALENDAR\r\n") &&
         start.contains(QByteArray("PRODID:") + ProductId);
}
