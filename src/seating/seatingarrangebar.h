// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>

class QPushButton;
class QSpinBox;

// The row above the seating plan's trees: the arranger's buttons, the caterer's sheet and the
// seats of the selected table.
class SeatingArrangeBar : public QWidget {
  Q_OBJECT

public:
  explicit SeatingArrangeBar(QWidget* parent = nullptr);

  // "Arrange Seats" needs the rules and table sizes open.
  void setArrangeEnabled(bool enabled);
  // "Re-seat" and "Caterer's Sheet" need a plan.
  void setPlanCommandsEnabled(bool enabled);
  // The seats of the selected table; without one the box shows a dash and is off. Quiet: only
  // the user's changes are told.
  void showSeats(std::optional<int> seats);
  void setSeatsEnabled(bool enabled);

Q_SIGNALS:
  // "Arrange Seats" (`reseat` false) and "Re-seat".
  void arrangeRequested(bool reseat);
  void catererSheetRequested();
  // The user gave the selected table this many seats.
  void seatsChanged(int seats);

private:
  QPushButton* m_arrange = nullptr;
  QPushButton* m_reseat = nullptr;
  QPushButton* m_caterer = nullptr;
  QSpinBox* m_seats = nullptr;
};
