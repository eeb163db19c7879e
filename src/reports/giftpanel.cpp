// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/giftpanel.h"

#include "guests/guesttables.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "store/table.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Pairs an editor's object name with its field stem and whether it holds a date; the stem is held
// by reference to the GuestField name.
struct GiftField {
  const char* name;
  const QString& stem;
  bool date;
};

// Seven fields, listed in the order bindEvent creates bindings, which later lets it retarget them
// by index.
const GiftField* giftFields(std::size_t& count) {
  using namespace GuestField;
  static const GiftField fields[] = {{"GiftEdit", Gift, false},
                                     {"GiftStoreEdit", GiftStore, false},
                                     {"GiftDateEdit", GiftDate, true},
                                     {"ThankDateEdit", ThankDate, true},
                                     {"ThankYouCheckBox", ThankYou, false},
                                     {"RegisterCheckBox", Register, false},
                                     {"ReturnCheckBox", Return, false}};
  count = std::size(fields);
  return fields;
}
} // namespace

GiftPanel::GiftPanel(Table& guests, Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Gift"), parent), m_guests(guests), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("GiftPanel"));
  // Column 0 holds the labels, column 1 the four edits, and column 2 the three check boxes with
  // the notes button beneath them in row 3.
  auto* g = new QGridLayout(this);
  g->setContentsMargins(6, 4, 6, 4);
  g->setVerticalSpacing(2);
  const struct {
    const char* caption;
    const char* name;
  } edits[] = {{"Gift Description", "GiftEdit"},
               {"Store", "GiftStoreEdit"},
               {"Date Received", "GiftDateEdit"},
               {"Date Thank-you", "ThankDateEdit"}};
  int row = 0;
  for (const auto& e : edits) {
    g->addWidget(new QLabel(QLatin1String(e.caption), this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(e.name));
    g->addWidget(edit, row++, 1);
  }
  const struct {
    const char* caption;
    const char* name;
  } boxes[] = {{"Thank You Sent", "ThankYouCheckBox"},
               {"Registered", "RegisterCheckBox"},
               {"Return/Exchange", "ReturnCheckBox"}};
  row = 0;
  for (const auto& b : boxes) {
    auto* box = new QCheckBox(QLatin1String(b.caption), this);
    box->setObjectName(QLatin1String(b.name));
    g->addWidget(box, row++, 2);
  }
  auto* notes = new QPushButton(QStringLiteral("Gift Notes"), this);
  notes->setObjectName(QStringLiteral("GiftNotesButton"));
  connectGuarded(m_dialogs, notes, &QPushButton::clicked, this, &GiftPanel::editGiftNotes);
  g->addWidget(notes, row, 2);
  g->setColumnStretch(1, 1);
  // The panel starts hidden.
  hide();
}

// The event is kept even while the guests are closed, so the notes dialog later uses the same
// event.
void GiftPanel::bindEvent(int event) {
  m_event = event;
  if (!m_guests.isOpen())
    return;
  std::size_t count = 0;
  const GiftField* fields = giftFields(count);
  // The first call made while the guests are open creates the bindings, finding each editor by the
  // object name given in the constructor. Later calls only point each binding at the same stem for
  // the new event.
  if (m_bindings.isEmpty()) {
    for (std::size_t i = 0; i < count; ++i) {
      const GiftField& f = fields[i];
      QWidget* editor = findChild<QWidget*>(QLatin1String(f.name));
      const QString field = numberedField(f.stem, event);
      // Check boxes are recognised by type, and the date flag picks the date binding for the line
      // edits.
      if (auto* box = qobject_cast<QCheckBox*>(editor))
        m_bindings << FieldBinding::bind(m_dialogs, box, m_guests, field);
      else if (f.date)
        m_bindings << FieldBinding::bindDate(m_dialogs, static_cast<QLineEdit*>(editor), m_guests,
                                             field);
      else
        m_bindings << FieldBinding::bind(m_dialogs, static_cast<QLineEdit*>(editor), m_guests,
                                         field);
    }
    return;
  }
  for (int i = 0; i < m_bindings.size(); ++i)
    m_bindings[i]->setField(numberedField(fields[i].stem, event));
}

// Does nothing while the guests are closed.
void GiftPanel::editGiftNotes() {
  if (!m_guests.isOpen())
    return;
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("GiftNotesDialog"));
  dialog.setWindowTitle(QStringLiteral("Gift Notes"));
  dialog.resize(561, 396);
  auto* layout = new QVBoxLayout(&dialog);
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setObjectName(QStringLiteral("GiftNoteMemo"));
  // The memo is bound to the gift note of the event last given to bindEvent.
  FieldBinding* binding =
      FieldBinding::bind(m_dialogs, memo, m_guests, numberedField(GuestField::GiftNote, m_event));
  layout->addWidget(memo);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  connectGuarded(m_dialogs, buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
  // The note is committed however the dialog was closed.
  binding->commit();
}
