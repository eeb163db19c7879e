// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestlistform.h"

#include "guests/guestaddresspanel.h"
#include "guests/guesteventspage.h"
#include "guests/guestgiftspage.h"
#include "guests/guestlodgingspage.h"
#include "guests/guestmenupage.h"
#include "guests/guestnavigationpanel.h"
#include "guests/guestpersonpanel.h"
#include "guests/guestrules.h"
#include "guests/guestsmodule.h"
#include "guests/guesttables.h"
#include "guests/guesttotalspanel.h"
#include "shell/appcontext.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/guarded.h"
#include "shell/guestchooser.h"
#include "shell/settingsrecord.h"
#include "shell/waitcursor.h"
#include "store/postpending.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// setTotalsShown and setGuestColumnsShown at the end reach into m_totalsPanel, m_eventsPage and
// m_menuPage. That is why they run only after every panel exists and connectPanels has run. The
// three columns share width in the ratio 10 : 11 : 19.
GuestListForm::GuestListForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context), m_guests(context.data().guests) {
  setObjectName(QStringLiteral("TGuestListForm"));
  // Made in the order Tab and Return go through them: the pages, the middle, the list.
  m_detailPages = createDetailPages();
  m_person = new GuestPersonPanel(m_context, this);
  m_address = new GuestAddressPanel(m_context, this);
  m_totalsPanel = new GuestTotalsPanel(this);
  m_navigation =
      new GuestNavigationPanel(m_context.dialogs(), m_guests, m_context.data().groups, this);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(m_person);
  middle->addWidget(m_address);
  middle->addWidget(m_totalsPanel);
  middle->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  layout->addWidget(m_navigation, 10);
  layout->addLayout(middle, 11);
  layout->addWidget(m_detailPages, 19);

  connectPanels();
  setTotalsShown(false);
  setGuestColumnsShown(false);
}

GuestListForm::~GuestListForm() = default;

// The gifts page is made after the events page because it takes the events page's caption boxes.
QTabWidget* GuestListForm::createDetailPages() {
  auto* pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("DetailPages"));
  pages->setTabPosition(QTabWidget::East);
  pages->setDocumentMode(false);
  QFont tabFont = pages->tabBar()->font();
  tabFont.setBold(true);
  pages->tabBar()->setFont(tabFont);
  m_eventsPage = new GuestEventsPage(m_context, pages);
  m_giftsPage = new GuestGiftsPage(m_context, m_eventsPage->eventCaptions(), pages);
  m_menuPage = new GuestMenuPage(m_context, pages);
  m_lodgingsPage = new GuestLodgingsPage(m_context, pages);
  pages->addTab(m_eventsPage, QStringLiteral("Events - RSVP"));
  pages->addTab(m_giftsPage, QStringLiteral("Gifts"));
  pages->addTab(m_menuPage, QStringLiteral("Menu Items"));
  pages->addTab(m_lodgingsPage, QStringLiteral("Lodgings"));
  return pages;
}

void GuestListForm::connectPanels() {
  Dialogs& dialogs = m_context.dialogs();
  // Entering a box on any of these six panels hides the quick totals.
  for (GuestPanel* panel : std::initializer_list<GuestPanel*>{
           m_person, m_address, m_eventsPage, m_giftsPage, m_menuPage, m_lodgingsPage})
    connectGuarded(dialogs, panel, &GuestPanel::boxEntered, this, &GuestListForm::hideTotals);
  connectGuarded(dialogs, m_person, &GuestPersonPanel::guestTyped, this,
                 &GuestListForm::onGuestTyped);
  connectGuarded(dialogs, m_eventsPage, &GuestEventsPage::captionLeft, this,
                 &GuestListForm::rebuildEventChoices);
  connectGuarded(dialogs, m_detailPages, &QTabWidget::currentChanged, this,
                 &GuestListForm::onDetailPageChanged);

  GuestChooser* chooser = m_navigation->chooser();
  connectGuarded(dialogs, chooser, &GuestChooser::filterApplied, this,
                 [this] { m_person->focusFirstName(); });
  connectGuarded(dialogs, chooser, &GuestChooser::groupEditRequested, this,
                 &GuestListForm::openGroupEditor);
  connectGuarded(dialogs, m_navigation, &GuestNavigationPanel::newGuestClicked, this,
                 &GuestListForm::addGuest);
  connectGuarded(dialogs, m_navigation, &GuestNavigationPanel::deleteClicked, this,
                 &GuestListForm::deleteGuest);
  connectGuarded(dialogs, m_navigation, &GuestNavigationPanel::quickTotalsClicked, this,
                 &GuestListForm::showQuickTotals);
  connectGuarded(dialogs, &m_guests, &Table::recordChanged, this,
                 &GuestListForm::onGuestRecordChanged);
}

// --- Showing and leaving the page ------------------------------------------------------------

void GuestListForm::pageShown() {
  // Set before anything else: onGuestRecordChanged returns early while this is false, so from here
  // on it follows the guest record.
  m_pageActive = true;
  GuestChooser* chooser = m_navigation->chooser();
  {
    // Other pages' handlers stay out of the way while the tables open.
    BusyGuard busy(m_context.state());
    rebuildEventChoices();
    chooser->resetChoices();
    // The guest tables are opened only if they are not open already.
    if (!m_guests.isOpen())
      openGuestTables(m_context);
    chooser->reloadGroups();
    chooser->model()->reload();
    // Each visit returns the gift details to event 1.
    m_giftsPage->chooseGift(1);
    // The current record is read only when the table is open and not empty.
    const bool hasGuests = m_guests.isOpen() && !m_guests.isEmpty();
    setGuestColumnsShown(hasGuests && recordHasGuest(m_guests));
    m_address->setSameAddress(hasGuests && !m_guests.asBoolean(GuestField::NewAddress));
    chooser->showCurrentGuest();
  }
  // Focus moves after the busy guard has closed.
  m_person->focusTitle();
}

void GuestListForm::pageLeaving() {
  // The event choice goes back to index 0. With m_pageActive false, record changes made while the
  // page is away are ignored.
  m_navigation->chooser()->eventChoice()->setCurrentIndex(0);
  m_pageActive = false;
}

void GuestListForm::rebuildEventChoices() {
  // The same caption list, read from the settings record, feeds both the chooser's events and the
  // gift rows. This runs on each visit and whenever a caption box is left.
  const QStringList captions = SettingsRecord::eventCaptions(m_context.data().settings);
  m_navigation->chooser()->refillEvents(captions);
  m_giftsPage->setEventCaptions(captions);
}

void GuestListForm::onGuestRecordChanged() {
  if (!m_pageActive || !m_guests.isOpen())
    return;
  // A record being edited also counts, e.g. a guest just inserted into an empty table.
  const bool hasRecord = m_guests.isEditing() || !m_guests.isEmpty();
  setGuestColumnsShown(hasRecord && recordHasGuest(m_guests));
  m_address->setSameAddress(hasRecord && !m_guests.asBoolean(GuestField::NewAddress));
}

// --- The list's buttons ----------------------------------------------------------------------

void GuestListForm::addGuest(bool sameAddress) {
  if (!m_guests.isOpen())
    return;
  // The household address is taken from the current guest before the filter is cleared and the
  // insert moves to a new record.
  const HouseholdAddress address = currentHouseholdAddress(m_guests);

  if (m_guests.filtered()) {
    m_context.dialogs().message(NeedShowAllToAddMessage);
    // Posting rather than cancelling keeps what was typed into the current guest; a refused
    // guest stays in edit and the new guest is added after it.
    postPending(m_guests, "before adding a guest");
    m_guests.setFiltered(false);
    m_guests.setFilter(QString());
    EventChooser* events = m_navigation->chooser()->eventChoice();
    // The blocker keeps the return to index 0 from triggering the chooser's own handling.
    const QSignalBlocker blocker(events);
    events->setCurrentIndex(0);
  }

  // What the button fills in joins the table's new-guest defaults: a new guest the user
  // leaves untouched is then dropped rather than saved blank.
  Table::Handler& afterInsert = m_guests.events().afterInsert;
  // The table's handler is copied so the wrapper can call it and the scope guard can put it back.
  // The guard also runs if insert() leaves by an exception.
  const Table::Handler tableDefaults = afterInsert;
  {
    const auto restore = qScopeGuard([&] { afterInsert = tableDefaults; });
    afterInsert = [&](Table& t) {
      if (tableDefaults)
        tableDefaults(t);
      // Runs after the defaults, so the button's address fill has the last word.
      fillNewGuestAddress(t, sameAddress, address);
    };
    m_guests.insert();
  }
  // Pending events other than user input are handled first, so the same-address mode set below
  // comes after anything they set.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  m_address->setSameAddress(sameAddress);
  // A new guest always starts with the guest columns hidden.
  setGuestColumnsShown(false);
  m_person->focusTitle();
}

void GuestListForm::deleteGuest() {
  if (m_guests.isOpen() && m_guests.recordCount() > 0 &&
      m_context.dialogs().message(QStringLiteral("Delete This Record?"), QStringLiteral("Delete"),
                                  Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok) {
    // The id is read before deleteRecord, while the current record is still the deleted guest.
    const qint64 recordId = m_guests.recordId();
    m_guests.deleteRecord();
    m_person->focusTitle();
    // What other pages keep of the guest (seating rules) goes with the record.
    for (const auto& deleted : m_context.hooks().guestDeleted)
      deleted(recordId);
    return;
  }
  // A cancelled or impossible delete still returns focus to the title.
  m_person->focusTitle();
}

void GuestListForm::showQuickTotals() {
  if (!m_guests.isOpen())
    return;
  {
    // The wait cursor covers only the counting. The result is kept in m_totals for lastTotals and
    // given to both panels.
    WaitCursor wait;
    m_totals = GuestTotals::count(m_guests);
  }
  m_totalsPanel->showTotals(m_totals);
  m_eventsPage->showTotals(m_totals);
  setTotalsShown(true);
}

void GuestListForm::hideTotals() {
  // Does nothing unless totals are showing.
  if (m_totalsVisible)
    setTotalsShown(false);
}

void GuestListForm::openGroupEditor() {
  Table& groups = m_context.data().groups;
  if (!groups.isOpen())
    return;
  // m_groupEditor is a QPointer and the editor is deleted on close. After it closes the pointer is
  // null, and the next request builds a new editor.
  if (m_groupEditor) {
    m_groupEditor->raise();
    m_groupEditor->activateWindow();
    return;
  }
  groups.moveTo(1); // the second group: the first cannot be edited
  m_groupEditor = new GroupEditor(groups, m_context.dialogs(), this);
  m_groupEditor->setAttribute(Qt::WA_DeleteOnClose);
  m_groupEditor->setModal(true);
  // Closing the editor reloads the chooser's groups.
  connectGuarded(m_context.dialogs(), m_groupEditor.data(), &QDialog::finished, this,
                 [this] { m_navigation->chooser()->reloadGroups(); });
  m_groupEditor->show();
}

// --- What the panels share -------------------------------------------------------------------

bool GuestListForm::sameAddressMode() const { return m_address->sameAddress(); }

void GuestListForm::onGuestTyped(const QString& text) {
  if (!m_guests.isOpen())
    return;
  // Judged on the text as typed: the guest's columns come and go with the name itself.
  const bool hasGuest = namesAGuest(text);
  // The columns are only touched when presence flips. For example, once columns are shown, typing
  // further letters that still name a guest changes nothing and does not call guestPresenceChanged
  // again.
  if (hasGuest == m_guestColumnsShown)
    return;
  setGuestColumnsShown(hasGuest);
  guestPresenceChanged(m_guests, hasGuest);
}

void GuestListForm::onDetailPageChanged() {
  // This only ever shows the columns, never hides them. It does so when a page changes and the
  // current record has a guest.
  if (!m_guestColumnsShown && m_guests.isOpen() && !m_guests.isEmpty() && recordHasGuest(m_guests))
    setGuestColumnsShown(true);
}

void GuestListForm::setTotalsShown(bool shown) {
  // The flag and both panels change together, so totalsVisible matches what is shown.
  m_totalsVisible = shown;
  m_totalsPanel->setCountsShown(shown);
  m_eventsPage->setTotalsShown(shown);
}

void GuestListForm::setGuestColumnsShown(bool shown) {
  // Both the menu page and the events page follow the same flag that onGuestTyped compares
  // against.
  m_guestColumnsShown = shown;
  m_menuPage->setGuestMenuShown(shown);
  m_eventsPage->setGuestColumnsShown(shown);
}
