// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printnotes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class PrinterCanvas;

// Envelopes, reply envelopes and reply cards: blocks of lines placed by margins in inches,
// one page each, drawn on PrinterCanvas.
namespace StationeryPrint {

struct Block {
  QStringList lines;
  QFont font;
  QColor color = Qt::black;
  bool centred = false;
  double topInches = 0;
  double leftInches = 0;
};

// Where a block's lines went, for the barcode under it.
struct BlockPlacement {
  int lineCount = 0;
  int lineHeight = 0;
  int lastOffset = 0; // dx of the last line
  double top = 0;     // pixels, fractional
  double left = 0;
};

// The lines of a memo's text: line breaks in any convention.
QStringList linesOf(const QString& text);

// Each line one line height below the previous, the first one line below the top margin;
// a centred line is centred on the page width and shifted by the left margin.
BlockPlacement drawBlock(PrinterCanvas& canvas, const Block& block);

// One envelope or card. The barcode, when asked for, goes under the main block at
// `barcodeGapInches`; the second block is always left-aligned.
struct Page {
  QString title = QStringLiteral("Vowcraft");
  bool landscape = false;
  // The envelope or card the printer feeds itself, in inches with the shorter side across;
  // none to print on the printer's paper.
  std::optional<QSizeF> paperInches;
  Block main;
  std::optional<Block> second;
  bool barcode = false;
  bool deliveryPoint = false;
  double barcodeGapInches = 0.5;
};

// The switches of the envelope pages.
struct EnvelopeSwitches {
  bool innerEnvelope = false;   // the name alone: no return address, no barcode
  bool noReturnAddress = false; // "Do Not Print Return Address"
  bool barcode = false;
  bool deliveryPoint = false;
  bool landscape = false;
};

// The guest's envelope: the guest's address as main block, the couple's return address second.
Page guestEnvelope(const Block& guestAddress, const Block& returnAddress, EnvelopeSwitches s);
// The reply envelope: the couple's address as main block (so the barcode is theirs), the
// guest as sender always printed.
Page replyEnvelope(const Block& coupleAddress, const Block& guestSender, EnvelopeSwitches s);
// The reply card: its text alone.
Page replyCard(const Block& cardText, bool landscape);

// Where a barcode has room: its label, or the envelope's page.
struct BarcodeArea {
  QRect rect;
  BarcodeProblem outside = BarcodeProblem::OutsidePage; // what it is when the bars leave it
};

// The postal barcode under an address block, drawn only when its bars fit inside `area`;
// otherwise, or when the ZIP code is wrong, nothing is drawn and `notes` hears of it.
void drawBarcode(PrinterCanvas& canvas, int textBottom, int x, bool deliveryPoint,
                 const QStringList& lines, double gapInches, const BarcodeArea& area,
                 PrintNotes& notes);

// Draws a page on an open document.
void drawPage(PrinterCanvas& canvas, const Page& page, PrintNotes& notes);

// One document of one page, on the page's paper; the printer has its own paper back
// afterwards. False when the job could not begin.
bool printPage(PrinterCanvas& canvas, const Page& page, PrintNotes& notes);

// Many pages as one document (every guest of a list), on the first page's paper and in its
// orientation. `cancelled` is asked between pages.
// Returns the pages drawn, or -1 when the job could not begin.
int printPages(PrinterCanvas& canvas, const QList<Page>& pages, PrintNotes& notes,
               const std::function<bool()>& cancelled = {});

// The message before the carrier sheet's print dialog.
QString carrierSheetMessage();
// The template that carries small stock through the printer, always on a portrait page.
bool printCarrierSheet(PrinterCanvas& canvas);

} // namespace StationeryPrint
