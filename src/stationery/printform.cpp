// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/printform.h"

#include "print/printercanvas.h"
#include "print/printnotes.h"
#include "print/printrun.h"
#include "print/stopwindow.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/guestfields.h"
#include "shell/guestsortchoice.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "shell/stationeryfonts.h"
#include "shell/tablemodel.h"
#include "stationery/labelform.h"
#include "stationery/stationeryforms.h"
#include "store/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char* const TabCaptions[] = {"Setup",
                                   "Invitations",
                                   "Invitation, Inner, Thank-You Envelopes",
                                   "Labels - Place Cards",
                                   "RSVP Envelopes",
                                   "RSVP Cards",
                                   "Maps"};

// Web pages behind the "Setup" page's buttons.
const char* const PaperSupplierUrl = "https://www.cjpaper.com/";
const char* const FreeFontsUrl = "https://fonts.google.com/?category=Handwriting";

QCheckBox* checkBox(const QString& name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QPlainTextEdit* memo(const char* name, const QString& accessible, QWidget* parent) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setAccessibleName(accessible);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  return edit;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  // Screen readers look for a label's buddy among its siblings only.
  if (buddy->parentWidget() != parent)
    buddy->setAccessibleName(text);
  return label;
}

} // namespace

TPrintForm::TPrintForm(Services services, QWidget* parent)
    : PageScreen(parent), m_s(std::move(services)) {
  setObjectName(QStringLiteral("TPrintForm"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  m_chooser = createGuestChooser();
  layout->addWidget(m_chooser);

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("PageControl1"));
  m_tabs->setTabPosition(QTabWidget::South);
  m_tabs->addTab(createSetupPage(), QLatin1String(TabCaptions[int(Tab::Setup)]));
  m_tabs->addTab(createHostPage("InvitationsPage"),
                 QLatin1String(TabCaptions[int(Tab::Invitations)]));
  m_tabs->addTab(createEnvelopePage(), QLatin1String(TabCaptions[int(Tab::Envelopes)]));
  m_labels = new TLabelForm(m_s, this); // its part of the services
  m_tabs->addTab(m_labels, QLatin1String(TabCaptions[int(Tab::Labels)]));
  m_tabs->addTab(createReplyEnvelopePage(), QLatin1String(TabCaptions[int(Tab::ReplyEnvelopes)]));
  m_tabs->addTab(createReplyCardPage(), QLatin1String(TabCaptions[int(Tab::ReplyCards)]));
  m_tabs->addTab(createHostPage("MapsPage"), QLatin1String(TabCaptions[int(Tab::Maps)]));
  layout->addWidget(m_tabs, 1);

  m_labels->addresseeSwitched = [this](bool on) { SetAddresseeOnly(on); };
  m_labels->seatingModeChanged = [this](bool on) { m_chooser->setVisible(!on); };
  connectGuarded(m_s.dialogs, m_tabs, &QTabWidget::currentChanged, this, &TPrintForm::onTabChanged);
  connectGuarded(m_s.dialogs, &m_s.guests, &Table::recordChanged, this,
                 &TPrintForm::RefreshPreviews);
  onTabChanged(0);
}

QWidget* TPrintForm::createGuestChooser() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  panel->setMinimumWidth(280);
  panel->setMaximumWidth(360);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);

  m_eventBox = new EventChooser(EventChooser::Entries::AllRecordsFirst, panel);
  m_eventBox->setObjectName(QStringLiteral("ComboBox1"));
  column->addWidget(caption(QStringLiteral("&Event"), m_eventBox, panel));
  column->addWidget(m_eventBox);
  connectGuarded(m_s.dialogs, m_eventBox, &QComboBox::activated, this,
                 &TPrintForm::ComboBox1Change);

  auto* group = new QLineEdit(panel);
  group->setObjectName(QStringLiteral("DBEdit1"));
  group->setReadOnly(true);
  FieldBinding::bind(m_s.dialogs, group, m_s.guests, GuestField::Group);
  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(caption(QStringLiteral("Group"), group, panel));
  groupRow->addWidget(group, 1);
  column->addLayout(groupRow);

  QList<GridColumn> columns;
  for (const auto& [field, title, width] : {std::tuple{&GuestField::LastN, "Last", 80},
                                            {&GuestField::FirstN, "First", 70},
                                            {&GuestField::Addressee, "Format Address", 140}}) {
    GridColumn column;
    column.field = *field;
    column.title = QLatin1String(title);
    column.width = width;
    column.readOnly = true;
    columns << column;
  }
  m_model = new TableModel(m_s.dialogs, m_s.guests, columns, this);
  m_model->setCellColorRule([](int, const QVariantList&, bool isCurrent) {
    return isCurrent ? CellColors{Qt::blue, Qt::white} : CellColors{};
  });
  m_grid = new QTableView(panel);
  m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
  m_grid->setAccessibleName(QStringLiteral("Guests"));
  m_grid->setModel(m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  connectGuarded(m_s.dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                 this, [this](const QModelIndex& current) {
                   if (!m_updating && current.isValid() && m_s.guests.isOpen())
                     m_s.guests.moveTo(current.row());
                 });
  column->addWidget(m_grid, 1);

  auto* childRow = new QHBoxLayout;
  auto* child =
      checkBox(QStringLiteral("IsAKidDBCheckBox"), QStringLiteral("Child  -  Age"), panel);
  child->setEnabled(false);
  FieldBinding::bind(m_s.dialogs, child, m_s.guests, GuestField::IsAKid);
  auto* age = new QLineEdit(panel);
  age->setObjectName(QStringLiteral("KidsAgeDBEdit"));
  age->setAccessibleName(QStringLiteral("Age"));
  age->setReadOnly(true);
  age->setMaximumWidth(50);
  FieldBinding::bind(m_s.dialogs, age, m_s.guests, GuestField::KidsAge);
  childRow->addWidget(child);
  childRow->addWidget(age);
  childRow->addStretch();
  column->addLayout(childRow);

  m_sortBox = new GuestSortChoice(GuestSortChoice::Captions::SortBy, panel);
  m_sortBox->setObjectName(QStringLiteral("SortByComboBox"));
  m_sortBox->setAccessibleName(QStringLiteral("Sort by"));
  connectGuarded(m_s.dialogs, m_sortBox, &QComboBox::activated, this,
                 &TPrintForm::SortByComboBoxChange);
  column->addWidget(m_sortBox);

  auto* navigator = new QHBoxLayout;
  const struct {
    const char* name;
    const char* text;
    const char* accessible;
    void (Table::*move)();
  } moves[] = {{"NavFirst", "|<", "First guest", &Table::first},
               {"NavPrior", "<", "Prior guest", &Table::prior},
               {"NavNext", ">", "Next guest", &Table::next},
               {"NavLast", ">|", "Last guest", &Table::last}};
  for (const auto& m : moves) {
    auto* b = button(QLatin1String(m.name), QLatin1String(m.text), panel);
    b->setAccessibleName(QLatin1String(m.accessible));
    b->setToolTip(QLatin1String(m.accessible));
    connectGuarded(m_s.dialogs, b, &QPushButton::clicked, this, [this, move = m.move] {
      if (m_s.guests.isOpen())
        (m_s.guests.*move)();
    });
    navigator->addWidget(b);
  }
  column->addLayout(navigator);
  return panel;
}

QWidget* TPrintForm::createHostPage(const char* name) {
  auto* page = new QWidget(this);
  page->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

QWidget* TPrintForm::createSetupPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("SetupPage"));
  auto* layout = new QVBoxLayout(page);
  m_paperNote = memo("PaperMemo", QStringLiteral("Paper notes"), page);
  m_paperNote->setReadOnly(true);
  m_paperNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(m_paperNote, 1);

  auto* grid = new QGridLayout;
  auto* supplier =
      button(QStringLiteral("PaperSupplierBitBtn"), QStringLiteral("C && J Paper"), page);
  auto* supplierCaption =
      caption(QStringLiteral("Blank Paper stock available from C && J Paper"), supplier, page);
  supplierCaption->setTextFormat(Qt::PlainText);
  connectGuarded(m_s.dialogs, supplier, &QPushButton::clicked, this,
                 [] { QDesktopServices::openUrl(QUrl(QLatin1String(PaperSupplierUrl))); });
  auto* placeCards = button(QStringLiteral("PlaceCardsCJBitBtn"),
                            QStringLiteral("Set Place Cards to C && J"), page);
  placeCards->setToolTip(QStringLiteral("Standard C & J Dimensions"));
  connectGuarded(m_s.dialogs, placeCards, &QPushButton::clicked, this,
                 &TPrintForm::PlaceCardsToCAndJClick);
  auto* fonts =
      button(QStringLiteral("FreeFontsBitBtn"), QStringLiteral("Click for Free Fonts"), page);
  connectGuarded(m_s.dialogs, fonts, &QPushButton::clicked, this,
                 [] { QDesktopServices::openUrl(QUrl(QLatin1String(FreeFontsUrl))); });
  auto* carrier =
      button(QStringLiteral("CarrierBitBtn"), QStringLiteral("Create Small Stock Carrier"), page);
  connectGuarded(m_s.dialogs, carrier, &QPushButton::clicked, this, &TPrintForm::CarrierSheetClick);
  grid->addWidget(supplierCaption, 0, 0);
  grid->addWidget(supplier, 0, 1);
  grid->addWidget(placeCards, 1, 1);
  grid->addWidget(fonts, 2, 1);
  grid->addWidget(carrier, 3, 1);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  return page;
}

TPrintForm::GuestPageSwitches TPrintForm::createSwitches(QWidget* page, const char* prefix,
                                                         bool withBarcode) {
  GuestPageSwitches s;
  const QString p = QLatin1String(prefix);
  s.title = checkBox(p + QStringLiteral("TitleCheckBox"), QStringLiteral("Use Title"), page);
  s.addressee = checkBox(p + QStringLiteral("AddresseeCheckBox"),
                         QStringLiteral("Use Only Addressee Data"), page);
  if (withBarcode) {
    s.barcode =
        checkBox(p + QStringLiteral("BarCodeCheckBox"), QStringLiteral("Print Barcode"), page);
    s.deliveryPoint =
        checkBox(p + QStringLiteral("DBPCCheckBox"), QStringLiteral("Include DBPC"), page);
  }
  s.autoIncrement =
      checkBox(p + QStringLiteral("AutoIncCheckBox"), QStringLiteral("Auto Increment"), page);
  s.align = new QButtonGroup(page);
  connectGuarded(m_s.dialogs, s.title, &QCheckBox::clicked, this, &TPrintForm::RefreshPreviews);
  connectGuarded(m_s.dialogs, s.addressee, &QCheckBox::clicked, this,
                 &TPrintForm::SetAddresseeOnly);
  return s;
}

QPushButton* TPrintForm::fontButton(const char* name, const QString& text, QWidget* page,
                                    const StoredFontFields& fields, StationeryFont& font,
                                    QPlainTextEdit* shows) {
  auto* b = button(QLatin1String(name), text, page);
  shows->setFont(font.font);
  connectGuarded(m_s.dialogs, b, &QPushButton::clicked, this, [this, fields, &font, shows] {
    if (chooseStationeryFont(m_s.dialogs, m_s.settings, fields, font, this))
      shows->setFont(font.font);
  });
  return b;
}

void TPrintForm::addPrintButtons(QWidget* page, QLayout* layout, const char* prefix, Tab tab,
                                 const std::function<void(PrintTarget)>& print) {
  const QString p = QLatin1String(prefix);
  auto* printButton = button(p + QStringLiteral("PrintBitBtn"), QStringLiteral("Print"), page);
  auto* preview = button(p + QStringLiteral("PreviewBitBtn"), QStringLiteral("Preview"), page);
  auto* all = button(p + QStringLiteral("PrintAllBitBtn"), QStringLiteral("Print All"), page);
  all->setToolTip(QStringLiteral("One page for every guest shown in the list"));
  auto* setup =
      button(p + QStringLiteral("PrintSetupBitBtn"), QStringLiteral("Printer Set&up"), page);
  auto* previewAll =
      button(p + QStringLiteral("PreviewAllBitBtn"), QStringLiteral("Preview All"), page);
  connectGuarded(m_s.dialogs, printButton, &QPushButton::clicked, this,
                 [print] { print(PrintTarget::Printer); });
  connectGuarded(m_s.dialogs, preview, &QPushButton::clicked, this,
                 [print] { print(PrintTarget::Preview); });
  connectGuarded(m_s.dialogs, all, &QPushButton::clicked, this,
                 [this, tab] { PrintAllClick(tab, PrintTarget::Printer); });
  connectGuarded(m_s.dialogs, previewAll, &QPushButton::clicked, this,
                 [this, tab] { PrintAllClick(tab, PrintTarget::Preview); });
  connectGuarded(m_s.dialogs, setup, &QPushButton::clicked, this,
                 [this] { m_s.canvas.printDialog(this); });
  for (QPushButton* b : {printButton, preview, all, previewAll, setup})
    layout->addWidget(b);
  if (tab == Tab::ReplyCards)
    m_cardViewControls << printButton << preview << all << previewAll << setup;
}

QWidget* TPrintForm::createEnvelopePage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("EnvelopePage"));
  auto* grid = new QGridLayout(page);

  m_returnAddress = memo("AddMemo2", QStringLiteral("Return address"), page);
  FieldBinding::bind(m_s.dialogs, m_returnAddress, m_s.settings, SettingsField::AddMemo2);
  m_envelopePreview = memo("AddMemo", QStringLiteral("Guest name and address"), page);
  auto* returnBox = new QGroupBox(QStringLiteral("Return Address"), page);
  auto* returnLayout = new QGridLayout(returnBox);
  returnLayout->addWidget(m_returnAddress, 0, 0, 1, 4);
  auto* top = new MarginBox("DBEdit12", SettingsField::AddEdR5, "BitBtn8", "BitBtn9", m_s.settings,
                            m_s.dialogs, returnBox);
  auto* left = new MarginBox("DBEdit13", SettingsField::AddEdR6, "BitBtn2", "BitBtn5", m_s.settings,
                             m_s.dialogs, returnBox);
  auto* topLabel = caption(QStringLiteral("Top"), top->edit(), returnBox);
  auto* leftLabel = caption(QStringLiteral("Left"), left->edit(), returnBox);
  returnLayout->addWidget(topLabel, 1, 0);
  returnLayout->addWidget(top, 1, 1);
  returnLayout->addWidget(leftLabel, 1, 2);
  returnLayout->addWidget(left, 1, 3);
  auto* returnFont =
      fontButton("ReturnAddressFontBitBtn", QStringLiteral("Return Address Font"), returnBox,
                 envelopeReturnFontFields(), m_s.fonts.envelopeReturn, m_returnAddress);
  returnLayout->addWidget(returnFont, 2, 0, 1, 4);
  grid->addWidget(returnBox, 0, 0);

  auto* guestBox = new QGroupBox(QStringLiteral("Guest Name/Address"), page);
  auto* guestLayout = new QGridLayout(guestBox);
  guestLayout->addWidget(m_envelopePreview, 0, 0, 1, 4);
  auto* guestTop = new MarginBox("DBEdit15", SettingsField::AddEd5, "BitBtn6", "BitBtn7",
                                 m_s.settings, m_s.dialogs, guestBox);
  auto* guestLeft = new MarginBox("DBEdit16", SettingsField::AddEd6, "Up", "Dwn", m_s.settings,
                                  m_s.dialogs, guestBox);
  guestLayout->addWidget(caption(QStringLiteral("Top"), guestTop->edit(), guestBox), 1, 0);
  guestLayout->addWidget(guestTop, 1, 1);
  guestLayout->addWidget(caption(QStringLiteral("Left"), guestLeft->edit(), guestBox), 1, 2);
  guestLayout->addWidget(guestLeft, 1, 3);
  guestLayout->addWidget(
      fontButton("GuestAddressFontBitBtn", QStringLiteral("Guest Name/Address Font"), guestBox,
                 envelopeGuestFontFields(), m_s.fonts.envelopeGuest, m_envelopePreview),
      2, 0, 1, 4);
  grid->addWidget(guestBox, 0, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(0, 1);
  m_envelopeMargins = {guestTop->edit(), guestLeft->edit(), top->edit(), left->edit()};

  auto* options = new QGroupBox(QStringLiteral("Options"), page);
  auto* optionRows = new QGridLayout(options);
  m_envelope = createSwitches(options, "Env", true);
  m_innerBox =
      checkBox(QStringLiteral("InnerCheckBox"), QStringLiteral("Make Inner Envelope"), options);
  m_noReturnBox = checkBox(QStringLiteral("NoReturnCheckBox"),
                           QStringLiteral("Do Not Print Return Address"), options);
  auto* landscape =
      checkBox(QStringLiteral("InvLandCheckBox"), QStringLiteral("Landscape"), options);
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::LandEnvl);
  connectGuarded(m_s.dialogs, m_innerBox, &QCheckBox::clicked, this,
                 &TPrintForm::InnerCheckBoxClick);
  auto* alignLeft = new QRadioButton(QStringLiteral("Left"), options);
  alignLeft->setObjectName(QStringLiteral("EnvAlignLeft"));
  auto* alignCenter = new QRadioButton(QStringLiteral("Center"), options);
  alignCenter->setObjectName(QStringLiteral("EnvAlignCenter"));
  alignCenter->setChecked(true);
  m_envelope.align->addButton(alignLeft, 0);
  m_envelope.align->addButton(alignCenter, 1);
  connectGuarded(m_s.dialogs, m_envelope.align, &QButtonGroup::idClicked, this,
                 &TPrintForm::alignPreviews);
  auto* alignLabel = new QLabel(QStringLiteral("Align Text"), options);

  m_giftLabel = new QLabel(QStringLiteral("Gift"), options);
  m_giftEdit = new QLineEdit(options);
  m_giftEdit->setObjectName(QStringLiteral("GiftDBEdit"));
  m_giftLabel->setBuddy(m_giftEdit);
  m_thankYouBox =
      checkBox(QStringLiteral("ThankYouDBCheckBox"), QStringLiteral("Thank You Sent"), options);

  optionRows->addWidget(m_innerBox, 0, 0);
  optionRows->addWidget(m_noReturnBox, 1, 0);
  optionRows->addWidget(m_envelope.barcode, 0, 1);
  optionRows->addWidget(m_envelope.deliveryPoint, 1, 1);
  optionRows->addWidget(m_envelope.title, 0, 2);
  optionRows->addWidget(m_envelope.addressee, 1, 2);
  optionRows->addWidget(landscape, 0, 3);
  optionRows->addWidget(m_envelope.autoIncrement, 1, 3);
  optionRows->addWidget(alignLabel, 0, 4);
  optionRows->addWidget(alignLeft, 0, 5);
  optionRows->addWidget(alignCenter, 1, 5);
  optionRows->addWidget(m_giftLabel, 2, 0);
  optionRows->addWidget(m_giftEdit, 2, 1, 1, 2);
  optionRows->addWidget(m_thankYouBox, 2, 3);
  optionRows->setColumnStretch(6, 1);
  grid->addWidget(options, 1, 0, 1, 2);
  m_returnAddressControls = {returnBox, m_envelope.barcode, m_envelope.deliveryPoint,
                             m_noReturnBox};

  auto* buttons = new QHBoxLayout;
  addPrintButtons(page, buttons, "Env", Tab::Envelopes,
                  [this](PrintTarget t) { EnvelopePrintClick(t); });
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 2);
  setGiftPanel(0);
  return page;
}

QWidget* TPrintForm::createReplyEnvelopePage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("RSVPEnvelopePage"));
  auto* grid = new QGridLayout(page);

  m_senderPreview = memo("ReturnMemo", QStringLiteral("Guest's return address"), page);
  m_coupleAddress = memo("ReturnDBMemo", QStringLiteral("Your address"), page);
  FieldBinding::bind(m_s.dialogs, m_coupleAddress, m_s.settings, SettingsField::ReturnMemo2);

  const auto marginPair = [&](QGroupBox* box, QGridLayout* layout, const char* topEdit,
                              const char* topField, const char* up1, const char* down1,
                              const char* leftEdit, const char* leftField, const char* up2,
                              const char* down2) {
    auto* top =
        new MarginBox(topEdit, QLatin1String(topField), up1, down1, m_s.settings, m_s.dialogs, box);
    auto* left = new MarginBox(leftEdit, QLatin1String(leftField), up2, down2, m_s.settings,
                               m_s.dialogs, box);
    layout->addWidget(caption(QStringLiteral("Top"), top->edit(), box), 1, 0);
    layout->addWidget(top, 1, 1);
    layout->addWidget(caption(QStringLiteral("Left"), left->edit(), box), 1, 2);
    layout->addWidget(left, 1, 3);
    return QList<QLineEdit*>{top->edit(), left->edit()};
  };

  auto* senderBox = new QGroupBox(QStringLiteral("Guest's Return Address"), page);
  auto* senderLayout = new QGridLayout(senderBox);
  senderLayout->addWidget(m_senderPreview, 0, 0, 1, 4);
  const auto senderMargins =
      marginPair(senderBox, senderLayout, "DBEdit23", "ReturnEd5", "BitBtn21", "BitBtn22",
                 "DBEdit24", "ReturnEd6", "BitBtn16", "BitBtn17");
  senderLayout->addWidget(fontButton("GuestReturnFontBitBtn", QStringLiteral("Guest Return Font"),
                                     senderBox, replyEnvelopeGuestFontFields(),
                                     m_s.fonts.replyEnvelopeGuest, m_senderPreview),
                          2, 0, 1, 4);
  auto* coupleBox = new QGroupBox(QStringLiteral("Your Address"), page);
  auto* coupleLayout = new QGridLayout(coupleBox);
  coupleLayout->addWidget(m_coupleAddress, 0, 0, 1, 4);
  const auto coupleMargins =
      marginPair(coupleBox, coupleLayout, "DBEdit25", "ReturnEdR5", "BitBtn19", "BitBtn20",
                 "DBEdit26", "ReturnEdR6", "BitBtn14", "BitBtn15");
  coupleLayout->addWidget(fontButton("YourAddressFontBitBtn", QStringLiteral("Your Address Font"),
                                     coupleBox, replyEnvelopeAddressFontFields(),
                                     m_s.fonts.replyEnvelopeAddress, m_coupleAddress),
                          2, 0, 1, 4);
  grid->addWidget(senderBox, 0, 0);
  grid->addWidget(coupleBox, 0, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(0, 1);
  m_replyEnvelopeMargins = coupleMargins + senderMargins;

  auto* options = new QGroupBox(QStringLiteral("Options"), page);
  auto* optionRows = new QGridLayout(options);
  m_replyEnvelope = createSwitches(options, "RSVPEnv", true);
  auto* landscape =
      checkBox(QStringLiteral("RSVPLandDBCheckBox"), QStringLiteral("Landscape"), options);
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::LandRSVP);
  auto* alignLeft = new QRadioButton(QStringLiteral("Left"), options);
  alignLeft->setObjectName(QStringLiteral("RSVPEnvAlignLeft"));
  auto* alignCenter = new QRadioButton(QStringLiteral("Center"), options);
  alignCenter->setObjectName(QStringLiteral("RSVPEnvAlignCenter"));
  alignCenter->setChecked(true);
  m_replyEnvelope.align->addButton(alignLeft, 0);
  m_replyEnvelope.align->addButton(alignCenter, 1);
  connectGuarded(m_s.dialogs, m_replyEnvelope.align, &QButtonGroup::idClicked, this,
                 &TPrintForm::alignPreviews);
  optionRows->addWidget(m_replyEnvelope.barcode, 0, 0);
  optionRows->addWidget(m_replyEnvelope.deliveryPoint, 1, 0);
  optionRows->addWidget(m_replyEnvelope.title, 0, 1);
  optionRows->addWidget(m_replyEnvelope.addressee, 1, 1);
  optionRows->addWidget(landscape, 0, 2);
  optionRows->addWidget(m_replyEnvelope.autoIncrement, 1, 2);
  optionRows->addWidget(new QLabel(QStringLiteral("Align Text"), options), 0, 3);
  optionRows->addWidget(alignLeft, 0, 4);
  optionRows->addWidget(alignCenter, 1, 4);
  optionRows->setColumnStretch(5, 1);
  grid->addWidget(options, 1, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  addPrintButtons(page, buttons, "RSVPEnv", Tab::ReplyEnvelopes,
                  [this](PrintTarget t) { ReplyEnvelopePrintClick(t); });
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 2);
  return page;
}

QWidget* TPrintForm::createReplyCardPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("RSVPCardPage"));
  auto* grid = new QGridLayout(page);

  auto* views = new QHBoxLayout;
  auto* setupView = new QRadioButton(QStringLiteral("Setup Text"), page);
  setupView->setObjectName(QStringLiteral("RSVPSetupRadioButton"));
  auto* cardView = new QRadioButton(QStringLiteral("RSVP Card"), page);
  cardView->setObjectName(QStringLiteral("RSVPCardRadioButton"));
  cardView->setChecked(true);
  m_cardView = new QButtonGroup(page);
  m_cardView->addButton(setupView, 0);
  m_cardView->addButton(cardView, 1);
  connectGuarded(m_s.dialogs, m_cardView, &QButtonGroup::idClicked, this,
                 [this](int id) { showCardView(id == 1); });
  views->addWidget(setupView);
  views->addWidget(cardView);
  views->addStretch();
  grid->addLayout(views, 0, 0, 1, 2);

  m_cardBanner = new QLabel(
      QStringLiteral("This is the \"Seup Text\" screen - Click \"RSVP Card\" for data"), page);
  m_cardBanner->setObjectName(QStringLiteral("RSVPBanner"));
  m_cardBanner->setStyleSheet(
      QStringLiteral("QLabel { background: #ffff99; color: black; padding: 4px; }"));
  grid->addWidget(m_cardBanner, 1, 0, 1, 2);

  m_cardPreview = memo("RSVPMemo", QStringLiteral("RSVP card"), page);
  m_cardSetup = memo("RSVPDBMemo", QStringLiteral("Card setup text"), page);
  FieldBinding::bind(m_s.dialogs, m_cardSetup, m_s.settings, SettingsField::RSVPMemo);
  connectGuarded(m_s.dialogs, m_cardSetup, &QPlainTextEdit::textChanged, this,
                 &TPrintForm::RefreshPreviews);
  // One of the two texts shows at a time, in the same place.
  grid->addWidget(m_cardPreview, 2, 0, 1, 2);
  grid->addWidget(m_cardSetup, 2, 0, 1, 2);
  grid->setRowStretch(2, 1);

  auto* samples = new QHBoxLayout;
  m_samplesBar = new QScrollBar(Qt::Horizontal, page);
  m_samplesBar->setObjectName(QStringLiteral("RSVPScrollBar"));
  auto* samplesLabel = caption(QStringLiteral("Samples"), m_samplesBar, page);
  m_samplesBar->setAccessibleName(QStringLiteral("Samples"));
  connectGuarded(m_s.dialogs, m_samplesBar, &QScrollBar::valueChanged, this,
                 &TPrintForm::SamplesScroll);
  m_lockBox = checkBox(QStringLiteral("InvLockDBCheckBox"), QStringLiteral("Lock"), page);
  FieldBinding::bind(m_s.dialogs, m_lockBox, m_s.settings, SettingsField::RSVPLock);
  connectGuarded(m_s.dialogs, m_lockBox, &QCheckBox::toggled, this,
                 [this, samplesLabel](bool locked) {
                   m_samplesBar->setEnabled(!locked);
                   samplesLabel->setEnabled(!locked);
                 });
  samples->addWidget(samplesLabel);
  samples->addWidget(m_samplesBar, 1);
  samples->addWidget(m_lockBox);
  grid->addLayout(samples, 4, 0, 1, 2);
  m_setupViewControls = {m_cardBanner, m_cardSetup, m_samplesBar, samplesLabel, m_lockBox};

  auto* options = new QGroupBox(QStringLiteral("Options"), page);
  auto* optionRows = new QGridLayout(options);
  m_card = createSwitches(options, "RSVPCard", false);
  auto* landscape =
      checkBox(QStringLiteral("RSVPLandCheckBox"), QStringLiteral("Landscape"), options);
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::RSVPLand);
  m_lineFeedBox = checkBox(QStringLiteral("RSVPCardLFDBCheckBox"),
                           QStringLiteral("Insert Line Feed After Name"), options);
  FieldBinding::bind(m_s.dialogs, m_lineFeedBox, m_s.settings, SettingsField::RSVPLineFeed);
  connectGuarded(m_s.dialogs, m_lineFeedBox, &QCheckBox::clicked, this,
                 &TPrintForm::RefreshPreviews);
  auto* alignLeft = new QRadioButton(QStringLiteral("Left"), options);
  alignLeft->setObjectName(QStringLiteral("RSVPCardAlignLeft"));
  auto* alignCenter = new QRadioButton(QStringLiteral("Center"), options);
  alignCenter->setObjectName(QStringLiteral("RSVPCardAlignCenter"));
  alignCenter->setChecked(true);
  m_card.align->addButton(alignLeft, 0);
  m_card.align->addButton(alignCenter, 1);
  connectGuarded(m_s.dialogs, m_card.align, &QButtonGroup::idClicked, this,
                 &TPrintForm::alignPreviews);
  auto* top = new MarginBox("DBEdit39", SettingsField::RSVPEd4, "BitBtn25", "BitBtn26",
                            m_s.settings, m_s.dialogs, options);
  auto* left = new MarginBox("DBEdit40", SettingsField::RSVPEd5, "BitBtn23", "BitBtn24",
                             m_s.settings, m_s.dialogs, options);
  m_cardMargins = {top->edit(), left->edit()};
  optionRows->addWidget(m_card.title, 0, 0);
  optionRows->addWidget(m_card.addressee, 1, 0);
  optionRows->addWidget(landscape, 0, 1);
  optionRows->addWidget(m_lineFeedBox, 1, 1);
  optionRows->addWidget(m_card.autoIncrement, 0, 2);
  optionRows->addWidget(new QLabel(QStringLiteral("Align Text"), options), 0, 3);
  optionRows->addWidget(alignLeft, 0, 4);
  optionRows->addWidget(alignCenter, 1, 4);
  optionRows->addWidget(caption(QStringLiteral("Top"), top->edit(), options), 0, 5);
  optionRows->addWidget(top, 0, 6);
  optionRows->addWidget(caption(QStringLiteral("Left"), left->edit(), options), 1, 5);
  optionRows->addWidget(left, 1, 6);
  optionRows->setColumnStretch(7, 1);
  grid->addWidget(options, 5, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  auto* font = fontButton("SelectCardFontBitBtn", QStringLiteral("Select Card Font"), page,
                          replyCardFontFields(), m_s.fonts.replyCard, m_cardPreview);
  connectGuarded(m_s.dialogs, font, &QPushButton::clicked, this,
                 [this] { m_cardSetup->setFont(m_s.fonts.replyCard.font); });
  m_cardSetup->setFont(m_s.fonts.replyCard.font);
  buttons->addWidget(font);
  m_cardViewControls << font << m_card.title << m_card.addressee << m_card.autoIncrement;
  addPrintButtons(page, buttons, "RSVPCard", Tab::ReplyCards,
                  [this](PrintTarget t) { ReplyCardPrintClick(t); });
  buttons->addStretch();
  grid->addLayout(buttons, 6, 0, 1, 2);
  showCardView(true);
  return page;
}

void TPrintForm::showCardView(bool card) {
  for (QWidget* w : m_setupViewControls)
    w->setVisible(!card);
  m_cardPreview->setVisible(card);
  for (QWidget* w : m_cardViewControls)
    w->setEnabled(card);
  m_samplesBar->setEnabled(!m_lockBox->isChecked());
  if (card)
    RefreshPreviews();
}

void TPrintForm::pageShown() {
  if (!m_hostsPlaced) {
    m_hostsPlaced = true;
    if (m_s.invitations) {
      m_invitationScreen = m_s.invitations(m_tabs->widget(int(Tab::Invitations)));
      m_tabs->widget(int(Tab::Invitations))->layout()->addWidget(m_invitationScreen);
    }
    if (m_s.maps) {
      m_mapScreen = m_s.maps(m_tabs->widget(int(Tab::Maps)));
      m_tabs->widget(int(Tab::Maps))->layout()->addWidget(m_mapScreen);
    }
  }
  m_labels->FormShow();
  const QString paper = QDir(m_s.dataDirectory).filePath(QStringLiteral("paper.txt"));
  QString paperError;
  const QByteArray paperNote =
      QFile::exists(paper) ? InstallationFiles::read(paper, paperError) : QByteArray();
  // A note that cannot be shown says so in its place.
  m_paperNote->setPlainText(paperError.isEmpty() ? QString::fromUtf8(paperNote) : paperError);
  m_rememberedNoReturn = false;
  for (QPlainTextEdit* e : {m_envelopePreview, m_senderPreview, m_cardPreview})
    e->setFont(e == m_envelopePreview ? m_s.fonts.envelopeGuest.font
               : e == m_senderPreview ? m_s.fonts.replyEnvelopeGuest.font
                                      : m_s.fonts.replyCard.font);
  m_returnAddress->setFont(m_s.fonts.envelopeReturn.font);
  m_coupleAddress->setFont(m_s.fonts.replyEnvelopeAddress.font);
  refillEventChooser();
  m_event = 0;
  m_eventBox->setCurrentIndex(0);
  applyGuestFilter();
  onTabChanged(m_tabs->currentIndex());
}

void TPrintForm::pageLeaving() {
  if (m_invitationScreen && m_tabs->currentIndex() == int(Tab::Invitations))
    m_invitationScreen->pageLeaving();
  if (m_mapScreen && m_tabs->currentIndex() == int(Tab::Maps))
    m_mapScreen->pageLeaving();
  // The shell resets the guest table next; only the switches go back to their start.
  m_addresseeOnly = false;
  for (QCheckBox* box : {m_envelope.addressee, m_replyEnvelope.addressee, m_card.addressee,
                         m_labels->addresseeBox()})
    box->setChecked(false);
  for (QCheckBox* box :
       {m_envelope.title, m_replyEnvelope.title, m_card.title, m_labels->titleBox()})
    box->setEnabled(true);
  m_sortBox->setCurrentIndex(0);
}

void TPrintForm::showTab(Tab tab) { m_tabs->setCurrentIndex(int(tab)); }

void TPrintForm::onTabChanged(int index) {
  const Tab tab = Tab(index);
  m_chooser->setVisible(tab == Tab::Envelopes || tab == Tab::Labels || tab == Tab::ReplyEnvelopes ||
                        tab == Tab::ReplyCards);
  if (tab == Tab::Labels) {
    m_labels->LayoutSheet();
    m_labels->GuestMoved();
  } else if (tab == Tab::ReplyCards) {
    LoadReplySamples();
  } else if (tab == Tab::Invitations && m_invitationScreen) {
    m_invitationScreen->pageShown();
  } else if (tab == Tab::Maps && m_mapScreen) {
    m_mapScreen->pageShown();
  }
}

void TPrintForm::refillEventChooser() {
  m_updating = true;
  QStringList captions;
  for (const QString& caption : SettingsRecord::eventCaptions(m_s.settings))
    captions << caption.trimmed();
  m_eventBox->refill(captions);
  m_eventBox->setCurrentIndex(0);
  m_updating = false;
}

void TPrintForm::applyGuestFilter() {
  if (!m_s.guests.isOpen())
    return;
  QStringList parts;
  if (m_event > 0)
    parts << numberedField(GuestField::EventInvited, m_event) + QStringLiteral(" = 'true'");
  if (m_addresseeOnly)
    parts << GuestField::NewAddress + QStringLiteral(" = 'true'");
  runGuarded(m_s.dialogs, [&] {
    m_updating = true;
    m_s.guests.setFilter(parts.join(QStringLiteral(" and ")));
    m_s.guests.setFiltered(!parts.isEmpty());
    m_s.guests.first();
    m_updating = false;
  });
  m_updating = false;
  m_model->reload();
  m_grid->setCurrentIndex(m_model->index(0, m_addresseeOnly ? 2 : 0));
  setGiftPanel(m_event);
  RefreshPreviews();
}

void TPrintForm::ComboBox1Change(int index) {
  if (m_updating || !m_s.guests.isOpen())
    return;
  const int event = m_eventBox->itemData(index).toInt();
  if (event > 0) {
    try {
      if (m_s.guests.isEditing())
        m_s.guests.post();
    } catch (const StoreError& error) {
      qWarning("Printing: posting the guest before filtering failed: %s",
               qPrintable(error.message()));
    }
  }
  m_event = event;
  applyGuestFilter();
  if (event > 0 && m_s.guests.isEmpty()) {
    m_s.dialogs.message(
        QStringLiteral("No Matching Records Found - Will Now \"Show All Records\""));
    m_event = 0;
    m_eventBox->setCurrentIndex(0);
    applyGuestFilter();
  }
}

void TPrintForm::setGiftPanel(int event) {
  const bool shown = event > 0;
  for (QWidget* w : {static_cast<QWidget*>(m_giftEdit), static_cast<QWidget*>(m_thankYouBox),
                     static_cast<QWidget*>(m_giftLabel)}) {
    w->setVisible(shown);
    w->setEnabled(shown);
  }
  if (!shown)
    return;
  // The boxes follow the chosen event's fields.
  if (FieldBinding* gift = FieldBinding::of(m_giftEdit))
    gift->setField(numberedField(GuestField::Gift, event));
  else
    FieldBinding::bind(m_s.dialogs, m_giftEdit, m_s.guests, numberedField(GuestField::Gift, event));
  if (FieldBinding* thanks = FieldBinding::of(m_thankYouBox))
    thanks->setField(numberedField(GuestField::ThankYou, event));
  else
    FieldBinding::bind(m_s.dialogs, m_thankYouBox, m_s.guests,
                       numberedField(GuestField::ThankYou, event));
}

void TPrintForm::SortByComboBoxChange() {
  if (!m_s.guests.isOpen())
    return;
  runGuarded(m_s.dialogs, [&] { m_sortBox->applyTo(m_s.guests); });
  m_model->reload();
}

void TPrintForm::SetAddresseeOnly(bool on) {
  m_addresseeOnly = on;
  for (QCheckBox* box : {m_envelope.addressee, m_replyEnvelope.addressee, m_card.addressee,
                         m_labels->addresseeBox()})
    box->setChecked(on);
  for (QCheckBox* box :
       {m_envelope.title, m_replyEnvelope.title, m_card.title, m_labels->titleBox()}) {
    if (on)
      box->setChecked(false);
    box->setEnabled(!on);
  }
  applyGuestFilter();
}

void TPrintForm::InnerCheckBoxClick() {
  const bool inner = m_innerBox->isChecked();
  if (inner) {
    m_rememberedNoReturn = m_noReturnBox->isChecked();
    m_noReturnBox->setChecked(true);
  } else {
    m_noReturnBox->setChecked(m_rememberedNoReturn);
  }
  for (QWidget* w : m_returnAddressControls)
    w->setVisible(!inner);
  RefreshPreviews();
}

GuestAddress TPrintForm::currentAddress() const {
  if (!m_s.guests.isOpen() || m_s.guests.isEmpty())
    return {};
  return GuestAddress::fromRecord(m_s.guests);
}

QString TPrintForm::firstLine(const GuestAddress& address, const GuestPageSwitches& s) const {
  return address.firstLine({s.addressee->isChecked(), s.title->isChecked()});
}

QString TPrintForm::replyCardText(const GuestAddress& address) const {
  const QString setup = m_cardSetup->toPlainText();
  return firstLine(address, m_card) +
         (m_lineFeedBox->isChecked() ? QStringLiteral("\n") : QStringLiteral(" ")) + setup;
}

void TPrintForm::RefreshPreviews() {
  if (m_updating || m_s.state.guestPage || m_s.state.busy)
    return;
  const GuestAddress address = currentAddress();
  m_envelopePreview->setPlainText(firstLine(address, m_envelope) +
                                  (m_innerBox->isChecked() ? QString() : address.addressBlock()));
  m_senderPreview->setPlainText(firstLine(address, m_replyEnvelope) + address.addressBlock());
  m_cardPreview->setPlainText(replyCardText(address));
  alignPreviews();
  m_labels->GuestMoved();
  if (m_s.guests.isOpen() && !m_s.guests.isEmpty()) {
    m_updating = true;
    const int row = m_s.guests.recordNumber() - 1;
    m_grid->setCurrentIndex(m_model->index(row, m_addresseeOnly ? 2 : 0));
    m_updating = false;
  }
}

void TPrintForm::alignPreviews() {
  const auto align = [](QPlainTextEdit* edit, bool centred) {
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    edit->document()->setDefaultTextOption(option);
  };
  align(m_envelopePreview, m_envelope.align->checkedId() == 1);
  align(m_coupleAddress, m_replyEnvelope.align->checkedId() == 1);
  align(m_cardPreview, m_card.align->checkedId() == 1);
  align(m_cardSetup, m_card.align->checkedId() == 1);
}

namespace {
StationeryPrint::Block blockOf(const QString& text, const StationeryFont& font, bool centred,
                               double top, double left) {
  StationeryPrint::Block block;
  block.lines = StationeryPrint::linesOf(text);
  block.font = font.font;
  block.color = font.color;
  block.centred = centred;
  block.topInches = top;
  block.leftInches = left;
  return block;
}
} // namespace

std::optional<StationeryPrint::Page> TPrintForm::envelopePage(const QString& addressText) {
  const auto m = readInches(m_s.dialogs, m_s.canvas, m_envelopeMargins);
  if (!m)
    return std::nullopt;
  StationeryPrint::EnvelopeSwitches s;
  s.innerEnvelope = m_innerBox->isChecked();
  s.noReturnAddress = m_noReturnBox->isChecked();
  s.barcode = m_envelope.barcode->isChecked();
  s.deliveryPoint = m_envelope.deliveryPoint->isChecked();
  s.landscape = m_s.settings.asBoolean(SettingsField::LandEnvl);
  return StationeryPrint::guestEnvelope(
      blockOf(addressText, m_s.fonts.envelopeGuest, m_envelope.align->checkedId() == 1, (*m)[0],
              (*m)[1]),
      blockOf(m_returnAddress->toPlainText(), m_s.fonts.envelopeReturn, false, (*m)[2], (*m)[3]),
      s);
}

std::optional<StationeryPrint::Page> TPrintForm::replyEnvelopePage(const QString& senderText) {
  const auto m = readInches(m_s.dialogs, m_s.canvas, m_replyEnvelopeMargins);
  if (!m)
    return std::nullopt;
  StationeryPrint::EnvelopeSwitches s;
  s.barcode = m_replyEnvelope.barcode->isChecked();
  s.deliveryPoint = m_replyEnvelope.deliveryPoint->isChecked();
  s.landscape = m_s.settings.asBoolean(SettingsField::LandRSVP);
  return StationeryPrint::replyEnvelope(
      blockOf(m_coupleAddress->toPlainText(), m_s.fonts.replyEnvelopeAddress,
              m_replyEnvelope.align->checkedId() == 1, (*m)[0], (*m)[1]),
      blockOf(senderText, m_s.fonts.replyEnvelopeGuest, false, (*m)[2], (*m)[3]), s);
}

std::optional<StationeryPrint::Page> TPrintForm::replyCardPage(const QString& cardText) {
  const auto m = readInches(m_s.dialogs, m_s.canvas, m_cardMargins);
  if (!m)
    return std::nullopt;
  return StationeryPrint::replyCard(
      blockOf(cardText, m_s.fonts.replyCard, m_card.align->checkedId() == 1, (*m)[0], (*m)[1]),
      m_s.settings.asBoolean(SettingsField::RSVPLand));
}

void TPrintForm::runPages(const QList<StationeryPrint::Page>& pages, PrintTarget target,
                          bool askPrinter) {
  PrintNotes notes;
  // One envelope or card goes straight to the printer chosen with the page's "Printer Setup";
  // a run of them shows the stop window, whose button is pressed between pages.
  runPrintJob({m_s.canvas, m_s.dialogs, m_s.stopWindow}, target, this,
              {.askPrinter = askPrinter,
               .stopWindow = pages.size() > 1,
               .draw = [&](PrinterCanvas& canvas) {
                 notes = PrintNotes();
                 const PrintStop& stop = printStopOf(m_s.stopWindow);
                 return StationeryPrint::printPages(canvas, pages, notes, [&stop] {
                          QCoreApplication::processEvents();
                          return stop.requested();
                        }) >= 0;
               }});
  for (const QString& m : notes.messages())
    m_s.dialogs.message(m, QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Information);
}

void TPrintForm::afterPrint(const GuestPageSwitches& switches) {
  if (switches.autoIncrement->isChecked() && m_s.guests.isOpen())
    runGuarded(m_s.dialogs, [&] { m_s.guests.next(); });
}

void TPrintForm::EnvelopePrintClick(PrintTarget target) {
  if (const auto page = envelopePage(m_envelopePreview->toPlainText())) {
    runPages({*page}, target);
    if (target == PrintTarget::Printer)
      afterPrint(m_envelope);
  }
}

void TPrintForm::ReplyEnvelopePrintClick(PrintTarget target) {
  if (const auto page = replyEnvelopePage(m_senderPreview->toPlainText())) {
    runPages({*page}, target);
    if (target == PrintTarget::Printer)
      afterPrint(m_replyEnvelope);
  }
}

void TPrintForm::ReplyCardPrintClick(PrintTarget target) {
  if (const auto page = replyCardPage(m_cardPreview->toPlainText())) {
    runPages({*page}, target);
    if (target == PrintTarget::Printer)
      afterPrint(m_card);
  }
}

void TPrintForm::PrintAllClick(Tab tab, PrintTarget target) {
  if (!m_s.guests.isOpen() || m_s.guests.isEmpty())
    return;
  // Every guest of the list is read first; the cursor does not move while pages are drawn.
  QList<StationeryPrint::Page> pages;
  for (int i = 0; i < m_s.guests.recordCount(); ++i) {
    const GuestAddress address = guestAddressAt(m_s.guests, i);
    std::optional<StationeryPrint::Page> page;
    if (tab == Tab::Envelopes)
      page = envelopePage(firstLine(address, m_envelope) +
                          (m_innerBox->isChecked() ? QString() : address.addressBlock()));
    else if (tab == Tab::ReplyEnvelopes)
      page = replyEnvelopePage(firstLine(address, m_replyEnvelope) + address.addressBlock());
    else
      page = replyCardPage(replyCardText(address));
    if (!page)
      return;
    pages << *page;
  }
  runPages(pages, target, true);
}

void TPrintForm::CarrierSheetClick() {
  m_s.dialogs.message(StationeryPrint::carrierSheetMessage());
  runPrintJob(
      {m_s.canvas, m_s.dialogs}, PrintTarget::Printer, this,
      {.draw = [](PrinterCanvas& canvas) { return StationeryPrint::printCarrierSheet(canvas); }});
}

void TPrintForm::PlaceCardsToCAndJClick() {
  writeSettings(m_s.settings, {{SettingsField::LabelLandscape, true},
                               {SettingsField::LabelTopMargin, QStringLiteral("2.70")},
                               {SettingsField::LabelLeftMargin, QStringLiteral("0")},
                               {SettingsField::InvEnvCols, 3},
                               {SettingsField::InvEnvRows, 2},
                               {SettingsField::InvEnvHeight, QStringLiteral("3.125")},
                               {SettingsField::InvEnvWidth, QStringLiteral("3.625")}});
  showTab(Tab::Labels);
}

void TPrintForm::LoadReplySamples() {
  const QString path = QDir(m_s.dataDirectory).filePath(QStringLiteral("respond.txt"));
  if (!QFile::exists(path))
    return; // the samples stay as they were
  QString error;
  const QByteArray bytes = InstallationFiles::read(path, error);
  if (!error.isEmpty()) {
    m_s.dialogs.message(error, QStringLiteral("Reply Card Samples"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Warning);
    return;
  }
  m_samples = ReplySamples(QString::fromUtf8(bytes));
  const bool blocked = m_samplesBar->blockSignals(true);
  m_samplesBar->setRange(0, m_samples.blankLineCount());
  m_samplesBar->blockSignals(blocked);
}

void TPrintForm::SamplesScroll(int position) {
  const QString sample = m_samples.sampleAt(position);
  writeSettings(m_s.settings, {{SettingsField::RSVPMemo, sample}});
}
