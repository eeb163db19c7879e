// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestmenupage.h"

#include "guests/guestrules.h"
#include "guests/guesttables.h"
#include "shell/appcontext.h"
#include "shell/guarded.h"
#include "shell/settingsrecord.h"
#include "store/table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the menu page from two check-box grids made by createMenuBox. One covers the guest's Menu
// boxes with FirstNMenu as its counter; the other covers the GuestMenuChoice boxes with GuestMenu
// as its counter. The second grid is kept in m_guestMenu so that setGuestMenuShown can hide it.
// Each box sits beside a caption line bound to the settings record, and both grids use the same
// captions. Clicking a box hands its number to chooseMenu, which leaves it the only ticked box of
// its family.
GuestMenuPage::GuestMenuPage(AppContext& context, QWidget* parent) : GuestPanel(context, parent) {
  setObjectName(QStringLiteral("MenuPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  auto* captionsNote = smallLabel(QStringLiteral("(captions edit allowed)"), this);
  layout->addWidget(createMenuBox(QStringLiteral("Reception Menu Selection"),
                                  QStringLiteral("DBCheckBoxMenu"), GuestField::Menu,
                                  GuestField::FirstNMenu, QStringLiteral("MenuItemCaption")));
  m_guestMenu = createMenuBox(QStringLiteral("GUEST'S Reception Menu Selection"),
                              QStringLiteral("GuestDBCheckBoxMenu"), GuestField::GuestMenuChoice,
                              GuestField::GuestMenu, QStringLiteral("GuestMenuItemCaption"));
  m_guestMenu->setObjectName(QStringLiteral("GuestMenuBox"));
  layout->addWidget(m_guestMenu);
  layout->addWidget(captionsNote);
  layout->addStretch();
}

QGroupBox* GuestMenuPage::createMenuBox(const QString& title, const QString& boxPrefix,
                                        const QString& stem, const QString& counterField,
                                        const QString& captionPrefix) {
  auto* box = new QGroupBox(title, this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  for (int n = 1; n <= GuestMenuCount; ++n) {
    auto* check = boundCheck(numberedField(stem, n));
    check->setObjectName(numberedField(boxPrefix, n));
    // The number is read back from the box's object name, so each name built from boxPrefix must
    // end in n. A closed table or a name without a trailing digit makes the click do nothing.
    connectGuarded(m_context.dialogs(), check, &QCheckBox::clicked, this,
                   [this, check, stem, counterField] {
                     const int number = controlNumber(check->objectName());
                     if (m_guests.isOpen() && number > 0)
                       chooseMenu(m_guests, stem, counterField, number);
                   });
    auto* caption = boundLine(numberedField(SettingsField::MenuCaption, n), m_settings, 34);
    caption->setObjectName(numberedField(captionPrefix, n));
    // Boxes fill columns of four: n = 6 gives row 1 and column 2, with its caption at column 3.
    const int row = (n - 1) % 4;
    const int column = ((n - 1) / 4) * 2;
    grid->addWidget(check, row, column);
    grid->addWidget(caption, row, column + 1);
  }
  // Columns 1 and 3 hold the captions, so they take the spare width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return box;
}

void GuestMenuPage::setGuestMenuShown(bool shown) { m_guestMenu->setVisible(shown); }
