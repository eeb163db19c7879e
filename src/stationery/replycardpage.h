// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/gueststationerypage.h"
#include "stationery/replysamples.h"

class QLabel;
class QLayout;
class QLineEdit;
class QScrollBar;

// The "RSVP Cards" page: the card's own text (kept in the settings record, with sample
// wordings to scroll through) and the card as it prints, the guest's name first, in text and
// as a picture on the card's stock.
class ReplyCardPage : public GuestStationeryPage {
  Q_OBJECT

public:
  explicit ReplyCardPage(const StationeryServices& services, QWidget* parent = nullptr);

  QString guestText(const GuestAddress& address) const override;
  void screenShown() override;

  // Reads the sample wordings of the data folder again; a file that cannot be read is told
  // and the samples stay as they were.
  void loadSamples();

private:
  QLayout* createSamplesRow();
  QWidget* createOptionsBox();
  void showCardView(bool card);
  void takeSample(int position);
  void alignPreviews() override;
  QList<QLineEdit*> marginBoxes() const override { return m_margins; }
  StationeryPrint::Page pageWith(const QString& guestText,
                                 const QList<double>& margins) const override;

  ReplySamples m_samples;
  QPlainTextEdit* m_cardText = nullptr; // RSVPDBMemo
  QScrollBar* m_samplesBar = nullptr;
  QCheckBox* m_lock = nullptr;
  QCheckBox* m_lineFeed = nullptr;
  QCheckBox* m_landscape = nullptr;
  QList<QLineEdit*> m_margins; // top, left
  QList<QWidget*> m_cardViewControls;
  QList<QWidget*> m_setupViewControls;
};
