// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestlistform.h"

#include "guests/guestsmodule.h"

#include "guests/groupeditor.h"
#include "guests/guestrules.h"
#include "shell/accessiblenames.h"
#include "shell/appcontext.h"
#include "shell/clock.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/fieldbinding.h"
#include "shell/frozencontrols.h"
#include "shell/guarded.h"
#include "shell/guestchooser.h"
#include "shell/readablecolor.h"
#include "shell/settingsrecord.h"
#include "shell/tablemodel.h"
#include "shell/waitcursor.h"
#include "store/postpending.h"
#include "store/table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Focus roles the screen watches, kept as a property so one event filter serves them all.
const char* const FocusRole = "vowcraftFocusRole";
// What the guest's own boxes of an event say, after the event's caption.
constexpr const char* GuestColumnNames[] = {"guest invited", "guest replied yes",
                                            "guest replied no"};

enum FocusRoleValue { HidesTotals = 1, FirstNameBox, GuestBox, AddresseeBox, EventCaptionBox };

QLabel* smallLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(false);
  return label;
}

} // namespace

bool TGuestListForm::stoppedBy(bool busy, bool scroll, bool page) const {
  const AppState& state = m_context.state();
  return (busy && state.busy) || (scroll && state.guestScroll) || (page && !state.guestPage);
}

QString TGuestListForm::settingsText(const QString& field) const {
  return SettingsRecord::readText(m_context.data().settings, field);
}

QStringList TGuestListForm::eventCaptions() const {
  return SettingsRecord::eventCaptions(m_context.data().settings);
}

TGuestListForm::TGuestListForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context), m_guests(m_context.data().guests),
      m_settings(m_context.data().settings) {
  setObjectName(QStringLiteral("TGuestListForm"));

  m_detailPages = new QTabWidget(this);
  m_detailPages->setObjectName(QStringLiteral("DetailPages"));
  m_detailPages->setTabPosition(QTabWidget::East);
  m_detailPages->setDocumentMode(false);
  QFont tabFont = m_detailPages->tabBar()->font();
  tabFont.setBold(true);
  m_detailPages->tabBar()->setFont(tabFont);
  m_detailPages->addTab(createEventsPage(), QStringLiteral("Events - RSVP"));
  m_detailPages->addTab(createGiftsPage(), QStringLiteral("Gifts"));
  m_detailPages->addTab(createMenuPage(), QStringLiteral("Menu Items"));
  m_detailPages->addTab(createLodgingsPage(), QStringLiteral("Lodgings"));
  connectGuarded(m_context.dialogs(), m_detailPages, &QTabWidget::currentChanged, this,
                 &TGuestListForm::DetailPageChange);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(createPersonBlock());
  middle->addWidget(createAddressBlock());
  middle->addWidget(createTotalsPanel());
  middle->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  layout->addWidget(createNavigationColumn(), 10);
  layout->addLayout(middle, 11);
  layout->addWidget(m_detailPages, 19);

  connectGuarded(m_context.dialogs(), &m_guests, &Table::recordChanged, this,
                 [this] { runGuarded(m_context.dialogs(), [this] { onGuestRecordChanged(); }); });
  // Counts keep their room while hidden, so nothing jumps when they show.
  for (QWidget* widget : std::as_const(m_totalsWidgets)) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
  }
  setTotalsShown(false);
  setGuestColumnsShown(false);
}

TGuestListForm::~TGuestListForm() = default;

// --- Building the screen ---------------------------------------------------------------------

QLineEdit* TGuestListForm::boundLine(const QString& field, Table& table, int maxLength) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(field);
  if (maxLength > 0)
    edit->setMaxLength(maxLength);
  else if (table.isOpen() && table.hasField(field) && table.fieldDef(field).size > 0)
    edit->setMaxLength(table.fieldDef(field).size);
  FieldBinding::bind(m_context.dialogs(), edit, table, field);
  watchFocus(edit);
  return edit;
}

QCheckBox* TGuestListForm::boundCheck(const QString& field, const QString& caption) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(field);
  FieldBinding::bind(m_context.dialogs(), box, m_guests, field);
  return box;
}

void TGuestListForm::watchFocus(QWidget* widget) { widget->installEventFilter(this); }

QWidget* TGuestListForm::createNavigationColumn() {
  auto* column = new QWidget(this);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);

  GuestChooser::Options options;
  options.groups = &m_context.data().groups;
  m_guestChooser = new GuestChooser(m_context.dialogs(), m_guests, options, column);
  connectGuarded(m_context.dialogs(), m_guestChooser, &GuestChooser::filterApplied, this,
                 [this] { m_firstName->setFocus(); });
  connectGuarded(m_context.dialogs(), m_guestChooser, &GuestChooser::groupEditRequested, this,
                 &TGuestListForm::GroupComboBoxDblClick);
  layout->addWidget(m_guestChooser, 1);

  auto* navigator = new QHBoxLayout;
  navigator->setSpacing(2);
  const struct {
    const char* name;
    const char* text;
    const char* tip;
    void (Table::*move)();
  } moves[] = {{"FirstGuestButton", "|<", "First guest", &Table::first},
               {"PriorGuestButton", "<", "Previous guest", &Table::prior},
               {"NextGuestButton", ">", "Next guest", &Table::next},
               {"LastGuestButton", ">|", "Last guest", &Table::last}};
  for (const auto& m : moves) {
    auto* button = new QPushButton(QString::fromLatin1(m.text), column);
    button->setObjectName(QString::fromLatin1(m.name));
    button->setToolTip(QString::fromLatin1(m.tip));
    button->setMinimumWidth(24);
    const auto move = m.move;
    connectGuarded(m_context.dialogs(), button, &QPushButton::clicked, this, [this, move] {
      if (m_guests.isOpen())
        runGuarded(m_context.dialogs(), [this, move] { (m_guests.*move)(); });
    });
    navigator->addWidget(button);
  }
  layout->addLayout(navigator);
  layout->addWidget(createButtons());
  return column;
}

QWidget* TGuestListForm::createPersonBlock() {
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("PersonBox"));
  auto* form = new QFormLayout(box);
  form->setContentsMargins(6, 4, 6, 4);
  form->setVerticalSpacing(2);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

  m_title = boundLine(GuestField::Title, m_guests, 36);
  m_title->setProperty(FocusRole, HidesTotals);
  form->addRow(QStringLiteral("Title"), m_title);
  m_firstName = boundLine(GuestField::FirstN, m_guests, 36);
  m_firstName->setProperty(FocusRole, FirstNameBox);
  form->addRow(QStringLiteral("First Name"), m_firstName);
  auto* lastName = boundLine(GuestField::LastN, m_guests, 36);
  lastName->setProperty(FocusRole, HidesTotals);
  form->addRow(QStringLiteral("Last Name"), lastName);

  auto* childRow = new QHBoxLayout;
  auto* isAKid = boundCheck(GuestField::IsAKid, QStringLiteral("Age"));
  isAKid->setProperty(FocusRole, HidesTotals);
  watchFocus(isAKid);
  auto* age = boundLine(GuestField::KidsAge, m_guests, 8);
  age->setProperty(FocusRole, HidesTotals);
  age->setMaximumWidth(60);
  age->setAccessibleName(QStringLiteral("Child's age"));
  childRow->addWidget(isAKid);
  childRow->addWidget(age);
  childRow->addStretch();
  form->addRow(QStringLiteral("This is a Child"), childRow);

  m_guestName = boundLine(GuestField::Guest, m_guests, 64);
  m_guestName->setProperty(FocusRole, GuestBox);
  m_guestName->setAccessibleName(QStringLiteral("Guest (if any - full name)"));
  connectGuarded(m_context.dialogs(), m_guestName, &QLineEdit::textEdited, this,
                 [this](const QString& text) {
                   runGuarded(m_context.dialogs(), [&] { GuestKeyPress(text); });
                 });
  auto* guestCaption = smallLabel(QStringLiteral("Guest (if any - full name)"), box);
  form->addRow(guestCaption);
  form->addRow(m_guestName);
  return box;
}

QWidget* TGuestListForm::createAddressBlock() {
  auto* box = new QGroupBox(this);
  box->setObjectName(QStringLiteral("AddressBox"));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(2);

  m_addresseeBox = new QWidget(box);
  auto* addresseeLayout = new QVBoxLayout(m_addresseeBox);
  addresseeLayout->setContentsMargins(0, 0, 0, 0);
  addresseeLayout->setSpacing(1);
  auto* caption = new QHBoxLayout;
  auto* addresseeCaption = smallLabel(QStringLiteral("Formal/Outer Envelope Addressee(s)"), box);
  addresseeCaption->setWordWrap(true);
  caption->addWidget(addresseeCaption, 1);
  addresseeLayout->addLayout(caption);
  m_addressee = boundLine(GuestField::Addressee, m_guests, 64);
  m_addressee->setProperty(FocusRole, AddresseeBox);
  m_addressee->setAccessibleName(QStringLiteral("Formal/Outer Envelope Addressee(s)"));
  addresseeLayout->addWidget(m_addressee);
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
  for (const auto& row : rows) {
    auto* edit = boundLine(row.field, m_guests, 36);
    edit->setProperty(FocusRole, HidesTotals);
    form->addRow(QString::fromLatin1(row.caption), edit);
  }
  layout->addLayout(form);
  return box;
}

QWidget* TGuestListForm::createButtons() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(3);
  const struct {
    const char* name;
    const char* text;
    void (TGuestListForm::*handler)();
    int row, column, span;
  } buttons[] = {
      {"NewGuestNewBitBtn", "New Guest - New Address", &TGuestListForm::NewGuestNewBitBtnClick, 0,
       0, 2},
      {"NewGuestSameBitBtn", "New Guest - Same Address", &TGuestListForm::NewGuestSameBitBtnClick,
       1, 0, 2},
      {"DeleteBitBtn", "Delete", &TGuestListForm::DeleteBitBtnClick, 2, 0, 1},
      {"QuickTotalsButton", "Quick Totals", &TGuestListForm::QuickTotalsButtonClick, 2, 1, 1}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), panel);
    button->setObjectName(QString::fromLatin1(b.name));
    const auto handler = b.handler;
    connectGuarded(m_context.dialogs(), button, &QPushButton::clicked, this, [this, handler] {
      runGuarded(m_context.dialogs(), [&] { (this->*handler)(); });
    });
    grid->addWidget(button, b.row, b.column, 1, b.span);
  }
  if (auto* same = panel->findChild<QPushButton*>(QStringLiteral("NewGuestSameBitBtn")))
    same->setToolTip(QStringLiteral("Adds a guest at the address of the current guest"));
  return panel;
}

QWidget* TGuestListForm::createTotalsPanel() {
  auto* totals = new QFrame(this);
  totals->setObjectName(QStringLiteral("TotalsPanel"));
  auto* grid = new QGridLayout(totals);
  grid->setContentsMargins(4, 0, 4, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  const struct {
    const char* name;
    const char* caption;
    QLabel** label;
    int row, column;
  } counts[] = {{"AdultsLabel", "Adults All", &m_adultsLabel, 0, 0},
                {"KidsLabel", "Children All", &m_kidsLabel, 0, 2},
                {"MaxLabel", "Maximum Possible", &m_maxLabel, 1, 0}};
  for (const auto& c : counts) {
    auto* caption = smallLabel(QString::fromLatin1(c.caption), totals);
    *c.label = smallLabel(QString(), totals);
    (*c.label)->setObjectName(QString::fromLatin1(c.name));
    QFont bold = (*c.label)->font();
    bold.setBold(true);
    (*c.label)->setFont(bold);
    grid->addWidget(caption, c.row, c.column);
    grid->addWidget(*c.label, c.row, c.column + 1);
    m_totalsWidgets << caption << *c.label;
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return totals;
}

QWidget* TGuestListForm::createEventsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("EventsPage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(3);
  rows->setVerticalSpacing(1);
  enum Column { Invited, InvitedBox, Caption, YesBox, Yes, NoBox, GuestInvited, GuestYes, GuestNo };
  // Two header rows: "Guest RSVP" stands over its own Yes and No.
  QFont headerFont = font();
  headerFont.setPointSizeF(headerFont.pointSizeF() * 0.85);
  auto header = [&](const QString& text, int row, int column, int rowSpan = 1, int columnSpan = 1,
                    bool guestColumn = false) {
    auto* label = smallLabel(text, page);
    label->setFont(headerFont);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    rows->addWidget(label, row, column, rowSpan, columnSpan);
    if (guestColumn)
      m_guestColumnWidgets << label;
    return label;
  };
  header(QStringLiteral("Inv."), 0, InvitedBox, 2);
  auto* eventHeader = header(QStringLiteral("Event (captions edit allowed)"), 0, Caption, 2);
  eventHeader->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  eventHeader->setWordWrap(true);
  header(QStringLiteral("Yes"), 0, YesBox, 2);
  header(QStringLiteral("No"), 0, NoBox, 2);
  header(QStringLiteral("Guest\nInvited"), 0, GuestInvited, 2, 1, true);
  header(QStringLiteral("Guest RSVP"), 0, GuestYes, 1, 2, true);
  header(QStringLiteral("Yes"), 1, GuestYes, 1, 1, true);
  header(QStringLiteral("No"), 1, GuestNo, 1, 1, true);

  for (int n = 1; n <= GuestEventCount; ++n) {
    const QString number = QString::number(n);
    m_inviteLabels[n] = smallLabel(QString(), page);
    m_inviteLabels[n]->setObjectName(QStringLiteral("InviteLabel") + number);
    m_inviteLabels[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_inviteLabels[n]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")));
    m_rsvpLabels[n] = smallLabel(QString(), page);
    m_rsvpLabels[n]->setObjectName(QStringLiteral("RSVPLabel") + number);
    m_rsvpLabels[n]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")));
    m_totalsWidgets << m_inviteLabels[n] << m_rsvpLabels[n];

    auto* invited = boundCheck(numberedField(GuestField::EventInvited, n));
    invited->setProperty(FocusRole, HidesTotals);
    watchFocus(invited);
    auto* caption = boundLine(numberedField(SettingsField::EventCaption, n), m_settings, 34);
    caption->setObjectName(QStringLiteral("EventCaption") + number);
    caption->setProperty(FocusRole, EventCaptionBox);
    caption->setProperty("event", n);
    caption->setMinimumWidth(fontMetrics().averageCharWidth() * 14);
    if (n == 1)
      caption->setToolTip(QStringLiteral("Best if this caption left unchanged"));
    m_eventCaptions << caption;
    auto* yes = boundCheck(numberedField(GuestField::RsvpYes, n));
    auto* no = boundCheck(numberedField(GuestField::RsvpNo, n));
    caption->setAccessibleName(QStringLiteral("Event %1 caption").arg(n));
    nameAfterCaption(invited, caption, QStringLiteral("invited"),
                     QStringLiteral("Event ") + number);
    nameAfterCaption(yes, caption, QStringLiteral("replied yes"),
                     QStringLiteral("Event ") + number);
    nameAfterCaption(no, caption, QStringLiteral("replied no"), QStringLiteral("Event ") + number);
    for (QCheckBox* box : {yes, no}) {
      box->setProperty(FocusRole, HidesTotals);
      watchFocus(box);
    }
    const int row = n + 1; // under the two header rows
    rows->addWidget(m_inviteLabels[n], row, Invited);
    rows->addWidget(invited, row, InvitedBox, Qt::AlignCenter);
    rows->addWidget(caption, row, Caption);
    rows->addWidget(yes, row, YesBox, Qt::AlignCenter);
    rows->addWidget(m_rsvpLabels[n], row, Yes);
    rows->addWidget(no, row, NoBox, Qt::AlignCenter);

    int column = GuestInvited;
    for (const QString& stem :
         {GuestField::GuestEventInvited, GuestField::GuestRsvpYes, GuestField::GuestRsvpNo}) {
      auto* box = boundCheck(numberedField(stem, n));
      nameAfterCaption(box, caption, QString::fromLatin1(GuestColumnNames[column - GuestInvited]),
                       QStringLiteral("Event ") + number);
      box->setProperty(FocusRole, HidesTotals);
      watchFocus(box);
      rows->addWidget(box, row, column++, Qt::AlignCenter);
      m_guestColumnWidgets << box;
    }
  }
  rows->setColumnStretch(Caption, 1);
  layout->addLayout(rows);

  auto* includesGuests = smallLabel(QStringLiteral("Totals Includes Guests"), page);
  includesGuests->setObjectName(QStringLiteral("IncludesGuestsLabel"));
  includesGuests->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold;")
          .arg(readableOn(QColor(0xb0, 0, 0), page->palette().color(QPalette::Window)).name()));
  m_totalsWidgets << includesGuests;
  layout->addWidget(includesGuests);

  auto* attendant = new QFrame(page);
  attendant->setFrameShape(QFrame::StyledPanel);
  auto* attendantLayout = new QGridLayout(attendant);
  attendantLayout->setContentsMargins(6, 2, 6, 2);
  attendantLayout->setVerticalSpacing(1);
  auto* attendantTitle =
      smallLabel(QStringLiteral("Attendant Assignment ( Bridesmaid, Usher, etc.)"), attendant);
  attendantTitle->setWordWrap(true);
  attendantLayout->addWidget(attendantTitle, 0, 0, 1, 2);
  attendantLayout->addWidget(smallLabel(QStringLiteral("Assignment"), attendant), 1, 0);
  auto* assignment = boundLine(GuestField::FirstAttendant, m_guests, 36);
  assignment->setAccessibleName(QStringLiteral("Attendant assignment"));
  attendantLayout->addWidget(assignment, 1, 1);
  attendantLayout->setColumnStretch(1, 1);
  layout->addWidget(attendant);
  layout->addWidget(createGuestOfBox());
  layout->addStretch();
  return page;
}

QWidget* TGuestListForm::createGuestOfBox() {
  auto* box = new QGroupBox(QStringLiteral("Guest(s) of"), this);
  box->setObjectName(QStringLiteral("GuestOfBox"));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  grid->addWidget(boundCheck(GuestField::GuestOfBride, QStringLiteral("Bride")), 0, 0, 1, 2);
  grid->addWidget(boundCheck(GuestField::GuestOfGroom, QStringLiteral("Groom")), 0, 2, 1, 2);
  for (int n = 3; n <= 6; ++n) {
    const int row = 1 + (n - 3) / 2;
    const int column = ((n - 3) % 2) * 2;
    grid->addWidget(boundCheck(numberedField(GuestField::GuestOfGroup, n)), row, column);
    auto* caption = boundLine(numberedField(SettingsField::GuestOfCaption, n), m_settings, 34);
    caption->setObjectName(QStringLiteral("GuestOfCaption") + QString::number(n));
    grid->addWidget(caption, row, column + 1);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return box;
}

QWidget* TGuestListForm::createGiftsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("GiftsPage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(4);
  rows->setVerticalSpacing(1);
  rows->addWidget(smallLabel(QStringLiteral("Event"), page), 0, 0);
  auto* sentHeader = smallLabel(QStringLiteral("Thank-You\nNote Sent"), page);
  sentHeader->setAlignment(Qt::AlignCenter);
  rows->addWidget(sentHeader, 0, 1);
  rows->addWidget(smallLabel(QStringLiteral("Gift"), page), 0, 2);
  for (int n = 1; n <= GuestEventCount; ++n) {
    auto* choose = new QRadioButton(page);
    choose->setObjectName(QStringLiteral("RadioButton") + QString::number(n));
    connectGuarded(m_context.dialogs(), choose, &QRadioButton::toggled, this, [this, n](bool on) {
      if (on && !stoppedBy(true, true, false))
        runGuarded(m_context.dialogs(), [this, n] { chooseGiftRow(n); });
    });
    m_giftRows[n] = choose;
    auto* sent = boundCheck(numberedField(GuestField::ThankYou, n));
    sent->setObjectName(QStringLiteral("DBCheckBox6") + QString::number(n));
    connectGuarded(m_context.dialogs(), sent, &QCheckBox::clicked, this, [this, sent](bool ticked) {
      runGuarded(m_context.dialogs(),
                 [&] { ThankYouClick(controlNumber(sent->objectName()), ticked); });
    });
    auto* gift = boundLine(numberedField(GuestField::Gift, n), m_guests, 36);
    nameAfterCaption(choose, m_eventCaptions[n - 1], QString(), QStringLiteral("Event %1").arg(n));
    nameAfterCaption(sent, m_eventCaptions[n - 1], QStringLiteral("thank-you note sent"),
                     QStringLiteral("Event %1").arg(n));
    nameAfterCaption(gift, m_eventCaptions[n - 1], QStringLiteral("gift"),
                     QStringLiteral("Event %1").arg(n));
    rows->addWidget(choose, n, 0);
    rows->addWidget(sent, n, 1, Qt::AlignCenter);
    rows->addWidget(gift, n, 2);
  }
  {
    const QSignalBlocker blocker(m_giftRows[1]); // the details below start on gift 1
    m_giftRows[1]->setChecked(true);
  }
  rows->setColumnStretch(2, 1);
  layout->addLayout(rows);

  auto* line = new QFrame(page);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* belowLine = smallLabel(
      QStringLiteral("Everything below this line applies to the selected Event Gift"), page);
  belowLine->setWordWrap(true);
  layout->addWidget(belowLine);

  // The detail boxes follow the chosen row: bound to gift 1 here, rebound by chooseGiftRow().
  auto* details = new QGridLayout;
  details->setHorizontalSpacing(4);
  details->setVerticalSpacing(2);
  auto* registered = new QCheckBox(QStringLiteral("Gift Registered"), page);
  registered->setObjectName(QStringLiteral("GiftRegistered"));
  auto* returned = new QCheckBox(QStringLiteral("Return or Exchange"), page);
  returned->setObjectName(QStringLiteral("GiftReturn"));
  auto* received = new QLineEdit(page);
  received->setObjectName(QStringLiteral("GiftReceived"));
  auto* thanked = new QLineEdit(page);
  thanked->setObjectName(QStringLiteral("GiftThankYouSent"));
  auto* store = new QLineEdit(page);
  store->setObjectName(QStringLiteral("GiftStore"));
  store->setMaxLength(36);
  auto* notes = new QPlainTextEdit(page);
  notes->setObjectName(QStringLiteral("GiftNote"));
  notes->setTabChangesFocus(true);
  notes->setAccessibleName(QStringLiteral("Gift notes"));
  received->setAccessibleName(QStringLiteral("Gift received"));
  thanked->setAccessibleName(QStringLiteral("Thank you sent"));
  store->setAccessibleName(QStringLiteral("Store"));
  m_giftDetailBindings = {{FieldBinding::bind(m_context.dialogs(), registered, m_guests,
                                              numberedField(GuestField::Register, 1)),
                           GuestField::Register},
                          {FieldBinding::bind(m_context.dialogs(), returned, m_guests,
                                              numberedField(GuestField::Return, 1)),
                           GuestField::Return},
                          {FieldBinding::bindDate(m_context.dialogs(), received, m_guests,
                                                  numberedField(GuestField::GiftDate, 1)),
                           GuestField::GiftDate},
                          {FieldBinding::bindDate(m_context.dialogs(), thanked, m_guests,
                                                  numberedField(GuestField::ThankDate, 1)),
                           GuestField::ThankDate},
                          {FieldBinding::bind(m_context.dialogs(), store, m_guests,
                                              numberedField(GuestField::GiftStore, 1)),
                           GuestField::GiftStore},
                          {FieldBinding::bind(m_context.dialogs(), notes, m_guests,
                                              numberedField(GuestField::GiftNote, 1)),
                           GuestField::GiftNote}};
  for (QLineEdit* edit : {received, thanked, store})
    watchFocus(edit);
  details->addWidget(registered, 0, 0, 1, 2);
  details->addWidget(returned, 0, 2, 1, 2);
  details->addWidget(smallLabel(QStringLiteral("Received"), page), 1, 0);
  details->addWidget(received, 1, 1);
  details->addWidget(smallLabel(QStringLiteral("Thank You Sent"), page), 1, 2);
  details->addWidget(thanked, 1, 3);
  details->addWidget(smallLabel(QStringLiteral("Store"), page), 2, 0);
  details->addWidget(store, 2, 1, 1, 3);
  details->setColumnStretch(1, 1);
  details->setColumnStretch(3, 1);
  layout->addLayout(details);

  auto* notesTitle = new QHBoxLayout;
  notesTitle->addWidget(smallLabel(QStringLiteral("Gift Notes"), page));
  m_giftNotesTitle = smallLabel(QString(), page);
  m_giftNotesTitle->setObjectName(QStringLiteral("GiftNotesTitle"));
  notesTitle->addWidget(m_giftNotesTitle, 1);
  layout->addLayout(notesTitle);
  layout->addWidget(notes, 1);
  return page;
}

QWidget* TGuestListForm::createMenuPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("MenuPage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);

  auto menuBox = [&](const QString& title, const QString& boxPrefix, const QString& stem,
                     const QString& captionPrefix, bool guestMenu) {
    auto* box = new QGroupBox(title, page);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    for (int n = 1; n <= GuestMenuCount; ++n) {
      auto* check = boundCheck(numberedField(stem, n));
      check->setObjectName(numberedField(boxPrefix, n));
      connectGuarded(m_context.dialogs(), check, &QCheckBox::clicked, this,
                     [this, check, guestMenu] {
                       const int number = controlNumber(check->objectName());
                       runGuarded(m_context.dialogs(),
                                  [&] { guestMenu ? GuestMenuClick(number) : MenuClick(number); });
                     });
      auto* caption = boundLine(numberedField(SettingsField::MenuCaption, n), m_settings, 34);
      caption->setObjectName(numberedField(captionPrefix, n));
      const int row = (n - 1) % 4;
      const int column = ((n - 1) / 4) * 2;
      grid->addWidget(check, row, column);
      grid->addWidget(caption, row, column + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
  };
  auto* captionsNote = smallLabel(QStringLiteral("(captions edit allowed)"), page);
  layout->addWidget(menuBox(QStringLiteral("Reception Menu Selection"),
                            QStringLiteral("DBCheckBoxMenu"), GuestField::Menu,
                            QStringLiteral("MenuItemCaption"), false));
  m_guestMenuBox = static_cast<QGroupBox*>(menuBox(
      QStringLiteral("GUEST'S Reception Menu Selection"), QStringLiteral("GuestDBCheckBoxMenu"),
      GuestField::GuestMenuChoice, QStringLiteral("GuestMenuItemCaption"), true));
  m_guestMenuBox->setObjectName(QStringLiteral("GuestMenuBox"));
  layout->addWidget(m_guestMenuBox);
  layout->addWidget(captionsNote);
  layout->addStretch();
  return page;
}

QWidget* TGuestListForm::createLodgingsPage() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("LodgingsPage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  // Arrival and departure side by side: the same three questions for each way.
  auto* travel = new QGroupBox(QStringLiteral("Travel"), page);
  auto* travelGrid = new QGridLayout(travel);
  travelGrid->setContentsMargins(6, 2, 6, 2);
  travelGrid->setHorizontalSpacing(4);
  travelGrid->setVerticalSpacing(1);
  travelGrid->addWidget(smallLabel(QStringLiteral("Arrival"), travel), 0, 1);
  travelGrid->addWidget(smallLabel(QStringLiteral("Departure"), travel), 0, 2);
  using namespace GuestField;
  const struct {
    const char* caption;
    const QString& arrival;
    const QString& departure;
  } travelRows[] = {{"Airport/Station", AccArriveAt, AccDepartFrom},
                    {"Date and Time", AccArrive, AccDepart},
                    {"Transportation", AccArriveTransport, AccDepartTransport}};
  int row = 1;
  for (const auto& r : travelRows) {
    travelGrid->addWidget(smallLabel(QString::fromLatin1(r.caption), travel), row, 0);
    travelGrid->addWidget(boundLine(r.arrival, m_guests, 36), row, 1);
    travelGrid->addWidget(boundLine(r.departure, m_guests, 36), row, 2);
    ++row;
  }
  travelGrid->setColumnStretch(1, 1);
  travelGrid->setColumnStretch(2, 1);
  layout->addWidget(travel);

  auto* stay = new QGroupBox(QStringLiteral("Stay"), page);
  auto* form = new QFormLayout(stay);
  form->setContentsMargins(6, 2, 6, 2);
  form->setVerticalSpacing(1);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  const struct {
    const QString& field;
    const char* caption;
  } stayRows[] = {{AccLocalTransport, "Local Transportation"},
                  {AccStay, "Host/Hotel"},
                  {AccAddress, "Address"},
                  {AccRoom, "Room #"},
                  {AccPhone, "Phone #"},
                  {AccConfirm, "Confirmation #"}};
  for (const auto& r : stayRows)
    form->addRow(QString::fromLatin1(r.caption), boundLine(r.field, m_guests, 36));
  layout->addWidget(stay);
  layout->addWidget(smallLabel(QStringLiteral("Notes for This Party"), page));
  auto* memo = new QPlainTextEdit(page);
  memo->setObjectName(QStringLiteral("GuestMemo"));
  memo->setAccessibleName(QStringLiteral("Notes for this party"));
  memo->setTabChangesFocus(true);
  FieldBinding::bind(m_context.dialogs(), memo, m_guests, GuestField::GuestMemo);
  layout->addWidget(memo, 1);
  return page;
}

// --- Showing and leaving the page ------------------------------------------------------------

void TGuestListForm::pageShown() { FormShow(); }

void TGuestListForm::pageLeaving() { m_guestChooser->eventChoice()->setCurrentIndex(0); }

void TGuestListForm::FormShow() {
  {
    BusyGuard busy(m_context.state());
    m_context.state().guestScroll = false;
    rebuildEventChoice();
    m_guestChooser->resetChoices();
    if (!m_guests.isOpen())
      openGuestTables(m_context);
    m_guestChooser->reloadGroups();
    m_guestChooser->model()->reload();
    m_giftRows[1]->setChecked(true);
    chooseGiftRow(1);
    setGuestColumnsShown(m_guests.isOpen() && !m_guests.isEmpty() && recordHasGuest(m_guests));
    m_sameAddress =
        m_guests.isOpen() && !m_guests.isEmpty() && !m_guests.asBoolean(GuestField::NewAddress);
    m_addresseeBox->setVisible(!m_sameAddress);
    m_guestChooser->showCurrentGuest();
  }
  m_title->setFocus();
}

void TGuestListForm::rebuildEventChoice() {
  const QStringList captions = eventCaptions();
  m_guestChooser->refillEvents(captions);
  for (int n = 1; n <= GuestEventCount; ++n)
    m_giftRows[n]->setText(captions.at(n - 1));
  m_giftNotesTitle->setText(QStringLiteral("for ") + captions.at(m_giftRow - 1));
}

// --- Navigation column -----------------------------------------------------------------------

void TGuestListForm::GroupComboBoxDblClick() {
  Table& groups = m_context.data().groups;
  if (!groups.isOpen())
    return;
  if (m_groupEditor) {
    m_groupEditor->raise();
    m_groupEditor->activateWindow();
    return;
  }
  groups.moveTo(1); // the second group: the first cannot be edited
  m_groupEditor = new GroupEditor(groups, m_context.dialogs(), this);
  m_groupEditor->setAttribute(Qt::WA_DeleteOnClose);
  m_groupEditor->setModal(true);
  connectGuarded(m_context.dialogs(), m_groupEditor.data(), &QDialog::finished, this,
                 [this] { m_guestChooser->reloadGroups(); });
  m_groupEditor->show();
}

void TGuestListForm::onGuestRecordChanged() {
  if (stoppedBy(true, false, true) || !m_guests.isOpen())
    return;
  const bool hasRecord = m_guests.isEditing() || !m_guests.isEmpty();
  setGuestColumnsShown(hasRecord && recordHasGuest(m_guests));
  m_sameAddress = hasRecord && !m_guests.asBoolean(GuestField::NewAddress);
  m_addresseeBox->setVisible(!m_sameAddress);
}

// --- Buttons ---------------------------------------------------------------------------------

void TGuestListForm::NewGuestNewBitBtnClick() { newGuest(false); }

void TGuestListForm::NewGuestSameBitBtnClick() { newGuest(true); }

void TGuestListForm::newGuest(bool sameAddress) {
  if (!m_guests.isOpen())
    return;
  const GuestAddress address = currentGuestAddress(m_guests);

  if (m_guests.filtered()) {
    m_context.dialogs().message(NeedShowAllToAddMessage);
    // Posting rather than cancelling keeps what was typed into the current guest; a refused
    // guest stays in edit and the new guest is added after it.
    postPending(m_guests, "before adding a guest");
    m_guests.setFiltered(false);
    m_guests.setFilter(QString());
    const QSignalBlocker blocker(m_guestChooser->eventChoice());
    m_guestChooser->eventChoice()->setCurrentIndex(0);
  }

  // What the button fills in joins the table's new-guest defaults: a new guest the user
  // leaves untouched is then dropped rather than saved blank.
  Table::Handler& afterInsert = m_guests.events().afterInsert;
  const Table::Handler tableDefaults = afterInsert;
  {
    const auto restore = qScopeGuard([&] { afterInsert = tableDefaults; });
    afterInsert = [&](Table& t) {
      if (tableDefaults)
        tableDefaults(t);
      fillNewGuestAddress(t, sameAddress, address);
    };
    m_guests.insert();
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_sameAddress = sameAddress;
  m_addresseeBox->setVisible(!sameAddress);
  setGuestColumnsShown(false);
  m_title->setFocus();
}

void TGuestListForm::DeleteBitBtnClick() {
  if (m_guests.isOpen() && m_guests.recordCount() > 0 &&
      m_context.dialogs().message(QStringLiteral("Delete This Record?"), QStringLiteral("Delete"),
                                  Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok) {
    const qint64 recordId = m_guests.recordId();
    m_guests.deleteRecord();
    m_title->setFocus();
    // What other pages keep of the guest (seating rules) goes with the record.
    for (const auto& deleted : m_context.hooks().guestDeleted)
      deleted(recordId);
    return;
  }
  m_title->setFocus();
}

void TGuestListForm::QuickTotalsButtonClick() {
  if (!m_guests.isOpen())
    return;
  {
    WaitCursor wait;
    m_totals = GuestTotals::count(m_guests);
  }
  m_adultsLabel->setText(QString::number(m_totals.adults));
  m_kidsLabel->setText(QString::number(m_totals.children));
  m_maxLabel->setText(QString::number(m_totals.maximumPossible()));
  for (int n = 1; n <= GuestEventCount; ++n) {
    m_inviteLabels[n]->setText(QString::number(m_totals.invited[n]));
    m_rsvpLabels[n]->setText(QString::number(m_totals.yes[n]));
  }
  setTotalsShown(true);
}

void TGuestListForm::setTotalsShown(bool shown) {
  m_totalsVisible = shown;
  for (QWidget* widget : std::as_const(m_totalsWidgets))
    widget->setVisible(shown);
}

void TGuestListForm::setGuestColumnsShown(bool shown) {
  m_guestColumnsShown = shown;
  m_guestMenuBox->setVisible(shown);
  for (QWidget* widget : std::as_const(m_guestColumnWidgets))
    widget->setVisible(shown);
}

// --- Field handlers --------------------------------------------------------------------------

void TGuestListForm::FirstNExit() {
  if (stoppedBy(true, true, false) || !m_guests.isOpen() || m_firstName->text().isEmpty())
    return;
  firstNameGiven(m_guests);
}

void TGuestListForm::GuestExit() {
  if (stoppedBy(true, true, false) || !m_guests.isOpen() || !namesAGuest(m_guestName->text()))
    return;
  m_guests.edit();
  m_guests.setBoolean(QStringLiteral("GuestEvent_CkF1"), true);
}

void TGuestListForm::GuestKeyPress(const QString& text) {
  if (!m_guests.isOpen())
    return;
  // Judged on the text as typed: the guest's columns come and go with the name itself.
  const bool hasGuest = namesAGuest(text);
  if (hasGuest == m_guestColumnsShown)
    return;
  setGuestColumnsShown(hasGuest);
  guestPresenceChanged(m_guests, hasGuest);
}

void TGuestListForm::AddresseeEnter() {
  if (stoppedBy(true, true, false) || !m_guests.isOpen())
    return;
  if (m_totalsVisible)
    setTotalsShown(false);
  if (m_sameAddress)
    return;
  const QString addressee =
      composeAddressee(m_guests.asString(GuestField::Title), m_guests.asString(GuestField::FirstN),
                       m_guests.asString(GuestField::LastN), m_guests.asString(GuestField::Guest));
  m_guests.edit();
  m_guests.setString(GuestField::Addressee, addressee);
}

void TGuestListForm::EventCaptionEnter(int event) {
  if (stoppedBy(true, true, false))
    return;
  if (m_totalsVisible)
    setTotalsShown(false);
  if (event == 1)
    m_context.dialogs().message(ReceptionCaptionNotice);
}

void TGuestListForm::EventCaptionExit() {
  if (stoppedBy(true, false, false))
    return;
  rebuildEventChoice();
}

void TGuestListForm::MenuClick(int number) {
  if (m_guests.isOpen() && number > 0)
    chooseMenu(m_guests, GuestField::Menu, GuestField::FirstNMenu, number);
}

void TGuestListForm::GuestMenuClick(int number) {
  if (m_guests.isOpen() && number > 0)
    chooseMenu(m_guests, GuestField::GuestMenuChoice, GuestField::GuestMenu, number);
}

void TGuestListForm::ThankYouClick(int event, bool ticked) {
  if (stoppedBy(true, true, true) || !ticked || event < 1 || !m_guests.isOpen())
    return;
  thankYouTicked(m_guests, event, m_context.clock().today());
}

void TGuestListForm::chooseGiftRow(int event) {
  m_giftRow = event;
  for (auto& [binding, stem] : m_giftDetailBindings)
    binding->setField(numberedField(stem, event));
  m_giftNotesTitle->setText(QStringLiteral("for ") +
                            settingsText(numberedField(SettingsField::EventCaption, event)));
}

void TGuestListForm::DetailPageChange(int) {
  if (!m_guestColumnsShown && m_guests.isOpen() && !m_guests.isEmpty() && recordHasGuest(m_guests))
    setGuestColumnsShown(true);
}

bool TGuestListForm::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget)
    return PageScreen::eventFilter(watched, event);

  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(widget)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }

  const int role = widget->property(FocusRole).toInt();
  if (event->type() == QEvent::FocusIn) {
    // Focus coming back from a message box or a popup is no new entry.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
      return false;
    runGuarded(m_context.dialogs(), [&] {
      switch (role) {
      case HidesTotals:
      case FirstNameBox:
      case GuestBox:
        if (m_totalsVisible && !stoppedBy(true, true, false))
          setTotalsShown(false);
        break;
      case AddresseeBox:
        AddresseeEnter();
        break;
      case EventCaptionBox:
        EventCaptionEnter(widget->property("event").toInt());
        break;
      default:
        break;
      }
    });
  } else if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
      return false;
    runGuarded(m_context.dialogs(), [&] {
      if (role == FirstNameBox)
        FirstNExit();
      else if (role == GuestBox)
        GuestExit();
      else if (role == EventCaptionBox)
        EventCaptionExit();
    });
  }
  return false;
}
