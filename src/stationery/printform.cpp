// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/printform.h"

#include "print/printercanvas.h"
#include "print/printnotes.h"
#include "print/printrun.h"
#include "print/stopwindow.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "stationery/envelopepage.h"
#include "stationery/labelform.h"
#include "stationery/printingguestpanel.h"
#include "stationery/printsetuppage.h"
#include "stationery/replycardpage.h"
#include "stationery/replyenvelopepage.h"
#include "store/table.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// This is indexed by int(Tab). The list row, the stack index and the Tab value are used as one
// number, so this order, the enumerators and the order of the addTab calls must agree.
const char* const TabCaptions[] = {"Setup",
                                   "Invitations",
                                   "Invitation, Inner, Thank-You Envelopes",
                                   "Labels - Place Cards",
                                   "RSVP Envelopes",
                                   "RSVP Cards",
                                   "Maps"};

} // namespace

PrintForm::PrintForm(Services services, QWidget* parent)
    : PageScreen(parent), m_s(std::move(services)) {
  setObjectName(QStringLiteral("TPrintForm")); // the form's name as the program knows it
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  m_guestPanel = new PrintingGuestPanel(m_s.guests, m_s.settings, m_s.dialogs, this);
  layout->addWidget(m_guestPanel);

  // A side list rather than tabs: all seven pages stay one click away at any width.
  m_pageList = new QListWidget(this);
  m_pageList->setObjectName(QStringLiteral("PageList"));
  m_pageList->setAccessibleName(QStringLiteral("Printing pages"));
  m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pageList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pageList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  m_pageList->setWordWrap(true);
  m_pageList->setTextElideMode(Qt::ElideNone);
  m_pageList->setSpacing(1);
  m_pages = new QStackedWidget(this);
  m_pages->setObjectName(QStringLiteral("PageControl1"));
  // The tab argument picks only the caption. The page takes the next stack index, so the calls
  // must come in Tab order.
  const auto addTab = [this](QWidget* page, Tab tab) {
    m_pageList->addItem(QLatin1String(TabCaptions[int(tab)]));
    m_pages->addWidget(page);
  };
  m_setup = new PrintSetupPage(m_s, this);
  addTab(m_setup, Tab::Setup);
  // The invitation and map pages start empty; their screens are put in by placeHostedScreens on
  // the first pageShown.
  addTab(createHostPage("InvitationsPage"), Tab::Invitations);
  m_envelopes = new EnvelopePage(m_s, this);
  addTab(m_envelopes, Tab::Envelopes);
  m_labels = new LabelForm(m_s, this);
  addTab(m_labels, Tab::Labels);
  m_replyEnvelopes = new ReplyEnvelopePage(m_s, this);
  addTab(m_replyEnvelopes, Tab::ReplyEnvelopes);
  m_replyCards = new ReplyCardPage(m_s, this);
  addTab(m_replyCards, Tab::ReplyCards);
  addTab(createHostPage("MapsPage"), Tab::Maps);
  // The items must exist first, because the height is summed from each row's size hint.
  fitPageList();
  // The list first: on a window too small for the page, it is what shows before scrolling.
  layout->insertWidget(0, m_pageList);
  layout->addWidget(m_pages, 1);

  // LabelForm is not among these pages; it hears of guests and switches through its own calls
  // (guestMoved, setAddresseeOnly).
  m_guestPages = {m_envelopes, m_replyEnvelopes, m_replyCards};
  for (GuestStationeryPage* page : m_guestPages)
    connectGuestPage(page);
  connectGuarded(m_s.dialogs, m_setup, &PrintSetupPage::placeCardSheetSet, this,
                 [this] { showTab(Tab::Labels); });
  connectGuarded(m_s.dialogs, m_labels, &LabelForm::addresseeSwitched, this,
                 &PrintForm::setAddresseeOnly);
  connectGuarded(m_s.dialogs, m_labels, &LabelForm::seatingModeChanged, this,
                 [this](bool on) { m_guestPanel->setVisible(!on); });
  connectGuarded(m_s.dialogs, m_guestPanel, &PrintingGuestPanel::guestsFiltered, this,
                 [this](int event) {
                   m_envelopes->setGiftEvent(event);
                   refreshPreviews();
                 });
  connectGuarded(m_s.dialogs, m_guestPanel, &PrintingGuestPanel::currentGuestChanged, this,
                 &PrintForm::refreshPreviews);
  // The list and the stack follow each other. This does not loop, because neither sends its signal
  // when set to the value it already holds.
  connect(m_pageList, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
  connect(m_pages, &QStackedWidget::currentChanged, m_pageList,
          qOverload<int>(&QListWidget::setCurrentRow));
  connectGuarded(m_s.dialogs, m_pages, &QStackedWidget::currentChanged, this,
                 &PrintForm::onTabChanged);
  // The stack already shows its first page, so setting row 0 may bring no currentChanged;
  // onTabChanged is called directly so the first page is set up.
  m_pageList->setCurrentRow(0);
  onTabChanged(0);
}

void PrintForm::fitPageList() {
  // As wide as the longest caption needs on two lines, and every row shown without scrolling.
  const QFontMetrics metrics(m_pageList->font());
  int width = 0;
  for (const char* caption : TabCaptions) {
    const QString text = QLatin1String(caption);
    // Each caption is split at the first space at or after its middle. "Invitation, Inner,
    // Thank-You Envelopes" (38 characters) splits at the space at 28, giving "Invitation, Inner,
    // Thank-You" and "Envelopes". A caption with no space, such as "Setup", is measured whole.
    const qsizetype space = text.indexOf(u' ', text.size() / 2);
    const int line = space < 0 ? metrics.horizontalAdvance(text)
                               : std::max(metrics.horizontalAdvance(text.left(space)),
                                          metrics.horizontalAdvance(text.mid(space + 1)));
    width = std::max(width, line);
  }
  const int frame = 2 * m_pageList->frameWidth();
  m_pageList->setFixedWidth(width + frame + 2 * m_pageList->spacing() + 16);
  // The height is the frame plus each row's hint and its spacing above and below.
  int height = frame;
  for (int row = 0; row < m_pageList->count(); ++row)
    height += m_pageList->sizeHintForRow(row) + 2 * m_pageList->spacing();
  m_pageList->setMinimumHeight(height);
}

QWidget* PrintForm::createHostPage(const char* name) {
  auto* page = new QWidget(this);
  page->setObjectName(QLatin1String(name));
  // The zero-margin layout is what placeHostedScreens adds the screen to, so the screen fills the
  // page.
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

void PrintForm::connectGuestPage(GuestStationeryPage* page) {
  connectGuarded(m_s.dialogs, page, &GuestStationeryPage::addresseeSwitched, this,
                 &PrintForm::setAddresseeOnly);
  connectGuarded(m_s.dialogs, page, &GuestStationeryPage::guestTextChanged, this,
                 &PrintForm::refreshPreviews);
  connectGuarded(m_s.dialogs, page, &GuestStationeryPage::printRequested, this,
                 [this, page](PrintTarget target) { printForCurrentGuest(page, target); });
  connectGuarded(m_s.dialogs, page, &GuestStationeryPage::printAllRequested, this,
                 [this, page](PrintTarget target) { printForEveryGuest(page, target); });
}

// This runs only once. An empty factory leaves its screen pointer null, and printCurrent,
// pageLeaving and onTabChanged all check for that.
void PrintForm::placeHostedScreens() {
  if (m_hostsPlaced)
    return;
  m_hostsPlaced = true;
  const auto place = [this](const std::function<PageScreen*(QWidget*)>& factory, Tab tab) {
    if (!factory)
      return static_cast<PageScreen*>(nullptr);
    QWidget* page = m_pages->widget(int(tab));
    PageScreen* screen = factory(page);
    page->layout()->addWidget(screen);
    return screen;
  };
  m_invitationScreen = place(m_s.invitations, Tab::Invitations);
  m_mapScreen = place(m_s.maps, Tab::Maps);
}

void PrintForm::pageShown() {
  // m_shown is set first, so any refreshPreviews reached during the calls below does its work
  // instead of returning at once.
  m_shown = true;
  placeHostedScreens();
  m_labels->screenShown();
  m_setup->showPaperNote();
  for (GuestStationeryPage* page : m_guestPages)
    page->screenShown();
  m_guestPanel->showAllGuests();
  // The current tab is set up again now that the hosted screens exist.
  onTabChanged(m_pages->currentIndex());
}

void PrintForm::pageLeaving() {
  // Only the hosted screen whose tab is showing hears pageLeaving, in line with onTabChanged,
  // which gives a screen pageShown only when its tab is selected.
  if (m_invitationScreen && m_pages->currentIndex() == int(Tab::Invitations))
    m_invitationScreen->pageLeaving();
  if (m_mapScreen && m_pages->currentIndex() == int(Tab::Maps))
    m_mapScreen->pageLeaving();
  // The shell resets the guest table next; only the switches go back to their start.
  for (GuestStationeryPage* page : m_guestPages)
    page->resetNameSwitches();
  m_labels->resetNameSwitches();
  m_guestPanel->resetChoices();
  m_shown = false;
}

void PrintForm::printCurrent() {
  // A print request is passed on to the page's own print button, found by its object name, so it
  // takes the same path as a click.
  switch (Tab(m_pages->currentIndex())) {
  case Tab::Invitations:
    if (m_invitationScreen)
      m_invitationScreen->printCurrent();
    return;
  case Tab::Maps:
    if (m_mapScreen)
      m_mapScreen->printCurrent();
    return;
  case Tab::Envelopes:
    clickIfUsable(m_envelopes->findChild<QWidget*>(QStringLiteral("EnvPrintBitBtn")));
    return;
  case Tab::Labels:
    clickIfUsable(m_labels->findChild<QWidget*>(QStringLiteral("LabelPrintBitBtn")));
    return;
  case Tab::ReplyEnvelopes:
    clickIfUsable(m_replyEnvelopes->findChild<QWidget*>(QStringLiteral("RSVPEnvPrintBitBtn")));
    return;
  case Tab::ReplyCards:
    clickIfUsable(m_replyCards->findChild<QWidget*>(QStringLiteral("RSVPCardPrintBitBtn")));
    return;
  case Tab::Setup:
    return; // the carrier sheet prints from its own button only
  }
}

QString PrintForm::helpChapter() const {
  switch (Tab(m_pages->currentIndex())) {
  case Tab::Invitations:
    return QStringLiteral(":/help/60-invitations.html");
  case Tab::Maps:
    return QStringLiteral(":/help/90-maps.html");
  default:
    return QStringLiteral(":/help/61-stationery.html");
  }
}

// Only the stack is set; the list follows through its connection, and onTabChanged runs on the
// stack's currentChanged.
void PrintForm::showTab(Tab tab) { m_pages->setCurrentIndex(int(tab)); }

void PrintForm::onTabChanged(int index) {
  const Tab tab = Tab(index);
  // This overrides any hiding done by seatingModeChanged once the tab changes.
  m_guestPanel->setVisible(tab == Tab::Envelopes || tab == Tab::Labels ||
                           tab == Tab::ReplyEnvelopes || tab == Tab::ReplyCards);
  if (tab == Tab::Labels) {
    m_labels->layOutSheet();
    m_labels->guestMoved();
  } else if (tab == Tab::ReplyCards) {
    m_replyCards->loadSamples();
  } else if (tab == Tab::Invitations && m_invitationScreen) {
    m_invitationScreen->pageShown();
  } else if (tab == Tab::Maps && m_mapScreen) {
    m_mapScreen->pageShown();
  }
}

// The switch is passed to every guest page, the label form and the panel, so all of them agree
// whichever one sent it.
void PrintForm::setAddresseeOnly(bool on) {
  for (GuestStationeryPage* page : m_guestPages)
    page->setAddresseeOnly(on);
  m_labels->setAddresseeOnly(on);
  m_guestPanel->setAddresseeOnly(on);
}

void PrintForm::refreshPreviews() {
  if (!m_shown)
    return;
  // A closed or empty guest table shows a default GuestAddress on every page.
  const GuestAddress address = m_s.guests.isOpen() && !m_s.guests.isEmpty()
                                   ? GuestAddress::fromRecord(m_s.guests)
                                   : GuestAddress();
  for (GuestStationeryPage* page : m_guestPages)
    page->showGuest(address);
  m_labels->guestMoved();
  m_guestPanel->showCurrentGuest();
}

void PrintForm::printForCurrentGuest(GuestStationeryPage* page, PrintTarget target) {
  // If there is no previewed page, nothing prints and the cursor stays where it is.
  const auto printed = page->previewedPage();
  if (!printed)
    return;
  runPages({*printed}, target);
  // The next guest is moved to only after printing to the printer, not to another target, and only
  // when the page asks for it.
  if (target == PrintTarget::Printer && page->autoIncrement() && m_s.guests.isOpen())
    runGuarded(m_s.dialogs, [&] { m_s.guests.next(); });
}

void PrintForm::printForEveryGuest(GuestStationeryPage* page, PrintTarget target) {
  // All pages are built before any is printed. A single guest whose page cannot be made stops the
  // whole run, and nothing prints.
  if (!m_s.guests.isOpen() || m_s.guests.isEmpty())
    return;
  // Every guest of the list is read first; the cursor does not move while pages are drawn.
  QList<StationeryPrint::Page> pages;
  for (const GuestAddress& address : GuestAddress::readAll(m_s.guests)) {
    const auto printed = page->printedPage(page->guestText(address));
    if (!printed)
      return;
    pages << *printed;
  }
  runPages(pages, target, true);
}

void PrintForm::runPages(const QList<StationeryPrint::Page>& pages, PrintTarget target,
                         bool askPrinter) {
  // The notes are emptied at the start of each draw, so the messages shown afterwards come from
  // the last drawing only.
  PrintNotes notes;
  // One envelope or card goes straight to the printer chosen with the page's "Printer Setup";
  // a run of them shows the stop window, whose button is pressed between pages.
  runPrintJob({m_s.canvas, m_s.dialogs, m_s.stopWindow}, target, this,
              {.askPrinter = askPrinter,
               .stopWindow = pages.size() > 1,
               .draw = [&](PrinterCanvas& canvas) {
                 notes = PrintNotes();
                 const PrintStop& stop = printStopOf(m_s.stopWindow);
                 // Between pages, pending events are handled so a press of the stop window's
                 // button is seen; the draw counts as done when printPages returns zero or more.
                 return StationeryPrint::printPages(canvas, pages, notes, [&stop] {
                          QCoreApplication::processEvents();
                          return stop.requested();
                        }) >= 0;
               }});
  // The messages are shown only after the job ends, one dialog each.
  for (const QString& m : notes.messages())
    m_s.dialogs.message(m, QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Information);
}
