// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "shell/pagescreen.h"
#include "shell/stationeryfonts.h"
#include "stationery/guestaddress.h"
#include "stationery/labelform.h"
#include "stationery/replysamples.h"
#include "stationery/stationeryprint.h"

#include <QList>
#include <functional>

class Dialogs;
class EventChooser;
class GuestSortChoice;
class PrinterCanvas;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableView;
class StopWindow;
class Table;
class TableModel;
struct AppState;
struct StationeryFonts;

// The "Printing" page: the stationery pages along the bottom, a guest chooser shared by the
// envelope, label and reply pages, and previews rebuilt from the current guest.
class TPrintForm : public PageScreen {
  Q_OBJECT

public:
  enum class Tab { Setup, Invitations, Envelopes, Labels, ReplyEnvelopes, ReplyCards, Maps };

  // What the label sheet takes, and the pages the screen hosts.
  struct Services : TLabelForm::Services {
    // The screens other subsystems place into the "Invitations" and "Maps" pages.
    std::function<PageScreen*(QWidget*)> invitations;
    std::function<PageScreen*(QWidget*)> maps;
    // Shown while a printout of many pages runs; none in tests that do not need it.
    StopWindow* stopWindow = nullptr;
  };

  explicit TPrintForm(Services services, QWidget* parent = nullptr);

  void pageShown() override;
  void pageLeaving() override;

  void showTab(Tab tab);
  TLabelForm* labelForm() const { return m_labels; }

  // The previews, rebuilt when the guest cursor moves.
  void RefreshPreviews();
  void ComboBox1Change(int index);
  void SortByComboBoxChange();
  void SetAddresseeOnly(bool on);
  void InnerCheckBoxClick();
  void EnvelopePrintClick(PrintTarget target);
  void ReplyEnvelopePrintClick(PrintTarget target);
  void ReplyCardPrintClick(PrintTarget target);
  void PrintAllClick(Tab tab, PrintTarget target);
  void CarrierSheetClick();
  void PlaceCardsToCAndJClick();
  void SamplesScroll(int position);
  void LoadReplySamples();

private:
  struct GuestPageSwitches {
    QCheckBox* title = nullptr;
    QCheckBox* addressee = nullptr;
    QCheckBox* barcode = nullptr;
    QCheckBox* deliveryPoint = nullptr;
    QCheckBox* autoIncrement = nullptr;
    QButtonGroup* align = nullptr; // id 0 Left, 1 Center
  };

  QWidget* createGuestChooser();
  QWidget* createSetupPage();
  QWidget* createEnvelopePage();
  QWidget* createReplyEnvelopePage();
  QWidget* createReplyCardPage();
  QWidget* createHostPage(const char* name);
  GuestPageSwitches createSwitches(QWidget* page, const char* prefix, bool withBarcode);
  QPushButton* fontButton(const char* name, const QString& caption, QWidget* page,
                          const StoredFontFields& fields, StationeryFont& font,
                          QPlainTextEdit* shows);
  void addPrintButtons(QWidget* page, QLayout* layout, const char* prefix, Tab tab,
                       const std::function<void(PrintTarget)>& print);

  void onTabChanged(int index);
  void applyGuestFilter();
  void refillEventChooser();
  void setGiftPanel(int event);
  void afterPrint(const GuestPageSwitches& switches);
  void alignPreviews();
  void showCardView(bool card);
  GuestAddress currentAddress() const;
  QString firstLine(const GuestAddress& address, const GuestPageSwitches& switches) const;
  std::optional<StationeryPrint::Page> envelopePage(const QString& addressText);
  std::optional<StationeryPrint::Page> replyEnvelopePage(const QString& senderText);
  std::optional<StationeryPrint::Page> replyCardPage(const QString& cardText);
  QString replyCardText(const GuestAddress& address) const;
  void runPages(const QList<StationeryPrint::Page>& pages, PrintTarget target,
                bool askPrinter = false);

  Services m_s;
  bool m_updating = false;
  int m_event = 0; // 0: all guests
  bool m_addresseeOnly = false;
  bool m_rememberedNoReturn = false;
  bool m_hostsPlaced = false;
  ReplySamples m_samples;

  QTabWidget* m_tabs = nullptr;
  QWidget* m_chooser = nullptr;
  EventChooser* m_eventBox = nullptr;
  GuestSortChoice* m_sortBox = nullptr;
  QTableView* m_grid = nullptr;
  TableModel* m_model = nullptr;
  TLabelForm* m_labels = nullptr;
  PageScreen* m_invitationScreen = nullptr;
  PageScreen* m_mapScreen = nullptr;

  QPlainTextEdit* m_paperNote = nullptr;
  QPlainTextEdit* m_envelopePreview = nullptr; // AddMemo
  QPlainTextEdit* m_returnAddress = nullptr;   // AddMemo2
  QCheckBox* m_innerBox = nullptr;
  QCheckBox* m_noReturnBox = nullptr;
  QLineEdit* m_giftEdit = nullptr;
  QCheckBox* m_thankYouBox = nullptr;
  QLabel* m_giftLabel = nullptr;
  QList<QWidget*> m_returnAddressControls;
  QList<QLineEdit*> m_envelopeMargins;       // AddEd5, AddEd6, AddEdR5, AddEdR6
  QPlainTextEdit* m_senderPreview = nullptr; // ReturnMemo
  QPlainTextEdit* m_coupleAddress = nullptr; // ReturnDBMemo
  QList<QLineEdit*> m_replyEnvelopeMargins;  // ReturnEdR5, ReturnEdR6, ReturnEd5, ReturnEd6
  QPlainTextEdit* m_cardPreview = nullptr;   // RSVPMemo
  QPlainTextEdit* m_cardSetup = nullptr;     // RSVPDBMemo
  QList<QLineEdit*> m_cardMargins;           // RSVPEd4, RSVPEd5
  QLabel* m_cardBanner = nullptr;
  QScrollBar* m_samplesBar = nullptr;
  QCheckBox* m_lockBox = nullptr;
  QCheckBox* m_lineFeedBox = nullptr;
  QList<QWidget*> m_cardViewControls;
  QList<QWidget*> m_setupViewControls;
  QButtonGroup* m_cardView = nullptr;

  GuestPageSwitches m_envelope;
  GuestPageSwitches m_replyEnvelope;
  GuestPageSwitches m_card;
};
