// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttotalspanel.h"

#include "guests/guestpanel.h"
#include "guests/guesttotals.h"

#include <QGridLayout>
#include <QLabel>

// Each entry puts a caption at (row, column) and its value label one column to its right. It also
// writes the new value label into the member that `label` points at. Adults and Children share row
// 0, and Maximum Possible sits under Adults.
GuestTotalsPanel::GuestTotalsPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TotalsPanel"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 0, 4, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  const struct {
    const char* name;
    const char* caption;
    QLabel** label;
    int row, column;
  } counts[] = {{"AdultsLabel", "Adults All", &m_adults, 0, 0},
                {"KidsLabel", "Children All", &m_children, 0, 2},
                {"MaxLabel", "Maximum Possible", &m_maximum, 1, 0}};
  for (const auto& c : counts) {
    auto* caption = smallLabel(QString::fromLatin1(c.caption), this);
    *c.label = smallLabel(QString(), this);
    (*c.label)->setObjectName(QString::fromLatin1(c.name));
    QFont bold = (*c.label)->font();
    bold.setBold(true);
    (*c.label)->setFont(bold);
    grid->addWidget(caption, c.row, c.column);
    grid->addWidget(*c.label, c.row, c.column + 1);
    m_counts << caption << *c.label;
  }
  // Columns 1 and 3 hold the values, so they take any spare width while the captions keep their
  // natural size.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  for (QWidget* widget : std::as_const(m_counts))
    keepRoomWhenHidden(widget);
}

void GuestTotalsPanel::showTotals(const GuestTotals& totals) {
  m_adults->setText(QString::number(totals.adults));
  m_children->setText(QString::number(totals.children));
  m_maximum->setText(QString::number(totals.maximumPossible()));
}

// Captions and values show and hide together, because m_counts holds both.
void GuestTotalsPanel::setCountsShown(bool shown) {
  for (QWidget* widget : std::as_const(m_counts))
    widget->setVisible(shown);
}

// sizePolicy() returns a copy, so the changed policy has to be set back on the widget to take
// effect.
void keepRoomWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}
