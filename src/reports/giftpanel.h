// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

class Dialogs;
class FieldBinding;
class Table;

// "Gift" ("GiftPanel"): the gift of the current guest for the chosen event, its store and
// dates, the three check boxes and the notes behind "Gift Notes".
class GiftPanel : public QGroupBox {
  Q_OBJECT

public:
  GiftPanel(Table& guests, Dialogs& dialogs, QWidget* parent = nullptr);

  // Binds the boxes to the gift fields of event n (1..9); nothing while the guests are closed.
  void bindEvent(int event);
  bool isBound() const { return !m_bindings.isEmpty(); }

private:
  void editGiftNotes();

  Table& m_guests;
  Dialogs& m_dialogs;
  QList<FieldBinding*> m_bindings;
  int m_event = 1;
};
