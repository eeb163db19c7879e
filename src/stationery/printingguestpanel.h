// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Dialogs;
class EventChooser;
class GuestSortChoice;
class QTableView;
class Table;
class TableModel;

// The guest list beside the envelope, label and reply pages: the guests of one event (or
// all), those with an address of their own when the addressee alone is printed, in the
// chosen order, and the guest the pages print for.
class PrintingGuestPanel : public QWidget {
  Q_OBJECT

public:
  PrintingGuestPanel(Table& guests, Table& settings, Dialogs& dialogs, QWidget* parent = nullptr);

  // Arriving on the screen: the events' captions again and all guests.
  void showAllGuests();
  // Lists only guests with an address of their own, or everyone again.
  void setAddresseeOnly(bool on);
  // Leaving the screen: the switches back to their start; the shell resets the table itself.
  void resetChoices();
  // The grid's current row follows the guest cursor.
  void showCurrentGuest();

Q_SIGNALS:
  // The list was filtered again; `event` 0 means all guests.
  void guestsFiltered(int event);
  // The guest cursor moved, other than by the panel's own filtering.
  void currentGuestChanged();

private:
  void createGrid();
  void createNavigator();
  void applyFilter();
  void chooseEvent(int index);
  void sortGuests();

  Table& m_guests;
  Table& m_settings;
  Dialogs& m_dialogs;
  int m_event = 0; // 0: all guests
  bool m_addresseeOnly = false;
  bool m_moving = false; // set while the panel itself moves the cursor or the grid

  EventChooser* m_eventBox = nullptr;
  GuestSortChoice* m_sortBox = nullptr;
  QTableView* m_grid = nullptr;
  TableModel* m_model = nullptr;
};
