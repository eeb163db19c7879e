/*
 * Draws the program's printouts through a QPainter onto a QPrinter: the dialog-service constructor
 * creates and owns a high-resolution printer, while the other draws onto a printer the caller
 * keeps, such as a preview's. Between calls the canvas keeps the font and its metrics, the text
 * colour, the pen, the brush and the current point. Drawing calls do nothing until beginDocument
 * has started the painter, so the order is beginDocument, drawing with newPage between pages, then
 * endDocument. When VOWCRAFT_PRINT_TO names a folder, an owning canvas sends each document to a
 * new numbered PDF file there instead of the chosen printer.
 */
#include "printing/paintercanvas.h"

#include "shell/dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <utility>

namespace {

QFont withWholePoints(const QFont& font) {
  QFont f = Dialogs::installedFont(font);
  f.setPointSize(qMax(1, int(font.pointSizeF()))); // stored sizes drop their fraction
  return f;
}

} // namespace

// The owned printer makes this canvas redirectable, so beginDocument may send its output to the
// print folder.
PainterCanvas::PainterCanvas(Dialogs& dialogs)
    : m_dialogs(&dialogs), m_ownedPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_printer(m_ownedPrinter.get()), m_redirectable(true), m_font(QStringLiteral("Arial"), 10),
      m_metrics(m_font, m_printer) {
  // The program's printouts (the map's four cards above all) are laid out for Letter.
  if (startsOnLetter(QLocale::system()))
    m_printer->setPageSize(QPageSize(QPageSize::Letter));
  // The font is rebuilt for the printer as its paint device so that sizes match the printer's
  // resolution; the metrics are rebuilt after it, because the initializer measured the unadjusted
  // font.
  m_font = QFont(withWholePoints(m_font), m_printer);
  m_metrics = QFontMetrics(m_font, m_printer);
}

// A canvas over a caller's printer is never redirectable, so pages drawn for it stay on that
// printer even when a print folder is set.
PainterCanvas::PainterCanvas(QPrinter* printer)
    : m_printer(printer), m_redirectable(false), m_font(QStringLiteral("Arial"), 10),
      m_metrics(m_font, printer) {
  m_font = QFont(withWholePoints(m_font), m_printer);
  m_metrics = QFontMetrics(m_font, m_printer);
}

// Ends a document that is still open so the printer finishes its job.
PainterCanvas::~PainterCanvas() {
  if (m_painter.isActive())
    m_painter.end();
}

QString PainterCanvas::printToFolder() { return qEnvironmentVariable("VOWCRAFT_PRINT_TO"); }

// Only an unspecified territory or the United States starts on Letter; any other locale keeps the
// printer's default page size.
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

// The paint rectangle at the printer's own resolution gives the printable area inside the page
// margins in device pixels; pageHeight measures the same rectangle.
int PainterCanvas::pageWidth() const {
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width();
}

int PainterCanvas::pageHeight() const {
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
}

// Characters that file names reject become dashes, so "A:B" gives "A-B"; an empty or all-blank
// title falls back to "Vowcraft". Numbers are probed from 1 up, giving "A-B 1.pdf" and then "A-B
// 2.pdf" when the first exists, so the first free number is used.
QString PainterCanvas::nextFolderFile(const QString& title) const {
  // Dates and times in titles carry slashes and colons; keep file names plain.
  QString base = title;
  base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
  base = base.trimmed();
  if (base.isEmpty())
    base = QStringLiteral("Vowcraft");
  const QDir folder(printToFolder());
  for (int n = 1;; ++n) {
    QString path = folder.filePath(QStringLiteral("%1 %2.pdf").arg(base).arg(n));
    if (!QFileInfo::exists(path))
      return path;
  }
}

// An unfinished document is ended first. The last output file is cleared so that it names a file
// only for a redirected run.
bool PainterCanvas::beginDocument(const QString& title) {
  if (m_painter.isActive())
    m_painter.end();
  m_lastOutputFile.clear();
  if (m_redirectable && !printToFolder().isEmpty()) {
    // The folder is created if it is missing, before a free file name is looked up in it.
    QDir().mkpath(printToFolder());
    m_lastOutputFile = nextFolderFile(title);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(m_lastOutputFile);
  }
  m_printer->setDocName(title);
  m_printer->setCreator(QStringLiteral("Vowcraft"));
  // Returns false when the painter cannot start on the printer or the output file.
  if (!m_painter.begin(m_printer))
    return false;
  // Begin gives the painter a fresh state, so the canvas font is applied again after it.
  m_painter.setFont(m_font);
  return true;
}

void PainterCanvas::newPage() {
  if (m_painter.isActive())
    m_printer->newPage();
}

void PainterCanvas::endDocument() {
  if (m_painter.isActive())
    m_painter.end();
}

// The colour is kept for textOut. While no document is open, the font waits for beginDocument to
// apply it.
void PainterCanvas::setFont(const QFont& font, const QColor& color) {
  m_font = QFont(withWholePoints(font), m_printer);
  m_fontColor = color;
  m_metrics = QFontMetrics(m_font, m_printer);
  if (m_painter.isActive())
    m_painter.setFont(m_font);
}

void PainterCanvas::textOut(int x, int y, const QString& text) {
  if (!m_painter.isActive() || text.isEmpty())
    return;
  m_painter.setPen(m_fontColor);
  // Callers give the top of the text, while QPainter draws at the baseline: with an ascent of 40
  // and y = 100, the text sits on y = 140.
  m_painter.drawText(QPoint(x, y + m_metrics.ascent()), text);
}

int PainterCanvas::textWidth(const QString& text) const {
  return m_metrics.horizontalAdvance(text);
}

// Every string gets the height of one line of the current font.
int PainterCanvas::textHeight(const QString&) const { return m_metrics.height(); }

void PainterCanvas::setPen(int width, const QColor& color) {
  // Widths below 1, including 0 and negative values, become 1.
  m_pen = QPen(color, qMax(1, width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void PainterCanvas::setBrushColor(const QColor& color) {
  // An invalid colour gives hollow rectangles.
  m_brush = color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush);
}

void PainterCanvas::moveTo(int x, int y) { m_current = {x, y}; }

// The current point moves even while no document is open, so later lines start from the same point
// either way.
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
  // Right and bottom are converted to a width and height, so (0, 0, 100, 50) is 100 by 50 pixels.
  m_painter.drawRect(QRectF(left, top, right - left, bottom - top));
  // Only rectangles are filled; the brush is cleared so the painter keeps no fill for later
  // drawing.
  m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::stretchPicture(const QRect& rect, const QImage& picture) {
  if (m_painter.isActive() && !picture.isNull())
    m_painter.drawImage(rect, picture);
}

// Prints a rich-text document as its own job and returns false only when the document cannot
// begin.
bool PainterCanvas::printRichText(const QTextDocument& document, const QString& title,
                                  double topInches, double leftInches, double rightInches,
                                  double bottomInches) {
  if (!beginDocument(title))
    return false;
  const int dpiX = dotsPerInchX();
  const int dpiY = dotsPerInchY();
  // Margins in inches become printer pixels, and the area keeps at least one inch each way. At
  // 1200 dpi on a 10200-pixel-wide page with 1-inch side margins, the area starts at x = 1200 and
  // is 7800 wide.
  const QRect area(int(leftInches * dpiX), int(topInches * dpiY),
                   qMax(dpiX, pageWidth() - int(leftInches * dpiX) - int(rightInches * dpiX)),
                   qMax(dpiY, pageHeight() - int(topInches * dpiY) - int(bottomInches * dpiY)));

  // The layout is done on a copy so the caller's document keeps its own paint device, margin and
  // page size.
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->documentLayout()->setPaintDevice(m_printer);
  copy->setDocumentMargin(0);
  // With the area's size as the page size, pageCount splits the text into slices as tall as the
  // area.
  copy->setPageSize(area.size());

  const int pages = copy->pageCount();
  for (int page = 0; page < pages; ++page) {
    if (page > 0)
      newPage();
    m_painter.save();
    // Page n shows the slice of layout starting at n times the area height. With a height of 9000,
    // page 2 starts at 18000, and the translation lifts it to the area's top while the clip hides
    // its neighbours.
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

bool PainterCanvas::printDialog(QWidget* parent) {
  // Without a dialog service the dialog counts as accepted.
  return !m_dialogs || m_dialogs->print(*m_printer, parent);
}

bool PainterCanvas::printerSetupDialog(QWidget* parent) {
  return !m_dialogs || m_dialogs->printerSetup(*m_printer, parent);
}

QStringList PainterCanvas::installedPrinters() const {
  // A print folder is a printer of its own: scripted runs print there on any machine.
  QStringList printers = QPrinterInfo::availablePrinterNames();
  if (!printToFolder().isEmpty())
    printers.prepend(printToFolder());
  // The print dialog can always write a PDF file, with or without a system printer.
  printers.append(QString::fromLatin1(PdfPrinter));
  return printers;
}
