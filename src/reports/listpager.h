#pragma once

#include <QElapsedTimer>
#include <QString>

class PrinterCanvas;

// The line step shared by the list printouts (guest report, to-do list, budget, seating):
// each caller gives its top margin, line pitch, page limit and left margin. When a line would
// pass the limit, a new page starts with the header "Vowcraft <date> <time>  page <n>".
class ListPager {
public:
  ListPager(PrinterCanvas& canvas, int topMargin, int pitch, int pageLimit, int leftMargin);

  // The line after y: y + pitch while it stays above the page limit less the top margin;
  // otherwise, on a new page under its header, two pitches below the top margin.
  int NextLine(int y);

  int pageNumber() const { return m_page; }
  void setPageNumber(int page) { m_page = page; }
  void setPageLimit(int limit) { m_limit = limit; }

private:
  PrinterCanvas& m_canvas;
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
  bool stopRequested();

private:
  QElapsedTimer m_sinceScreenWork;
};

// "<short date> <long time>" of now, for job titles and page headers.
QString printStamp();
