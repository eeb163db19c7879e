// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "guests/guestpanel.h"
#include "guests/guesttables.h"

#include <QList>
#include <array>

class QGridLayout;
struct GuestTotals;

// The "Events - RSVP" page: for each of the nine events whether the guest is invited and
// replied yes or no, the same for the guest's own guest, the event captions the user may
// edit ("EventCaption1".."9"), the quick totals per event ("InviteLabel1".."9",
// "RSVPLabel1".."9", "IncludesGuestsLabel"), the attendant assignment and whose guests they
// are ("GuestOfCaption3".."6").
class GuestEventsPage : public GuestPanel {
  Q_OBJECT

public:
  GuestEventsPage(AppContext& context, QWidget* parent);

  // The caption boxes of events 1..9, which other pages name their rows after.
  const QList<QLineEdit*>& eventCaptions() const { return m_eventCaptions; }

  void setGuestColumnsShown(bool shown);
  void showTotals(const GuestTotals& totals);
  void setTotalsShown(bool shown);

Q_SIGNALS:
  // The user left an event's caption: the choices that list the events follow it.
  void captionLeft();

private:
  void createEventRows(QGridLayout* rows);
  QWidget* createAttendantBox();
  QWidget* createGuestOfBox();
  void enterCaption(int event);

  QList<QLineEdit*> m_eventCaptions;
  QList<QWidget*> m_guestColumns;
  QList<QWidget*> m_totals;
  std::array<QLabel*, GuestEventCount + 1> m_invited{};
  std::array<QLabel*, GuestEventCount + 1> m_repliedYes{};
};
