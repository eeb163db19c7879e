// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingarrangebar.h"

#include "seating/seatplanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Every button of the row is built here. Auto-default is off so the button never becomes the
// default one that Return presses. The accessible name is the caption without the '&' that marks
// its mnemonic.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  return button;
}

} // namespace

SeatingArrangeBar::SeatingArrangeBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ArrangeRow"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  m_arrange = makeButton(ArrangeSeatsText, QStringLiteral("ArrangeSeatsButton"), this);
  m_arrange->setToolTip(QStringLiteral("Seat everyone anew, keeping every rule and table size"));
  m_reseat = makeButton(ReseatText, QStringLiteral("ReseatButton"), this);
  m_reseat->setToolTip(
      QStringLiteral("Seat newcomers, take out who no longer comes, mend broken rules, and move "
                     "as few people as possible"));
  m_caterer =
      makeButton(QStringLiteral("Caterer's Sheet"), QStringLiteral("CatererSheetButton"), this);
  // Both buttons share one signal, and the flag tells the receiver which command was asked: false
  // for Arrange Seats, true for Re-seat.
  connect(m_arrange, &QPushButton::clicked, this, [this] { Q_EMIT arrangeRequested(false); });
  connect(m_reseat, &QPushButton::clicked, this, [this] { Q_EMIT arrangeRequested(true); });
  connect(m_caterer, &QPushButton::clicked, this, &SeatingArrangeBar::catererSheetRequested);
  auto* seatsLabel = new QLabel(QStringLiteral("S&eats at table"), this);
  seatsLabel->setObjectName(QStringLiteral("SeatsLabel"));
  m_seats = new QSpinBox(this);
  m_seats->setObjectName(QStringLiteral("SeatsSpinBox"));
  // 0 is the special value, shown as "-", for no selected table; showSeats raises the minimum to 1
  // while a table is shown, so the user cannot give a table zero seats.
  m_seats->setRange(0, 999);
  m_seats->setSpecialValueText(QStringLiteral("-"));
  // With keyboard tracking off, valueChanged and so seatsChanged fire only when typing ends
  // (Return or focus lost): typing "12" gives one change to 12, not 1 and then 12.
  m_seats->setKeyboardTracking(false);
  m_seats->setToolTip(QStringLiteral("Seats at the selected table"));
  m_seats->setAccessibleName(QStringLiteral("Seats at the selected table"));
  seatsLabel->setBuddy(m_seats);
  connect(m_seats, &QSpinBox::valueChanged, this, &SeatingArrangeBar::seatsChanged);
  layout->addWidget(m_arrange);
  layout->addWidget(m_reseat);
  layout->addWidget(m_caterer);
  layout->addStretch();
  layout->addWidget(seatsLabel);
  layout->addWidget(m_seats);
}

void SeatingArrangeBar::setArrangeEnabled(bool enabled) { m_arrange->setEnabled(enabled); }

void SeatingArrangeBar::setPlanCommandsEnabled(bool enabled) {
  m_reseat->setEnabled(enabled);
  m_caterer->setEnabled(enabled);
}

void SeatingArrangeBar::showSeats(std::optional<int> seats) {
  m_seats->setEnabled(seats.has_value());
  // The blocker lasts until the method returns, so neither setMinimum, which can clamp the value,
  // nor setValue emits seatsChanged; only the user's edits reach it.
  const QSignalBlocker quiet(m_seats);
  // Without a table chosen the box shows a dash, not a size of no table.
  m_seats->setMinimum(seats ? 1 : 0);
  m_seats->setValue(seats.value_or(0));
}

void SeatingArrangeBar::setSeatsEnabled(bool enabled) { m_seats->setEnabled(enabled); }
