// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "shell/pagescreen.h"
#include "stationery/stationeryforms.h"
#include "stationery/stationeryprint.h"

#include <QList>
#include <functional>

class EnvelopePage;
class GuestStationeryPage;
class LabelForm;
class PrintSetupPage;
class PrintingGuestPanel;
class QListWidget;
class QStackedWidget;
class ReplyCardPage;
class ReplyEnvelopePage;
class StopWindow;

// The "Printing" page: the stationery pages chosen from a list at the side, a guest list shared by
// the envelope, label and reply pages, and previews rebuilt from the current guest.
class PrintForm : public PageScreen {
  Q_OBJECT

public:
  enum class Tab { Setup, Invitations, Envelopes, Labels, ReplyEnvelopes, ReplyCards, Maps };

  // What the pages work with, and the screens the screen hosts.
  struct Services : StationeryServices {
    // The screens other subsystems place into the "Invitations" and "Maps" pages.
    std::function<PageScreen*(QWidget*)> invitations;
    std::function<PageScreen*(QWidget*)> maps;
    // Shown while a printout of many pages runs; none in tests that do not need it.
    StopWindow* stopWindow = nullptr;
  };

  explicit PrintForm(Services services, QWidget* parent = nullptr);

  void pageShown() override;
  void pageLeaving() override;
  // Ctrl+P: the print button of the page on show (the envelope, the label sheet, the card).
  void printCurrent() override;
  QString helpChapter() const override;

  void showTab(Tab tab);
  LabelForm* labelForm() const { return m_labels; }

private:
  QWidget* createHostPage(const char* name);
  void fitPageList();
  void connectGuestPage(GuestStationeryPage* page);
  void placeHostedScreens();
  void onTabChanged(int index);
  // The previews, rebuilt when the guest cursor moves.
  void refreshPreviews();
  void setAddresseeOnly(bool on);
  void printForCurrentGuest(GuestStationeryPage* page, PrintTarget target);
  void printForEveryGuest(GuestStationeryPage* page, PrintTarget target);
  void runPages(const QList<StationeryPrint::Page>& pages, PrintTarget target,
                bool askPrinter = false);

  Services m_s;
  bool m_shown = false; // between pageShown and pageLeaving: the previews follow the guests
  bool m_hostsPlaced = false;

  QListWidget* m_pageList = nullptr; // the pages' captions, beside them
  QStackedWidget* m_pages = nullptr;
  PrintingGuestPanel* m_guestPanel = nullptr;
  PrintSetupPage* m_setup = nullptr;
  EnvelopePage* m_envelopes = nullptr;
  LabelForm* m_labels = nullptr;
  ReplyEnvelopePage* m_replyEnvelopes = nullptr;
  ReplyCardPage* m_replyCards = nullptr;
  QList<GuestStationeryPage*> m_guestPages;
  PageScreen* m_invitationScreen = nullptr;
  PageScreen* m_mapScreen = nullptr;
};
