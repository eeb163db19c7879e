// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/stationeryprint.h"

#include "print/postalbarcode.h"
#include "print/printercanvas.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace StationeryPrint {

// Splits on CRLF, lone CR, LF and the Unicode paragraph and line separators. CRLF is tried first,
// so it counts as one break. Worked examples: "A\nB\n" gives ["A", "B"]; "\n" gives one empty
// line; empty text gives no lines at all.
QStringList linesOf(const QString& text) {
  if (text.isEmpty())
    return {};
  QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2029|\u2028")));
  // A final line break ends the last line; it prints no extra blank line.
  if (lines.size() > 1 && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

// Line height is measured on a string with both tall capitals and descenders. Line i is drawn at
// (i + 1) line heights below the block's top, so the first line sits one line height down. Worked
// example: top 1.5 in at 600 dpi is 900, and with height 50 the lines go at 950, 1000 and so on.
// lastOffset keeps the last line's centring offset for the barcode.
BlockPlacement drawBlock(PrinterCanvas& canvas, const Block& block) {
  canvas.setFont(block.font, block.color);
  BlockPlacement placement;
  placement.lineHeight = canvas.textHeight(QStringLiteral("JYyj"));
  placement.top = block.topInches * canvas.dotsPerInchY();
  placement.left = block.leftInches * canvas.dotsPerInchX();
  placement.lineCount = int(block.lines.size());
  const int pageWidth = canvas.pageWidth();
  for (int i = 0; i < block.lines.size(); ++i) {
    const QString& line = block.lines[i];
    // Integer division truncates toward zero: a line wider than the page starts left of it.
    const int dx = block.centred ? (pageWidth - canvas.textWidth(line)) / 2 : 0;
    canvas.textOut(int(dx + placement.left), int((i + 1) * placement.lineHeight + placement.top),
                   line);
    placement.lastOffset = dx;
  }
  return placement;
}

// An inner envelope drops both the barcode and the return address, whatever the other switches
// say. noReturnAddress alone drops only the return address.
Page guestEnvelope(const Block& guestAddress, const Block& returnAddress, EnvelopeSwitches s) {
  Page page;
  page.landscape = s.landscape;
  page.main = guestAddress;
  page.barcode = !s.innerEnvelope && s.barcode;
  page.deliveryPoint = s.deliveryPoint;
  if (!s.innerEnvelope && !s.noReturnAddress)
    page.second = returnAddress;
  return page;
}

// The reply envelope always carries the guest as sender and ignores innerEnvelope and
// noReturnAddress.
Page replyEnvelope(const Block& coupleAddress, const Block& guestSender, EnvelopeSwitches s) {
  Page page;
  page.landscape = s.landscape;
  page.main = coupleAddress;
  page.barcode = s.barcode;
  page.deliveryPoint = s.deliveryPoint;
  page.second = guestSender;
  return page;
}

// printPages names the job from the first page's title, so a run of cards prints under this one.
Page replyCard(const Block& cardText, bool landscape) {
  Page page;
  page.title = QStringLiteral("Vowcraft Invitations");
  page.landscape = landscape;
  page.main = cardText;
  return page;
}

// Each skipped barcode is noted with the first address line and the ZIP as written on its line, or
// empty when no ZIP line is found. The bars' extent is checked to lie wholly inside the area
// before anything is drawn, so a barcode is either printed whole or left out.
void drawBarcode(PrinterCanvas& canvas, int textBottom, int x, bool deliveryPoint,
                 const QStringList& lines, double gapInches, const BarcodeArea& area,
                 PrintNotes& notes) {
  const auto leftOut = [&](BarcodeProblem problem) {
    const int zipLine = PostalBarcode::zipLineIndex(lines);
    notes.barcodes.append({lines.value(0),
                           zipLine < 0 ? QString() : PostalBarcode::zipAsWritten(lines[zipLine]),
                           problem});
  };
  const QString digits = PostalBarcode::codeDigits(lines, deliveryPoint);
  if (digits.isEmpty()) {
    leftOut(BarcodeProblem::WrongDigits);
    return;
  }
  const QRect bars = PostalBarcode::barsExtent(canvas, textBottom, x,
                                               int(PostalBarcode::bars(digits).size()), gapInches);
  if (!area.rect.contains(bars)) {
    leftOut(area.outside);
    return;
  }
  if (DrawPostalBarcode(canvas, textBottom, x, deliveryPoint, lines, gapInches))
    leftOut(BarcodeProblem::WrongDigits); // not reached: the digits were read above
}

// The barcode starts in the line slot after the main block's last line, at that line's x. The
// second block is drawn afterwards and always left-aligned, with its own font set by drawBlock.
void drawPage(PrinterCanvas& canvas, const Page& page, PrintNotes& notes) {
  const BlockPlacement main = drawBlock(canvas, page.main);
  if (page.barcode)
    drawBarcode(canvas, int((main.lineCount + 1) * main.lineHeight + main.top),
                int(main.lastOffset + main.left), page.deliveryPoint, page.main.lines,
                page.barcodeGapInches,
                {QRect(0, 0, canvas.pageWidth(), canvas.pageHeight()), BarcodeProblem::OutsidePage},
                notes);
  if (page.second) {
    Block second = *page.second;
    second.centred = false;
    drawBlock(canvas, second);
  }
}

namespace {
void setOrientationOf(PrinterCanvas& canvas, const Page& page) {
  canvas.setOrientation(page.landscape ? PrinterCanvas::Orientation::Landscape
                                       : PrinterCanvas::Orientation::Portrait);
}
} // namespace

// False only when the document could not begin; a single page has no cancel check to stop it.
bool printPage(PrinterCanvas& canvas, const Page& page, PrintNotes& notes) {
  return printPages(canvas, {page}, notes) >= 0;
}

// Returns -1 when the document cannot begin; otherwise it returns the count of pages drawn. That
// count falls short of pages.size() once `cancelled` returns true. The check runs before every
// page, including the first, so an early cancel still begins and ends an empty document. Paper
// size and orientation are taken from the first page only.
int printPages(PrinterCanvas& canvas, const QList<Page>& pages, PrintNotes& notes,
               const std::function<bool()>& cancelled) {
  if (pages.isEmpty())
    return 0;
  // Label sheets and the carrier sheet go on the printer's paper: an envelope's size stays
  // with its own job.
  const QPageSize printerPaper = canvas.paperSize();
  // The guard restores the printer's paper on every return, including the -1 one.
  const auto paperBack = qScopeGuard([&] { canvas.setPaperSize(printerPaper); });
  if (const auto& paper = pages.first().paperInches)
    canvas.setPaperSize(QPageSize(*paper, QPageSize::Inch, QString(), QPageSize::ExactMatch));
  setOrientationOf(canvas, pages.first());
  if (!canvas.beginDocument(pages.first().title))
    return -1;
  int drawn = 0;
  for (const Page& page : pages) {
    if (cancelled && cancelled())
      break;
    // A new page is started only between pages, so n pages give n - 1 page breaks.
    if (drawn > 0)
      canvas.newPage();
    drawPage(canvas, page, notes);
    ++drawn;
  }
  canvas.endDocument();
  return drawn;
}

QString carrierSheetMessage() {
  return QStringLiteral("Small objects (like RSVP envelopes) will not travel\nthrough many "
                        "printers.\n\nThis will create a carrier sheet that will hold "
                        "small\nobjects and allow them to travel through your printer.\n\nHeavy "
                        "paper makes a better carrier and lasts longer.");
}

bool printCarrierSheet(PrinterCanvas& canvas) {
  // The page size is read after switching to portrait, so w and h are the portrait width and
  // height.
  canvas.setOrientation(PrinterCanvas::Orientation::Portrait);
  const int w = canvas.pageWidth(), h = canvas.pageHeight();
  if (!canvas.beginDocument(QStringLiteral("Vowcraft")))
    return false;
  QFont courier(QStringLiteral("Courier"));
  courier.setPointSize(10);
  canvas.setFont(courier);
  canvas.setPen(1);
  const int x = canvas.dotsPerInchX(), y = canvas.dotsPerInchY();

  const QString heading = QStringLiteral("Insert This End In Printer");
  canvas.textOut((w - canvas.textWidth(heading)) / 2, int(0.5 * x), heading);

  canvas.moveTo(w / 2, 2 * y);
  canvas.lineTo(w / 2, h - 2 * y);
  // Seven cross lines run from the page's middle downward, half an inch apart and inset half an
  // inch at each side. The vertical line runs from 2 inches below the top to 2 inches above the
  // bottom.
  for (int s = 0; s <= 6; ++s) {
    const int lineY = h / 2 + int(0.5 * y * s);
    canvas.moveTo(int(0.5 * y), lineY);
    canvas.lineTo(int(w - 0.5 * y), lineY);
  }

  const int textX = int(0.7 * x);
  const QString first =
      QStringLiteral("Center object and trace around its outline with a pen or pencil.");
  const int th = canvas.textHeight(first);
  // The instructions stack from 2 inches above the bottom in steps of 1.2 text heights, with a
  // 2-height gap before the cutting step. Worked example: with th 100, the lines sit 0, 120, 240,
  // 440, 560 and 680 below y0, and the last one at 880.
  const int y0 = h - 2 * y;
  const int y1 = int(y0 + 1.2 * th);
  const int y2 = int(y1 + 1.2 * th);
  const int y3 = y2 + 2 * th;
  const int y4 = int(y3 + 1.2 * th);
  const int y5 = int(y4 + 1.2 * th);
  canvas.textOut(textX, y0, first);
  canvas.textOut(
      textX, y1,
      QStringLiteral("Draw diagonal lines (on this sheet) about 1/2 inch from each corner."));
  canvas.textOut(textX, y2, QStringLiteral("The result should look similar to the small example."));
  canvas.textOut(textX, y3, QStringLiteral("Cut the diagonal lines with a sharp knife."));
  canvas.textOut(textX, y4,
                 QStringLiteral("Insert the small objects' corners in the cut diagonals"));
  canvas.textOut(
      textX, y5,
      QStringLiteral("(this holds the object in place when it goes through the printer)."));
  canvas.textOut(
      textX, y5 + 2 * th,
      QStringLiteral("Test print and adjust the Top and Left Margins for a perfect fit."));

  // The small example: a rectangle with its corners cut off by the diagonals.
  const int left = x, right = int(3.5 * x);
  const int top = int(2.25 * y), bottom = int(top + 1.5 * y);
  canvas.setBrushColor(QColor());
  canvas.rectangle(left, top, right, bottom);
  // Each diagonal cuts a quarter inch off both sides at every corner of the 2.5 by 1.5 inch
  // example rectangle.
  const int qx = int(0.25 * x), qy = int(0.25 * y);
  const auto line = [&canvas](int x1, int y1, int x2, int y2) {
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
  };
  line(left, top + qy, left + qx, top);
  line(right - qx, top, right, top + qy);
  line(left, bottom - qy, left + qx, bottom);
  line(right - qx, bottom, right, bottom - qy);
  canvas.textOut(left, int(bottom + 0.5 * th), QStringLiteral("example"));
  canvas.endDocument();
  return true;
}

} // namespace StationeryPrint
