// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printercanvas.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPen>
#include <QSizeF>

class QPainter;

// A printout drawn at the printer's dots per inch onto a painter that something else holds
// (the picture of an envelope or card on screen): the painter's transform takes those dots
// down to the picture's scale. Fonts are measured as the printer measures them, at their
// whole points and unhinted, so lines break and centre where they will on paper.
class ScaledCanvas : public PrinterCanvas {
public:
  // `printableInches` is the printable area of the page in portrait. The painter is the
  // caller's; the canvas sets its pen, brush and font as it draws.
  ScaledCanvas(QPainter& painter, QSizeF printableInches, int dotsPerInch,
               Orientation orientation = Orientation::Portrait);

  int dotsPerInchX() const override { return m_dpi; }
  int dotsPerInchY() const override { return m_dpi; }
  void setOrientation(Orientation orientation) override { m_orientation = orientation; }
  Orientation orientation() const override { return m_orientation; }
  int pageWidth() const override;
  int pageHeight() const override;

  bool beginDocument(const QString& title) override;
  void newPage() override {}
  void endDocument() override { m_printing = false; }
  bool printing() const override { return m_printing; }

  void setFont(const QFont& font, const QColor& color = Qt::black) override;
  QFont font() const override { return m_asked; }
  void textOut(int x, int y, const QString& text) override;
  int textWidth(const QString& text) const override;
  int textHeight(const QString& text) const override;

  void setPen(int width, const QColor& color = Qt::black) override;
  void setBrushColor(const QColor& color) override;
  void moveTo(int x, int y) override { m_current = {x, y}; }
  void lineTo(int x, int y) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void polygon(const QList<QPoint>& points) override;
  void stretchPicture(const QRect& rect, const QImage& picture) override;
  // A document of its own pages has no place on one picture: nothing is drawn.
  bool printRichText(const QTextDocument& document, const QString& title, double topInches,
                     double leftInches, double rightInches = 1.0,
                     double bottomInches = 1.0) override;

  bool printDialog(QWidget* parent = nullptr) override;
  bool printerSetupDialog(QWidget* parent = nullptr) override;
  QStringList installedPrinters() const override { return {}; }

  // The font a printer of this canvas's resolution draws for the one asked: its installed
  // family at whole points, sized in dots.
  static QFont printerFont(const QFont& font, int dotsPerInch);

private:
  QPainter& m_painter;
  QSizeF m_printable; // portrait, inches
  int m_dpi;
  Orientation m_orientation;
  bool m_printing = false;
  QHash<QFont, QFont> m_fonts; // asked -> printerFont
  QFont m_asked;
  QFont m_font;
  QFontMetricsF m_metrics;
  QColor m_textColor = Qt::black;
  QPen m_pen{Qt::black};
  QBrush m_brush{Qt::white};
  QPoint m_current;
};
