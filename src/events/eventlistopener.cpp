// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventlistopener.h"

#include "events/todotable.h"
#include "shell/appstate.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QFileInfo>

EventListOpener::EventListOpener(Table& toDo, Table& settings, AppState& state,
                                 const ShortDateFormat& format)
    : m_toDo(toDo), m_settings(settings), m_state(state), m_format(format) {}

bool EventListOpener::listExists(int event) const {
  // A list exists only when its file is in the data directory, at dataDirectory + "/" +
  // fileName(event).
  return QFileInfo::exists(m_state.dataDirectory + QLatin1Char('/') + ToDoTable::fileName(event));
}

QString EventListOpener::settingsText(const QString& field) const {
  try {
    // A closed settings record reads as empty. That parses as an invalid date, so the user is
    // asked for one.
    return m_settings.isOpen() ? m_settings.asString(field) : QString();
  } catch (const StoreError& error) {
    // An unreadable caption or date reads as none; the user is asked for a date instead.
    qWarning("%s: reading %s failed: %s", qUtf8Printable(m_settings.tableName()),
             qUtf8Printable(field), qUtf8Printable(error.message()));
    return QString();
  }
}

QDate EventListOpener::storedDate(int event) const {
  // An empty or unparsable field gives an invalid QDate.
  return m_format.parse(settingsText(ToDoTable::dateField(event)));
}

std::optional<EventListOpener::Plan> EventListOpener::plan(int event, bool rebuild,
                                                           const Prompts& prompts) {
  try {
    m_toDo.setFilter(QString());
    m_toDo.setFiltered(false);
  } catch (const StoreError& error) {
    // A list whose filter will not clear is closed and reopened below anyway.
    qWarning("%s: clearing the filter failed: %s", qUtf8Printable(m_toDo.tableName()),
             qUtf8Printable(error.message()));
  }
  Plan plan;
  plan.event = event;
  // rebuild counts the list as missing, so plan.create is set and the list is made anew.
  const bool exists = !rebuild && listExists(event);
  plan.create = !exists;

  // Existing lists, and every event other than 0, take their creation date from their own field.
  // Only a new miscellaneous list takes the wedding's date.
  if (exists || event != 0) {
    plan.creationDate = storedDate(event);
    if (!plan.creationDate.isValid()) {
      // If the user cancels, event 1 gives up with nullopt and any other event falls back to the
      // wedding's plan. The recursion ends at 1 either way.
      const std::optional<QDate> given = prompts.askDate(event);
      if (!given) {
        // Without the wedding's date there is no list to show.
        if (event == 1)
          return std::nullopt;
        // The fallback is planned with rebuild false, so an existing wedding list is reused and
        // not rebuilt.
        return this->plan(1, false, prompts);
      }
      plan.creationDate = *given;
    }
  } else {
    // The miscellaneous list is dated from the wedding when it is first made.
    plan.creationDate = storedDate(1);
    if (plan.creationDate.isValid()) {
      try {
        m_settings.edit();
        // The wedding's date is copied into the miscellaneous date field, so later openings find
        // it there. A failed post is reported and the plan goes on.
        m_settings.setString(ToDoTable::dateField(0), m_format.format(plan.creationDate));
        m_settings.post();
      } catch (const StoreError& error) {
        prompts.warn(error.message());
      }
    } else {
      const std::optional<QDate> given = prompts.askDate(0);
      // No wedding date to go by and none given: the wedding's list instead.
      if (!given)
        return this->plan(1, false, prompts);
      plan.creationDate = *given;
    }
  }
  // The field is read again because the dialog may have just committed a date to it. If the field
  // is still unreadable, the creation date is used.
  plan.eventDate = storedDate(event);
  if (!plan.eventDate.isValid())
    plan.eventDate = plan.creationDate;
  plan.caption = settingsText(ToDoTable::captionField(event));
  return plan;
}

void EventListOpener::open(const Plan& plan, const QDate& today) {
  openEventTable(m_toDo, m_state.dataDirectory, plan.event, plan.create, plan.creationDate,
                 plan.caption, today, m_state);
}

bool EventListOpener::redateMiscellaneous(int shiftDays, const QDate& weddingDate,
                                          const QDate& today) {
  // A zero shift or a missing file changes nothing and returns false.
  if (shiftDays == 0 || !listExists(0))
    return false;
  // A table of its own is opened, so m_toDo stays on the list it shows. Errors from here on are
  // not caught; they reach the caller.
  Table miscellaneous;
  miscellaneous.setDateFormat(m_toDo.dateFormat());
  miscellaneous.setDatabaseName(m_state.dataDirectory);
  miscellaneous.setTableName(ToDoTable::fileName(0));
  miscellaneous.open();
  miscellaneous.setOrderByFields(ToDoField::ByDate);
  shiftToDoDates(miscellaneous, shiftDays, today, m_state);
  miscellaneous.close();
  // The miscellaneous date moves by the same number of days, so 1 May shifted by 7 becomes 8 May.
  // When that date is unreadable, the wedding's new date is written instead.
  const QDate old = storedDate(0);
  m_settings.edit();
  m_settings.setString(ToDoTable::dateField(0),
                       m_format.format(old.isValid() ? old.addDays(shiftDays) : weddingDate));
  m_settings.post();
  return true;
}
