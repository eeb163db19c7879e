// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paintercanvas.h"

#include "shell/dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPolygon>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Qt's PDF writer compresses each page through two 16 MB buffers that it frees at once. By
// default glibc gives that memory back to the kernel after every page and faults it in afresh
// for the next, which costs more than drawing the page. So from the first job on, blocks of
// that size come from the heap and freed memory stays in the process while it is under 64 MB;
// each job hands back what it kept when it ends.
void keepPageBuffersAcrossPages() {
#ifdef __GLIBC__
  static const bool done = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    return true;
  }();
  Q_UNUSED(done);
#endif
}

void releaseKeptMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

} // namespace

PainterCanvas::PainterCanvas(Dialogs& dialogs, const QString& printFolder)
    : m_dialogs(&dialogs), m_ownedPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_printer(m_ownedPrinter.get()), m_printFolder(printFolder),
      m_font(QStringLiteral("Arial"), 10), m_metrics(m_font, m_printer) {
  // A scripted run writes every job as a PDF: the printer is the PDF writer from the start,
  // so what is measured on it before a job (a label stock's printable area) holds for it.
  if (!m_printFolder.isEmpty())
    m_printer->setOutputFormat(QPrinter::PdfFormat);
  // The program's printouts (the map's four cards above all) are laid out for Letter.
  if (startsOnLetter(QLocale::system()))
    m_printer->setPageSize(QPageSize(QPageSize::Letter));
  setFont(QFont(m_font)); // a copy: setFont replaces m_font
}

PainterCanvas::PainterCanvas(QPrinter* printer)
    : m_printer(printer), m_font(QStringLiteral("Arial"), 10), m_metrics(m_font, printer) {
  setFont(QFont(m_font)); // a copy: setFont replaces m_font
}

PainterCanvas::~PainterCanvas() {
  if (m_painter.isActive())
    m_painter.end();
}

bool PainterCanvas::startsOnLetter(const QLocale& locale) {
  return locale.territory() == QLocale::AnyTerritory || locale.territory() == QLocale::UnitedStates;
}

int PainterCanvas::dotsPerInchX() const { return m_printer->logicalDpiX(); }
int PainterCanvas::dotsPerInchY() const { return m_printer->logicalDpiY(); }

void PainterCanvas::setOrientation(Orientation orientation) {
  m_printer->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
}

PrinterCanvas::Orientation PainterCanvas::orientation() const {
  return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                         : Orientation::Portrait;
}

int PainterCanvas::pageWidth() const {
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width();
}

int PainterCanvas::pageHeight() const {
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
}

QPointF PainterCanvas::printableAreaOffsetInches(Orientation orientation) const {
  QPageLayout layout = m_printer->pageLayout();
  layout.setOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
  // The paint rectangle is given on the full page: its corner is the offset we want. In
  // points, which Qt keeps to a hundredth; inches it would round to a hundredth of an inch.
  return layout.paintRect(QPageLayout::Point).topLeft() / 72.0;
}

QPageSize PainterCanvas::paperSize() const { return m_printer->pageLayout().pageSize(); }

void PainterCanvas::setPaperSize(const QPageSize& paper) {
  if (m_holdPaper && m_documentEnded)
    return;
  if (paper.isValid() && !paper.isEquivalentTo(paperSize()))
    m_printer->setPageSize(paper);
}

QString PainterCanvas::nextFolderFile(const QString& title) const {
  // Dates and times in titles carry slashes and colons; keep file names plain.
  QString base = title;
  base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
  base = base.trimmed();
  if (base.isEmpty())
    base = QStringLiteral("Vowcraft");
  const QDir folder(m_printFolder);
  for (int n = 1;; ++n) {
    QString path = folder.filePath(QStringLiteral("%1 %2.pdf").arg(base).arg(n));
    if (!QFileInfo::exists(path))
      return path;
  }
}

bool PainterCanvas::beginDocument(const QString& title) {
  if (m_painter.isActive())
    m_painter.end();
  m_installedFonts.clear(); // fonts installed since the last job count from this one on
  m_lastOutputFile.clear();
  if (!m_printFolder.isEmpty()) {
    QDir().mkpath(m_printFolder);
    m_lastOutputFile = nextFolderFile(title);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(m_lastOutputFile);
  }
  m_printer->setDocName(title);
  m_printer->setCreator(QStringLiteral("Vowcraft"));
  keepPageBuffersAcrossPages();
  if (!m_painter.begin(m_printer))
    return false;
  m_painter.setFont(m_font);
  return true;
}

void PainterCanvas::newPage() {
  if (m_painter.isActive())
    m_printer->newPage();
}

void PainterCanvas::endDocument() {
  if (!m_painter.isActive())
    return;
  m_painter.end();
  m_documentEnded = true;
  releaseKeptMemory();
}

QFont PainterCanvas::installedWholePoints(const QFont& font) {
  // Finding the family an alias stands for asks fontconfig every time, which costs more than
  // drawing the text; a printout sets the same few fonts on every page.
  auto found = m_installedFonts.constFind(font);
  if (found == m_installedFonts.cend()) {
    QFont f = Dialogs::installedFont(font);
    f.setPointSize(qMax(1, int(font.pointSizeF()))); // stored sizes drop their fraction
    found = m_installedFonts.insert(font, f);
  }
  return *found;
}

void PainterCanvas::setFont(const QFont& font, const QColor& color) {
  if (m_textPen.color() != color)
    m_textPen.setColor(color);
  const QFont installed = installedWholePoints(font);
  // Printouts set their fonts again for every page: bind and measure only what changed.
  if (installed == m_fontInstalled && m_printer->resolution() == m_fontResolution)
    return;
  m_fontInstalled = installed;
  m_fontResolution = m_printer->resolution();
  m_font = QFont(installed, m_printer);
  m_metrics = QFontMetrics(m_font, m_printer);
  if (m_painter.isActive())
    m_painter.setFont(m_font);
}

void PainterCanvas::textOut(int x, int y, const QString& text) {
  if (!m_painter.isActive() || text.isEmpty())
    return;
  m_painter.setPen(m_textPen);
  m_painter.drawText(QPoint(x, y + m_metrics.ascent()), text);
}

int PainterCanvas::textWidth(const QString& text) const {
  return m_metrics.horizontalAdvance(text);
}

int PainterCanvas::textHeight(const QString&) const { return m_metrics.height(); }

void PainterCanvas::setPen(int width, const QColor& color) {
  m_pen = QPen(color, qMax(1, width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void PainterCanvas::setBrushColor(const QColor& color) {
  m_brush = color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush);
}

void PainterCanvas::moveTo(int x, int y) { m_current = {x, y}; }

void PainterCanvas::lineTo(int x, int y) {
  if (m_painter.isActive()) {
    m_painter.setPen(m_pen);
    m_painter.drawLine(m_current, QPoint(x, y));
  }
  m_current = {x, y};
}

void PainterCanvas::rectangle(int left, int top, int right, int bottom) {
  if (!m_painter.isActive())
    return;
  m_painter.setPen(m_pen);
  m_painter.setBrush(m_brush);
  m_painter.drawRect(QRectF(left, top, right - left, bottom - top));
  m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::ellipse(int left, int top, int right, int bottom) {
  if (!m_painter.isActive())
    return;
  m_painter.setPen(m_pen);
  m_painter.setBrush(m_brush);
  m_painter.drawEllipse(QRectF(left, top, right - left, bottom - top));
  m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::polygon(const QList<QPoint>& points) {
  if (!m_painter.isActive() || points.size() < 2)
    return;
  m_painter.setPen(m_pen);
  m_painter.setBrush(m_brush);
  m_painter.drawPolygon(QPolygon(points));
  m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::stretchPicture(const QRect& rect, const QImage& picture) {
  if (m_painter.isActive() && !picture.isNull())
    m_painter.drawImage(rect, picture);
}

bool PainterCanvas::printRichText(const QTextDocument& document, const QString& title,
                                  double topInches, double leftInches, double rightInches,
                                  double bottomInches) {
  if (!beginDocument(title))
    return false;
  const int dpiX = dotsPerInchX();
  const int dpiY = dotsPerInchY();
  const QRect area(int(leftInches * dpiX), int(topInches * dpiY),
                   qMax(dpiX, pageWidth() - int(leftInches * dpiX) - int(rightInches * dpiX)),
                   qMax(dpiY, pageHeight() - int(topInches * dpiY) - int(bottomInches * dpiY)));

  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->documentLayout()->setPaintDevice(m_printer);
  copy->setDocumentMargin(0);
  copy->setPageSize(area.size());

  const int pages = copy->pageCount();
  for (int page = 0; page < pages; ++page) {
    if (page > 0)
      newPage();
    m_painter.save();
    const QRectF slice(0, page * area.height(), area.width(), area.height());
    m_painter.translate(area.left(), area.top() - slice.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = slice;
    m_painter.setClipRect(slice);
    copy->documentLayout()->draw(&m_painter, context);
    m_painter.restore();
  }
  endDocument();
  return true;
}

// Printing to the folder, nobody is there to answer: the dialogs count as confirmed.
bool PainterCanvas::printDialog(QWidget* parent) {
  return !m_dialogs || !m_printFolder.isEmpty() || m_dialogs->print(*m_printer, parent);
}

bool PainterCanvas::printerSetupDialog(QWidget* parent) {
  return !m_dialogs || !m_printFolder.isEmpty() || m_dialogs->printerSetup(*m_printer, parent);
}

QStringList PainterCanvas::installedPrinters() const {
  // A print folder is a printer of its own: scripted runs print there on any machine.
  QStringList printers = QPrinterInfo::availablePrinterNames();
  if (!m_printFolder.isEmpty())
    printers.prepend(m_printFolder);
  // The print dialog can always write a PDF file, with or without a system printer.
  printers.append(QString::fromLatin1(PdfPrinter));
  return printers;
}

bool printsToFolder(const PrinterCanvas& canvas) {
  const auto* system = dynamic_cast<const PainterCanvas*>(&canvas);
  return system && !system->printFolder().isEmpty();
}
