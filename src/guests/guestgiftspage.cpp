// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestgiftspage.h"

#include "guests/guestrules.h"
#include "shell/accessiblenames.h"
#include "shell/appcontext.h"
#include "shell/clock.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/settingsrecord.h"
#include "store/table.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// eventCaptions must hold at least GuestEventCount boxes, because createRows reads eventCaptions[n
// - 1] for every event. The details section below the line is built after the rows.
GuestGiftsPage::GuestGiftsPage(AppContext& context, const QList<QLineEdit*>& eventCaptions,
                               QWidget* parent)
    : GuestPanel(context, parent) {
  setObjectName(QStringLiteral("GiftsPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  createRows(layout, eventCaptions);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* belowLine = smallLabel(
      QStringLiteral("Everything below this line applies to the selected Event Gift"), this);
  belowLine->setWordWrap(true);
  layout->addWidget(belowLine);
  createDetails(layout);
}

// All the radio buttons share this page as parent, so Qt's auto-exclusivity lets only one row be
// chosen at a time.
void GuestGiftsPage::createRows(QVBoxLayout* layout, const QList<QLineEdit*>& eventCaptions) {
  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(4);
  rows->setVerticalSpacing(1);
  rows->addWidget(smallLabel(QStringLiteral("Event"), this), 0, 0);
  auto* sentHeader = smallLabel(QStringLiteral("Thank-You\nNote Sent"), this);
  sentHeader->setAlignment(Qt::AlignCenter);
  rows->addWidget(sentHeader, 0, 1);
  rows->addWidget(smallLabel(QStringLiteral("Gift"), this), 0, 2);
  for (int n = 1; n <= GuestEventCount; ++n) {
    const QString fallback = QStringLiteral("Event %1").arg(n);
    auto* choose = new QRadioButton(this);
    choose->setObjectName(QStringLiteral("RadioButton") + QString::number(n));
    // toggled fires for both the row turned on and the row turned off. Only the row turned on
    // rebinds the details, so a change of row rebinds once.
    connectGuarded(m_context.dialogs(), choose, &QRadioButton::toggled, this, [this, n](bool on) {
      if (on)
        showGiftDetails(n);
    });
    m_rows[n] = choose;
    auto* sent = boundCheck(numberedField(GuestField::ThankYou, n));
    // The name carries the event number, e.g. "DBCheckBox63" for event 3. The click handler
    // recovers that number by passing the name to controlNumber.
    sent->setObjectName(QStringLiteral("DBCheckBox6") + QString::number(n));
    // clicked fires only on user clicks. tickThankYou acts only on a tick while the guest table is
    // open, so unticking records nothing.
    connectGuarded(m_context.dialogs(), sent, &QCheckBox::clicked, this, [this, sent](bool ticked) {
      tickThankYou(controlNumber(sent->objectName()), ticked);
    });
    auto* gift = boundLine(numberedField(GuestField::Gift, n), m_guests, 36);
    nameAfterCaption(choose, eventCaptions[n - 1], QString(), fallback);
    nameAfterCaption(sent, eventCaptions[n - 1], QStringLiteral("thank-you note sent"), fallback);
    nameAfterCaption(gift, eventCaptions[n - 1], QStringLiteral("gift"), fallback);
    rows->addWidget(choose, n, 0);
    rows->addWidget(sent, n, 1, Qt::AlignCenter);
    rows->addWidget(gift, n, 2);
  }
  {
    // The blocker keeps toggled from calling showGiftDetails now. At this point createDetails has
    // not yet made m_detailBindings or m_notesTitle, and it binds to gift 1 directly instead.
    const QSignalBlocker blocker(m_rows[1]); // the details below start on gift 1
    m_rows[1]->setChecked(true);
  }
  rows->setColumnStretch(2, 1);
  layout->addLayout(rows);
}

// Every detail widget is bound to event 1's field. Each binding is paired with its stem so
// showGiftDetails can later renumber it for the chosen event.
void GuestGiftsPage::createDetails(QVBoxLayout* layout) {
  // The detail boxes follow the chosen row: bound to gift 1 here, rebound by showGiftDetails().
  auto* details = new QGridLayout;
  details->setHorizontalSpacing(4);
  details->setVerticalSpacing(2);
  auto* registered = new QCheckBox(QStringLiteral("Gift Registered"), this);
  registered->setObjectName(QStringLiteral("GiftRegistered"));
  auto* returned = new QCheckBox(QStringLiteral("Return or Exchange"), this);
  returned->setObjectName(QStringLiteral("GiftReturn"));
  auto* received = new QLineEdit(this);
  received->setObjectName(QStringLiteral("GiftReceived"));
  auto* thanked = new QLineEdit(this);
  thanked->setObjectName(QStringLiteral("GiftThankYouSent"));
  auto* store = new QLineEdit(this);
  store->setObjectName(QStringLiteral("GiftStore"));
  store->setMaxLength(36);
  auto* notes = new QPlainTextEdit(this);
  notes->setObjectName(QStringLiteral("GiftNote"));
  notes->setTabChangesFocus(true);
  notes->setAccessibleName(QStringLiteral("Gift notes"));
  received->setAccessibleName(QStringLiteral("Gift received"));
  thanked->setAccessibleName(QStringLiteral("Thank you sent"));
  store->setAccessibleName(QStringLiteral("Store"));
  Dialogs& dialogs = m_context.dialogs();
  // Turns a stem into its event-1 field name.
  const auto first = [](const QString& stem) { return numberedField(stem, 1); };
  // The received and thank-you lines use bindDate. The others use bind.
  m_detailBindings = {
      {FieldBinding::bind(dialogs, registered, m_guests, first(GuestField::Register)),
       GuestField::Register},
      {FieldBinding::bind(dialogs, returned, m_guests, first(GuestField::Return)),
       GuestField::Return},
      {FieldBinding::bindDate(dialogs, received, m_guests, first(GuestField::GiftDate)),
       GuestField::GiftDate},
      {FieldBinding::bindDate(dialogs, thanked, m_guests, first(GuestField::ThankDate)),
       GuestField::ThankDate},
      {FieldBinding::bind(dialogs, store, m_guests, first(GuestField::GiftStore)),
       GuestField::GiftStore},
      {FieldBinding::bind(dialogs, notes, m_guests, first(GuestField::GiftNote)),
       GuestField::GiftNote}};
  for (QLineEdit* edit : {received, thanked, store})
    edit->installEventFilter(this); // Return moves on
  details->addWidget(registered, 0, 0, 1, 2);
  details->addWidget(returned, 0, 2, 1, 2);
  details->addWidget(smallLabel(QStringLiteral("Received"), this), 1, 0);
  details->addWidget(received, 1, 1);
  details->addWidget(smallLabel(QStringLiteral("Thank You Sent"), this), 1, 2);
  details->addWidget(thanked, 1, 3);
  details->addWidget(smallLabel(QStringLiteral("Store"), this), 2, 0);
  details->addWidget(store, 2, 1, 1, 3);
  details->setColumnStretch(1, 1);
  details->setColumnStretch(3, 1);
  layout->addLayout(details);

  auto* notesTitle = new QHBoxLayout;
  notesTitle->addWidget(smallLabel(QStringLiteral("Gift Notes"), this));
  // Stays empty until setEventCaptions or showGiftDetails sets "for" plus a caption.
  m_notesTitle = smallLabel(QString(), this);
  m_notesTitle->setObjectName(QStringLiteral("GiftNotesTitle"));
  notesTitle->addWidget(m_notesTitle, 1);
  layout->addLayout(notesTitle);
  layout->addWidget(notes, 1);
}

// If the row is already checked, setChecked emits no toggled. The signal is therefore blocked and
// showGiftDetails is called explicitly, so it runs exactly once either way.
void GuestGiftsPage::chooseGift(int event) {
  {
    const QSignalBlocker blocker(m_rows[event]);
    m_rows[event]->setChecked(true);
  }
  showGiftDetails(event);
}

// captions[0] to captions[8] label rows 1 to 9. The notes title follows the caption of m_chosen.
void GuestGiftsPage::setEventCaptions(const QStringList& captions) {
  for (int n = 1; n <= GuestEventCount; ++n)
    m_rows[n]->setText(captions.at(n - 1));
  m_notesTitle->setText(QStringLiteral("for ") + captions.at(m_chosen - 1));
}

// m_chosen is kept for setEventCaptions. For event 4, the binding with stem GiftNote is moved to
// numberedField(GiftNote, 4), and likewise for the other five.
void GuestGiftsPage::showGiftDetails(int event) {
  m_chosen = event;
  for (auto& [binding, stem] : m_detailBindings)
    binding->setField(numberedField(stem, event));
  m_notesTitle->setText(
      QStringLiteral("for ") +
      SettingsRecord::readText(m_settings, numberedField(SettingsField::EventCaption, event)));
}

// Ticking a thank-you box hands the event and today's date to thankYouTicked.
void GuestGiftsPage::tickThankYou(int event, bool ticked) {
  if (ticked && m_guests.isOpen())
    thankYouTicked(m_guests, event, m_context.clock().today());
}
