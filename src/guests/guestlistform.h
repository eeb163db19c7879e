// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/groupeditor.h"
#include "guests/guesttables.h"
#include "guests/guesttotals.h"
#include "shell/pagescreen.h"

#include <QList>
#include <QPointer>
#include <array>

class AppContext;
class GuestChooser;
class FieldBinding;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Table;

// The page "Guest List - Events": names and addresses, invitations and replies for the nine
// events, gifts, menus and lodging of the current guest, with the list to move through it.
// Every control is bound to the current guest or to the settings record; the handlers add
// the rules of plain editing (guestrules.h) and the quick totals (guesttotals.h).
//
// Controls carry stable object names: the guest fields' own names for their boxes
// ("FirstN", "Event_CkF3", "Gift2", ...), the numbered families "DBCheckBox61".."69"
// (thank-you note sent), "RadioButton1".."9" (gift rows), "DBCheckBoxMenu1".."8" and
// "GuestDBCheckBoxMenu1".."8", the caption boxes "EventCaption1".."9", "GuestOfCaption3".."6"
// and "MenuItemCaption1".."8" (guest box: "GuestMenuItemCaption1".."8"), and the totals
// labels "AdultsLabel", "KidsLabel", "MaxLabel", "InviteLabel1".."9", "RSVPLabel1".."9",
// "IncludesGuestsLabel".
class TGuestListForm : public PageScreen {
  Q_OBJECT

public:
  TGuestListForm(AppContext& context, QWidget* parent = nullptr);
  ~TGuestListForm() override;

  void pageShown() override;
  void pageLeaving() override;

  bool totalsVisible() const { return m_totalsVisible; }
  bool sameAddressMode() const { return m_sameAddress; }
  bool guestColumnsShown() const { return m_guestColumnsShown; }
  const GuestTotals& lastTotals() const { return m_totals; }
  GroupEditor* groupEditor() const { return m_groupEditor; }

  // The handlers, named after their control and event.
  void FormShow();
  void GroupComboBoxDblClick();
  void NewGuestNewBitBtnClick();
  void NewGuestSameBitBtnClick();
  void DeleteBitBtnClick();
  void QuickTotalsButtonClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  AppContext& m_context;
  // Handlers with the stop flags: busy, guest-scroll, guest page not active.
  bool stoppedBy(bool busy, bool scroll, bool page) const;
  QString settingsText(const QString& field) const;
  QStringList eventCaptions() const;
  QWidget* createNavigationColumn();
  QWidget* createPersonBlock();
  QWidget* createAddressBlock();
  QWidget* createButtons();
  QWidget* createTotalsPanel();
  QWidget* createEventsPage();
  QWidget* createGiftsPage();
  QWidget* createMenuPage();
  QWidget* createLodgingsPage();
  QWidget* createGuestOfBox();

  QLineEdit* boundLine(const QString& field, Table& table, int maxLength = 0);
  QCheckBox* boundCheck(const QString& field, const QString& caption = QString());
  void watchFocus(QWidget* widget); // entering hides the totals; Return moves on

  void newGuest(bool sameAddress);
  void rebuildEventChoice();
  void chooseGiftRow(int event);
  void setGuestColumnsShown(bool shown);
  void setTotalsShown(bool shown);
  void onGuestRecordChanged();

  void FirstNExit();
  void GuestExit();
  void GuestKeyPress(const QString& text);
  void AddresseeEnter();
  void EventCaptionEnter(int event);
  void EventCaptionExit();
  void MenuClick(int number);
  void GuestMenuClick(int number);
  void ThankYouClick(int event, bool ticked);
  void DetailPageChange(int page);

  Table& m_guests;
  Table& m_settings;

  GuestChooser* m_guestChooser = nullptr;
  QLineEdit* m_title = nullptr;
  QLineEdit* m_firstName = nullptr;
  QLineEdit* m_guestName = nullptr;
  QLineEdit* m_addressee = nullptr;
  QWidget* m_addresseeBox = nullptr; // the addressee with its caption and note
  QTabWidget* m_detailPages = nullptr;
  QGroupBox* m_guestMenuBox = nullptr;
  QList<QWidget*> m_guestColumnWidgets; // guest columns of the events page
  QList<QWidget*> m_totalsWidgets;
  QList<QLineEdit*> m_eventCaptions;
  std::array<QLabel*, GuestEventCount + 1> m_inviteLabels{};
  std::array<QLabel*, GuestEventCount + 1> m_rsvpLabels{};
  QLabel* m_adultsLabel = nullptr;
  QLabel* m_kidsLabel = nullptr;
  QLabel* m_maxLabel = nullptr;
  std::array<QRadioButton*, GuestEventCount + 1> m_giftRows{};
  QLabel* m_giftNotesTitle = nullptr;
  QList<QPair<FieldBinding*, QString>> m_giftDetailBindings; // binding and its stem
  QPointer<GroupEditor> m_groupEditor;

  GuestTotals m_totals;
  int m_giftRow = 1;
  bool m_totalsVisible = false;
  bool m_sameAddress = false;
  bool m_guestColumnsShown = false;
};
