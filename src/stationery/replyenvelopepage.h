// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/gueststationerypage.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;

// The "RSVP Envelopes" page: the envelope a guest sends the reply card back in, addressed to
// the couple with the guest as its sender, each text with its margins and font, and the
// envelope's size with the envelope as it prints.
class ReplyEnvelopePage : public GuestStationeryPage {
  Q_OBJECT

public:
  explicit ReplyEnvelopePage(const StationeryServices& services, QWidget* parent = nullptr);

  QString guestText(const GuestAddress& address) const override;
  void screenShown() override;

private:
  QList<QLineEdit*> addMargins(QGroupBox* box, QGridLayout* layout, const char* topEdit,
                               const QString& topField, const char* topUp, const char* topDown,
                               const char* leftEdit, const QString& leftField, const char* leftUp,
                               const char* leftDown);
  QGroupBox* createOptionsBox();
  void alignPreviews() override;
  QList<QLineEdit*> marginBoxes() const override { return m_margins; }
  StationeryPrint::Page pageWith(const QString& guestText,
                                 const QList<double>& margins) const override;

  QPlainTextEdit* m_coupleAddress = nullptr; // ReturnDBMemo
  QCheckBox* m_landscape = nullptr;
  QList<QLineEdit*> m_margins; // the couple's top and left, the guest's top and left
};
