// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/gueststationerypage.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// The "Invitation, Inner, Thank-You Envelopes" page: the couple's return address and the
// guest's name and address with their margins and fonts, the envelope's switches and, while
// the list shows one event's guests, that event's gift and thank-you note; beside them the
// envelope's size and the envelope as it prints.
class EnvelopePage : public GuestStationeryPage {
  Q_OBJECT

public:
  explicit EnvelopePage(const StationeryServices& services, QWidget* parent = nullptr);

  QString guestText(const GuestAddress& address) const override;
  void screenShown() override;

  // The gift boxes follow the event of the guest list; none for all guests (0).
  void setGiftEvent(int event);

private:
  QGroupBox* createReturnAddressBox();
  QGroupBox* createGuestAddressBox();
  QGroupBox* createOptionsBox();
  void switchInnerEnvelope();
  void alignPreviews() override;
  QList<QLineEdit*> marginBoxes() const override { return m_margins; }
  StationeryPrint::Page pageWith(const QString& guestText,
                                 const QList<double>& margins) const override;

  bool m_rememberedNoReturn = false;         // "Do Not Print Return Address" before "Inner" came on
  QPlainTextEdit* m_returnAddress = nullptr; // AddMemo2
  QCheckBox* m_inner = nullptr;
  QCheckBox* m_noReturn = nullptr;
  QCheckBox* m_landscape = nullptr;
  QLineEdit* m_gift = nullptr;
  QCheckBox* m_thankYou = nullptr;
  QLabel* m_giftLabel = nullptr;
  QList<QWidget*> m_returnAddressControls;
  QList<QLineEdit*> m_margins; // guest top and left, return address top and left
};
