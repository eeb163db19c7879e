// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>

class QLabel;
struct GuestTotals;

// The head counts of the quick totals: adults ("AdultsLabel"), children ("KidsLabel") and the
// most who may come ("MaxLabel"). Hidden, they keep their room, so nothing jumps when they
// show.
class GuestTotalsPanel : public QFrame {
  Q_OBJECT

public:
  explicit GuestTotalsPanel(QWidget* parent);

  void showTotals(const GuestTotals& totals);
  void setCountsShown(bool shown);

private:
  QLabel* m_adults = nullptr;
  QLabel* m_children = nullptr;
  QLabel* m_maximum = nullptr;
  QList<QWidget*> m_counts; // the labels and their captions
};

// Hides and shows `widget` without giving its room away.
void keepRoomWhenHidden(QWidget* widget);
