// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guestpanel.h"

// Where the guest lives: the formal addressee of the outer envelope, composed afresh on
// entering it, and the address lines. A guest added at the same address has no addressee of
// its own, so the box goes while the panel is in same-address mode.
class GuestAddressPanel : public GuestPanel {
  Q_OBJECT

public:
  GuestAddressPanel(AppContext& context, QWidget* parent);

  bool sameAddress() const { return m_sameAddress; }
  void setSameAddress(bool same);

private:
  void enterAddressee();

  QWidget* m_addresseeBox = nullptr; // the addressee with its caption and note
  bool m_sameAddress = false;
};
