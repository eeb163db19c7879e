// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/threemonthcalendar.h"

#include "shell/clock.h"
#include "shell/readablecolor.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

// Draws three consecutive months from a CalendarMonths layout, keeps a single inclusive date range
// as the selection, and marks today's date, taken from the clock, with a red frame. A press on a
// day selects it quietly and the release emits selectionChanged; if that day is a grey cell from a
// neighbouring month, the shown months then shift by one. A press on a month button steps once at
// once and then repeats through a timer, first after 500 ms and then every 200 ms, until the
// release stops it. setSelection emits only when the range really changes, and the month setters
// only repaint.
ThreeMonthCalendar::ThreeMonthCalendar(const Clock& clock, QWidget* parent)
    : QWidget(parent), m_clock(clock) {
  setFixedSize(CalendarMonths::size());
  // Taking the focus on a click makes an open grid edit finish before the grid moves.
  setFocusPolicy(Qt::ClickFocus);
  QFont dayFont(QStringLiteral("MS Sans Serif"));
  dayFont.setPointSize(8);
  setFont(dayFont);
  // The timer repeats rather than firing once; repeatStep shortens its interval after the first
  // tick.
  m_repeat.setSingleShot(false);
  connect(&m_repeat, &QTimer::timeout, this, &ThreeMonthCalendar::repeatStep);
  // The shown months open on today's month.
  const QDate today = m_clock.today();
  m_months.setFirstMonth(today.year(), today.month());
}

void ThreeMonthCalendar::setYear(int year) {
  m_months.setYear(year);
  update();
}

void ThreeMonthCalendar::setMonth(int month) {
  m_months.setMonth(month);
  update();
}

void ThreeMonthCalendar::setFirstMonth(int year, int month) {
  m_months.setFirstMonth(year, month);
  update();
}

void ThreeMonthCalendar::setSelection(const QDate& from, const QDate& to) {
  QDate start = from;
  QDate end = to;
  // Clearing both ends lets isSelected test only the start for validity.
  if (!start.isValid() || !end.isValid())
    start = end = QDate();
  // Setting the same range again neither repaints nor emits, so listeners are not called for a
  // no-op.
  if (start == m_selectionStart && end == m_selectionEnd)
    return;
  m_selectionStart = start;
  m_selectionEnd = end;
  update();
  Q_EMIT selectionChanged();
}

bool ThreeMonthCalendar::isSelected(const QDate& date) const {
  // Both ends count; a range given with from later than to matches no date.
  return m_selectionStart.isValid() && date >= m_selectionStart && date <= m_selectionEnd;
}

void ThreeMonthCalendar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Midlight));
  for (int block = 0; block < CalendarMonths::MonthsAcross; ++block)
    paintBlock(painter, block);
  // The month buttons are painted after the blocks so they sit on top of the outer captions.
  paintMonthButton(painter, CalendarMonths::previousButtonRect(), true);
  paintMonthButton(painter, CalendarMonths::nextButtonRect(), false);
}

void ThreeMonthCalendar::paintBlock(QPainter& painter, int block) {
  const CalendarMonths::Block& b = m_months.blocks()[block];
  const QRect area = CalendarMonths::blockRect(block);

  // Caption: a raised flat panel with the month and year.
  const QRect caption = CalendarMonths::captionRect(block);
  painter.fillRect(caption, palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(caption.topLeft(), caption.topRight());
  painter.drawLine(caption.topLeft(), caption.bottomLeft());
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawLine(caption.bottomLeft(), caption.bottomRight());
  painter.drawLine(caption.topRight(), caption.bottomRight());
  // Keep the text clear of the month buttons in the outer captions.
  const QRect textRect =
      caption.adjusted(CalendarMonths::CaptionHeight, 0, -CalendarMonths::CaptionHeight, 0);
  const QLocale locale;
  const QString title = locale.standaloneMonthName(b.month, QLocale::LongFormat) +
                        QLatin1Char(' ') + QString::number(b.year);
  painter.setPen(readableOn(Qt::black, palette().color(QPalette::Button)));
  // A title wider than the inset area is cut short with an ellipsis rather than running under the
  // buttons.
  painter.drawText(textRect, Qt::AlignCenter,
                   painter.fontMetrics().elidedText(title, Qt::ElideRight, textRect.width()));

  // Weekday letters, Sunday first, with a line under them.
  const int titleTop = CalendarMonths::CaptionHeight;
  for (int column = 0; column < 7; ++column) {
    const int weekday = column == 0 ? 7 : column; // Qt counts Monday as 1, Sunday as 7
    const QRect cell(area.left() + CalendarMonths::BorderWidth + column * CalendarMonths::DayWidth,
                     titleTop, CalendarMonths::DayWidth, CalendarMonths::TitleHeight);
    // Only the first letter of the locale's standalone day name is drawn.
    painter.drawText(cell, Qt::AlignCenter, locale.standaloneDayName(weekday).left(1));
  }
  const int lineY = titleTop + CalendarMonths::TitleHeight;
  painter.drawLine(area.left() + CalendarMonths::BorderWidth, lineY,
                   area.right() - CalendarMonths::BorderWidth, lineY);

  for (const CalendarMonths::Cell& cell : m_months.cells(block))
    paintCell(painter, cell);

  // Divider at the block's right edge, below the caption.
  painter.setPen(Qt::gray);
  painter.drawLine(area.right(), CalendarMonths::CaptionHeight, area.right(), area.bottom());
}

void ThreeMonthCalendar::paintCell(QPainter& painter, const CalendarMonths::Cell& cell) {
  const bool selected = isSelected(cell.date);
  const QColor background =
      selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Midlight);
  QColor text =
      selected ? palette().color(QPalette::HighlightedText) : readableOn(Qt::black, background);
  // Days from the neighbouring months are grey unless selected, when they take the highlight text
  // colour.
  if (cell.adjacent && !selected)
    text = QColor(0xC0, 0xC0, 0xC0);
  const QRect frame = cell.rect.adjusted(0, 0, -1, -1);
  painter.fillRect(cell.rect, background);
  // The frame is drawn in the background colour except on today, so only today shows an outline;
  // it is one pixel smaller than the cell so its right and bottom edges stay inside.
  painter.setPen(cell.date == m_clock.today() ? QColor(Qt::red) : background);
  painter.drawRect(frame);
  painter.setPen(text);
  painter.drawText(cell.rect, Qt::AlignCenter, QString::number(cell.date.day()));
}

void ThreeMonthCalendar::paintMonthButton(QPainter& painter, const QRect& square, bool previous) {
  const QRectF inner = QRectF(square).adjusted(2, 2, -2, -2);
  const qreal midY = inner.center().y();
  // A small solid triangle, half as wide as it is tall, centred in the square.
  const qreal halfWidth = inner.height() / 4;
  const qreal cx = inner.center().x();
  QPolygonF triangle;
  if (previous)
    triangle << QPointF(cx - halfWidth, midY) << QPointF(cx + halfWidth, inner.top() + 2)
             << QPointF(cx + halfWidth, inner.bottom() - 2);
  else
    triangle << QPointF(cx + halfWidth, midY) << QPointF(cx - halfWidth, inner.top() + 2)
             << QPointF(cx - halfWidth, inner.bottom() - 2);
  // save and restore keep the antialiasing, empty pen and brush out of later painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(QPalette::ButtonText));
  painter.drawPolygon(triangle);
  painter.restore();
}

void ThreeMonthCalendar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  const QPoint point = event->position().toPoint();
  if (CalendarMonths::previousButtonRect().contains(point) ||
      CalendarMonths::nextButtonRect().contains(point)) {
    // The button under the pointer decides the direction: -1 for previous, 1 for next.
    m_repeatDelta = CalendarMonths::previousButtonRect().contains(point) ? -1 : 1;
    repeatStep();
    // One step happens on the press itself; the timer then waits 500 ms before repeating.
    m_repeat.start(500);
    return;
  }
  const QDate date = m_months.dateAt(point);
  if (!date.isValid())
    return;
  m_dayPressed = true;
  // The change is announced on release, so that a press on the selected day counts too.
  const QSignalBlocker quiet(this);
  setSelection(date, date);
}

void ThreeMonthCalendar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  // Releasing ends the repeat, and the zero delta makes any further tick do nothing.
  if (m_repeat.isActive()) {
    m_repeat.stop();
    m_repeatDelta = 0;
  }
  if (!m_dayPressed)
    return;
  m_dayPressed = false;
  Q_EMIT selectionChanged();
  if (!m_selectionEnd.isValid())
    return;
  // A grey day before the first shown day moves the view back one month, and one after the last
  // month's last day moves it forward one; showing January to March, a click on a grey 2 April
  // moves the first month to February.
  if (m_selectionEnd < m_months.firstShownDay())
    setFirstMonth(monthBefore(m_months.firstShownDay()).year(),
                  monthBefore(m_months.firstShownDay()).month());
  else if (m_selectionEnd > m_months.lastMonthsLastDay()) {
    CalendarMonths next = m_months;
    next.stepMonths(1);
    setFirstMonth(next.year(), next.month());
  }
}

void ThreeMonthCalendar::repeatStep() {
  // With no month button held there is nothing to step.
  if (m_repeatDelta == 0)
    return;
  m_months.stepMonths(m_repeatDelta);
  update();
  // Switching to 200 ms once, after the first tick, makes a held button step faster than its first
  // delay.
  if (m_repeat.interval() != 200 && m_repeat.isActive())
    m_repeat.setInterval(200);
}
