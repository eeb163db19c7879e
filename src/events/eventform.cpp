// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventform.h"

#include "events/calendarmonths.h"
#include "events/eventbuttons.h"
#include "events/eventdatedialog.h"
#include "events/eventdatepanel.h"
#include "events/eventlistopener.h"
#include "events/threemonthcalendar.h"
#include "events/todoactionbuttons.h"
#include "events/todofilterdialog.h"
#include "events/todogrid.h"
#include "events/todolistpanel.h"
#include "events/todoprinter.h"
#include "events/todotable.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/appcontext.h"
#include "shell/clock.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/frozencontrols.h"
#include "shell/guarded.h"
#include "shell/settingsrecord.h"
#include "store/postpending.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <utility>

Table& EventForm::toDo() { return m_context.data().toDo; }
Table& EventForm::settings() { return m_context.data().settings; }

EventForm::EventForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context) {
  setObjectName(QStringLiteral("EventForm"));
  // The to-do table's handlers are installed before any panel is built, so they are in place
  // before the first list can open.
  installToDoHandlers(toDo(), m_context.state(), m_context.clock());

  m_eventButtons = new EventButtons(this);
  m_datePanel = new EventDatePanel(m_context.dialogs(), this);
  m_actions = new ToDoActionButtons(this);
  m_calendar = new ThreeMonthCalendar(m_context.clock(), this);
  m_calendar->setObjectName(QStringLiteral("RBCalendar1"));
  m_list = new ToDoListPanel(toDo(), m_context.dialogs(), this);
  // New items get the last day of the calendar selection, or today when nothing is selected.
  m_list->setNewItemDay([this] {
    return m_calendar->selectionEnd().isValid() ? m_calendar->selectionEnd()
                                                : m_context.clock().today();
  });
  // m_grid is the list panel's own grid, kept here for direct use.
  m_grid = m_list->grid();
  m_dateDialog = new EventDateDialog(m_context.dialogs(), this);
  m_filterDialog = new ToDoFilterDialog(toDo(), m_context.dialogs(), this);

  auto* dateColumn = new QVBoxLayout;
  dateColumn->setSpacing(2);
  dateColumn->addWidget(m_datePanel);
  dateColumn->addStretch(1);
  dateColumn->addWidget(m_actions);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addLayout(dateColumn, 1);
  top->addWidget(m_calendar, 0, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addWidget(m_eventButtons);
  layout->addWidget(m_list, 1);

  // Connecting comes last, after every panel it connects to exists.
  connectPanels();
}

// Destroying the page posts the item being edited, the same as leaving the page.
EventForm::~EventForm() { postPendingItem(); }

QTableView* EventForm::grid() const { return m_grid; }

void EventForm::connectPanels() {
  Dialogs& dialogs = m_context.dialogs();
  connectGuarded(dialogs, m_eventButtons, &EventButtons::eventClicked, this,
                 &EventForm::chooseEvent);
  connectGuarded(dialogs, m_datePanel, &EventDatePanel::entered, this,
                 [this] { m_list->clearHint(); });
  connectGuarded(dialogs, m_datePanel, &EventDatePanel::left, this, &EventForm::applyTypedDate);
  // Return moves the focus to the grid. That focus change makes the box emit left, so Return and
  // TAB both end in applyTypedDate.
  connectGuarded(dialogs, m_datePanel, &EventDatePanel::done, this, [this] { m_grid->setFocus(); });
  connectGuarded(dialogs, m_actions, &ToDoActionButtons::filterClicked, this,
                 &EventForm::chooseFilter);
  connectGuarded(dialogs, m_actions, &ToDoActionButtons::doubleLinesClicked, this,
                 &EventForm::toggleDoubleLines);
  connectGuarded(dialogs, m_actions, &ToDoActionButtons::printListClicked, this,
                 &EventForm::printList);
  connectGuarded(dialogs, m_actions, &ToDoActionButtons::printWorksheetClicked, this,
                 &EventForm::printLegalChangesWorksheet);
  connectGuarded(dialogs, m_calendar, &ThreeMonthCalendar::selectionChanged, this,
                 &EventForm::goToCalendarDay);
  connectGuarded(dialogs, m_list, &ToDoListPanel::currentItemChanged, this,
                 &EventForm::showItemDayInCalendar);
}

// --- Page handling ----------------------------------------------------------------------

void EventForm::pageShown() {
  if (toDo().isOpen()) {
    // On a later showing the open list is only reloaded, together with captions that may have been
    // edited elsewhere.
    loadEventCaptions();
    m_list->reload();
    return;
  }
  // With no list open, the page starts again from the wedding's list, event 1.
  m_currentEvent = 1;
  // After a failed open, nothing is tried again until takeOpenFailure clears the flag.
  if (!m_openFailed)
    openFirstList();
}

void EventForm::pageLeaving() { postPendingItem(); }

// Returns the failure only once and resets it, so the next showing tries to open again.
bool EventForm::takeOpenFailure() { return std::exchange(m_openFailed, false); }

void EventForm::openFirstList() {
  m_datePanel->setFormatHint(m_context.dateFormat().pattern());
  if (!toDo().isOpen()) {
    // The flag is cleared first, so the check below sees only this attempt's failure.
    m_openFailed = false;
    m_eventButtons->choose(m_currentEvent);
    openEventList(false);
    if (m_openFailed)
      return;
  }
  // A fresh start always shows single lines, with the button set to match.
  if (m_grid->doubleLines()) {
    m_grid->setDoubleLines(false);
    m_actions->showDoubleLines(false);
  }
  m_grid->sizeColumns();
  loadEventCaptions();
  const QDate first = monthBefore(m_context.clock().today());
  // A fresh start: the calendar is cleared without moving the list.
  const QSignalBlocker quiet(m_calendar);
  m_calendar->setFirstMonth(first.year(), first.month());
  m_calendar->setSelection(QDate(), QDate());
}

void EventForm::postPendingItem() {
  // The list's edit is settled before the table's pending change is posted.
  m_list->settleEdit();
  postPending(toDo(), "on leaving the to-do list");
}

// --- Opening a list ---------------------------------------------------------------------

QString EventForm::eventCaption(int event) const {
  // Read straight from the settings record for any event from 0 to EventCount-1.
  return SettingsRecord::readText(m_context.data().settings, ToDoTable::captionField(event));
}

void EventForm::bindDateBoxes(int event) {
  // The page's box and the dialog are bound to the same field, so a date typed in either lands in
  // one place.
  const QString field = ToDoTable::dateField(event);
  m_datePanel->bindDate(settings(), field);
  m_dateDialog->bindDate(settings(), field);
}

std::optional<QDate> EventForm::runDateEntry(int event) {
  bindDateBoxes(event);
  return m_dateDialog->askDate(eventCaption(event));
}

EventListOpener EventForm::listOpener() {
  return EventListOpener(toDo(), settings(), m_context.state(), m_context.dateFormat());
}

void EventForm::openEventList(bool rebuild) {
  m_list->settleEdit();
  // The buttons are coloured from the list files as they stand before anything is created or
  // rebuilt.
  colorEventButtons();
  // Binding here keeps the page's box on the current event even when planning never asks for a
  // date.
  bindDateBoxes(m_currentEvent);
  EventListOpener opener = listOpener();
  // The opener asks for a date and reports an error only through these two callbacks. It never
  // touches the widgets itself.
  const EventListOpener::Prompts prompts{
      [this](int event) { return runDateEntry(event); },
      [this](const QString& message) { m_context.dialogs().showError(message); }};
  const std::optional<EventListOpener::Plan> plan = opener.plan(m_currentEvent, rebuild, prompts);
  if (!plan) {
    // Without the wedding's date there is no list to show: the page gives up.
    m_openFailed = true;
    toDo().close();
    return;
  }
  // The opener may fall back, for example from event 3 to 1 when no date is given. The button and
  // the bindings then follow the event that was actually planned.
  if (plan->event != m_currentEvent)
    showChosenEvent(plan->event);
  // Set before open, so the countdown shown by showOpenedList counts to the new date.
  m_eventDate = plan->eventDate;
  {
    // The grid and the calendar catch up once the list is open, and the focus coming to the
    // grid is no leaving of the date box.
    FrozenControls frozen(toDo());
    const QSignalBlocker quietDate(m_datePanel);
    // The wait cursor is restored on both paths: in the catch, and after showOpenedList.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      opener.open(*plan, m_context.clock().today());
    } catch (const StoreError& error) {
      QApplication::restoreOverrideCursor();
      // The failure path closes the table and sets m_openFailed, so pageShown does not retry.
      showOpenFailure(error.message());
      return;
    }
    showOpenedList();
    QApplication::restoreOverrideCursor();
  }
  // Columns are sized after the frozen block has ended.
  m_grid->sizeColumns();
}

// The opener fell back to another event's list: its button becomes the chosen one.
void EventForm::showChosenEvent(int event) {
  m_currentEvent = event;
  m_eventButtons->choose(event);
  colorEventButtons();
  bindDateBoxes(event);
}

void EventForm::showOpenedList() {
  m_list->showOpened();
  updateCountdown();
  updateFilterButton();
  m_grid->setFocus();
}

void EventForm::showOpenFailure(const QString& message) {
  // The table is closed before the reload so the list panel shows a closed list. The flag is set
  // after the error has been shown.
  toDo().close();
  m_list->reload();
  m_context.dialogs().showError(message);
  m_openFailed = true;
}

void EventForm::updateCountdown() {
  // Event 0 has no countdown. Today 1 March and an event on 15 March give 14 days; a past date
  // gives a negative count.
  m_datePanel->showCountdown(m_currentEvent != 0,
                             int(m_context.clock().today().daysTo(m_eventDate)));
}

void EventForm::updateFilterButton() {
  // The filter button shows as on only while the table is open and filtered.
  m_actions->showFilterOn(toDo().isOpen() && toDo().filtered());
}

void EventForm::colorEventButtons() {
  m_eventButtons->colorByDueState(m_context.state().dataDirectory);
}

void EventForm::loadEventCaptions() {
  std::array<QString, ToDoTable::EventCount> captions;
  // Captions are loaded for every event, the miscellaneous list at index 0 included.
  for (int event = 0; event < ToDoTable::EventCount; ++event)
    captions[event] = eventCaption(event);
  m_eventButtons->setCaptions(captions);
}

// --- Event buttons and date ---------------------------------------------------------------

void EventForm::showSubject(const QVariant& subject) {
  bool isNumber = false;
  const int event = subject.toInt(&isNumber);
  // Only a whole number from 0 to EventCount-1 is taken. A non-number or an event out of range is
  // ignored.
  if (!isNumber || event < 0 || event >= ToDoTable::EventCount)
    return;
  // Choosing the event already shown does nothing unless its table is closed.
  if (event != m_currentEvent || !toDo().isOpen())
    chooseEvent(event);
}

void EventForm::chooseEvent(int event) {
  // The grid's edit is committed first, so the check for a blank item sees what was typed.
  m_grid->commitEdit();
  try {
    if (toDo().isOpen() && toDo().isEditing()) {
      // A row still being edited with an empty Item is cancelled rather than posted as a blank
      // item.
      if (toDo().asString(ToDoField::Item).isEmpty())
        toDo().cancel();
    }
  } catch (const StoreError& error) {
    // A blank item that cannot be cancelled is dropped or posted below.
    logIgnoredError(toDo().tableName(), "dropping a blank new item", error);
  }
  m_list->settleEdit();
  postPending(toDo(), "before another list opens");

  // The wedding always has its list, whatever its caption says.
  if (event != 1 && eventCaption(event).trimmed().isEmpty()) {
    // After the message the page falls back to event 1 by recursion. Event 1 never enters this
    // branch, so the recursion stops there.
    m_context.dialogs().message(
        QStringLiteral(
            "This Event Has Not Been Named\n\nEdit Event Captions in the Guest List Tab"),
        QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    m_eventButtons->choose(1);
    chooseEvent(1);
    m_grid->setFocus();
    return;
  }
  m_currentEvent = event;
  // choose does not announce, so checking the button here does not call chooseEvent again.
  if (!m_eventButtons->isChosen(event))
    m_eventButtons->choose(event);
  openEventList(false);
  // Once the list is open it moves to the calendar's selected day.
  if (toDo().isOpen())
    goToCalendarDay();
}

void EventForm::applyTypedDate() {
  // applyTypedDate shows messages and can reopen the list while it runs. The flag makes any nested
  // call return at once, and the scope guard clears it on every way out.
  if (m_inDateExit)
    return;
  m_inDateExit = true;
  const auto done = qScopeGuard([this] { m_inDateExit = false; });
  // The event is captured first because openEventList can fall back to another event and change
  // m_currentEvent.
  const int event = m_currentEvent;
  m_datePanel->commit();
  // The date typed stays in the settings record whatever is decided about the list.
  postPending(settings(), "of the typed event date");

  const QString text = m_datePanel->text().trimmed();
  const QDate date = m_context.dateFormat().parse(text);
  if (!date.isValid()) {
    m_context.dialogs().message(QStringLiteral("'%1' is not a valid date.").arg(text), QString(),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  if (date != m_eventDate) {
    // The old date is kept because openEventList overwrites m_eventDate. Moving 10 June to 17 June
    // later gives a shift of 7 days.
    const QDate oldDate = m_eventDate;
    const auto answer =
        m_context.dialogs().message(QStringLiteral("Event Day Changed. Do you want to start over?"),
                                    QStringLiteral("Reset ToDo List Dates"),
                                    Dialogs::Buttons::OkCancel, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Ok) {
      // With rebuild true, planning treats the list as missing, so it is made anew from the new
      // date.
      openEventList(true);
      // Only a change to the wedding's date moves the miscellaneous list, and only when the
      // rebuilt list actually opened.
      if (event == 1 && toDo().isOpen())
        redateMiscellaneous(int(oldDate.daysTo(date)));
    }
  }
  // If the user declined, m_eventDate is still the list's date, so the count shown is to that date
  // and not to the typed one.
  m_datePanel->showDaysLeft(int(m_context.clock().today().daysTo(m_eventDate)));
  m_grid->setFocus();
}

// The miscellaneous list is dated from the wedding: when the wedding moves and its list
// starts over, the parties, showers and honeymoon move with it, keeping what was ticked.
void EventForm::redateMiscellaneous(int shiftDays) {
  bool moved = false;
  // A failure is told and the date box is still left as usual.
  runGuarded(m_context.dialogs(), [&] {
    // If the call throws, runGuarded handles it and moved stays false, so neither the recolouring
    // nor the message below happens.
    moved = listOpener().redateMiscellaneous(shiftDays, m_eventDate, m_context.clock().today());
  });
  if (!moved)
    return;
  colorEventButtons();
  m_context.dialogs().message(QStringLiteral("Miscellaneous Dates Also Updated"), QString(),
                              Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

// --- Grid and calendar --------------------------------------------------------------------

void EventForm::showItemDayInCalendar() {
  if (!toDo().isOpen())
    return;
  // On an empty list there is no item day, so the selection is cleared.
  const QDate date = toDo().isEmpty() ? QDate() : toDo().asDate(ToDoField::ByDate);
  // The calendar follows without moving the list back. An undated item has no day to show:
  // the selection clears and the months stay.
  const QSignalBlocker quiet(m_calendar);
  m_calendar->setSelection(date, date);
  if (date.isValid()) {
    const QDate first = monthBefore(date);
    m_calendar->setFirstMonth(first.year(), first.month());
  }
}

void EventForm::goToCalendarDay() {
  if (!toDo().isOpen())
    return;
  // The edit is committed before the table cursor moves.
  m_grid->commitEdit();
  {
    FrozenControls frozen(toDo());
    const int row = calendarTargetRow(listDates(toDo()), m_calendar->selectionEnd());
    // A negative row means there is no row to go to, and the list stays where it is.
    if (row >= 0)
      toDo().moveTo(row);
  }
  // The calendar is then set to the day of the row actually reached.
  showItemDayInCalendar();
}

void EventForm::toggleDoubleLines() {
  m_list->clearHint();
  const bool on = !m_grid->doubleLines();
  m_grid->setDoubleLines(on);
  m_actions->showDoubleLines(on);
  m_grid->sizeColumns();
  // Row heights change with the toggle, so the current row is scrolled back into view.
  m_grid->scrollTo(m_grid->currentIndex());
  m_grid->setFocus();
}

// --- Filter and printing ------------------------------------------------------------------

void EventForm::chooseFilter() {
  m_list->settleEdit();
  // The dialog runs only for an open list, while the reload and the button update run either way.
  if (toDo().isOpen())
    m_filterDialog->run();
  m_list->reload();
  updateFilterButton();
  m_grid->setFocus();
}

void EventForm::printList(PrintTarget target) {
  m_list->clearHint();
  // The focus returns to the grid on every way out, including a cancelled font choice.
  const auto focusGrid = qScopeGuard([this] { m_grid->setFocus(); });
  if (!toDo().isOpen())
    return;
  m_list->settleEdit();
  const std::optional<QFont> font =
      m_context.dialogs().chooseFont(QFont(QStringLiteral("Courier"), 10), this);
  if (!font)
    return;
  ToDoPrintOptions options;
  options.font = *font;
  options.event = m_currentEvent;
  options.eventCaption = eventCaption(options.event);
  QList<ToDoPrintRow> rows;
  const auto read = [&] {
    // What is being typed belongs on paper too.
    if (!toDo().isEmpty()) {
      // Editing and posting the current row writes the pending typing. An empty list has no row,
      // so this is skipped.
      toDo().edit();
      toDo().post();
    }
    rows = readToDoRows(toDo());
  };
  runPrintJob(PrintServices::of(m_context), target, this,
              {.stopWindow = true, .read = read, .draw = [&](PrinterCanvas& canvas) {
                 return drawToDoList(canvas, rows, options, printControl(m_context));
               }});
  // The read step may have posted the current row, so the list is reloaded and put back on the
  // table's cursor.
  m_list->reload();
  m_list->followTableCursor();
}

void EventForm::printLegalChangesWorksheet(PrintTarget target) {
  // The worksheet does not depend on an open list, so nothing is settled before it prints.
  runPrintJob(PrintServices::of(m_context), target, this, {.draw = printChangesWorksheet});
}
