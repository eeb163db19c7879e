#include "events/todoprinter.h"

#include "printing/printercanvas.h"
#include "reports/listpager.h"
#include "shell/appstate.h"
#include "shell/frozencontrols.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QRect>
#include <QScopeGuard>

namespace {

// A field that cannot be read prints as nothing rather than ending the printout.
template <typename Read> QString readOrEmpty(Read read) {
  try {
    return read();
  } catch (const StoreError&) {
    return QString();
  }
}

struct ToDoRow {
  QString by, days, date, init, item;
};

ToDoRow readRow(const Table& t) {
  ToDoRow row;
  row.by = readOrEmpty([&] { return t.asString(QStringLiteral("By")); });
  row.days = readOrEmpty([&] {
    return t.isNull(QStringLiteral("Days"))
               ? QString()
               : QString::number(qint64(t.asFloat(QStringLiteral("Days"))));
  });
  row.date = readOrEmpty(
      [&] { return ShortDateFormat::current().format(t.asDate(QStringLiteral("ByDate"))); });
  row.init = readOrEmpty([&] { return t.asString(QStringLiteral("Init")); });
  row.item = readOrEmpty([&] { return t.asString(QStringLiteral("Item")); });
  return row;
}

} // namespace

QString toDoListTitle(const ToDoPrintOptions& options) {
  QString title;
  if (options.event > 0)
    title = options.eventCaption + u' ';
  return title + QStringLiteral("To-Do List    ") + printStamp();
}

bool printToDoList(PrinterCanvas& canvas, Table& toDo, const ToDoPrintOptions& options) {
  // What is being typed belongs on paper too.
  if (!toDo.isEmpty()) {
    toDo.edit();
    toDo.post();
  }
  AppState::instance().printAbort = false;
  if (!canvas.beginDocument(QStringLiteral("Vowcraft Event List")))
    return false;
  canvas.setFont(options.font);

  const int pitch = canvas.textHeight(QStringLiteral("Yy"));
  const int pageHeight = canvas.pageHeight();
  const int top = canvas.dotsPerInchY() / 2;
  const int left = top / 2;
  const int x1 = left + canvas.textWidth(QStringLiteral("Yes  "));
  const int x2 = x1 + canvas.textWidth(QStringLiteral("3650 "));
  const int x3 = x2 + canvas.textWidth(QStringLiteral("00/00/000000"));
  const int x4 = x3 + 14 * canvas.textWidth(QStringLiteral("X"));
  const int itemWidth = canvas.pageWidth() - left - x4;

  const Table::Bookmark here = toDo.bookmark();
  canvas.textOut(left, top, toDoListTitle(options));
  int y = top + 2 * pitch;
  ListPager pager(canvas, top, pitch, pageHeight, left);

  {
    // A store error ends the job too, with what was drawn, rather than leave it open.
    const auto endDocument = qScopeGuard([&] { canvas.endDocument(); });
    // Bound controls would repaint for every item; they catch up once at the end.
    FrozenControls frozen(toDo);
    PrintStopCheck stop;
    toDo.first();
    while (!toDo.isEmpty() && !toDo.eof()) {
      if (stop.stopRequested())
        break;
      const ToDoRow row = readRow(toDo);
      const int itemHeight = canvas.measureWrapped(QRect(x4, y, itemWidth, 0), row.item);
      // A break is only taken between records, so an item that would run off the paper
      // starts the next page instead of losing its last lines.
      if (y + itemHeight > pageHeight && y > top + 2 * pitch)
        y = pager.NextLine(pageHeight);
      canvas.textOut(left, y, row.by);
      canvas.textOut(x1, y, row.days);
      canvas.textOut(x2, y, row.date);
      canvas.textOut(x3, y, row.init);
      canvas.drawWrapped(QRect(x4, y, itemWidth, itemHeight), row.item);
      y += itemHeight;
      toDo.next();
      if (!toDo.eof())
        y = pager.NextLine(y);
    }
  }
  if (!toDo.isEmpty() && !toDo.gotoBookmark(here))
    toDo.first();
  return true;
}

const QList<WorksheetRow>& worksheetRows() {
  static const QList<int> names{0, 1, 4, 5};
  static const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7};
  static const QList<int> status{0, 1, 2, 4, 5, 6};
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
  const int dpiX = canvas.dotsPerInchX();
  const int dpiY = canvas.dotsPerInchY();
  // The bride's four columns, then the groom's.
  const double columnInches[8] = {2.5, 3, 3.5, 4, 5, 5.5, 6, 6.5};
  int column[8];
  for (int i = 0; i < 8; ++i)
    column[i] = int(columnInches[i] * dpiX);
  const int labelX = int(0.5 * dpiX);
  const int rowsTop = int(3.5 * dpiY);

  if (!canvas.beginDocument(QStringLiteral("Vowcraft Legal Changes Worksheet")))
    return false;
  QFont font(QStringLiteral("Arial"), 9);
  canvas.setFont(font);
  int pitch = int(canvas.textHeight(QStringLiteral("Yy")) * 1.2);

  // Headings run down one letter a line and all end two lines above the first row.
  const QString headings[4] = {QStringLiteral("NAME"), QStringLiteral("ADDRESS"),
                               QStringLiteral("MARITAL STATUS"), QStringLiteral("BENEFICIARY")};
  for (int i = 0; i < 4; ++i) {
    const QString& heading = headings[i];
    const int start = rowsTop - pitch * (int(heading.size()) + 1);
    for (int letter = 0; letter < heading.size(); ++letter) {
      const int y = start + letter * pitch;
      canvas.textOut(column[i], y, heading.at(letter));
      canvas.textOut(column[i + 4], y, heading.at(letter));
    }
  }

  font.setPointSize(12);
  canvas.setFont(font);
  canvas.textOut(labelX, int(0.4 * dpiY), QStringLiteral("Legal Changes Worksheet"));
  canvas.textOut(column[1], int(0.7 * dpiY), QStringLiteral("BRIDE"));
  canvas.textOut(column[5], int(0.7 * dpiY), QStringLiteral("GROOM"));
  pitch = int(canvas.textHeight(QStringLiteral("Yy")) * 1.2);
  canvas.setPen(1);
  canvas.setBrushColor(QColor()); // squares to tick by hand: outlines only

  const int side = int(0.7 * pitch);
  int y = rowsTop;
  for (const WorksheetRow& row : worksheetRows()) {
    canvas.textOut(labelX, y, row.label);
    for (int c : row.columns)
      canvas.rectangle(column[c], y, column[c] + side, y + side);
    y += pitch;
  }
  canvas.endDocument();
  return true;
}
