// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class PrinterCanvas;
struct PrintNotes;

// The sheet of label stock: up to 36 labels in columns and rows, laid out on screen and
// printed on one page.
namespace LabelSheet {

constexpr int MaxLabels = 36;

// Columns or rows of 0 or less count as one.
int normalized(int count);

// The label count for a sheet, or nothing when it exceeds the 36 labels of the pool. Any
// two ints give the right answer: no product is formed that could overflow.
std::optional<int> labelCount(int columns, int rows);
QString tooManyLabelsMessage();

// Label k stands in column k mod columns and row k div columns.
QPoint cellOf(int label, int columns);

// The size of one label on screen. Fitting the window: the sheet area shares out the page
// width and the area's height (plus 20 pixels); when five lines of the font ("Yy" is
// yyHeight high) would not fit, the labels get that height and leave room for a scroll bar.
// True size: inches at the screen's pixels per inch.
QSize fittedLabelSize(int pageWidth, int sheetAreaHeight, int columns, int rows, int yyHeight);
QSize trueLabelSize(double widthInches, double heightInches, double dpiX, double dpiY);

// Where label k goes on screen: no gaps between labels.
QRect labelRect(int label, int columns, QSize labelSize);

// Everything the printout of one sheet needs, read before it starts.
struct Print {
  int columns = 1;
  int rows = 1;
  double widthInches = 0;
  double heightInches = 0;
  double topInches = 0;
  double leftInches = 0;
  // From one label's left (top) edge to the next one's; 0 for labels edge to edge (the
  // label's own width or height), as a sheet the user describes has them.
  double horizontalPitchInches = 0;
  double verticalPitchInches = 0;
  bool landscape = false;
  QFont font;
  QColor color = Qt::black;
  bool placeCards = false;
  bool barcode = false;
  bool deliveryPoint = false;
  // The text of each label; lines are broken at true label width by the printout.
  QStringList labels;
};

// The lines a label prints: its hard lines, each cut at its first line break, wrapped at the
// label's width in the canvas's current font.
QStringList printedLines(const PrinterCanvas& canvas, const QString& text, int widthPixels);

// A place card's lines where they print inside their card: the name in the sheet font, the
// lines after it (menu, table) in Arial 10 points, each wrapped at the card's width in its
// own font and centred on it. The name starts one line below the card's top, the further
// lines a little below the name, as far as the card has room; what would run off the card
// is left out.
struct PlaceCardLine {
  QString text;
  bool detail = false; // set in Arial 10 points
  int x = 0, y = 0;
};
struct PlaceCardLayout {
  QList<PlaceCardLine> lines;
  bool cut = false; // some lines did not fit
};
PlaceCardLayout layOutPlaceCard(PrinterCanvas& canvas, const QString& text, const QFont& font,
                                const QRect& card);

// Where label k of the stock lies on the canvas's page, whether it holds text or not: its
// column and row at the sheet's pitch from the sheet's margins.
QRect labelOutline(const PrinterCanvas& canvas, const Print& sheet, int label);

// The sheet as the picture on screen shows it: each label's outline in grey, then the sheet
// drawn as it prints.
void drawSheetPicture(PrinterCanvas& canvas, const Print& sheet);

// Draws one sheet as one page of a document titled "Vowcraft". An empty label takes no
// place, so the next one prints where it would have stood. An address whose barcode is
// left out (a wrong ZIP code, or bars that would run out of the label) still prints, and
// `notes` hears of it, as of labels whose text runs past their bottom edge and of place cards
// whose lines did not all fit. False when the document could not begin.
bool printSheet(PrinterCanvas& canvas, const Print& sheet, PrintNotes& notes);

// The same sheet drawn on a document that is already open (for several sheets in one job).
void drawSheet(PrinterCanvas& canvas, const Print& sheet, PrintNotes& notes);

} // namespace LabelSheet
