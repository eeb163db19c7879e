// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/stationeryforms.h"

#include <QWidget>

class QPlainTextEdit;

// The "Setup" page of the printing screen: the note on paper stock from the data folder,
// where to buy blank stock and free fonts, the place card sheet of that stock and a carrier
// sheet for small stock.
class PrintSetupPage : public QWidget {
  Q_OBJECT

public:
  explicit PrintSetupPage(const StationeryServices& services, QWidget* parent = nullptr);

  // Reads the paper note again; one that cannot be read says so in its place.
  void showPaperNote();

Q_SIGNALS:
  // The label sheet was set to the supplier's place cards, to be seen on the labels page.
  void placeCardSheetSet();

private:
  void setPlaceCardSheet();
  void printCarrierSheet();

  StationeryServices m_s;
  QPlainTextEdit* m_paperNote = nullptr;
};
