// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guestpanel.h"

class QGroupBox;

// The "Menu Items" page: the reception menu the guest chose ("DBCheckBoxMenu1".."8") and the
// one the guest's own guest chose ("GuestDBCheckBoxMenu1".."8", in "GuestMenuBox"), one of
// each, beside the menu captions the user may edit.
class GuestMenuPage : public GuestPanel {
  Q_OBJECT

public:
  GuestMenuPage(AppContext& context, QWidget* parent);

  void setGuestMenuShown(bool shown);

private:
  QGroupBox* createMenuBox(const QString& title, const QString& boxPrefix, const QString& stem,
                           const QString& counterField, const QString& captionPrefix);

  QGroupBox* m_guestMenu = nullptr;
};
