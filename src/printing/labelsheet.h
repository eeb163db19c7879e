// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class PrinterCanvas;

// The sheet of label stock: up to 36 labels in columns and rows, laid out on screen and
// printed on one page.
namespace LabelSheet {

constexpr int MaxLabels = 36;

// Columns or rows of 0 or less count as one.
int normalized(int count);

// The label count for a sheet, or nothing when it exceeds the 36 labels of the pool.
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

// Draws one sheet as one page of a document titled "Vowcraft". An empty label takes no
// place, so the next one prints where it would have stood. `notify` shows the message of an
// address whose barcode cannot be drawn; that label still prints. False when the document
// could not begin.
bool printSheet(PrinterCanvas& canvas, const Print& sheet,
                const std::function<void(const QString&)>& notify);

// The same sheet drawn on a document that is already open (for several sheets in one job).
void drawSheet(PrinterCanvas& canvas, const Print& sheet,
               const std::function<void(const QString&)>& notify);

} // namespace LabelSheet
