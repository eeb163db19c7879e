// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportprinter.h"

#include "guests/guesttables.h"
#include "print/listpager.h"
#include "print/printercanvas.h"
#include "reports/reportrules.h"
#include "shell/frozencontrols.h"
#include "store/table.h"

namespace {

// Every value prints on one line: a line break in a memo prints as a blank.
QString oneLine(QString text) {
  // The CRLF pair is replaced first, so it becomes one blank instead of two.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  for (const QChar lineBreak :
       {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
    text.replace(lineBreak, QLatin1Char(' '));
  return text;
}

// Boolean gift flags are printed as the words True or False.
QString flagText(const Table& t, const QString& field) {
  return t.asBoolean(field) ? QStringLiteral("True") : QStringLiteral("False");
}

// n is the event number, which picks that event's gift fields. The seven columns follow the order
// of printGift's captions.
ReportGift readGift(const Table& t, int n) {
  using namespace GuestField;
  return {{t.asString(numberedField(Gift, n)), t.asString(numberedField(GiftStore, n)),
           t.asString(numberedField(GiftDate, n)), t.asString(numberedField(ThankDate, n)),
           flagText(t, numberedField(ThankYou, n)), flagText(t, numberedField(Register, n)),
           flagText(t, numberedField(Return, n))},
          oneLine(t.asString(numberedField(GiftNote, n)))};
}

// One address block of six pitches; lines without content are left out and the rest move up.
QStringList readBlock(const Table& t) {
  using namespace GuestField;
  const auto field = [&](const QString& name) { return oneLine(t.asString(name)); };
  QStringList lines;
  lines << field(Addressee);
  const QString title = field(Title);
  // An empty title leaves no extra space, as in "Name: Ann Lee".
  lines << QStringLiteral("Name: ") + (title.isEmpty() ? QString() : title + QLatin1Char(' ')) +
               field(FirstN) + QLatin1Char(' ') + field(LastN);
  // The guest line and the second address line are optional, so a block has four to six lines.
  if (!field(Guest).isEmpty())
    lines << QStringLiteral("Guest: ") + field(Guest);
  lines << field(AddLine1);
  if (!field(AddLine2).isEmpty())
    lines << field(AddLine2);
  lines << field(City) + QStringLiteral(", ") + field(State) + QStringLiteral("  ") +
               field(ZipCode) + QStringLiteral("  ") + field(Country);
  return lines;
}

// All values are in printer device dots.
struct Layout {
  int left = 0, top = 0, bottom = 0, pitch = 0, right = 0;
  QList<int> columnX; // x of each visible column
  QList<int> giftX;   // x of the seven gift columns
};

void printGift(PrinterCanvas& canvas, ListPager& pager, const Layout& layout,
               const ReportGift& gift, int& y) {
  static const char* captions[] = {"Gift Description", "Store",          "Date Received",
                                   "Date Thank-you",   "Thank You Sent", "Registered",
                                   "Return/Exchange"};
  // Moving down two lines leaves one empty line between the guest's row and the gift captions.
  y = pager.NextLine(pager.NextLine(y));
  for (int i = 0; i < 7; ++i)
    canvas.textOut(layout.giftX[i], y, QLatin1String(captions[i]));
  y = pager.NextLine(y);
  for (int i = 0; i < 7; ++i)
    canvas.textOut(layout.giftX[i], y, gift.columns[size_t(i)]);
  y = pager.NextLine(y);
  canvas.textOut(layout.left, y, QStringLiteral("Gift Notes: ") + gift.notes);
  y = pager.NextLine(y);
}

// The lines are drawn at fixed pitch steps from y0, not through the pager.
void printBlock(PrinterCanvas& canvas, const Layout& layout, const QStringList& lines, int x,
                int y0) {
  for (int i = 0; i < lines.size(); ++i)
    canvas.textOut(x, y0 + i * layout.pitch, lines[i]);
}

} // namespace

// Only the four texts are checked; the three flags alone do not make a gift.
bool guestHasGift(const Table& t, int n) {
  using namespace GuestField;
  for (const QString& stem : {Gift, GiftStore, GiftDate, ThankDate})
    if (!t.asString(numberedField(stem, n)).isEmpty())
      return true;
  return false;
}

// Calligrapher rows hold only an address block. Other rows hold the visible columns' texts in
// order, plus the gift when the option is on and the guest has one.
QList<ReportPrintRow> readReportRows(Table& guests, const ReportPrintOptions& options) {
  QList<ReportPrintRow> rows;
  {
    // Bound controls would repaint for every guest; they catch up once at the end.
    FrozenControls frozen(guests);
    guests.first();
    // The isEmpty check stops the loop at once on an empty table.
    for (; !guests.isEmpty() && !guests.eof(); guests.next()) {
      ReportPrintRow row;
      if (options.calligrapher) {
        row.block = readBlock(guests);
      } else {
        for (const auto& column : options.columns)
          row.cells << oneLine(guests.asString(column.field));
        if (options.giftOption && guestHasGift(guests, options.event))
          row.gift = readGift(guests, options.event);
      }
      rows.append(std::move(row));
    }
    // The table is put back on its first guest after the pass.
    guests.first();
  }
  return rows;
}

bool drawReport(PrinterCanvas& canvas, const QList<ReportPrintRow>& rows,
                const ReportPrintOptions& options, PrintControl control) {
  canvas.setOrientation(options.landscape ? PrinterCanvas::Orientation::Landscape
                                          : PrinterCanvas::Orientation::Portrait);
  const int dpiX = canvas.dotsPerInchX();
  const int dpiY = canvas.dotsPerInchY();
  // Converts on-screen pixel widths to printer dots, enlarged by 1.2. For example, a 600 dpi
  // printer and a 96 dpi screen give 1.2*600/96 = 7.5, so a 99-pixel column becomes 742 dots. qMax
  // avoids dividing by zero.
  const double scale = 1.2 * dpiX / qMax(1, options.screenDpi);

  Layout layout;
  // The margins are a tenth of an inch.
  layout.left = int(0.1 * dpiX);
  layout.top = int(0.1 * dpiY);
  layout.bottom = canvas.pageHeight() - layout.top;
  int x = layout.left;
  for (const auto& column : options.columns) {
    layout.columnX << x;
    x += int(column.screenWidth * scale);
  }
  double giftX = layout.left;
  // The steps add up in inches. The first gift column starts at the left margin and the second 1.8
  // inches further on.
  for (double step : {0.0, 1.8, 1.0, 1.09, 1.12, 1.15, 0.85}) {
    giftX += step * dpiX;
    layout.giftX << int(giftX);
  }

  // Address blocks always print in portrait with two columns. The right column starts at half the
  // page width plus the left margin, and the bottom is recomputed for the portrait height.
  if (options.calligrapher) {
    canvas.setOrientation(PrinterCanvas::Orientation::Portrait);
    layout.bottom = canvas.pageHeight() - layout.top;
    layout.right = canvas.pageWidth() / 2 + layout.left;
  }

  if (!canvas.beginDocument(QStringLiteral("Vowcraft ") +
                            printStamp(control.clock, control.dateFormat)))
    return false;
  canvas.setFont(options.font);
  // The line pitch is 1.1 times the height of the text "Yy" in the chosen font.
  layout.pitch = int(1.1 * canvas.textHeight(QStringLiteral("Yy")));
  ListPager pager(canvas, control.clock, control.dateFormat, layout.top, layout.pitch,
                  layout.bottom, layout.left);

  // "Show All Records" prints no title. Otherwise the title goes on line one and the rows start at
  // line three.
  if (!options.showAll)
    canvas.textOut(layout.left, layout.pitch, reportTitle(options.hint));
  int y = 3 * layout.pitch;
  bool leftColumn = true;
  bool pageFull = false;

  const int fieldCount = int(options.columns.size());
  PrintStopCheck stop(control.stop);
  for (const ReportPrintRow& row : rows) {
    if (stop.stopRequested())
      break;
    if (options.calligrapher) {
      // The page a full row asked for starts only when a block follows: no blank last sheet.
      if (pageFull) {
        canvas.newPage(); // block pages carry no header
        pageFull = false;
      }
      // Blocks alternate between the left and right columns. Only after a right-hand block does y
      // move down, by seven pitches: six block lines plus a gap.
      printBlock(canvas, layout, row.block, leftColumn ? layout.left : layout.right, y);
      if (!leftColumn)
        y += 7 * layout.pitch;
      leftColumn = !leftColumn;
      // The page counts as full when another six-line block would reach the bottom margin.
      if (y + 6 * layout.pitch >= layout.bottom) {
        pageFull = true;
        y = layout.top; // the next block keeps its column
      }
      continue;
    }
    // value(i) gives an empty string when a row has fewer cells than columns.
    for (int i = 0; i < fieldCount; ++i)
      canvas.textOut(layout.columnX[i], y, row.cells.value(i));
    if (row.gift)
      printGift(canvas, pager, layout, *row.gift, y);
    y = pager.NextLine(y);
  }
  canvas.endDocument();
  return true;
}

bool printReport(PrinterCanvas& canvas, Table& guests, const ReportPrintOptions& options,
                 PrintControl control) {
  return drawReport(canvas, readReportRows(guests, options), options, control);
}
