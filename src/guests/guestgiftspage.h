// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guestpanel.h"
#include "guests/guesttables.h"

#include <QList>
#include <QPair>
#include <array>

class FieldBinding;
class QRadioButton;
class QVBoxLayout;

// The "Gifts" page: a row per event with the gift and whether a thank-you note went
// ("DBCheckBox61".."69"), and below the details of the gift of the row chosen with
// "RadioButton1".."9": registered, returned, when received and thanked, the store and notes.
class GuestGiftsPage : public GuestPanel {
  Q_OBJECT

public:
  // The rows take their names from the event captions' boxes.
  GuestGiftsPage(AppContext& context, const QList<QLineEdit*>& eventCaptions, QWidget* parent);

  // Shows the details of the gift of `event` and ticks its row.
  void chooseGift(int event);
  // The event captions 1..9 the rows show.
  void setEventCaptions(const QStringList& captions);

private:
  void createRows(QVBoxLayout* layout, const QList<QLineEdit*>& eventCaptions);
  void createDetails(QVBoxLayout* layout);
  void showGiftDetails(int event);
  void tickThankYou(int event, bool ticked);

  std::array<QRadioButton*, GuestEventCount + 1> m_rows{};
  QLabel* m_notesTitle = nullptr;
  QList<QPair<FieldBinding*, QString>> m_detailBindings; // binding and its stem
  int m_chosen = 1;
};
