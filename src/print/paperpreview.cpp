// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paperpreview.h"

#include "print/scaledcanvas.h"

#include <QPainter>

namespace {
// Widget pixels of ground kept on each side; paperRectFor takes it off all four edges before
// fitting the paper.
constexpr int Border = 8; // grey ground around the paper
} // namespace

PaperPreview::PaperPreview(const QString& accessibleName, QWidget* parent) : QWidget(parent) {
  setAccessibleName(accessibleName);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PaperPreview::setSource(Source source) {
  m_source = std::move(source);
  update();
}

// Landscape swaps the sides, so 8.5 by 11 inches lies as 11 by 8.5; portrait keeps paperInches as
// given.
QSizeF PaperPreview::turned(const Sheet& sheet) {
  return sheet.orientation == PrinterCanvas::Orientation::Landscape ? sheet.paperInches.transposed()
                                                                    : sheet.paperInches;
}

QRectF PaperPreview::paperRectFor(const Sheet& sheet) const {
  const QSizeF paper = turned(sheet);
  if (paper.isEmpty())
    return {};
  const QRectF room = QRectF(rect()).adjusted(Border, Border, -Border, -Border);
  // The smaller of the two ratios, so the paper fits both ways. A 320 by 220 widget leaves 304 by
  // 204; portrait Letter gives 304/8.5 = 35.8 and 204/11 = 18.5, so the scale is 18.5 pixels per
  // inch and the paper shows about 158 by 204, centred across.
  const double scale = qMin(room.width() / paper.width(), room.height() / paper.height());
  // A widget no larger than twice the border leaves a room of no size, so nothing shows.
  if (scale <= 0)
    return {};
  const QSizeF shown = paper * scale;
  return {room.center() - QPointF(shown.width() / 2, shown.height() / 2), shown};
}

QRectF PaperPreview::paperRect() const {
  const std::optional<Sheet> sheet = m_source ? m_source() : std::nullopt;
  return sheet ? paperRectFor(*sheet) : QRectF();
}

double PaperPreview::pixelsPerInch() const {
  const std::optional<Sheet> sheet = m_source ? m_source() : std::nullopt;
  if (!sheet)
    return 0;
  const QSizeF paper = turned(*sheet);
  // The same scale paperRectFor chose, read back from the width it gave; 0 when there is no
  // source, no sheet or no paper.
  return paper.isEmpty() ? 0 : paperRectFor(*sheet).width() / paper.width();
}

QSize PaperPreview::sizeHint() const { return {320, 220}; }
QSize PaperPreview::minimumSizeHint() const { return {160, 110}; }

void PaperPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  // The source is asked again at every repaint, so the owner's latest paper and drawing show.
  const std::optional<Sheet> sheet = m_source ? m_source() : std::nullopt;
  if (!sheet)
    return;
  const QRectF paper = paperRectFor(*sheet);
  if (paper.isEmpty())
    return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 60)); // a shadow lifts the stock
  painter.fillRect(paper, Qt::white);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(paper);
  if (!sheet->draw)
    return;

  // What runs off the paper does not print: the picture ends at its edge too.
  painter.save();
  painter.setClipRect(paper);
  const double scale = paper.width() / turned(*sheet).width(); // pixels per inch
  // The origin moves to the printable area's corner, its offset in inches turned into widget
  // pixels.
  painter.translate(paper.topLeft() + sheet->printableOffsetInches * scale);
  // Device pixels become widget pixels: at 18.5 pixels per inch and 600 dots per inch, one dot is
  // about 0.03 pixels.
  painter.scale(scale / sheet->dotsPerInch, scale / sheet->dotsPerInch);
  // The offset is given on the turned paper but paperInches is not turned, so in landscape its two
  // parts are swapped back before the margins come off.
  const QSizeF turnedOffset =
      sheet->orientation == PrinterCanvas::Orientation::Landscape
          ? QSizeF(sheet->printableOffsetInches.y(), sheet->printableOffsetInches.x())
          : QSizeF(sheet->printableOffsetInches.x(), sheet->printableOffsetInches.y());
  // The printable area is the paper less its margins, the same on either side.
  const QSizeF printable = sheet->paperInches - 2 * turnedOffset;
  // A margin as large as the paper would leave no printable area, so it is kept to at least a
  // tenth of an inch each way.
  ScaledCanvas canvas(painter, printable.expandedTo({0.1, 0.1}), sheet->dotsPerInch,
                      sheet->orientation);
  // The drawing runs between begin and end, as a print job would.
  canvas.beginDocument(QString());
  sheet->draw(canvas);
  canvas.endDocument();
  painter.restore();
}
