// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestaddresspanel.h"

#include "guests/guestrules.h"
#include "shell/guestfields.h"
#include "store/table.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

GuestAddressPanel::GuestAddressPanel(AppContext& context, QWidget* parent)
    : GuestPanel(context, parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("AddressBox"));
  outer->addWidget(box);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);

  // This box is kept as a member so setSameAddress can hide the addressee field and its note
  // together.
  m_addresseeBox = new QWidget(box);
  auto* addresseeLayout = new QVBoxLayout(m_addresseeBox);
  addresseeLayout->setContentsMargins(0, 0, 0, 0);
  addresseeLayout->setSpacing(1);
  auto* caption = smallLabel(QStringLiteral("Formal/Outer Envelope Addressee(s)"), box);
  caption->setWordWrap(true);
  addresseeLayout->addWidget(caption);
  auto* addressee = boundLine(GuestField::Addressee, m_guests, 64);
  // The addressee is filled in when the field gains focus, not when the name fields change.
  onFocus(addressee, [this] { enterAddressee(); });
  addressee->setAccessibleName(QStringLiteral("Formal/Outer Envelope Addressee(s)"));
  addresseeLayout->addWidget(addressee);
  auto* note = smallLabel(QStringLiteral("Does not apply with Same Address"), box);
  QFont small = note->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  small.setItalic(true);
  note->setFont(small);
  addresseeLayout->addWidget(note);
  layout->addWidget(m_addresseeBox);

  auto* form = new QFormLayout;
  form->setVerticalSpacing(2);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  using namespace GuestField;
  const struct {
    const QString& field;
    const char* caption;
  } rows[] = {{AddLine1, "Address Line 1"}, {AddLine2, "Address Line 2"}, {City, "City"},
              {State, "State/Province"},    {ZipCode, "Zip Postal Code"}, {Country, "Country"},
              {HomePhone, "Phone Number"}};
  // Each address row is bound to its guest field with the same width and gets the same hidesTotals
  // treatment.
  for (const auto& row : rows) {
    auto* edit = boundLine(row.field, m_guests, 36);
    hidesTotals(edit);
    form->addRow(QString::fromLatin1(row.caption), edit);
  }
  layout->addLayout(form);
}

void GuestAddressPanel::setSameAddress(bool same) {
  m_sameAddress = same;
  m_addresseeBox->setVisible(!same);
}

void GuestAddressPanel::enterAddressee() {
  // boxEntered is emitted before the early return, so listeners hear of every entry, even with
  // Same Address set or the table closed.
  Q_EMIT boxEntered();
  if (m_sameAddress || !m_guests.isOpen())
    return;
  // The addressee is built from title, first name, last name and guest. It replaces whatever the
  // field held each time it gains focus, and puts the table into edit mode.
  const QString addressee =
      composeAddressee(m_guests.asString(GuestField::Title), m_guests.asString(GuestField::FirstN),
                       m_guests.asString(GuestField::LastN), m_guests.asString(GuestField::Guest));
  m_guests.edit();
  m_guests.setString(GuestField::Addressee, addressee);
}
