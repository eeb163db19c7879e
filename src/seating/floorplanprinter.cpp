// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/floorplanprinter.h"

#include "print/listpager.h"
#include "print/printercanvas.h"

#include <QFont>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// Converts metres to inches, so one metre of room takes InchesPerMetre / ratio inches of paper; at
// 1:100 that is 0.3937 in, which is 1 cm.
constexpr double InchesPerMetre = 39.37007874;
// Tried in this order, from the largest drawing (1:20) to the smallest (1:200); floorPlanScale
// takes the first that fits, so the order must stay ascending.
const QList<int> MetricRatios{20, 25, 50, 75, 100, 125, 150, 200};
// Also ascending, so the first fit is the largest drawing; each step n becomes the ratio 12n
// through ratioOf.
const QList<int> FeetPerInch{1, 2, 4, 5, 8, 10, 16}; // 1 in = n ft
constexpr double MarginInches = 0.5;
const QString FontFace = QStringLiteral("Arial");

// One paper inch standing for n feet means one paper inch is 12n room inches, so 8 ft per inch
// gives 1:96.
int ratioOf(int feetPerInch) { return feetPerInch * 12; }

// Takes the step as listed, not the ratio: feet per inch for feet, the ratio itself for metres.
// For step 100, one paper centimetre is 100 cm of room, so the note reads "1 cm is 1 m".
QString scaleNote(int step, LengthUnit unit) {
  if (unit == LengthUnit::Feet)
    return QStringLiteral("Scale 1 in = %1 ft").arg(step);
  const double metres = step / 100.0;
  return QStringLiteral("Scale 1:%1 (1 cm is %2 m)").arg(step).arg(metres);
}

// Draws one page of the room: the part of it from `origin` (metres) that fits the area.
class RoomPage {
public:
  // Dots per room metre on each axis, kept apart so a printer with unequal resolutions keeps the
  // scale both ways; at 600 dpi and 1:100 this is 600 × 39.37 / 100 ≈ 236 dots.
  RoomPage(PrinterCanvas& canvas, const FloorPlanPrint& print, int ratio, const QPointF& origin,
           const QRect& area)
      : m_canvas(canvas), m_print(print), m_origin(origin), m_area(area),
        m_perMetreX(canvas.dotsPerInchX() * InchesPerMetre / ratio),
        m_perMetreY(canvas.dotsPerInchY() * InchesPerMetre / ratio) {}

  void draw() {
    // The part of the room in metres that this page covers: it starts at the tile's origin and is
    // as large as the print area in dots divided by dots per metre.
    const QRectF shown(m_origin,
                       QSizeF(m_area.width() / m_perMetreX, m_area.height() / m_perMetreY));
    // The walls are clipped to this tile, so each tiled page draws only its own stretch of the
    // outline.
    const QRectF room = shown.intersected(QRectF(QPointF(), m_print.room.size));
    // The wall pen grows with resolution and never falls below one dot; at 600 dpi it is 10 dots.
    m_canvas.setPen(std::max(1, m_canvas.dotsPerInchX() / 60));
    m_canvas.setBrushColor(QColor());
    rectangle(room);
    m_canvas.setFont(QFont(FontFace, 9));
    for (const RoomFeature& feature : m_print.room.features) {
      // Features are clipped to the tile, and those wholly off it are skipped, so none is drawn
      // twice across pages.
      const QRectF part = feature.rect.intersected(shown);
      if (part.isEmpty())
        continue;
      m_canvas.setPen(1);
      m_canvas.setBrushColor(QColor(235, 235, 235));
      rectangle(part);
      centredText(part.center(), feature.caption);
    }
    // A table is drawn only on the page that holds its centre, and a centre with no x or y counts
    // as 0.
    for (const FloorTable& table : m_print.tables)
      if (shown.contains(QPointF(table.entry.x.value_or(0), table.entry.y.value_or(0))))
        drawTable(table);
  }

private:
  // Maps room metres to page dots, relative to the tile origin and rounded to the nearest dot;
  // with origin (5, 0), 236 dots per metre and area left 300, the point (6, 1) lands at x = 536.
  QPoint at(const QPointF& metres) const {
    return {m_area.left() + int(std::lround((metres.x() - m_origin.x()) * m_perMetreX)),
            m_area.top() + int(std::lround((metres.y() - m_origin.y()) * m_perMetreY))};
  }

  void rectangle(const QRectF& metres) {
    const QPoint topLeft = at(metres.topLeft()), bottomRight = at(metres.bottomRight());
    m_canvas.rectangle(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
  }

  // Centres the text on the point, using the canvas's own measure of its width and height.
  void centredText(const QPointF& metres, const QString& text) {
    const QPoint centre = at(metres);
    m_canvas.textOut(centre.x() - m_canvas.textWidth(text) / 2,
                     centre.y() - m_canvas.textHeight(text) / 2, text);
  }

  void drawTable(const FloorTable& table) {
    // Thinner than the walls: dpi / 100 against dpi / 60.
    m_canvas.setPen(std::max(1, m_canvas.dotsPerInchX() / 100));
    m_canvas.setBrushColor(QColor(250, 246, 236));
    const QPolygonF outline = tableOutline(table.entry, table.size);
    // A round table is drawn as the ellipse that fills the bounding box of its outline; every
    // other shape is drawn from the outline's corners.
    if (table.entry.shape == TableShape::Round) {
      const QPoint a = at(outline.boundingRect().topLeft()),
                   b = at(outline.boundingRect().bottomRight());
      m_canvas.ellipse(a.x(), a.y(), b.x(), b.y());
    } else {
      QList<QPoint> corners;
      for (const QPointF& corner : outline)
        corners.append(at(corner));
      m_canvas.polygon(corners);
    }
    // People past the table's seats are drawn round it too, on marked seats.
    const QList<QPointF> offsets = seatOffsets(
        table.entry.shape, std::max(int(table.people.size()), table.entry.seats), table.size);
    // The spacing of the first two seats in dots limits how long a name may be; with fewer than
    // two seats, four seat diameters stand in.
    const double pitch = offsets.size() > 1 ? QLineF(offsets[0], offsets[1]).length() * m_perMetreX
                                            : 4 * SeatDiameter * m_perMetreX;
    m_canvas.setFont(QFont(FontFace, 5));
    for (int seat = 0; seat < offsets.size(); ++seat) {
      const QPointF centre = seatInRoom(table.entry, offsets[seat]);
      const bool marked = m_print.marked.contains({table.path.side, table.path.table, seat});
      // A marked seat gets a red pen three times as thick: dpi / 50 against dpi / 150.
      m_canvas.setPen(std::max(1, m_canvas.dotsPerInchX() / (marked ? 50 : 150)),
                      marked ? QColor(Qt::red) : QColor(Qt::black));
      m_canvas.setBrushColor(Qt::white);
      // The drawn seat circle has half the seat diameter, with its corners a quarter diameter
      // either side of the centre.
      const QPoint a = at(centre - QPointF(SeatDiameter, SeatDiameter) / 4),
                   b = at(centre + QPointF(SeatDiameter, SeatDiameter) / 4);
      m_canvas.ellipse(a.x(), a.y(), b.x(), b.y());
      if (seat < table.people.size()) {
        // Outside the seat, away from a round table's centre or straight out from a long
        // table's side; a name beside the table keeps short, as the screen does.
        const QPointF offset = offsets[seat];
        // The direction from the table's centre out through the seat. A table that is not round
        // uses a unit step off its side instead of the seat's offset, so the name goes straight
        // out from that side.
        const QPointF out = seatInRoom(table.entry, table.entry.shape == TableShape::Round
                                                        ? offset
                                                        : QPointF(0, offset.y() < 0 ? -1 : 1)) -
                            QPointF(table.entry.x.value_or(0), table.entry.y.value_or(0));
        // Guards the division when the seat sits on the table's centre.
        const double length = std::max(1e-9, std::hypot(out.x(), out.y()));
        const QPointF u = out / length;
        // A name pointing mostly sideways (|u.x| > 0.7) may take 0.75 of the seat spacing, any
        // other 1.05; a full name wider than that is printed short.
        const double room = std::abs(u.x()) > 0.7 ? pitch * 0.75 : pitch * 1.05;
        const QString full = seatName(table.people[seat].text);
        const QString name = m_canvas.textWidth(full) > room ? shortPersonName(full) : full;
        const QPoint seatAt = at(centre);
        // The drawn seat radius in dots, plus a 2-dot gap.
        const double reach = SeatDiameter / 4 * m_perMetreX + 2;
        const double w = m_canvas.textWidth(name), h = m_canvas.textHeight(name);
        // The text centre moves out along u past the seat, then by half the text's extent along u,
        // so the near edge sits by the seat. For u = (1, 0) and a width of 80, the centre is 40
        // dots beyond the reach.
        const QPointF middle = QPointF(seatAt) + u * reach + QPointF(u.x() * w / 2, u.y() * h / 2);
        m_canvas.textOut(int(middle.x() - w / 2), int(middle.y() - h / 2), name);
      }
    }
    m_canvas.setPen(1);
    m_canvas.setFont(QFont(FontFace, 6, QFont::Bold));
    const QPointF middle(table.entry.x.value_or(0), table.entry.y.value_or(0));
    // One line's height: the name goes in the line just above the table centre and the count in
    // the line starting at it.
    const int line = m_canvas.textHeight(QStringLiteral("A"));
    const QPoint centre = at(middle);
    // The people against the seats, as "12 / 10" when the table is over-full.
    const QString count = QStringLiteral("%1 / %2").arg(table.people.size()).arg(table.entry.seats);
    m_canvas.textOut(centre.x() - m_canvas.textWidth(table.entry.name) / 2, centre.y() - line,
                     table.entry.name);
    m_canvas.setFont(QFont(FontFace, 6));
    m_canvas.textOut(centre.x() - m_canvas.textWidth(count) / 2, centre.y(), count);
  }

  PrinterCanvas& m_canvas;
  const FloorPlanPrint& m_print;
  QPointF m_origin;
  QRect m_area;
  double m_perMetreX;
  double m_perMetreY;
};

} // namespace

// scale is paper inches per room metre. Example: a 20 × 12 m room in 10 × 7 in needs 1:100 (7.87 ×
// 4.72 in), because at 1:75 it is 10.5 in wide.
FloorPlanScale floorPlanScale(const QSizeF& room, const QSizeF& area, LengthUnit unit) {
  const bool feet = unit == LengthUnit::Feet;
  const QList<int>& steps = feet ? FeetPerInch : MetricRatios;
  for (int step : steps) {
    const int ratio = feet ? ratioOf(step) : step;
    const double scale = InchesPerMetre / ratio;
    if (room.width() * scale <= area.width() && room.height() * scale <= area.height())
      return {ratio, scaleNote(step, unit)};
  }
  // When nothing fits, the smallest drawing is used and printFloorPlan tiles it over pages.
  const int last = steps.last();
  return {feet ? ratioOf(last) : last, scaleNote(last, unit)};
}

bool printFloorPlan(PrinterCanvas& canvas, const FloorPlanPrint& print,
                    const PrintControl& control) {
  // Only a room wider than deep goes landscape; a square room stays portrait.
  const bool wide = print.room.size.width() > print.room.size.height();
  canvas.setOrientation(wide ? PrinterCanvas::Orientation::Landscape
                             : PrinterCanvas::Orientation::Portrait);
  // False only when the job cannot begin; a stop asked for later still returns true.
  if (!canvas.beginDocument(QStringLiteral("Vowcraft - Floor Plan")))
    return false;
  const int dpiX = canvas.dotsPerInchX(), dpiY = canvas.dotsPerInchY();
  canvas.setFont(QFont(FontFace, 10));
  const int line = canvas.textHeight(QStringLiteral("A"));
  // top leaves two lines above the drawing for the heading and the stamp.
  const int left = int(MarginInches * dpiX), top = int(MarginInches * dpiY) + 2 * line;
  // The print area is never under one inch either way, even on a tiny page.
  const QRect area(left, top, std::max(dpiX, canvas.pageWidth() - 2 * left),
                   std::max(dpiY, canvas.pageHeight() - top - int(MarginInches * dpiY)));
  // The area is passed in inches, as floorPlanScale expects.
  const FloorPlanScale scale =
      floorPlanScale(print.room.size,
                     QSizeF(double(area.width()) / dpiX, double(area.height()) / dpiY), print.unit);
  // The room metres one page holds: the area in dots divided by dots per metre at the chosen
  // ratio.
  const QSizeF tile(area.width() / (dpiX * InchesPerMetre / scale.ratio),
                    area.height() / (dpiY * InchesPerMetre / scale.ratio));
  // The small epsilon stops a room that exactly fills its tiles from adding an empty column
  // through rounding, so 15.0 m over 7.5 m tiles gives 2 columns, and never fewer than 1.
  const int columns = std::max(1, int(std::ceil(print.room.size.width() / tile.width() - 1e-9)));
  const int rows = std::max(1, int(std::ceil(print.room.size.height() / tile.height() - 1e-9)));
  PrintStopCheck stop(control.stop);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // Checked before each page: the pages already made are ended and kept.
      if (stop.stopRequested()) {
        canvas.endDocument();
        return true;
      }
      if (row > 0 || column > 0)
        canvas.newPage();
      canvas.setPen(1);
      canvas.setFont(QFont(FontFace, 10, QFont::Bold));
      QString heading = QStringLiteral("Floor Plan  %1 x %2   %3")
                            .arg(lengthText(print.room.size.width(), print.unit),
                                 lengthText(print.room.size.height(), print.unit), scale.note);
      // A page's place is shown only when the room is tiled; pages count across each row first, so
      // with 2 columns, row 2 column 1 is page 3.
      if (rows * columns > 1)
        heading += QStringLiteral("   Page %1 of %2: column %3 of %4, row %5 of %6")
                       .arg(row * columns + column + 1)
                       .arg(rows * columns)
                       .arg(column + 1)
                       .arg(columns)
                       .arg(row + 1)
                       .arg(rows);
      canvas.textOut(left, int(MarginInches * dpiY), heading);
      canvas.setFont(QFont(FontFace, 8));
      canvas.textOut(left, int(MarginInches * dpiY) + line,
                     QStringLiteral("Vowcraft ") + printStamp(control.clock, control.dateFormat));
      // Each tile starts at its column and row times the tile size in metres.
      RoomPage(canvas, print, scale.ratio, QPointF(column * tile.width(), row * tile.height()),
               area)
          .draw();
    }
  canvas.endDocument();
  return true;
}

bool printPlaceCardOrder(PrinterCanvas& canvas, const QList<PlaceCardTable>& tables,
                         const PrintControl& control) {
  canvas.setOrientation(PrinterCanvas::Orientation::Portrait);
  if (!canvas.beginDocument(QStringLiteral("Vowcraft - Place Card Order")))
    return false;
  const QFont font(FontFace, 10);
  canvas.setFont(font);
  const int P = canvas.dotsPerInchY();
  // Lines are spaced at 1.25 text heights.
  const int L = canvas.textHeight(QStringLiteral("A")) * 5 / 4;
  const int H = canvas.pageHeight();
  const int M = P / 2;
  // Half-inch margins on every side; NextLine gives the next line's y and leaves page breaks to
  // the pager.
  ListPager pager(canvas, control.clock, control.dateFormat, M, L, H, M);
  canvas.textOut(M, M,
                 QStringLiteral("Place Card Order (clockwise from the seat nearest the "
                                "head table)"));
  int y = M + L;
  PrintStopCheck stop(control.stop);
  for (const PlaceCardTable& table : tables) {
    // Checked before each table; the list printed so far is ended and true is returned.
    if (stop.stopRequested())
      break;
    y = pager.NextLine(y);
    // A heading is not left alone at the foot of a page.
    if (y + 2 * L >= H - M)
      y = pager.NextLine(H);
    canvas.setFont(QFont(FontFace, 10, QFont::Bold));
    canvas.textOut(M, y, table.table);
    canvas.setFont(font);
    for (const QString& line : table.lines) {
      y = pager.NextLine(y);
      // People are indented a third of an inch under their table.
      canvas.textOut(M + P / 3, y, line);
    }
    // A blank line follows each table.
    y = pager.NextLine(y);
  }
  canvas.endDocument();
  return true;
}
