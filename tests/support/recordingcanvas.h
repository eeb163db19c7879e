// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/listpager.h"
#include "print/printercanvas.h"

#include <QList>
#include <functional>

class Dialogs;

// A canvas for tests: it keeps every call with its coordinates and has fixed, known metrics.
// A character is as many pixels wide as the font has points, a line twice that high
// (10 pt: 10 px per character, 20 px per line), whatever the face. The page is 8.5 x 11
// inches at 600 dpi unless a test sets another size.
class RecordingCanvas : public PrinterCanvas {
public:
  struct Call {
    enum class Op {
      Begin,
      NewPage,
      End,
      Font,
      Text,
      Pen,
      Brush,
      MoveTo,
      LineTo,
      Rectangle,
      Ellipse,
      Polygon,
      Picture,
      RichText
    };
    Op op = Op::Begin;
    int page = 0; // 1-based page of the document the call drew on; 0 outside a document
    int x = 0, y = 0, x2 = 0, y2 = 0;
    QString text;         // the text drawn, the document title, or the rich text's plain text
    QFont font;           // the font in force
    QColor color;         // font colour, pen colour or brush colour
    int width = 0;        // pen width
    QList<QPoint> points; // a polygon's corners
    Orientation orientation = Orientation::Portrait;
    QSize pageSize; // the page's width and height in pixels as the call found it
  };
  using Op = Call::Op;

  // The print dialogs go through `dialogs` when given, else count as confirmed.
  explicit RecordingCanvas(Dialogs* dialogs = nullptr);
  void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }

  // Page size in portrait; landscape swaps it.
  void setPageSize(int width, int height);
  void setDotsPerInch(int x, int y);
  void setInstalledPrinters(const QStringList& printers) { m_printers = printers; }
  void setBeginFails(bool fails) { m_beginFails = fails; }

  const QList<Call>& calls() const { return m_calls; }
  QList<Call> calls(Op op) const;
  QList<Call> texts() const { return calls(Op::Text); }
  QStringList textStrings() const;
  // The first text call drawing exactly this text, or nullptr.
  const Call* findText(const QString& text) const;
  int documentCount() const { return int(calls(Op::Begin).size()); }
  int pageCount() const { return m_page; } // pages of the last document
  void clear();

  int dotsPerInchX() const override { return m_dpiX; }
  int dotsPerInchY() const override { return m_dpiY; }
  void setOrientation(Orientation orientation) override { m_orientation = orientation; }
  // A paper of any size: the page becomes it, whole.
  void setPaperSize(const QPageSize& paper) override;
  Orientation orientation() const override { return m_orientation; }
  int pageWidth() const override;
  int pageHeight() const override;

  bool beginDocument(const QString& title) override;
  void newPage() override;
  void endDocument() override;
  bool printing() const override { return m_printing; }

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
  QStringList installedPrinters() const override { return m_printers; }

private:
  Call make(Op op) const;

  Dialogs* m_dialogs;
  QList<Call> m_calls;
  int m_dpiX = 600, m_dpiY = 600;
  int m_width = 5100, m_height = 6600;
  Orientation m_orientation = Orientation::Portrait;
  bool m_printing = false;
  bool m_beginFails = false;
  int m_page = 0;
  QFont m_font;
  QColor m_fontColor = Qt::black;
  QColor m_penColor = Qt::black;
  int m_penWidth = 1;
  QPoint m_current;
  QStringList m_printers{QStringLiteral("Recording Printer")};
};

// A recording canvas that presses the stop button the moment a given text is drawn, so
// tests can stop a printout at a known place.
class StoppingCanvas : public RecordingCanvas {
public:
  explicit StoppingCanvas(PrintStop& stop) : m_stop(stop) {}
  QString stopAt;
  void textOut(int x, int y, const QString& text) override;

private:
  PrintStop& m_stop;
};

// A recording canvas that runs something the moment a given text is drawn, as screen work
// between records could (moving or filtering the table being printed).
class MeddlingCanvas : public RecordingCanvas {
public:
  QString trigger;
  std::function<void()> meddle;
  void textOut(int x, int y, const QString& text) override;
};
