// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/scaledcanvas.h"

#include "shell/dialogs.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

// The dots per inch are held at 1 or more, so page sizes and font pixel sizes never scale by zero
// or a negative number. `m_metrics` has to be built from some font; the `setFont` call below
// replaces it with the printer font's metrics.
ScaledCanvas::ScaledCanvas(QPainter& painter, QSizeF printableInches, int dotsPerInch,
                           Orientation orientation)
    : m_painter(painter), m_printable(printableInches), m_dpi(qMax(1, dotsPerInch)),
      m_orientation(orientation), m_metrics(QFont()) {
  // A first font is chosen here so that `textWidth` and `textHeight` measure something before a
  // printout picks its own.
  setFont(QFont(QStringLiteral("Arial"), 10));
}

int ScaledCanvas::pageWidth() const {
  // Landscape swaps the portrait sides: 8 by 10.5 printable inches at 600 dpi gives 4800 dots
  // across in portrait and 6300 in landscape, with any fraction of a dot dropped.
  const double across =
      m_orientation == Orientation::Landscape ? m_printable.height() : m_printable.width();
  return int(across * m_dpi);
}

int ScaledCanvas::pageHeight() const {
  const double down =
      m_orientation == Orientation::Landscape ? m_printable.width() : m_printable.height();
  return int(down * m_dpi);
}

// The title is not used and beginning always succeeds. No page is opened, since the whole printout
// goes onto the one picture.
bool ScaledCanvas::beginDocument(const QString&) {
  m_printing = true;
  return true;
}

QFont ScaledCanvas::printerFont(const QFont& font, int dotsPerInch) {
  // Example: a 10.5-point font drops to 10 points, and at 600 dpi becomes lround(10 * 600 / 72.0)
  // = 83 pixels. A pixel size fixes the glyphs in the canvas's dots whatever device the painter
  // holds. Without hinting, widths scale evenly.
  QFont f = Dialogs::installedFont(font);
  const int points = qMax(1, int(font.pointSizeF())); // stored sizes drop their fraction
  f.setPixelSize(qMax(1, int(std::lround(points * dotsPerInch / 72.0))));
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

void ScaledCanvas::setFont(const QFont& font, const QColor& color) {
  // The colour is taken on every call, even when the font stays the same.
  m_textColor = color;
  // `m_asked` starts as a default QFont, so a first request for a default font would match it. The
  // pixel-size test fails until a printer font has been resolved, so that first request still
  // resolves.
  if (font == m_asked && m_font.pixelSize() > 0)
    return;
  m_asked = font;
  // Each font asked for is converted once per canvas and then found here on later calls.
  auto found = m_fonts.constFind(font);
  if (found == m_fonts.cend())
    found = m_fonts.insert(font, printerFont(font, m_dpi));
  m_font = *found;
  m_metrics = QFontMetricsF(m_font);
}

void ScaledCanvas::textOut(int x, int y, const QString& text) {
  if (text.isEmpty())
    return;
  m_painter.setFont(m_font);
  m_painter.setPen(m_textColor);
  // `y` is the top of the text, and drawText places the baseline, so the ascent is added.
  m_painter.drawText(QPointF(x, y + m_metrics.ascent()), text);
}

int ScaledCanvas::textWidth(const QString& text) const {
  return int(std::lround(m_metrics.horizontalAdvance(text)));
}

// The height is the font's line height, the same for any string.
int ScaledCanvas::textHeight(const QString&) const { return int(std::lround(m_metrics.height())); }

void ScaledCanvas::setPen(int width, const QColor& color) {
  // The width is at least 1 dot. The square cap and miter join make rectangle corners meet fully.
  m_pen = QPen(color, qMax(1, width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void ScaledCanvas::setBrushColor(const QColor& color) {
  // An invalid colour means shapes are drawn without a fill.
  m_brush = color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush);
}

void ScaledCanvas::lineTo(int x, int y) {
  // Draws from the point left by `moveTo` or by the previous `lineTo`, then moves that point to
  // the line's end.
  m_painter.setPen(m_pen);
  m_painter.drawLine(m_current, QPoint(x, y));
  m_current = {x, y};
}

void ScaledCanvas::rectangle(int left, int top, int right, int bottom) {
  m_painter.setPen(m_pen);
  m_painter.setBrush(m_brush);
  // Width and height are right minus left and bottom minus top. The painter's brush is cleared
  // afterwards, while the canvas keeps its own for the next shape.
  m_painter.drawRect(QRectF(left, top, right - left, bottom - top));
  m_painter.setBrush(Qt::NoBrush);
}

void ScaledCanvas::ellipse(int left, int top, int right, int bottom) {
  m_painter.setPen(m_pen);
  m_painter.setBrush(m_brush);
  m_painter.drawEllipse(QRectF(left, top, right - left, bottom - top));
  m_painter.setBrush(Qt::NoBrush);
}

void ScaledCanvas::polygon(const QList<QPoint>& points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2)
    return;
  m_painter.setPen(m_pen);
  m_painter.setBrush(m_brush);
  m_painter.drawPolygon(QPolygon(points));
  m_painter.setBrush(Qt::NoBrush);
}

void ScaledCanvas::stretchPicture(const QRect& rect, const QImage& picture) {
  // The picture is stretched to fill `rect`; a null image draws nothing.
  if (!picture.isNull())
    m_painter.drawImage(rect, picture);
}

bool ScaledCanvas::printRichText(const QTextDocument&, const QString&, double, double, double,
                                 double) {
  return true;
}

// Neither dialog is shown: both report success, so the printout goes on.
bool ScaledCanvas::printDialog(QWidget*) { return true; }
bool ScaledCanvas::printerSetupDialog(QWidget*) { return true; }
