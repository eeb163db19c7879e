// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Dialogs;
class GuestChooser;
class Table;

// The guest list beside the envelope, label and reply pages: the screen kit's guest chooser
// (the guests of one event or all, in the chosen order) with the guest's group and age and a
// navigator, listing only guests with an address of their own while the addressee alone is
// printed. Its current guest is the one the pages print for.
class PrintingGuestPanel : public QWidget {
  Q_OBJECT

public:
  PrintingGuestPanel(Table& guests, Table& settings, Dialogs& dialogs, QWidget* parent = nullptr);

  // Arriving on the screen: the events' captions again and all guests.
  void showAllGuests();
  // Lists only guests with an address of their own, or everyone again.
  void setAddresseeOnly(bool on);
  // Leaving the screen: the choices back to their start; the shell resets the table itself.
  void resetChoices();
  // The grid's current row follows the guest cursor.
  void showCurrentGuest();

Q_SIGNALS:
  // The list was filtered again; `event` 0 means all guests.
  void guestsFiltered(int event);
  // The guest cursor moved, other than by the panel's own filtering.
  void currentGuestChanged();

private:
  void addGroupRow();
  void addChildRow();
  void addNavigator();
  void showFilteredGuests(int event);

  Table& m_guests;
  Table& m_settings;
  Dialogs& m_dialogs;
  bool m_moving = false; // set while the panel itself moves the cursor
  GuestChooser* m_chooser = nullptr;
};
