// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventdatepanel.h"

#include "shell/fieldbinding.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Nothing is hidden at construction; showCountdown decides which parts show once a list is open.
EventDatePanel::EventDatePanel(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs) {
  m_dateLabel = new QLabel(QStringLiteral("Date"), this);
  m_dateLabel->setObjectName(QStringLiteral("TodaysDate"));
  QFont bold = m_dateLabel->font();
  bold.setBold(true);
  m_dateLabel->setFont(bold);
  m_dateBox = new QLineEdit(this);
  m_dateBox->setObjectName(QStringLiteral("CoverWedDay"));
  m_dateBox->setAccessibleName(QStringLiteral("Event date"));
  m_dateBox->setMaxLength(16);
  // The box is as wide as the sample text "00/00/000000" plus 12 pixels, so a date with a
  // four-digit year fits without scrolling.
  m_dateBox->setFixedWidth(
      m_dateBox->fontMetrics().horizontalAdvance(QStringLiteral("00/00/000000")) + 12);
  // The filter sends the box's focus and key events through eventFilter, which turns them into the
  // entered, left and done signals.
  m_dateBox->installEventFilter(this);
  m_daysToGo = new QLabel(this);
  m_daysToGo->setObjectName(QStringLiteral("DaysToGo"));
  m_daysToGo->setFont(bold);
  m_dateHint = new QLabel(QStringLiteral("change event date here"), this);
  m_dateHint->setObjectName(QStringLiteral("DateHint"));
  m_dateHint->setStyleSheet(QStringLiteral("color: gray;"));

  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(4);
  dateRow->addWidget(m_dateLabel);
  dateRow->addWidget(m_dateBox);
  dateRow->addWidget(m_daysToGo, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(dateRow);
  layout->addWidget(m_dateHint);
}

// As in the dialog, each panel has one binding, created on the first call and retargeted with
// setField after that.
void EventDatePanel::bindDate(Table& settings, const QString& field) {
  if (m_binding)
    m_binding->setField(field);
  else
    m_binding = FieldBinding::bind(m_dialogs, m_dateBox, settings, field);
}

void EventDatePanel::commit() {
  // Before bindDate there is no binding and nothing is written.
  if (m_binding)
    m_binding->commit();
}

QString EventDatePanel::text() const { return m_dateBox->text(); }

void EventDatePanel::setFormatHint(const QString& pattern) {
  m_dateBox->setToolTip(QStringLiteral("Use ") + pattern +
                        QStringLiteral("  (4 digit year)  format - TAB when done"));
}

// When dated is false, the box and hint are hidden, both labels are cleared and days is ignored.
// showCountdown(true, 42) shows "  in 42 days", and a past date shows a negative count such as "
// in -3 days".
void EventDatePanel::showCountdown(bool dated, int days) {
  m_dateBox->setVisible(dated);
  m_dateHint->setVisible(dated);
  if (!dated) {
    m_dateLabel->clear();
    m_daysToGo->clear();
    return;
  }
  // The label is set back to "Date" because an undated call before this one cleared it.
  m_dateLabel->setText(QStringLiteral("Date"));
  m_daysToGo->setText(QStringLiteral("  in ") + QString::number(days) + QStringLiteral(" days"));
}

void EventDatePanel::showDaysLeft(int days) {
  // This drops the "in": 42 gives "  42 days". It also replaces the typing hint that was set when
  // the box took the focus.
  m_daysToGo->setText(QStringLiteral("  ") + QString::number(days) + QStringLiteral(" days"));
}

bool EventDatePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_dateBox)
    return QWidget::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::FocusIn:
    // While the box has the focus, the countdown label shows a typing hint. showDaysLeft or
    // showCountdown puts a count back.
    m_daysToGo->setText(QStringLiteral(" <TAB> - Done"));
    Q_EMIT entered();
    break;
  case QEvent::FocusOut: {
    // Switching to another window or opening a menu is not leaving the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      Q_EMIT left();
    break;
  }
  case QEvent::KeyPress: {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Q_EMIT done();
      // Returning true consumes Return and Enter, so the box never sees them. The owner decides
      // where the focus goes on done.
      return true;
    }
    break;
  }
  default:
    break;
  }
  // All other events on the box pass through unchanged, and FocusIn and FocusOut are never
  // consumed.
  return QWidget::eventFilter(watched, event);
}
