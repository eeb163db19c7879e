// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Dialogs;
class GuestChooser;
class Table;

// The left column of the guest screen: the guest chooser (event, group, grid, order), the
// moves to the first, previous, next and last guest, and the buttons "New Guest - New
// Address" ("NewGuestNewBitBtn"), "New Guest - Same Address" ("NewGuestSameBitBtn"), "Delete"
// ("DeleteBitBtn") and "Quick Totals" ("QuickTotalsButton"), which the screen answers.
class GuestNavigationPanel : public QWidget {
  Q_OBJECT

public:
  GuestNavigationPanel(Dialogs& dialogs, Table& guests, Table& groups, QWidget* parent);

  GuestChooser* chooser() const { return m_chooser; }

Q_SIGNALS:
  void newGuestClicked(bool sameAddress);
  void deleteClicked();
  void quickTotalsClicked();

private:
  QWidget* createMoves();
  QWidget* createButtons();

  Dialogs& m_dialogs;
  Table& m_guests;
  GuestChooser* m_chooser = nullptr;
};
