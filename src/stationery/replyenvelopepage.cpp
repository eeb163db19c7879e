// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/replyenvelopepage.h"

#include "shell/fieldbinding.h"
#include "shell/settingsfields.h"
#include "stationery/stocksizebox.h"
#include "store/table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Builds three boxes in one row (the guest's sender lines, the couple's address and the envelope's
// stock), then the options across all three columns and the print buttons below them.
ReplyEnvelopePage::ReplyEnvelopePage(const StationeryServices& services, QWidget* parent)
    : GuestStationeryPage(services, parent) {
  setObjectName(QStringLiteral("RSVPEnvelopePage"));
  auto* grid = new QGridLayout(this);
  m_preview = namedMemo("ReturnMemo", QStringLiteral("Guest's return address"), this);
  m_coupleAddress = namedMemo("ReturnDBMemo", QStringLiteral("Your address"), this);
  // Only the couple's address is bound to a settings field here, so its text lives in the settings
  // record; m_preview gets no binding in this constructor.
  FieldBinding::bind(m_s.dialogs, m_coupleAddress, m_s.settings, SettingsField::ReturnMemo2);

  auto* senderBox = new QGroupBox(QStringLiteral("Guest's Return Address"), this);
  auto* senderLayout = new QGridLayout(senderBox);
  senderLayout->addWidget(m_preview, 0, 0, 1, 4);
  const QList<QLineEdit*> senderMargins =
      addMargins(senderBox, senderLayout, "DBEdit23", SettingsField::ReturnEd5, "BitBtn21",
                 "BitBtn22", "DBEdit24", SettingsField::ReturnEd6, "BitBtn16", "BitBtn17");
  senderLayout->addWidget(fontButton("GuestReturnFontBitBtn", QStringLiteral("Guest Return Font"),
                                     senderBox, replyEnvelopeGuestFontFields(),
                                     m_s.fonts.replyEnvelopeGuest, m_preview),
                          2, 0, 1, 4);
  auto* coupleBox = new QGroupBox(QStringLiteral("Your Address"), this);
  auto* coupleLayout = new QGridLayout(coupleBox);
  coupleLayout->addWidget(m_coupleAddress, 0, 0, 1, 4);
  const QList<QLineEdit*> coupleMargins =
      addMargins(coupleBox, coupleLayout, "DBEdit25", SettingsField::ReturnEdR5, "BitBtn19",
                 "BitBtn20", "DBEdit26", SettingsField::ReturnEdR6, "BitBtn14", "BitBtn15");
  coupleLayout->addWidget(fontButton("YourAddressFontBitBtn", QStringLiteral("Your Address Font"),
                                     coupleBox, replyEnvelopeAddressFontFields(),
                                     m_s.fonts.replyEnvelopeAddress, m_coupleAddress),
                          2, 0, 1, 4);
  grid->addWidget(senderBox, 0, 0);
  grid->addWidget(coupleBox, 0, 1);
  grid->addWidget(
      createPaperBox("RSVPEnv", StockPiece::ReplyEnvelope, QStringLiteral("RSVP Envelope")), 0, 2);
  // Of the nine stretch parts the sender box takes 2, the couple's box 3 and the paper box 4, so
  // the paper box widens most as the page grows.
  grid->setColumnStretch(0, 2);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 4);
  grid->setRowStretch(0, 1);
  // The sender box is built first, but its margins go last: pageWith reads m[0] and m[1] for the
  // couple's block and m[2] and m[3] for the guest's, matching this order.
  m_margins = coupleMargins + senderMargins;
  // createOptionsBox sets m_landscape and places the name switches, so it has to run before the
  // followInPicture calls below.
  grid->addWidget(createOptionsBox(), 1, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  addPrintButtons(buttons, "RSVPEnv");
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 3);
  followInPicture({m_preview, m_coupleAddress, m_barcode, m_deliveryPoint, m_landscape});
  followInPicture({m_margins.begin(), m_margins.end()});
}

// Builds a top and a left MarginBox for one address box, each tied to its own settings field,
// places them with their captions in row 1 between the memo in row 0 and the font button in row 2,
// and returns their line edits, top first.
QList<QLineEdit*> ReplyEnvelopePage::addMargins(QGroupBox* box, QGridLayout* layout,
                                                const char* topEdit, const QString& topField,
                                                const char* topUp, const char* topDown,
                                                const char* leftEdit, const QString& leftField,
                                                const char* leftUp, const char* leftDown) {
  auto* top = new MarginBox(topEdit, topField, topUp, topDown, m_s.settings, m_s.dialogs, box);
  auto* left = new MarginBox(leftEdit, leftField, leftUp, leftDown, m_s.settings, m_s.dialogs, box);
  layout->addWidget(captionFor(QStringLiteral("Top"), top->edit(), box), 1, 0);
  layout->addWidget(top, 1, 1);
  layout->addWidget(captionFor(QStringLiteral("Left"), left->edit(), box), 1, 2);
  layout->addWidget(left, 1, 3);
  // The line edits are returned rather than the MarginBox widgets, as marginBoxes hands out
  // QLineEdit pointers.
  return {top->edit(), left->edit()};
}

// Two rows of switches fill columns 0 to 2, the alignment caption sits in column 3 and its two
// buttons are stacked in column 4; the stretch on column 5 keeps them packed to the left.
QGroupBox* ReplyEnvelopePage::createOptionsBox() {
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* rows = new QGridLayout(options);
  createNameSwitches(options, "RSVPEnv", true);
  auto* landscape =
      namedCheckBox(QStringLiteral("RSVPLandDBCheckBox"), QStringLiteral("Landscape"), options);
  // pageWith takes landscape from the LandRSVP setting this box is bound to, whereas it reads
  // barcode and delivery point from their boxes directly.
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::LandRSVP);
  m_landscape = landscape;
  const auto [alignLeft, alignCenter] = createAlignButtons(options, "RSVPEnv");
  rows->addWidget(m_barcode, 0, 0);
  rows->addWidget(m_deliveryPoint, 1, 0);
  rows->addWidget(m_title, 0, 1);
  rows->addWidget(m_addressee, 1, 1);
  rows->addWidget(landscape, 0, 2);
  rows->addWidget(m_autoIncrement, 1, 2);
  rows->addWidget(new QLabel(QStringLiteral("Align Text"), options), 0, 3);
  rows->addWidget(alignLeft, 0, 4);
  rows->addWidget(alignCenter, 1, 4);
  rows->setColumnStretch(5, 1);
  return options;
}

QString ReplyEnvelopePage::guestText(const GuestAddress& address) const {
  return address.replySenderText(nameChoice());
}

StationeryPrint::Page ReplyEnvelopePage::pageWith(const QString& guestText,
                                                  const QList<double>& m) const {
  StationeryPrint::EnvelopeSwitches s;
  s.barcode = m_barcode->isChecked();
  s.deliveryPoint = m_deliveryPoint->isChecked();
  s.landscape = m_s.settings.asBoolean(SettingsField::LandRSVP);
  // The couple's block follows the chosen alignment, while the false passed for the guest's block
  // keeps its lines uncentred, as alignPreviews also leaves them.
  StationeryPrint::Page page = StationeryPrint::replyEnvelope(
      textBlock(m_coupleAddress->toPlainText(), m_s.fonts.replyEnvelopeAddress, centred(), m[0],
                m[1]),
      textBlock(guestText, m_s.fonts.replyEnvelopeGuest, false, m[2], m[3]), s);
  // The paper size is the stock's portrait form; landscape travels in the switches.
  page.paperInches = StockSizes::portraitPaper(m_stock->stock());
  return page;
}

// The base class runs first, then each preview takes the font its text is printed in by pageWith.
void ReplyEnvelopePage::screenShown() {
  GuestStationeryPage::screenShown();
  m_preview->setFont(m_s.fonts.replyEnvelopeGuest.font);
  m_coupleAddress->setFont(m_s.fonts.replyEnvelopeAddress.font);
}

// The couple's address takes the alignment; the guest's sender lines stay at the left.
void ReplyEnvelopePage::alignPreviews() { alignText(m_coupleAddress, centred()); }
