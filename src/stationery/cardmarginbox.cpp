// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/cardmarginbox.h"

#include "print/inchentry.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "stationery/stationeryforms.h"
#include "store/table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CardMarginBox::CardMarginBox(Table& settings, Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Margins in Inches"), parent), m_settings(settings),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("MarginGroup"));
  auto* grid = new QGridLayout(this);
  // Each row gives its caption, the box's object name and the object names of its up and down
  // buttons.
  const struct {
    const char* caption;
    const char* box;
    const char* up;
    const char* down;
  } rows[] = {{"Top", "TopMarginEdit", "Up", "Dwn"},
              {"Left", "LeftMarginEdit", "BitBtn2", "BitBtn3"}};
  for (int row = 0; row < 2; ++row) {
    auto* label = new QLabel(QString::fromLatin1(rows[row].caption), this);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(rows[row].box));
    box->setMaximumWidth(90);
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    box->setToolTip(QStringLiteral("Inches; fractions like 6-1/2 are welcome"));
    (row == 0 ? m_top : m_left) = box;
    // When the user leaves the box, a fraction such as 6-1/2 is converted and written to the
    // settings record.
    connectGuarded(m_dialogs, box, &QLineEdit::editingFinished, this,
                   [this, box] { convertFraction(box); });
    auto* nudges = new QVBoxLayout;
    nudges->setSpacing(0);
    for (bool up : {true, false}) {
      auto* nudge = new QToolButton(this);
      nudge->setObjectName(QString::fromLatin1(up ? rows[row].up : rows[row].down));
      nudge->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      nudge->setToolTip(QStringLiteral("Change Value"));
      nudge->setAccessibleName(QStringLiteral("%1 %2").arg(
          label->text(), up ? QStringLiteral("up 1/8 inch") : QStringLiteral("down 1/8 inch")));
      nudge->setFixedSize(22, 13);
      nudges->addWidget(nudge);
      connectGuarded(m_dialogs, nudge, &QToolButton::clicked, this,
                     [this, box, up] { this->nudge(box, up); });
    }
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addLayout(nudges, row, 2);
  }
  m_landscape = new QCheckBox(QStringLiteral("Landscape"), this);
  m_landscape->setObjectName(QStringLiteral("LandscapeCheckBox"));
  grid->addWidget(m_landscape, 2, 0, 1, 3);
}

void CardMarginBox::bindTo(const QString& top, const QString& left, const QString& landscape) {
  // The first call creates the three bindings, and a null first slot means none exist yet. Later
  // calls only point them at another card's fields, so no widget is ever bound twice.
  if (!m_bindings[0]) {
    m_bindings = {FieldBinding::bind(m_dialogs, m_top, m_settings, top),
                  FieldBinding::bind(m_dialogs, m_left, m_settings, left),
                  FieldBinding::bind(m_dialogs, m_landscape, m_settings, landscape)};
    return;
  }
  m_bindings[0]->setField(top);
  m_bindings[1]->setField(left);
  m_bindings[2]->setField(landscape);
}

void CardMarginBox::commit() {
  // Slots are still null before bindTo, so calling commit that early does nothing.
  for (FieldBinding* binding : m_bindings)
    if (binding)
      binding->commit();
}

bool CardMarginBox::landscape() const { return m_landscape->isChecked(); }

void CardMarginBox::convertFraction(QLineEdit* box) {
  FieldBinding* binding = FieldBinding::of(box);
  // A box with no binding yet is left as typed.
  if (!binding)
    return;
  const InchEntry::Fraction fraction = InchEntry::convertFraction(box->text());
  switch (fraction.outcome) {
  case InchEntry::Fraction::Outcome::Unchanged:
    return;
  case InchEntry::Fraction::Outcome::Converted:
    // The converted text goes into the bound field of the settings record, not straight into the
    // box.
    editSetting(m_settings, binding->field(), fraction.text);
    return;
  // When the dash is missing, the converted text is still stored, but the user is told and focus
  // goes back to the box.
  case InchEntry::Fraction::Outcome::DashMissing:
    m_dialogs.message(InchEntry::dashMissingMessage());
    editSetting(m_settings, binding->field(), fraction.text);
    box->setFocus();
    return;
  // An invalid entry stores nothing; the user is warned and focus goes back to the box so it can
  // be corrected.
  case InchEntry::Fraction::Outcome::Invalid:
    m_dialogs.message(InchEntry::invalidEntryMessage(box->text()), QString(), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
    box->setFocus();
    return;
  }
}

void CardMarginBox::nudge(QLineEdit* box, bool up) {
  FieldBinding* binding = FieldBinding::of(box);
  if (!binding)
    return;
  // Committing first makes the nudge start from what is typed, not from the last stored value.
  binding->commit();
  editSetting(m_settings, binding->field(), InchEntry::nudge(box->text(), up));
  // The nudge is posted at once, but only while the record is open and being edited.
  if (m_settings.isOpen() && m_settings.isEditing())
    m_settings.post();
}
