// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestnavigationpanel.h"

#include "shell/guarded.h"
#include "shell/guestchooser.h"
#include "store/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the left column of the guest screen: a GuestChooser over the guest table with the group
// table passed in its options, a row of four move buttons, and a grid of four command buttons. The
// move buttons act on the guest table themselves. The command buttons only re-emit their clicks as
// the panel's signals, leaving adding, deleting and totals to whatever connects to them. The
// chooser gets the layout stretch, so the buttons keep their natural height.
GuestNavigationPanel::GuestNavigationPanel(Dialogs& dialogs, Table& guests, Table& groups,
                                           QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_guests(guests) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  GuestChooser::Options options;
  options.groups = &groups;
  m_chooser = new GuestChooser(dialogs, guests, options, this);
  layout->addWidget(m_chooser, 1);
  layout->addWidget(createMoves());
  layout->addWidget(createButtons());
}

QWidget* GuestNavigationPanel::createMoves() {
  auto* moves = new QWidget(this);
  auto* row = new QHBoxLayout(moves);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  const struct {
    const char* name;
    const char* text;
    const char* tip;
    // Each button stores a pointer to the Table member it calls, so one loop can wire all four
    // moves.
    void (Table::*move)();
  } buttons[] = {{"FirstGuestButton", "|<", "First guest", &Table::first},
                 {"PriorGuestButton", "<", "Previous guest", &Table::prior},
                 {"NextGuestButton", ">", "Next guest", &Table::next},
                 {"LastGuestButton", ">|", "Last guest", &Table::last}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), moves);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setToolTip(QString::fromLatin1(b.tip));
    button->setAccessibleName(QString::fromLatin1(b.tip));
    button->setMinimumWidth(24);
    // The member pointer is captured by value because b goes out of scope with the loop. When the
    // guest table is closed, the move does nothing.
    connectGuarded(m_dialogs, button, &QPushButton::clicked, this, [this, move = b.move] {
      if (m_guests.isOpen())
        (m_guests.*move)();
    });
    row->addWidget(button);
  }
  return moves;
}

QWidget* GuestNavigationPanel::createButtons() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(3);
  auto* addNew = new QPushButton(QStringLiteral("New Guest - New Address"), panel);
  addNew->setObjectName(QStringLiteral("NewGuestNewBitBtn"));
  auto* addSame = new QPushButton(QStringLiteral("New Guest - Same Address"), panel);
  addSame->setObjectName(QStringLiteral("NewGuestSameBitBtn"));
  addSame->setToolTip(QStringLiteral("Adds a guest at the address of the current guest"));
  auto* remove = new QPushButton(QStringLiteral("Delete"), panel);
  remove->setObjectName(QStringLiteral("DeleteBitBtn"));
  auto* totals = new QPushButton(QStringLiteral("Quick Totals"), panel);
  totals->setObjectName(QStringLiteral("QuickTotalsButton"));
  // The flag tells the receiver whether the new guest copies the current guest's address: false
  // here, true for the same-address button.
  connect(addNew, &QPushButton::clicked, this, [this] { Q_EMIT newGuestClicked(false); });
  connect(addSame, &QPushButton::clicked, this, [this] { Q_EMIT newGuestClicked(true); });
  // Delete and Quick Totals pass through as plain signals and touch no table here.
  connect(remove, &QPushButton::clicked, this, &GuestNavigationPanel::deleteClicked);
  connect(totals, &QPushButton::clicked, this, &GuestNavigationPanel::quickTotalsClicked);
  // The two add buttons span both columns, and Delete and Quick Totals share the third row.
  grid->addWidget(addNew, 0, 0, 1, 2);
  grid->addWidget(addSame, 1, 0, 1, 2);
  grid->addWidget(remove, 2, 0);
  grid->addWidget(totals, 2, 1);
  return panel;
}
