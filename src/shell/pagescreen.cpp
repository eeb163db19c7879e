// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/pagescreen.h"

#include <QAbstractButton>

void PageScreen::clickIfUsable(QWidget* button) {
  auto* clicked = qobject_cast<QAbstractButton*>(button);
  // isVisibleTo counts the button as shown even while its window is hidden or its page is not
  // current. click() emits clicked before it returns.
  if (clicked && clicked->isVisibleTo(clicked->window()) && clicked->isEnabled())
    clicked->click();
}
