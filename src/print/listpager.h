// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>

class Clock;
class PrinterCanvas;
class ShortDateFormat;

// The stop of one print run: the stop window's button requests it, the printout asks for it
// between records. Every showing of the stop window (`StopWindowScope`) has its own, so a stop
// pressed during one run never reaches the next.
class PrintStop {
public:
  void request() { m_requested = true; }
  bool requested() const { return m_requested; }

private:
  bool m_requested = false;
};

// What a list printout takes from the program besides its canvas and its rows: the clock and
// the short date format of its date stamps and the stop of the run it draws in.
struct PrintControl {
  const Clock& clock;
  const ShortDateFormat& dateFormat;
  const PrintStop& stop;
};

// The line step shared by the list printouts (guest report, to-do list, budget, seating):
// each caller gives its top margin, line pitch, page limit and left margin. When a line would
// pass the limit, a new page starts with the header "Vowcraft <date> <time>  page <n>".
class ListPager {
public:
  ListPager(PrinterCanvas& canvas, const Clock& clock, const ShortDateFormat& dateFormat,
            int topMargin, int pitch, int pageLimit, int leftMargin);

  // The line after y: y + pitch while it stays above the page limit less the top margin;
  // otherwise, on a new page under its header, two pitches below the top margin.
  int NextLine(int y);

  int pageNumber() const { return m_page; }
  void setPageNumber(int page) { m_page = page; }
  void setPageLimit(int limit) { m_limit = limit; }

private:
  PrinterCanvas& m_canvas;
  const Clock& m_clock;
  const ShortDateFormat& m_dateFormat;
  int m_top;
  int m_pitch;
  int m_limit;
  int m_left;
  int m_page = 1;
};

// Asked between records of a list printout: lets pending screen work run, so the stop window
// answers, and tells whether the user pressed stop. Screen work runs for the first record and
// then at most every 20 ms, which keeps the window responsive without slowing long lists.
class PrintStopCheck {
public:
  explicit PrintStopCheck(const PrintStop& stop) : m_stop(stop) {}
  bool stopRequested();

private:
  const PrintStop& m_stop;
  QElapsedTimer m_sinceScreenWork;
};

// "<short date> <long time>" of the clock's now, for job titles and page headers.
QString printStamp(const Clock& clock, const ShortDateFormat& dateFormat);
