// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printercanvas.h"

#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

// A page as it will come out of the printer, at its true proportions: the paper's outline on
// a grey ground, as large as the widget allows, and the printout drawn on it through the very
// PrinterCanvas calls the printer gets. The owner gives a source that says, at every repaint,
// what the paper is and how to draw on it, and calls update() when anything on it changes.
class PaperPreview : public QWidget {
  Q_OBJECT

public:
  struct Sheet {
    QSizeF paperInches{8.5, 11}; // portrait: the shorter side across
    PrinterCanvas::Orientation orientation = PrinterCanvas::Orientation::Portrait;
    // Where the printable area begins on the turned paper, as the printer has it.
    QPointF printableOffsetInches;
    int dotsPerInch = 600; // the printer's, so the printout rounds as it does on paper
    std::function<void(PrinterCanvas&)> draw;
  };
  using Source = std::function<std::optional<Sheet>()>;

  explicit PaperPreview(const QString& accessibleName, QWidget* parent = nullptr);
  void setSource(Source source);

  // The paper as it shows now, in widget pixels; empty when there is nothing to show.
  QRectF paperRect() const;
  // Widget pixels per inch of paper.
  double pixelsPerInch() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The paper as it lies, in inches.
  static QSizeF turned(const Sheet& sheet);
  QRectF paperRectFor(const Sheet& sheet) const;

  Source m_source;
};
