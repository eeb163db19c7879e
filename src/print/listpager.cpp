// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/listpager.h"

#include "print/printercanvas.h"
#include "shell/clock.h"
#include "store/shortdateformat.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

ListPager::ListPager(PrinterCanvas& canvas, const Clock& clock, const ShortDateFormat& dateFormat,
                     int topMargin, int pitch, int pageLimit, int leftMargin)
    : m_canvas(canvas), m_clock(clock), m_dateFormat(dateFormat), m_top(topMargin), m_pitch(pitch),
      m_limit(pageLimit), m_left(leftMargin) {}

// The comparison is strict. With top 100, pitch 50 and limit 1100, y 900 returns 950, but y 950
// gives 1000, which is not below 1000, so a new page starts. The page number rises before its
// header is drawn, so the first overflow prints "page 2".
int ListPager::NextLine(int y) {
  if (y + m_pitch < m_limit - m_top)
    return y + m_pitch;
  m_canvas.newPage();
  ++m_page;
  m_canvas.textOut(m_left, m_top,
                   QStringLiteral("Vowcraft ") + printStamp(m_clock, m_dateFormat) +
                       QStringLiteral("  page ") + QString::number(m_page));
  return m_top + 2 * m_pitch;
}

QString printStamp(const Clock& clock, const ShortDateFormat& dateFormat) {
  const QDateTime now = clock.now();
  // The locale's long time without its time zone, which a printed page has no use for.
  QString timeFormat = QLocale::system().timeFormat(QLocale::LongFormat);
  // Trailing and leading time-zone letters are stripped along with their spaces, so "h:mm:ss AP t"
  // becomes "h:mm:ss AP".
  timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
  timeFormat.remove(QRegularExpression(QStringLiteral("^\\s*t+\\s*")));
  return dateFormat.format(now.date()) + QLatin1Char(' ') +
         QLocale::system().toString(now.time(), timeFormat);
}

bool PrintStopCheck::stopRequested() {
  // The timer is invalid until the first call, so screen work runs at once for the first record
  // and afterwards only once 20 ms have passed since it last ran.
  if (!m_sinceScreenWork.isValid() || m_sinceScreenWork.elapsed() >= 20) {
    QCoreApplication::processEvents();
    m_sinceScreenWork.start();
  }
  return m_stop.requested();
}
