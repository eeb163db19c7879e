// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestpersonpanel.h"

#include "guests/guestrules.h"
#include "shell/appcontext.h"
#include "shell/guarded.h"
#include "shell/guestfields.h"
#include "store/table.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Lays out the person form on the guest table: title, first and last name, the child flag with an
// age, and the full name of the guest the person brings. Entering any of these boxes emits
// boxEntered, so the screen can put the quick totals away. Leaving the first-name box with a name
// in it calls firstNameGiven. Leaving the guest box sets an invitation flag when the text names
// somebody. Typing in the guest box is re-emitted as guestTyped.
GuestPersonPanel::GuestPersonPanel(AppContext& context, QWidget* parent)
    : GuestPanel(context, parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("PersonBox"));
  outer->addWidget(box);
  auto* form = new QFormLayout(box);
  form->setContentsMargins(6, 4, 6, 4);
  form->setVerticalSpacing(2);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

  m_title = boundLine(GuestField::Title, m_guests, 36);
  hidesTotals(m_title);
  form->addRow(QStringLiteral("Title"), m_title);
  m_firstName = boundLine(GuestField::FirstN, m_guests, 36);
  onFocus(
      m_firstName, [this] { Q_EMIT boxEntered(); }, [this] { leaveFirstName(); });
  form->addRow(QStringLiteral("First Name"), m_firstName);
  auto* lastName = boundLine(GuestField::LastN, m_guests, 36);
  hidesTotals(lastName);
  form->addRow(QStringLiteral("Last Name"), lastName);

  auto* childRow = new QHBoxLayout;
  auto* isAKid = boundCheck(GuestField::IsAKid, QStringLiteral("Age"));
  hidesTotals(isAKid);
  auto* age = boundLine(GuestField::KidsAge, m_guests, 8);
  hidesTotals(age);
  age->setMaximumWidth(60);
  age->setAccessibleName(QStringLiteral("Child's age"));
  childRow->addWidget(isAKid);
  childRow->addWidget(age);
  childRow->addStretch();
  form->addRow(QStringLiteral("This is a Child"), childRow);

  m_guestName = boundLine(GuestField::Guest, m_guests, 64);
  onFocus(
      m_guestName, [this] { Q_EMIT boxEntered(); }, [this] { leaveGuest(); });
  m_guestName->setAccessibleName(QStringLiteral("Guest (if any - full name)"));
  // textEdited fires only for the user's own edits, not for text set from code.
  connectGuarded(m_context.dialogs(), m_guestName, &QLineEdit::textEdited, this,
                 &GuestPersonPanel::guestTyped);
  // The long caption gets its own full-width row above the box instead of a label column.
  form->addRow(smallLabel(QStringLiteral("Guest (if any - full name)"), box));
  form->addRow(m_guestName);
}

void GuestPersonPanel::focusTitle() { m_title->setFocus(); }

void GuestPersonPanel::focusFirstName() { m_firstName->setFocus(); }

void GuestPersonPanel::leaveFirstName() {
  // An empty first name changes nothing, so tabbing through a blank form invites no one.
  if (m_guests.isOpen() && !m_firstName->text().isEmpty())
    firstNameGiven(m_guests);
}

void GuestPersonPanel::leaveGuest() {
  // Blanks alone do not count as a guest, the same test composeAddressee uses.
  if (!m_guests.isOpen() || !namesAGuest(m_guestName->text()))
    return;
  m_guests.edit();
  m_guests.setBoolean(QStringLiteral("GuestEvent_CkF1"), true);
}
