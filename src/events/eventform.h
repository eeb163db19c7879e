// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "shell/pagescreen.h"

#include <QDate>
#include <optional>

class AppContext;
class EventButtons;
class EventDateDialog;
class EventDatePanel;
class EventListOpener;
class QTableView;
class Table;
class ThreeMonthCalendar;
class ToDoActionButtons;
class ToDoFilterDialog;
class ToDoGrid;
class ToDoListPanel;

// The "To-Do Lists" page: one event's dated list in a grid, the ten event buttons, the event
// date with its countdown and the three-month calendar that follows the grid.
class EventForm : public PageScreen {
  Q_OBJECT

public:
  EventForm(AppContext& context, QWidget* parent = nullptr);
  ~EventForm() override;

  void pageShown() override;
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("ToDoPrintBtn")));
  }
  void pageLeaving() override;
  bool takeOpenFailure() override;
  // An event number: opens that event's list.
  void showSubject(const QVariant& subject) override;

  // The event whose list is open (0 is the miscellaneous list) and its date.
  int currentEvent() const { return m_currentEvent; }
  QDate currentEventDate() const { return m_eventDate; }
  EventDateDialog* dateDialog() const { return m_dateDialog; }
  ToDoFilterDialog* filterDialog() const { return m_filterDialog; }
  ThreeMonthCalendar* calendar() const { return m_calendar; }
  QTableView* grid() const;

private:
  Table& toDo();
  Table& settings();
  void connectPanels();

  // Opening a list.
  void openFirstList();
  void openEventList(bool rebuild);
  void bindDateBoxes(int event);
  std::optional<QDate> runDateEntry(int event);
  EventListOpener listOpener();
  void showChosenEvent(int event);
  void showOpenedList();
  void showOpenFailure(const QString& message);
  void updateCountdown();
  void updateFilterButton();
  void colorEventButtons();
  void loadEventCaptions();
  QString eventCaption(int event) const;

  // Answers to the panels.
  void chooseEvent(int event);
  void applyTypedDate();
  void redateMiscellaneous(int shiftDays);
  void showItemDayInCalendar();
  void goToCalendarDay();
  void toggleDoubleLines();
  void chooseFilter();
  void printList(PrintTarget target);
  void printLegalChangesWorksheet(PrintTarget target);
  void postPendingItem();

  AppContext& m_context;
  EventButtons* m_eventButtons;
  EventDatePanel* m_datePanel;
  ToDoActionButtons* m_actions;
  ThreeMonthCalendar* m_calendar;
  ToDoListPanel* m_list;
  ToDoGrid* m_grid;
  EventDateDialog* m_dateDialog;
  ToDoFilterDialog* m_filterDialog;

  int m_currentEvent = 1;
  bool m_openFailed = false; // until the main window asks
  QDate m_eventDate;
  bool m_inDateExit = false;
};
