// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QTextDocument;
class QWidget;

// The one drawing surface of every printout. Coordinates are device pixels of the printable
// area, origin top-left; inch measures become pixels through dotsPerInchX/Y. A printout is
// written once against this interface and runs unchanged on the printer, in the preview,
// into a PDF and on the recording canvas of the tests.
class PrinterCanvas {
public:
  enum class Orientation { Portrait, Landscape };

  virtual ~PrinterCanvas() = default;

  // --- Device ------------------------------------------------------------------------------
  virtual int dotsPerInchX() const = 0;
  virtual int dotsPerInchY() const = 0; // also the pixels-per-inch of fonts on this surface
  // Set before a document begins; stays in force for later documents until changed.
  virtual void setOrientation(Orientation orientation) = 0;
  virtual Orientation orientation() const = 0;
  virtual int pageWidth() const = 0; // printable area for the current orientation
  virtual int pageHeight() const = 0;
  // Where the printable area's top-left corner lies on the paper, in inches from the
  // paper's top-left corner, for an orientation: what turns a measure from the paper's edge
  // (a label sheet's published margins) into one from the printable area. A canvas whose
  // printable area is the whole paper keeps this default.
  virtual QPointF printableAreaOffsetInches(Orientation orientation) const;
  // The paper as it goes into the printer, before an orientation turns it. Set before a
  // document begins; stays in force for later documents until changed, so a printout on a
  // paper of its own puts the one it found back when it ends. A canvas that cannot change
  // its paper keeps these defaults: its page in portrait, and no change.
  virtual QPageSize paperSize() const;
  virtual void setPaperSize(const QPageSize& paper);

  // --- Document ----------------------------------------------------------------------------
  // False (with nothing drawn) when the job cannot start, e.g. the printer is gone.
  virtual bool beginDocument(const QString& title) = 0;
  virtual void newPage() = 0;
  // Ends the job; a printout the user stopped ends the same way, with the pages so far.
  virtual void endDocument() = 0;
  virtual bool printing() const = 0;

  // --- Text --------------------------------------------------------------------------------
  // Face, size in points (the fraction dropped), bold and italic from the font.
  virtual void setFont(const QFont& font, const QColor& color = Qt::black) = 0;
  virtual QFont font() const = 0;
  // One line with the top-left corner of its cell at (x, y); no wrapping, no clipping.
  virtual void textOut(int x, int y, const QString& text) = 0;
  virtual int textWidth(const QString& text) const = 0;
  virtual int textHeight(const QString& text) const = 0;

  // Text broken into lines at word boundaries within the rectangle's width: the height it
  // needs, and drawing it from the rectangle's top. A word wider than the rectangle stays
  // whole on its own line.
  int measureWrapped(const QRect& rect, const QString& text) const;
  void drawWrapped(const QRect& rect, const QString& text);
  QStringList wrapLines(int width, const QString& text) const;

  // --- Lines and pictures -------------------------------------------------------------------
  virtual void setPen(int width, const QColor& color = Qt::black) = 0;
  // An invalid colour leaves rectangles unfilled.
  virtual void setBrushColor(const QColor& color) = 0;
  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
  virtual void rectangle(int left, int top, int right, int bottom) = 0;
  // The ellipse inside the rectangle, outlined with the pen and filled like a rectangle.
  virtual void ellipse(int left, int top, int right, int bottom) = 0;
  // A closed outline through the points (a turned table), filled like a rectangle.
  virtual void polygon(const QList<QPoint>& points) = 0;
  // Scales the picture to fill the rectangle exactly.
  virtual void stretchPicture(const QRect& rect, const QImage& picture) = 0;

  // A whole job of its own: the document lays out and breaks its own pages inside the given
  // margins (inches from the printable area's edges) on the current printer and orientation.
  virtual bool printRichText(const QTextDocument& document, const QString& title, double topInches,
                             double leftInches, double rightInches = 1.0,
                             double bottomInches = 1.0) = 0;

  // --- Dialogs and printers ----------------------------------------------------------------
  // The print and printer-setup dialogs (through the program's dialog service); false when
  // the user cancels. The font dialog is Dialogs::chooseFont.
  virtual bool printDialog(QWidget* parent = nullptr) = 0;
  virtual bool printerSetupDialog(QWidget* parent = nullptr) = 0;
  virtual QStringList installedPrinters() const = 0;
};

// Word wrapping shared by every canvas, so the recording canvas breaks lines exactly as the
// printer does. Explicit line breaks are kept.
QStringList wrapWords(const QString& text, int width,
                      const std::function<int(const QString&)>& measure);
