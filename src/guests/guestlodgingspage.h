// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guestpanel.h"

// The "Lodgings" page: how the guest arrives and leaves, where the guest stays, and notes
// for the party ("GuestMemo").
class GuestLodgingsPage : public GuestPanel {
  Q_OBJECT

public:
  GuestLodgingsPage(AppContext& context, QWidget* parent);
};
