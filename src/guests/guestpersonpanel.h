// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guestpanel.h"

// Who the guest is: title, first and last name, child and age, and the guest the person
// brings. Leaving a first name invites to the first event; leaving a guest's name invites
// the guest too.
class GuestPersonPanel : public GuestPanel {
  Q_OBJECT

public:
  GuestPersonPanel(AppContext& context, QWidget* parent);

  void focusTitle();
  void focusFirstName();

Q_SIGNALS:
  // The guest's name as typed, at every key.
  void guestTyped(const QString& text);

private:
  void leaveFirstName();
  void leaveGuest();

  QLineEdit* m_title = nullptr;
  QLineEdit* m_firstName = nullptr;
  QLineEdit* m_guestName = nullptr;
};
