// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/caterersheet.h"

#include "print/listpager.h"
#include "print/printercanvas.h"
#include "seating/seatpeople.h"
#include "seating/seatplanner.h"

#include <QFont>
#include <QHash>

#include <algorithm>

namespace {

// Menu numbers outside 1..CatererMenuCount, including 0 and negatives, are counted in slot 0, "No
// choice".
int menuNumber(int menu) { return menu >= 1 && menu <= CatererMenuCount ? menu : 0; }

// The menu a node's text ends in, for a person no record names.
int menuOfText(const QString& text, const QStringList& captions) {
  // Captions are matched case-insensitively as a " - caption" suffix, and the lowest-numbered
  // match wins. For example, "Ann - Fish" with "fish" as the second caption gives menu 2. Empty
  // captions never match.
  for (int n = 1; n <= CatererMenuCount; ++n) {
    const QString caption = captions.value(n - 1);
    if (!caption.isEmpty() && text.endsWith(QStringLiteral(" - ") + caption, Qt::CaseInsensitive))
      return n;
  }
  return 0;
}

void count(CatererCounts& counts, bool child, int menu) {
  ++counts.people;
  counts.children += child ? 1 : 0;
  ++counts.menus[menuNumber(menu)];
}

// Runs of digits compare by value, the rest ignoring case, whatever the locale.
int compareNaturally(const QString& a, const QString& b) {
  // Leading zeros are stripped, keeping one digit, so "007" equals "7". The shorter run is then
  // the smaller number. For example, "Table # 2" against "Table # 10" compares "2" with "10";
  // length 1 is less than 2, so the result is -1.
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i].isDigit() && b[j].isDigit()) {
      const qsizetype startA = i, startB = j;
      while (i < a.size() && a[i].isDigit())
        ++i;
      while (j < b.size() && b[j].isDigit())
        ++j;
      QStringView x = QStringView(a).mid(startA, i - startA);
      QStringView y = QStringView(b).mid(startB, j - startB);
      while (x.size() > 1 && x.front() == u'0')
        x = x.mid(1);
      while (y.size() > 1 && y.front() == u'0')
        y = y.mid(1);
      if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
      if (const int order = x.compare(y); order != 0)
        return order;
      continue;
    }
    // Other characters are compared one UTF-16 unit at a time, case-insensitively, so "a" and "A"
    // tie.
    const int order =
        QStringView(a).mid(i, 1).compare(QStringView(b).mid(j, 1), Qt::CaseInsensitive);
    if (order != 0)
      return order;
    ++i;
    ++j;
  }
  // When all compared characters tie, the string with characters left over sorts later; equal
  // lengths give 0.
  return (a.size() - i > 0 ? 1 : 0) - (b.size() - j > 0 ? 1 : 0);
}

QString tableKey(const NodePath& path) {
  // The key joins the side and the table number, so side 1, table 3 gives "1:3".
  return QStringLiteral("%1:%2").arg(int(path.side)).arg(path.table);
}

} // namespace

// A menu column appears when its caption is not blank or someone chose it. "No choice" comes last,
// and only when someone counts there. Because this reads totals, it is meaningful only after
// readCatererSheet has summed them.
QList<int> CatererSheet::shownMenus() const {
  QList<int> menus;
  for (int n = 1; n <= CatererMenuCount; ++n)
    if (!menuCaptions.value(n - 1).trimmed().isEmpty() || totals.menus[n] > 0)
      menus.append(n);
  if (totals.menus[0] > 0)
    menus.append(0);
  return menus;
}

QString CatererSheet::menuHeading(int menu) const {
  if (menu == 0)
    return QStringLiteral("No choice");
  const QString caption = menuCaptions.value(menu - 1).trimmed();
  return caption.isEmpty() ? QStringLiteral("Menu %1").arg(menu) : caption;
}

CatererSheet readCatererSheet(const SeatingPlan& plan, const QList<SeatingGuest>& guests,
                              const SeatingOptions& options, const QStringList& menuCaptions,
                              const QList<SeatTableEntry>& tableEntries) {
  CatererSheet sheet;
  sheet.menuCaptions = menuCaptions;
  const QList<PlanPerson> people = peopleOfGuests(guests, options);
  const PlanPlaces places = placesInPlan(plan, people);

  // Row indices are taken in plan order and used for counting before the sort; the sort then moves
  // whole rows with their counts.
  QHash<QString, int> rowOf;
  for (const NodePath& path : planTables(plan)) {
    rowOf.insert(tableKey(path), int(sheet.tables.size()));
    const QString name = plan.node(path).text;
    sheet.tables.append({name, seatsOf(tableEntries, name, options.maxPerTable), {}});
  }
  QHash<SeatPerson, const PlanPerson*> byKey;
  for (const PlanPerson& person : people)
    byKey.insert(person.key, &person);
  // Seated people are counted at their table with their own child flag and menu.
  for (auto it = places.seated.cbegin(); it != places.seated.cend(); ++it) {
    const PlanPerson& person = *byKey.value(it.key());
    count(sheet.tables[rowOf.value(tableKey(it.value()))].counts, person.child, person.menu);
  }
  // Nodes with no person record count as adults, with the menu taken from the node's text.
  for (const NodePath& path : places.unlisted)
    count(sheet.tables[rowOf.value(tableKey(path))].counts, false,
          menuOfText(plan.node(path).text, menuCaptions));
  // The caterer walks the room by number: "Table # 2" before "Table # 10", whichever tree.
  std::stable_sort(sheet.tables.begin(), sheet.tables.end(),
                   [](const CatererTable& a, const CatererTable& b) {
                     return compareNaturally(a.name, b.name) < 0;
                   });
  // Totals are summed from the rows, so they always agree with the printed rows.
  for (const CatererTable& table : std::as_const(sheet.tables)) {
    sheet.totals.people += table.counts.people;
    sheet.totals.children += table.counts.children;
    for (int n = 0; n <= CatererMenuCount; ++n)
      sheet.totals.menus[n] += table.counts.menus[n];
  }
  return sheet;
}

CatererSheet readCatererSheet(const SeatingPlan& plan, const SeatingSituation& situation) {
  return readCatererSheet(plan, situation.guests, situation.options, situation.menuCaptions,
                          situation.tableEntries);
}

namespace {

// The sheet's columns: the table's name, then numbers right-aligned under wrapped headings.
class CatererPrintout {
public:
  // The canvas and the sheet are held by reference and must outlive the printout.
  CatererPrintout(PrinterCanvas& canvas, const CatererSheet& sheet, PrintControl control)
      : m_canvas(canvas), m_sheet(sheet), m_control(control) {}

  bool print() {
    // If the canvas refuses to start a document, nothing is printed and the result is false.
    if (!m_canvas.beginDocument(QStringLiteral("Vowcraft - Caterer's Sheet")))
      return false;
    layOut();
    ListPager pager(m_canvas, m_control.clock, m_control.dateFormat, m_top, m_pitch,
                    m_canvas.pageHeight(), m_left);
    pager.setPageNumber(1);
    m_canvas.textOut(m_left, m_top,
                     QStringLiteral("Vowcraft - Caterer's Sheet ") +
                         printStamp(m_control.clock, m_control.dateFormat));
    // The title takes the first line and a blank line follows, so the headings start two pitches
    // down.
    int y = headings(m_top + 2 * m_pitch);
    int page = pager.pageNumber();
    PrintStopCheck stop(m_control.stop);
    for (const CatererTable& table : m_sheet.tables) {
      // A stop request ends the document with the rows printed so far and still reports true.
      if (stop.stopRequested()) {
        m_canvas.endDocument();
        return true;
      }
      row(elided(table.name), QString::number(table.seats), table.counts, y);
      y = pager.NextLine(y);
      // When the pager starts a new page, the headings are repeated at the top of it.
      if (pager.pageNumber() != page) {
        page = pager.pageNumber();
        y = headings(y);
      }
    }
    // A rule goes under the last row. Totals sit a quarter pitch below it; their empty seats cell
    // is left blank.
    m_canvas.setPen(1);
    m_canvas.moveTo(m_left, y);
    m_canvas.lineTo(m_right, y);
    y += m_pitch / 4;
    row(QStringLiteral("Totals"), QString(), m_sheet.totals, y);
    m_canvas.endDocument();
    return true;
  }

private:
  QStringList headingTexts() const {
    QStringList texts{QStringLiteral("Seats"), QStringLiteral("Guests"),
                      QStringLiteral("Children")};
    for (int menu : m_menus)
      texts << m_sheet.menuHeading(menu);
    return texts;
  }

  // Margins are half an inch and the column gap is a tenth of an inch. Sizes from 10 pt down to 6
  // pt are tried, and the first that leaves the names 1.5 inches wins. If none does, the 6 pt
  // layout stays, with names given at least half an inch.
  void layOut() {
    m_menus = m_sheet.shownMenus();
    const int dpi = m_canvas.dotsPerInchX();
    m_top = m_canvas.dotsPerInchY() / 2;
    m_left = dpi / 2;
    m_right = m_canvas.pageWidth() - dpi / 2;
    m_gap = dpi / 10;
    // Smaller type until the number columns leave the names an inch and a half.
    for (int points = 10; points >= 6; --points) {
      m_canvas.setFont(QFont(QStringLiteral("Arial"), points));
      // The pitch is 1.2 times the height of a sample holding a tall capital and descenders.
      m_pitch = int(1.2 * m_canvas.textHeight(QStringLiteral("IjJ")));
      m_widths.clear();
      int total = 0;
      const int cap = dpi; // a heading wider than an inch wraps
      // Each column is at least as wide as "00000" and as its longest word, since words are never
      // split. It also grows to the heading's full width up to an inch, so a heading wider than
      // that wraps.
      for (const QString& heading : headingTexts()) {
        int width = m_canvas.textWidth(QStringLiteral("00000"));
        for (const QString& word : heading.split(QLatin1Char(' ')))
          width = std::max(width, m_canvas.textWidth(word));
        width = std::max(width, std::min(cap, m_canvas.textWidth(heading)));
        m_widths.append(width);
        total += width + m_gap;
      }
      m_nameWidth = m_right - m_left - total;
      if (m_nameWidth >= 3 * dpi / 2)
        break;
    }
    m_nameWidth = std::max(m_nameWidth, dpi / 2);
  }

  // The headings from y, wrapped in their columns, with a rule beneath; the next line's y.
  int headings(int y) {
    const QStringList texts = headingTexts();
    int lines = 1;
    QList<QStringList> wrapped;
    for (int c = 0; c < texts.size(); ++c) {
      wrapped.append(m_canvas.wrapLines(m_widths[c], texts[c]));
      lines = std::max(lines, int(wrapped.last().size()));
    }
    // Headings sit on the bottom line, the first column's too.
    m_canvas.textOut(m_left, y + (lines - 1) * m_pitch, QStringLiteral("Table"));
    int right = m_left + m_nameWidth;
    for (int c = 0; c < texts.size(); ++c) {
      right += m_gap + m_widths[c];
      const QStringList& block = wrapped[c];
      for (int l = 0; l < block.size(); ++l)
        m_canvas.textOut(right - m_canvas.textWidth(block[l]),
                         y + (lines - int(block.size()) + l) * m_pitch, block[l]);
    }
    y += lines * m_pitch;
    m_canvas.setPen(1);
    m_canvas.moveTo(m_left, y);
    m_canvas.lineTo(m_right, y);
    // The next line starts a quarter pitch below the rule.
    return y + m_pitch / 4;
  }

  void row(const QString& name, const QString& seats, const CatererCounts& counts, int y) {
    m_canvas.textOut(m_left, y, name);
    // The cells follow the same order as headingTexts, and the right edges are worked out as in
    // headings, so numbers line up under their headings.
    QStringList cells{seats, QString::number(counts.people), QString::number(counts.children)};
    for (int menu : m_menus)
      cells << QString::number(counts.menus[menu]);
    int right = m_left + m_nameWidth;
    for (int c = 0; c < cells.size(); ++c) {
      right += m_gap + m_widths[c];
      if (!cells[c].isEmpty())
        m_canvas.textOut(right - m_canvas.textWidth(cells[c]), y, cells[c]);
    }
  }

  // Characters are chopped one at a time until the text plus "..." fits. If nothing fits, only
  // "..." remains.
  QString elided(const QString& name) const {
    if (m_canvas.textWidth(name) <= m_nameWidth)
      return name;
    QString text = name;
    const QString dots = QStringLiteral("...");
    while (!text.isEmpty() && m_canvas.textWidth(text + dots) > m_nameWidth)
      text.chop(1);
    return text + dots;
  }

  PrinterCanvas& m_canvas;
  const CatererSheet& m_sheet;
  PrintControl m_control;
  QList<int> m_menus;
  QList<int> m_widths;
  int m_top = 0, m_left = 0, m_right = 0, m_gap = 0, m_pitch = 0, m_nameWidth = 0;
};

} // namespace

bool drawCatererSheet(PrinterCanvas& canvas, const CatererSheet& sheet, PrintControl control) {
  return CatererPrintout(canvas, sheet, control).print();
}
