// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/groupeditor.h"
#include "guests/guesttotals.h"
#include "shell/pagescreen.h"

#include <QPointer>

class AppContext;
class GuestAddressPanel;
class GuestEventsPage;
class GuestGiftsPage;
class GuestLodgingsPage;
class GuestMenuPage;
class GuestNavigationPanel;
class GuestPersonPanel;
class GuestTotalsPanel;
class QTabWidget;
class Table;

// The page "Guest List - Events": names and addresses, invitations and replies for the nine
// events, gifts, menus and lodging of the current guest, with the list to move through it.
// The screen builds its panels, connects them and answers what they ask of each other: the
// quick totals, the guest's own columns, the same-address mode, adding and deleting guests
// and the group editor.
class GuestListForm : public PageScreen {
  Q_OBJECT

public:
  explicit GuestListForm(AppContext& context, QWidget* parent = nullptr);
  ~GuestListForm() override;

  void pageShown() override;
  void pageLeaving() override;

  bool totalsVisible() const { return m_totalsVisible; }
  bool sameAddressMode() const;
  bool guestColumnsShown() const { return m_guestColumnsShown; }
  const GuestTotals& lastTotals() const { return m_totals; }
  GroupEditor* groupEditor() const { return m_groupEditor; }

private:
  QTabWidget* createDetailPages();
  void connectPanels();

  void addGuest(bool sameAddress);
  void deleteGuest();
  void showQuickTotals();
  void hideTotals();
  void openGroupEditor();
  void rebuildEventChoices();
  void onGuestTyped(const QString& text);
  void onDetailPageChanged();
  void onGuestRecordChanged();
  void setGuestColumnsShown(bool shown);
  void setTotalsShown(bool shown);

  AppContext& m_context;
  Table& m_guests;

  GuestNavigationPanel* m_navigation = nullptr;
  GuestPersonPanel* m_person = nullptr;
  GuestAddressPanel* m_address = nullptr;
  GuestTotalsPanel* m_totalsPanel = nullptr;
  QTabWidget* m_detailPages = nullptr;
  GuestEventsPage* m_eventsPage = nullptr;
  GuestGiftsPage* m_giftsPage = nullptr;
  GuestMenuPage* m_menuPage = nullptr;
  GuestLodgingsPage* m_lodgingsPage = nullptr;
  QPointer<GroupEditor> m_groupEditor;

  GuestTotals m_totals;
  bool m_totalsVisible = false;
  bool m_guestColumnsShown = false;
  bool m_pageActive = false; // from arriving at the page to leaving it
};
