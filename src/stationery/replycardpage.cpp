// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/replycardpage.h"

#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/installationfiles.h"
#include "shell/settingsfields.h"
#include "stationery/stocksizebox.h"
#include "store/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

ReplyCardPage::ReplyCardPage(const StationeryServices& services, QWidget* parent)
    : GuestStationeryPage(services, parent) {
  setObjectName(QStringLiteral("RSVPCardPage"));
  auto* grid = new QGridLayout(this);

  auto* views = new QHBoxLayout;
  auto* setupView = new QRadioButton(QStringLiteral("Setup Text"), this);
  setupView->setObjectName(QStringLiteral("RSVPSetupRadioButton"));
  auto* cardView = new QRadioButton(QStringLiteral("RSVP Card"), this);
  cardView->setObjectName(QStringLiteral("RSVPCardRadioButton"));
  // Button id 0 is the setup view and id 1 the card view. idClicked fires only on clicks, so the
  // constructor sets the first view by calling showCardView.
  cardView->setChecked(true);
  auto* view = new QButtonGroup(this);
  view->addButton(setupView, 0);
  view->addButton(cardView, 1);
  connectGuarded(m_s.dialogs, view, &QButtonGroup::idClicked, this,
                 [this](int id) { showCardView(id == 1); });
  views->addWidget(setupView);
  views->addWidget(cardView);
  views->addStretch();
  grid->addLayout(views, 0, 0, 1, 2);

  auto* banner = new QLabel(
      QStringLiteral("This is the \"Seup Text\" screen - Click \"RSVP Card\" for data"), this);
  banner->setObjectName(QStringLiteral("RSVPBanner"));
  banner->setStyleSheet(
      QStringLiteral("QLabel { background: #ffff99; color: black; padding: 4px; }"));
  grid->addWidget(banner, 1, 0, 1, 2);

  m_preview = namedMemo("RSVPMemo", QStringLiteral("RSVP card"), this);
  m_cardText = namedMemo("RSVPDBMemo", QStringLiteral("Card setup text"), this);
  // The setup text is bound to the RSVPMemo setting. Each edit sends guestTextChanged, so the card
  // preview is rebuilt from the new text.
  FieldBinding::bind(m_s.dialogs, m_cardText, m_s.settings, SettingsField::RSVPMemo);
  connectGuarded(m_s.dialogs, m_cardText, &QPlainTextEdit::textChanged, this,
                 &ReplyCardPage::guestTextChanged);
  // One of the two texts shows at a time, in the same place.
  grid->addWidget(m_preview, 2, 0, 1, 2);
  // Both memos fill the same cell in row 2. showCardView makes only one of them visible.
  grid->addWidget(m_cardText, 2, 0, 1, 2);
  // The paper box spans rows 0 to 4 in column 2. The column stretches of 1, 1 and 2 give it half
  // the width.
  grid->addWidget(createPaperBox("RSVPCard", StockPiece::ReplyCard, QStringLiteral("RSVP Card")), 0,
                  2, 5, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 2);
  grid->setRowStretch(2, 1);
  // The setup-view controls are hidden in the card view, not just disabled.
  m_setupViewControls << banner << m_cardText;
  grid->addLayout(createSamplesRow(), 4, 0, 1, 2);
  grid->addWidget(createOptionsBox(), 5, 0, 1, 3);

  auto* buttons = new QHBoxLayout;
  auto* font = fontButton("SelectCardFontBitBtn", QStringLiteral("Select Card Font"), this,
                          replyCardFontFields(), m_s.fonts.replyCard, m_preview);
  // After a font is chosen, the setup text takes the same font as the card preview.
  connectGuarded(m_s.dialogs, font, &QPushButton::clicked, this,
                 [this] { m_cardText->setFont(m_s.fonts.replyCard.font); });
  m_cardText->setFont(m_s.fonts.replyCard.font);
  buttons->addWidget(font);
  // m_title, m_addressee and m_autoIncrement are set by createNameSwitches inside
  // createOptionsBox. That call comes earlier, so these are not null here.
  m_cardViewControls << font << m_title << m_addressee << m_autoIncrement;
  for (QPushButton* b : addPrintButtons(buttons, "RSVPCard"))
    m_cardViewControls << b;
  buttons->addStretch();
  grid->addLayout(buttons, 6, 0, 1, 3);
  // The call comes after both control lists are filled. It hides the setup controls, enables the
  // card ones and asks for the preview text.
  showCardView(true);
  followInPicture({m_preview, m_landscape, m_margins[0], m_margins[1]});
}

QLayout* ReplyCardPage::createSamplesRow() {
  auto* samples = new QHBoxLayout;
  m_samplesBar = new QScrollBar(Qt::Horizontal, this);
  m_samplesBar->setObjectName(QStringLiteral("RSVPScrollBar"));
  auto* samplesLabel = captionFor(QStringLiteral("Samples"), m_samplesBar, this);
  m_samplesBar->setAccessibleName(QStringLiteral("Samples"));
  connectGuarded(m_s.dialogs, m_samplesBar, &QScrollBar::valueChanged, this,
                 &ReplyCardPage::takeSample);
  m_lock = namedCheckBox(QStringLiteral("InvLockDBCheckBox"), QStringLiteral("Lock"), this);
  // Binding sets the lock from the settings before the toggled handler is connected. showCardView
  // therefore syncs the samples bar with the lock once more.
  FieldBinding::bind(m_s.dialogs, m_lock, m_s.settings, SettingsField::RSVPLock);
  connectGuarded(m_s.dialogs, m_lock, &QCheckBox::toggled, this, [this, samplesLabel](bool locked) {
    m_samplesBar->setEnabled(!locked);
    samplesLabel->setEnabled(!locked);
  });
  samples->addWidget(samplesLabel);
  samples->addWidget(m_samplesBar, 1);
  samples->addWidget(m_lock);
  m_setupViewControls << m_samplesBar << samplesLabel << m_lock;
  return samples;
}

QWidget* ReplyCardPage::createOptionsBox() {
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* rows = new QGridLayout(options);
  createNameSwitches(options, "RSVPCard", false);
  auto* landscape =
      namedCheckBox(QStringLiteral("RSVPLandCheckBox"), QStringLiteral("Landscape"), options);
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::RSVPLand);
  m_landscape = landscape;
  m_lineFeed = namedCheckBox(QStringLiteral("RSVPCardLFDBCheckBox"),
                             QStringLiteral("Insert Line Feed After Name"), options);
  FieldBinding::bind(m_s.dialogs, m_lineFeed, m_s.settings, SettingsField::RSVPLineFeed);
  connectGuarded(m_s.dialogs, m_lineFeed, &QCheckBox::clicked, this,
                 &ReplyCardPage::guestTextChanged);
  const auto [alignLeft, alignCenter] = createAlignButtons(options, "RSVPCard");
  auto* top = new MarginBox("DBEdit39", SettingsField::RSVPEd4, "BitBtn25", "BitBtn26",
                            m_s.settings, m_s.dialogs, options);
  auto* left = new MarginBox("DBEdit40", SettingsField::RSVPEd5, "BitBtn23", "BitBtn24",
                             m_s.settings, m_s.dialogs, options);
  // m_margins holds the top edit first and the left edit second.
  m_margins = {top->edit(), left->edit()};
  rows->addWidget(m_title, 0, 0);
  rows->addWidget(m_addressee, 1, 0);
  rows->addWidget(landscape, 0, 1);
  rows->addWidget(m_lineFeed, 1, 1);
  rows->addWidget(m_autoIncrement, 0, 2);
  rows->addWidget(new QLabel(QStringLiteral("Align Text"), options), 0, 3);
  rows->addWidget(alignLeft, 0, 4);
  rows->addWidget(alignCenter, 1, 4);
  rows->addWidget(captionFor(QStringLiteral("Top"), top->edit(), options), 0, 5);
  rows->addWidget(top, 0, 6);
  rows->addWidget(captionFor(QStringLiteral("Left"), left->edit(), options), 1, 5);
  rows->addWidget(left, 1, 6);
  rows->setColumnStretch(7, 1);
  return options;
}

QString ReplyCardPage::guestText(const GuestAddress& address) const {
  // The card text is built from the chosen name form, the setup text and the line-feed box.
  return address.replyCardText(nameChoice(), m_cardText->toPlainText(), m_lineFeed->isChecked());
}

StationeryPrint::Page ReplyCardPage::pageWith(const QString& guestText,
                                              const QList<double>& m) const {
  // Orientation comes from the RSVPLand setting. The paper size is the stock's portrait size,
  // whatever the orientation.
  StationeryPrint::Page page =
      StationeryPrint::replyCard(textBlock(guestText, m_s.fonts.replyCard, centred(), m[0], m[1]),
                                 m_s.settings.asBoolean(SettingsField::RSVPLand));
  page.paperInches = StockSizes::portraitPaper(m_stock->stock());
  return page;
}

void ReplyCardPage::screenShown() {
  GuestStationeryPage::screenShown();
  // The preview takes the reply card font again on each showing.
  m_preview->setFont(m_s.fonts.replyCard.font);
}

void ReplyCardPage::showCardView(bool card) {
  // The card view hides the setup controls, shows the preview and enables the card controls. The
  // setup view does the reverse.
  for (QWidget* w : m_setupViewControls)
    w->setVisible(!card);
  m_preview->setVisible(card);
  for (QWidget* w : m_cardViewControls)
    w->setEnabled(card);
  // The samples bar's enabled state is taken from the lock again, since no lock signal ran for the
  // value loaded by binding.
  m_samplesBar->setEnabled(!m_lock->isChecked());
  // The preview text is asked for only when the preview becomes visible.
  if (card)
    Q_EMIT guestTextChanged();
}

void ReplyCardPage::loadSamples() {
  const QString path = QDir(m_s.dataDirectory).filePath(QStringLiteral("respond.txt"));
  // With no respond.txt, the samples already loaded stay.
  if (!QFile::exists(path))
    return; // the samples stay as they were
  QString error;
  const QByteArray bytes = InstallationFiles::read(path, error);
  // A read error is shown as a warning, and the old samples and bar range stay.
  if (!error.isEmpty()) {
    m_s.dialogs.message(error, QStringLiteral("Reply Card Samples"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Warning);
    return;
  }
  m_samples = ReplySamples(QString::fromUtf8(bytes));
  // setRange can clamp the bar's value and send valueChanged. Blocking it keeps takeSample from
  // overwriting the RSVPMemo setting during loading.
  const QSignalBlocker quiet(m_samplesBar);
  // Positions run from 0 to the blank-line count, so 3 blank lines give positions 0 to 3.
  m_samplesBar->setRange(0, m_samples.blankLineCount());
}

void ReplyCardPage::takeSample(int position) {
  // The chosen sample is written to the RSVPMemo setting, the field the setup text box is bound
  // to.
  writeSettings(m_s.settings, {{SettingsField::RSVPMemo, m_samples.sampleAt(position)}});
}

void ReplyCardPage::alignPreviews() {
  // The preview and the setup text share one alignment, taken from centred().
  alignText(m_preview, centred());
  alignText(m_cardText, centred());
}
