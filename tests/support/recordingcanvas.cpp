// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingcanvas.h"

#include "shell/dialogs.h"

#include <QPrinter>
#include <QTextDocument>
#include <utility>

RecordingCanvas::RecordingCanvas(Dialogs* dialogs) : m_dialogs(dialogs) {
  // A fixed face and size keep the metrics off the machine's default font: at 10 pt, textWidth
  // gives 10 px per character and textHeight 20 px.
  m_font = QFont(QStringLiteral("Arial"), 10);
}

void RecordingCanvas::setPageSize(int width, int height) {
  m_width = width;
  m_height = height;
}

void RecordingCanvas::setPaperSize(const QPageSize& paper) {
  // Inches times dots per inch: a Letter sheet of 8.5 x 11 inches at 600 dpi gives 5100 x 6600,
  // the default size. It is stored as portrait, and pageWidth and pageHeight swap it when the
  // orientation is landscape.
  const QSizeF inches = paper.size(QPageSize::Inch);
  setPageSize(qRound(inches.width() * m_dpiX), qRound(inches.height() * m_dpiY));
}

void RecordingCanvas::setDotsPerInch(int x, int y) {
  m_dpiX = x;
  m_dpiY = y;
}

// Copies of the matching calls, in the order they were recorded.
QList<RecordingCanvas::Call> RecordingCanvas::calls(Op op) const {
  QList<Call> found;
  for (const Call& call : m_calls)
    if (call.op == op)
      found << call;
  return found;
}

QStringList RecordingCanvas::textStrings() const {
  QStringList strings;
  for (const Call& call : m_calls)
    if (call.op == Op::Text)
      strings << call.text;
  return strings;
}

const RecordingCanvas::Call* RecordingCanvas::findText(const QString& text) const {
  for (const Call& call : m_calls)
    if (call.op == Op::Text && call.text == text)
      return &call;
  return nullptr;
}

// Only the record and the page count are reset. Font, pen, colours, orientation, sizes and the
// printing flag are kept, so a clear in the middle of a document goes on recording with that
// document's state.
void RecordingCanvas::clear() {
  m_calls.clear();
  m_page = 0;
}

int RecordingCanvas::pageWidth() const {
  // Landscape swaps the stored size: the default 5100 x 6600 then reads as 6600 wide and 5100
  // high.
  return m_orientation == Orientation::Portrait ? m_width : m_height;
}

int RecordingCanvas::pageHeight() const {
  return m_orientation == Orientation::Portrait ? m_height : m_width;
}

// Every call takes a snapshot of the state in force. Its page is 0 while no document is open, so
// drawing outside begin and end shows up as page 0. Text and font calls carry the font colour, and
// every other call carries the pen colour.
RecordingCanvas::Call RecordingCanvas::make(Op op) const {
  Call call;
  call.op = op;
  call.page = m_printing ? m_page : 0;
  call.font = m_font;
  call.color = op == Op::Text || op == Op::Font ? m_fontColor : m_penColor;
  call.width = m_penWidth;
  call.orientation = m_orientation;
  call.pageSize = QSize(pageWidth(), pageHeight());
  return call;
}

bool RecordingCanvas::beginDocument(const QString& title) {
  if (m_beginFails)
    return false;
  m_printing = true;
  // Page counting restarts at 1 on each begin, so pageCount reports only the pages of the last
  // document.
  m_page = 1;
  Call call = make(Op::Begin);
  call.text = title;
  m_calls << call;
  return true;
}

void RecordingCanvas::newPage() {
  ++m_page;
  m_calls << make(Op::NewPage);
}

void RecordingCanvas::endDocument() {
  // The end call is recorded while the printing flag is still set, so it carries the number of the
  // last page.
  m_calls << make(Op::End);
  m_printing = false;
}

void RecordingCanvas::setFont(const QFont& font, const QColor& color) {
  m_font = font;
  // Sizes are cut to whole points, at least 1: 10.7 pt becomes 10 and 0.5 pt becomes 1. textWidth
  // and textHeight use this whole size.
  m_font.setPointSize(qMax(1, int(font.pointSizeF()))); // stored sizes drop their fraction
  m_fontColor = color;
  m_calls << make(Op::Font);
}

void RecordingCanvas::textOut(int x, int y, const QString& text) {
  Call call = make(Op::Text);
  call.x = x;
  call.y = y;
  call.text = text;
  m_calls << call;
}

int RecordingCanvas::textWidth(const QString& text) const {
  // Characters times point size: "Guest" at 10 pt is 5 x 10 = 50 px.
  return int(text.size()) * m_font.pointSize();
}

// The text itself is ignored: every string is twice the point size high.
int RecordingCanvas::textHeight(const QString&) const { return 2 * m_font.pointSize(); }

void RecordingCanvas::setPen(int width, const QColor& color) {
  m_penWidth = width;
  m_penColor = color;
  m_calls << make(Op::Pen);
}

void RecordingCanvas::setBrushColor(const QColor& color) {
  Call call = make(Op::Brush);
  // make gave this call the pen colour, so the brush colour replaces it.
  call.color = color;
  m_calls << call;
}

void RecordingCanvas::moveTo(int x, int y) {
  m_current = {x, y};
  Call call = make(Op::MoveTo);
  call.x = x;
  call.y = y;
  m_calls << call;
}

void RecordingCanvas::lineTo(int x, int y) {
  // A line runs from the current point to the target, and the target becomes the current point.
  // moveTo(0,0), lineTo(10,0), lineTo(10,10) records (0,0)-(10,0) and then (10,0)-(10,10).
  Call call = make(Op::LineTo);
  call.x = m_current.x();
  call.y = m_current.y();
  call.x2 = x;
  call.y2 = y;
  m_current = {x, y};
  m_calls << call;
}

void RecordingCanvas::rectangle(int left, int top, int right, int bottom) {
  Call call = make(Op::Rectangle);
  call.x = left;
  call.y = top;
  call.x2 = right;
  call.y2 = bottom;
  m_calls << call;
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom) {
  Call call = make(Op::Ellipse);
  call.x = left;
  call.y = top;
  call.x2 = right;
  call.y2 = bottom;
  m_calls << call;
}

void RecordingCanvas::polygon(const QList<QPoint>& points) {
  Call call = make(Op::Polygon);
  call.points = points;
  m_calls << call;
}

void RecordingCanvas::stretchPicture(const QRect& rect, const QImage& picture) {
  Call call = make(Op::Picture);
  call.x = rect.left();
  call.y = rect.top();
  // Left plus width: a 90 x 50 rectangle at (10,20) records 100 and 70 as its far edges. The
  // picture's own size is recorded as text, for example "64x32".
  call.x2 = rect.left() + rect.width();
  call.y2 = rect.top() + rect.height();
  call.text = QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
  m_calls << call;
}

bool RecordingCanvas::printRichText(const QTextDocument& document, const QString& title,
                                    double topInches, double leftInches, double rightInches,
                                    double bottomInches) {
  // The rich text is a whole document of its own. When beginDocument fails, nothing is recorded
  // and the call returns false.
  if (!beginDocument(title))
    return false;
  Call call = make(Op::RichText);
  // Margins in inches become pixels, cut to whole numbers: with 1-inch margins at 600 dpi in
  // portrait, the box is 600 to 4500 across and 600 to 6000 down.
  call.x = int(leftInches * m_dpiX);
  call.y = int(topInches * m_dpiY);
  call.x2 = pageWidth() - int(rightInches * m_dpiX);
  call.y2 = pageHeight() - int(bottomInches * m_dpiY);
  call.text = document.toPlainText();
  m_calls << call;
  endDocument();
  return true;
}

// The dialogs still go through the dialog service, so a test scripts them as for the printer.
bool RecordingCanvas::printDialog(QWidget* parent) {
  QPrinter printer;
  // Each dialog gets a new QPrinter. Without a dialog service the dialog counts as confirmed.
  return !m_dialogs || m_dialogs->print(printer, parent);
}

bool RecordingCanvas::printerSetupDialog(QWidget* parent) {
  QPrinter printer;
  return !m_dialogs || m_dialogs->printerSetup(printer, parent);
}

void StoppingCanvas::textOut(int x, int y, const QString& text) {
  RecordingCanvas::textOut(x, y, text);
  // The text is recorded before the stop is requested, so the stopping text still appears among
  // the calls.
  if (text == stopAt)
    m_stop.request();
}

void MeddlingCanvas::textOut(int x, int y, const QString& text) {
  RecordingCanvas::textOut(x, y, text);
  // std::exchange empties meddle before it runs. It therefore runs once only, even when the
  // trigger text is drawn again, including from inside meddle itself.
  if (text == trigger && meddle)
    std::exchange(meddle, {})();
}
