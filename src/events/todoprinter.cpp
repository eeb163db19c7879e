// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todoprinter.h"

#include "print/listpager.h"
#include "print/printercanvas.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QRect>

// The caption and a space lead only when event is above 0, so list 0 starts with "To-Do List".
// printStamp adds the date and time in the given short date format after four spaces.
QString toDoListTitle(const ToDoPrintOptions& options, const Clock& clock,
                      const ShortDateFormat& dateFormat) {
  QString title;
  if (options.event > 0)
    title = options.eventCaption + u' ';
  return title + QStringLiteral("To-Do List    ") + printStamp(clock, dateFormat);
}

QList<ToDoPrintRow> readToDoRows(const Table& toDo) {
  // An invalid or null field value becomes an empty string, so a missing or null field prints a
  // blank cell rather than a converted null.
  const auto text = [](const QVariant& value) {
    return value.isValid() && !value.isNull() ? value.toString() : QString();
  };
  // Field positions are looked up once before the loop and then used to pick values out of every
  // record's value list.
  const int by = toDo.fieldIndex(ToDoField::By);
  const int days = toDo.fieldIndex(ToDoField::Days);
  const int date = toDo.fieldIndex(ToDoField::ByDate);
  const int init = toDo.fieldIndex(ToDoField::Init);
  const int item = toDo.fieldIndex(ToDoField::Item);
  QList<ToDoPrintRow> rows;
  // A closed table gives no rows, and drawToDoList then prints the title alone; reserve() uses the
  // same count.
  const int count = toDo.isOpen() ? toDo.recordCount() : 0;
  rows.reserve(count);
  for (int position = 0; position < count; ++position) {
    // A field the list lacks prints as nothing.
    const QVariantList values = toDo.recordAt(position);
    ToDoPrintRow row;
    row[ToDoColumn::By] = text(values.value(by));
    // Days is stored as a float and cut to a whole number through qint64, so 12.0 prints "12". A
    // null Days leaves the cell empty rather than printing 0.
    const QVariant dayCount = values.value(days);
    if (dayCount.isValid() && !dayCount.isNull())
      row[ToDoColumn::Days] = QString::number(qint64(dayCount.toDouble()));
    // The date is formatted with the table's own short date format object, the one buildToDoFilter
    // is also handed.
    row[ToDoColumn::ByDate] = toDo.dateFormat().format(values.value(date).toDate());
    row[ToDoColumn::Init] = text(values.value(init));
    row[ToDoColumn::Item] = text(values.value(item));
    rows.append(row);
  }
  return rows;
}

bool drawToDoList(PrinterCanvas& canvas, const QList<ToDoPrintRow>& rows,
                  const ToDoPrintOptions& options, PrintControl control) {
  // When the job cannot start nothing is drawn and the caller gets false; every other path below
  // reaches endDocument().
  if (!canvas.beginDocument(QStringLiteral("Vowcraft Event List")))
    return false;
  canvas.setFont(options.font);

  // The height of "Yy" covers both ascender and descender; it is the step from one line to the
  // next and the unit of the gap under the title.
  const int pitch = canvas.textHeight(QStringLiteral("Yy"));
  const int pageHeight = canvas.pageHeight();
  // Margins come from the printer's vertical resolution: the top is half an inch and the left half
  // of that. At 600 dpi, top is 300 dots and left is 150.
  const int top = canvas.dotsPerInchY() / 2;
  const int left = top / 2;
  // Where each column starts, the item last with the rest of the line.
  std::array<int, ToDoColumnCount> x{};
  x[size_t(ToDoColumn::By)] = left;
  // Each column is as wide as a sample of its widest content plus a space, measured in the current
  // font: the done mark, a day count, a date, then fourteen "X" widths for the assignee.
  x[size_t(ToDoColumn::Days)] = left + canvas.textWidth(QStringLiteral("Yes  "));
  x[size_t(ToDoColumn::ByDate)] =
      x[size_t(ToDoColumn::Days)] + canvas.textWidth(QStringLiteral("3650 "));
  x[size_t(ToDoColumn::Init)] =
      x[size_t(ToDoColumn::ByDate)] + canvas.textWidth(QStringLiteral("00/00/000000"));
  x[size_t(ToDoColumn::Item)] =
      x[size_t(ToDoColumn::Init)] + 14 * canvas.textWidth(QStringLiteral("X"));
  const int itemX = x[size_t(ToDoColumn::Item)];
  // The item column runs to pageWidth minus left, so the right margin equals the left one.
  const int itemWidth = canvas.pageWidth() - left - itemX;

  canvas.textOut(left, top, toDoListTitle(options, control.clock, control.dateFormat));
  // Items start two pitches below the title, which leaves one blank line.
  int y = top + 2 * pitch;
  // NextLine() hands back the y to draw at next. The loop passes pageHeight instead of y when it
  // wants a fresh page.
  ListPager pager(canvas, control.clock, control.dateFormat, top, pitch, pageHeight, left);
  // The stop is checked once per item, before anything of it is drawn. A stop therefore never
  // leaves half a row, and endDocument() still runs after the break.
  PrintStopCheck stop(control.stop);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (stop.stopRequested())
      break;
    const ToDoPrintRow& row = rows.at(i);
    const QString& item = row[ToDoColumn::Item];
    // The wrapped height is measured with a zero-height rectangle before the row is drawn, so the
    // page-break test can use it. The second half of the test skips a break while y is still at
    // the first row's position. An item taller than a fresh page is then drawn where it stands
    // instead of being pushed on again.
    const int itemHeight = canvas.measureWrapped(QRect(itemX, y, itemWidth, 0), item);
    // A break is only taken between records, so an item that would run off the paper
    // starts the next page instead of losing its last lines.
    if (y + itemHeight > pageHeight && y > top + 2 * pitch)
      y = pager.NextLine(pageHeight);
    // The four short columns are single lines at the row's top; only the item wraps.
    for (const ToDoColumn column :
         {ToDoColumn::By, ToDoColumn::Days, ToDoColumn::ByDate, ToDoColumn::Init})
      canvas.textOut(x[size_t(column)], y, row[column]);
    canvas.drawWrapped(QRect(itemX, y, itemWidth, itemHeight), item);
    // The row advances by the item's wrapped height, so a three-line item moves the next row down
    // by three pitches before NextLine() is asked.
    y += itemHeight;
    // The pager is not asked for another line after the last row.
    if (i + 1 < rows.size())
      y = pager.NextLine(y);
  }
  canvas.endDocument();
  return true;
}

bool printToDoList(PrinterCanvas& canvas, Table& toDo, const ToDoPrintOptions& options,
                   PrintControl control) {
  // The post passes through the beforePost handler that installToDoHandlers sets, so the current
  // record's Days is refreshed as well unless the program is busy. An empty table has no record to
  // edit.
  if (!toDo.isEmpty()) {
    toDo.edit();
    toDo.post();
  }
  // Rows are read only after the post, so the printout holds the values just written.
  return drawToDoList(canvas, readToDoRows(toDo), options, control);
}

const QList<WorksheetRow>& worksheetRows() {
  // The numbers index the eight columns: 0 to 3 are the bride's name, address, marital status and
  // beneficiary, and 4 to 7 the groom's. "names" ticks name and address for both, "status" adds
  // marital status, and "all" ticks every column.
  static const QList<int> names{0, 1, 4, 5};
  static const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7};
  static const QList<int> status{0, 1, 2, 4, 5, 6};
  // The list is built once on first call, and the returned reference stays valid for the rest of
  // the run. The list order is the printed order, top to bottom.
  static const QList<WorksheetRow> rows{
      {QStringLiteral("Mail"), names},
      {QStringLiteral("Magazines"), names},
      {QStringLiteral("Driver's License"), names},
      {QStringLiteral("Auto Registration"), names},
      {QStringLiteral("Voter Registration"), names},
      {QStringLiteral("Social Security"), all},
      {QStringLiteral("School"), status},
      {QStringLiteral("Work Records"), all},
      {QStringLiteral("Bank Accounts"), all},
      {QStringLiteral("Stock Broker"), {0, 1, 3, 4, 5, 7}},
      {QStringLiteral("I.R.A. Accounts"), all},
      {QStringLiteral("Safe-Deposit Box"), all},
      {QStringLiteral("Loan Accounts"), all},
      {QStringLiteral("Credit Cards"), {0, 1, 3, 4, 5, 6}},
      {QStringLiteral("Stocks and Bonds"), all},
      {QStringLiteral("Wills"), all},
      {QStringLiteral("Property Titles"), all},
      {QStringLiteral("Insurance"), all},
      {QStringLiteral("Passports"), status},
      {QStringLiteral("Lease Contracts"), names},
  };
  return rows;
}

bool printChangesWorksheet(PrinterCanvas& canvas) {
  // Its twenty rows reach eight inches down: a landscape page left by another printout
  // would cut the last ones off.
  canvas.setOrientation(PrinterCanvas::Orientation::Portrait);
  // Positions are inches times the printer's resolution, so the layout is the same on any printer.
  // At 300 dpi, column 0 sits at 750 dots and the labels at 150.
  const int dpiX = canvas.dotsPerInchX();
  const int dpiY = canvas.dotsPerInchY();
  // The bride's four columns, then the groom's.
  const double columnInches[8] = {2.5, 3, 3.5, 4, 5, 5.5, 6, 6.5};
  int column[8];
  for (int i = 0; i < 8; ++i)
    column[i] = int(columnInches[i] * dpiX);
  // Labels start half an inch in. Rows begin 3.5 inches down, which leaves the space above for the
  // vertical headings and the titles.
  const int labelX = int(0.5 * dpiX);
  const int rowsTop = int(3.5 * dpiY);

  if (!canvas.beginDocument(QStringLiteral("Vowcraft Legal Changes Worksheet")))
    return false;
  // Headings are drawn in 9 point before the 12 point titles. pitch is 1.2 times the "Yy" height
  // in the current font, so it is measured again after the size change.
  QFont font(QStringLiteral("Arial"), 9);
  canvas.setFont(font);
  int pitch = int(canvas.textHeight(QStringLiteral("Yy")) * 1.2);

  // Headings run down one letter a line and all end two lines above the first row.
  const QString headings[4] = {QStringLiteral("NAME"), QStringLiteral("ADDRESS"),
                               QStringLiteral("MARITAL STATUS"), QStringLiteral("BENEFICIARY")};
  for (int i = 0; i < 4; ++i) {
    const QString& heading = headings[i];
    // The start is set so the last letter lands two pitches above rowsTop. For "NAME" with a pitch
    // of 40, start is rowsTop - 200 and the letters sit at -200, -160, -120 and -80.
    const int start = rowsTop - pitch * (int(heading.size()) + 1);
    for (int letter = 0; letter < heading.size(); ++letter) {
      const int y = start + letter * pitch;
      // Each letter is written in the bride's column i and again in the groom's column i + 4.
      canvas.textOut(column[i], y, heading.at(letter));
      canvas.textOut(column[i + 4], y, heading.at(letter));
    }
  }

  // The same QFont is reused, so the family stays and only the size grows.
  font.setPointSize(12);
  canvas.setFont(font);
  canvas.textOut(labelX, int(0.4 * dpiY), QStringLiteral("Legal Changes Worksheet"));
  canvas.textOut(column[1], int(0.7 * dpiY), QStringLiteral("BRIDE"));
  canvas.textOut(column[5], int(0.7 * dpiY), QStringLiteral("GROOM"));
  // Pitch is measured again at 12 points, so the row spacing below follows the larger font.
  pitch = int(canvas.textHeight(QStringLiteral("Yy")) * 1.2);
  canvas.setPen(1);
  canvas.setBrushColor(QColor()); // squares to tick by hand: outlines only

  // The side of each square is 70 percent of a row pitch, leaving a gap between rows. Each
  // square's top-left corner is at its column's x and the row's y.
  const int side = int(0.7 * pitch);
  int y = rowsTop;
  for (const WorksheetRow& row : worksheetRows()) {
    canvas.textOut(labelX, y, row.label);
    // Only the columns listed for the row get a square; the others stay blank.
    for (int c : row.columns)
      canvas.rectangle(column[c], y, column[c] + side, y + side);
    y += pitch;
  }
  canvas.endDocument();
  return true;
}
