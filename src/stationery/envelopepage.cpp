// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/envelopepage.h"

#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/guestfields.h"
#include "shell/settingsfields.h"
#include "stationery/stocksizebox.h"
#include "store/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

EnvelopePage::EnvelopePage(const StationeryServices& services, QWidget* parent)
    : GuestStationeryPage(services, parent) {
  setObjectName(QStringLiteral("EnvelopePage"));
  auto* grid = new QGridLayout(this);
  // The return address is bound straight to the settings field AddMemo2, so what is typed there is
  // stored in the settings record.
  m_returnAddress = namedMemo("AddMemo2", QStringLiteral("Return address"), this);
  FieldBinding::bind(m_s.dialogs, m_returnAddress, m_s.settings, SettingsField::AddMemo2);
  // The guest memo has no binding; it holds the current guest's text.
  m_preview = namedMemo("AddMemo", QStringLiteral("Guest name and address"), this);
  // The return box is kept so that switchInnerEnvelope can hide it along with the other
  // return-address controls.
  QGroupBox* returnBox = createReturnAddressBox();
  grid->addWidget(returnBox, 0, 0);
  grid->addWidget(createGuestAddressBox(), 0, 1);
  grid->addWidget(createPaperBox("Env", StockPiece::Envelope, QStringLiteral("Envelope")), 0, 2);
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 4);
  grid->setRowStretch(0, 1);
  grid->addWidget(createOptionsBox(), 1, 0, 1, 3);
  // This list is built after the options box, because it holds widgets placed in that box.
  m_returnAddressControls = {returnBox, m_barcode, m_deliveryPoint, m_noReturn};

  auto* buttons = new QHBoxLayout;
  addPrintButtons(buttons, "Env");
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 3);
  // The page starts as for all guests, with the gift and thank-you boxes hidden.
  setGiftEvent(0);
  followInPicture(
      {m_preview, m_returnAddress, m_inner, m_noReturn, m_barcode, m_deliveryPoint, m_landscape});
  followInPicture({m_margins.begin(), m_margins.end()});
}

QGroupBox* EnvelopePage::createReturnAddressBox() {
  auto* box = new QGroupBox(QStringLiteral("Return Address"), this);
  auto* layout = new QGridLayout(box);
  layout->addWidget(m_returnAddress, 0, 0, 1, 4);
  auto* top = new MarginBox("DBEdit12", SettingsField::AddEdR5, "BitBtn8", "BitBtn9", m_s.settings,
                            m_s.dialogs, box);
  auto* left = new MarginBox("DBEdit13", SettingsField::AddEdR6, "BitBtn2", "BitBtn5", m_s.settings,
                             m_s.dialogs, box);
  auto* topLabel = captionFor(QStringLiteral("Top"), top->edit(), box);
  auto* leftLabel = captionFor(QStringLiteral("Left"), left->edit(), box);
  layout->addWidget(topLabel, 1, 0);
  layout->addWidget(top, 1, 1);
  layout->addWidget(leftLabel, 1, 2);
  layout->addWidget(left, 1, 3);
  layout->addWidget(fontButton("ReturnAddressFontBitBtn", QStringLiteral("Return Address Font"),
                               box, envelopeReturnFontFields(), m_s.fonts.envelopeReturn,
                               m_returnAddress),
                    2, 0, 1, 4);
  // The return box is built first, so its two margins come first here; the guest box then puts its
  // own two in front. The result is guest top, guest left, return top, return left.
  m_margins << top->edit() << left->edit();
  return box;
}

QGroupBox* EnvelopePage::createGuestAddressBox() {
  auto* box = new QGroupBox(QStringLiteral("Guest Name/Address"), this);
  auto* layout = new QGridLayout(box);
  layout->addWidget(m_preview, 0, 0, 1, 4);
  auto* top = new MarginBox("DBEdit15", SettingsField::AddEd5, "BitBtn6", "BitBtn7", m_s.settings,
                            m_s.dialogs, box);
  auto* left =
      new MarginBox("DBEdit16", SettingsField::AddEd6, "Up", "Dwn", m_s.settings, m_s.dialogs, box);
  layout->addWidget(captionFor(QStringLiteral("Top"), top->edit(), box), 1, 0);
  layout->addWidget(top, 1, 1);
  layout->addWidget(captionFor(QStringLiteral("Left"), left->edit(), box), 1, 2);
  layout->addWidget(left, 1, 3);
  layout->addWidget(fontButton("GuestAddressFontBitBtn", QStringLiteral("Guest Name/Address Font"),
                               box, envelopeGuestFontFields(), m_s.fonts.envelopeGuest, m_preview),
                    2, 0, 1, 4);
  // The guest's margins first, as the print reads them.
  m_margins = QList<QLineEdit*>{top->edit(), left->edit()} + m_margins;
  return box;
}

QGroupBox* EnvelopePage::createOptionsBox() {
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* rows = new QGridLayout(options);
  createNameSwitches(options, "Env", true);
  m_inner = namedCheckBox(QStringLiteral("InnerCheckBox"), QStringLiteral("Make Inner Envelope"),
                          options);
  m_noReturn = namedCheckBox(QStringLiteral("NoReturnCheckBox"),
                             QStringLiteral("Do Not Print Return Address"), options);
  auto* landscape =
      namedCheckBox(QStringLiteral("InvLandCheckBox"), QStringLiteral("Landscape"), options);
  // Landscape is stored in the LandEnvl field of settings, and pageWith reads that field rather
  // than the check box.
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::LandEnvl);
  m_landscape = landscape;
  // QCheckBox::clicked fires only on user clicks, not on setChecked, so code that sets Inner does
  // not run switchInnerEnvelope.
  connectGuarded(m_s.dialogs, m_inner, &QCheckBox::clicked, this,
                 &EnvelopePage::switchInnerEnvelope);
  const auto [alignLeft, alignCenter] = createAlignButtons(options, "Env");
  auto* alignLabel = new QLabel(QStringLiteral("Align Text"), options);

  m_giftLabel = new QLabel(QStringLiteral("Gift"), options);
  m_gift = new QLineEdit(options);
  m_gift->setObjectName(QStringLiteral("GiftDBEdit"));
  m_giftLabel->setBuddy(m_gift);
  m_thankYou = namedCheckBox(QStringLiteral("ThankYouDBCheckBox"), QStringLiteral("Thank You Sent"),
                             options);

  rows->addWidget(m_inner, 0, 0);
  rows->addWidget(m_noReturn, 1, 0);
  rows->addWidget(m_barcode, 0, 1);
  rows->addWidget(m_deliveryPoint, 1, 1);
  rows->addWidget(m_title, 0, 2);
  rows->addWidget(m_addressee, 1, 2);
  rows->addWidget(landscape, 0, 3);
  rows->addWidget(m_autoIncrement, 1, 3);
  rows->addWidget(alignLabel, 0, 4);
  rows->addWidget(alignLeft, 0, 5);
  rows->addWidget(alignCenter, 1, 5);
  rows->addWidget(m_giftLabel, 2, 0);
  rows->addWidget(m_gift, 2, 1, 1, 2);
  rows->addWidget(m_thankYou, 2, 3);
  rows->setColumnStretch(6, 1);
  return options;
}

QString EnvelopePage::guestText(const GuestAddress& address) const {
  // For an inner envelope, envelopeText gives only the first line, with no address.
  return address.envelopeText(nameChoice(), m_inner->isChecked());
}

StationeryPrint::Page EnvelopePage::pageWith(const QString& guestText,
                                             const QList<double>& m) const {
  StationeryPrint::EnvelopeSwitches s;
  s.innerEnvelope = m_inner->isChecked();
  s.noReturnAddress = m_noReturn->isChecked();
  s.barcode = m_barcode->isChecked();
  s.deliveryPoint = m_deliveryPoint->isChecked();
  // Orientation comes from the stored setting, so it matches what the bound check box last wrote.
  s.landscape = m_s.settings.asBoolean(SettingsField::LandEnvl);
  StationeryPrint::Page page = StationeryPrint::guestEnvelope(
      textBlock(guestText, m_s.fonts.envelopeGuest, centred(), m[0], m[1]),
      textBlock(m_returnAddress->toPlainText(), m_s.fonts.envelopeReturn, false, m[2], m[3]), s);
  // The paper size comes from the chosen envelope stock, in portrait.
  page.paperInches = StockSizes::portraitPaper(m_stock->stock());
  return page;
}

void EnvelopePage::screenShown() {
  GuestStationeryPage::screenShown();
  // Reset on each showing, so a No Return state remembered on an earlier visit does not carry
  // over.
  m_rememberedNoReturn = false;
  m_preview->setFont(m_s.fonts.envelopeGuest.font);
  m_returnAddress->setFont(m_s.fonts.envelopeReturn.font);
}

void EnvelopePage::setGiftEvent(int event) {
  // An event of 0 or less hides and disables the gift boxes and leaves their bindings as they are.
  const bool shown = event > 0;
  for (QWidget* w : {static_cast<QWidget*>(m_gift), static_cast<QWidget*>(m_thankYou),
                     static_cast<QWidget*>(m_giftLabel)}) {
    w->setVisible(shown);
    w->setEnabled(shown);
  }
  if (!shown)
    return;
  // The boxes follow the chosen event's fields.
  if (FieldBinding* gift = FieldBinding::of(m_gift))
    gift->setField(numberedField(GuestField::Gift, event));
  else
    FieldBinding::bind(m_s.dialogs, m_gift, m_s.guests, numberedField(GuestField::Gift, event));
  if (FieldBinding* thanks = FieldBinding::of(m_thankYou))
    thanks->setField(numberedField(GuestField::ThankYou, event));
  else
    FieldBinding::bind(m_s.dialogs, m_thankYou, m_s.guests,
                       numberedField(GuestField::ThankYou, event));
}

void EnvelopePage::switchInnerEnvelope() {
  const bool inner = m_inner->isChecked();
  if (inner) {
    // Turning Inner on remembers the No Return state and then forces it on; turning Inner off puts
    // back what was remembered. So an unticked No Return becomes ticked while Inner is on, then
    // unticked again.
    m_rememberedNoReturn = m_noReturn->isChecked();
    m_noReturn->setChecked(true);
  } else {
    m_noReturn->setChecked(m_rememberedNoReturn);
  }
  // The No Return check box is in this list too, so it is hidden while Inner is on.
  for (QWidget* w : m_returnAddressControls)
    w->setVisible(!inner);
  // The guest text changes because an inner envelope drops the address block.
  Q_EMIT guestTextChanged();
}

// Only the guest memo follows the alignment; pageWith always prints the return address
// left-aligned.
void EnvelopePage::alignPreviews() { alignText(m_preview, centred()); }
