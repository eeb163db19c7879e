// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printercanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <memory>

class Dialogs;
class QLocale;
class QPrinter;

// The printer canvas on QPainter over QPrinter: the system's printers through CUPS, or a PDF
// file, as Qt's print dialog offers them. Resolutions are the printer's high-resolution ones.
//
// Given a print folder (app/main.cpp hands down VOWCRAFT_PRINT_TO), every job of the program's
// own printer is written there as "<title> <n>.pdf" (n counting up from 1 past any file already
// there) and the print dialogs count as confirmed, for scripted runs and end-to-end tests.
class PainterCanvas : public PrinterCanvas {
public:
  // The print dialog's own printer, which writes a PDF file; always installed.
  static constexpr auto PdfPrinter = "Print to File (PDF)";

  // Owns its printer, kept for the whole run so its settings persist; its print dialogs go
  // through `dialogs`. With a print folder, every job goes there as a PDF file.
  explicit PainterCanvas(Dialogs& dialogs, const QString& printFolder = QString());
  // Draws on a printer owned elsewhere (the preview's); never redirected to the folder, and
  // without dialogs of its own (they count as confirmed).
  explicit PainterCanvas(QPrinter* printer);
  ~PainterCanvas() override;

  QPrinter& printer() const { return *m_printer; }
  // A preview's canvas: once a document has ended, the printer keeps that document's paper,
  // so the preview lays out its pages on it; the program's printer gets its own back when the
  // preview closes.
  void holdPaperAfterDocument() { m_holdPaper = true; }
  // The file the last job went to when printing to the folder, else empty.
  QString lastOutputFile() const { return m_lastOutputFile; }
  // Where every job goes as a PDF file, with nobody at the printer; empty for a real printer.
  const QString& printFolder() const { return m_printFolder; }
  // Whether the program's printer starts on US Letter for this system locale: an American
  // one, or one naming no country (the C locale), where Qt would otherwise pick A4.
  static bool startsOnLetter(const QLocale& locale);

  int dotsPerInchX() const override;
  int dotsPerInchY() const override;
  void setOrientation(Orientation orientation) override;
  Orientation orientation() const override;
  int pageWidth() const override;
  int pageHeight() const override;
  QPointF printableAreaOffsetInches(Orientation orientation) const override;
  QPageSize paperSize() const override;
  void setPaperSize(const QPageSize& paper) override;

  bool beginDocument(const QString& title) override;
  void newPage() override;
  void endDocument() override;
  bool printing() const override { return m_painter.isActive(); }

  void setFont(const QFont& font, const QColor& color = Qt::black) override;
  QFont font() const override { return m_font; }
  void textOut(int x, int y, const QString& text) override;
  int textWidth(const QString& text) const override;
  int textHeight(const QString& text) const override;

  void setPen(int width, const QColor& color = Qt::black) override;
  void setBrushColor(const QColor& color) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void polygon(const QList<QPoint>& points) override;
  void stretchPicture(const QRect& rect, const QImage& picture) override;
  bool printRichText(const QTextDocument& document, const QString& title, double topInches,
                     double leftInches, double rightInches = 1.0,
                     double bottomInches = 1.0) override;

  bool printDialog(QWidget* parent = nullptr) override;
  bool printerSetupDialog(QWidget* parent = nullptr) override;
  QStringList installedPrinters() const override;

private:
  QString nextFolderFile(const QString& title) const;
  // The font as the printer draws it: its installed family, whole points.
  QFont installedWholePoints(const QFont& font);

  Dialogs* m_dialogs = nullptr;
  std::unique_ptr<QPrinter> m_ownedPrinter;
  QPrinter* m_printer;
  QString m_printFolder;
  QPainter m_painter;
  QHash<QFont, QFont> m_installedFonts; // asked -> installedWholePoints, for the current job
  QFont m_fontInstalled;                // what m_font was bound from, at m_fontResolution
  int m_fontResolution = 0;
  QFont m_font;
  QPen m_textPen{Qt::black};
  QFontMetrics m_metrics;
  QPen m_pen;
  QBrush m_brush{Qt::white}; // a printer canvas fills rectangles white unless told otherwise
  QPoint m_current;
  QString m_lastOutputFile;
  bool m_holdPaper = false;
  bool m_documentEnded = false;
};

// Whether the canvas is the program's printer writing its jobs to a print folder: nobody is
// at the printer to look at a preview or answer a question about the paper.
bool printsToFolder(const PrinterCanvas& canvas);
