// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todoprinter.h"
#include "events/todoselection.h"
#include "events/todotable.h"
#include "print/listpager.h"
#include "recordingcanvas.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "testenvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Show = ToDoSelection::Show;

// Builds a selection with only the fields the filter reads. The defaults mean no name, no date
// range and empty date texts, so each case states just what it narrows.
ToDoSelection selection(Show show, bool assigned = false, const QString& name = {},
                        bool dated = false, const QString& start = {}, const QString& end = {}) {
  ToDoSelection s;
  s.show = show;
  s.assigned = assigned;
  s.name = name;
  s.dated = dated;
  s.startText = start;
  s.endText = end;
  return s;
}

// One row of the filter table: `filter` and `error` are the expected outputs, and an empty string
// means none is expected.
struct FilterCase {
  const char* what;
  ToDoSelection selection;
  const char* filter;
  const char* error;
};

// The rows pin the rules. Conditions are joined with " and " in a fixed order: done state, then
// initials, then dates. The date range is put in parentheses only when another condition comes
// before it. Typed dates are trimmed and rewritten, so "03/31/2026" becomes "3/31/2026". An
// apostrophe in the name is doubled. A start or end that will not parse leaves the text empty and
// sets the error instead.
TEST(ToDoFilter, BuiltFromTheSelection) {
  const FilterCase cases[] = {
      {"nothing narrowed", selection(Show::All), "", ""},
      {"assigned only", selection(Show::All, true, "JB"), "INIT = 'JB'", ""},
      {"not done and assigned", selection(Show::Unchecked, true, "JB"), "By = 'No' and INIT = 'JB'",
       ""},
      {"done", selection(Show::Checked), "By = 'Yes'", ""},
      {"empty name adds nothing", selection(Show::Checked, true, ""), "By = 'Yes'", ""},
      {"apostrophe doubled", selection(Show::All, true, "O'B"), "INIT = 'O''B'", ""},
      {"dates alone, no parentheses",
       selection(Show::All, false, "", true, "3/1/2026", "03/31/2026"),
       "BYDATE >= '3/1/2026' and BYDATE <= '3/31/2026'", ""},
      {"dates after another condition",
       selection(Show::Unchecked, true, "JB", true, " 3/1/2026", "3/2/2026 "),
       "By = 'No' and INIT = 'JB' and (BYDATE >= '3/1/2026' and BYDATE <= '3/2/2026')", ""},
      {"bad start", selection(Show::Unchecked, false, "", true, "3/x/2026", "3/2/2026"), "",
       "Not Valid Start Date"},
      {"bad end", selection(Show::All, false, "", true, "3/1/2026", ""), "", "Not Valid End Date"},
  };
  // The case label is streamed into each failure, so a failing row is named rather than only
  // counted.
  for (const auto& c : cases) {
    // The one format both parses the typed dates and writes them into the filter text.
    const ToDoFilter result = buildToDoFilter(c.selection, ShortDateFormat("m/d/yyyy"));
    EXPECT_EQ(result.text, QString(c.filter)) << c.what;
    EXPECT_EQ(result.error, QString(c.error)) << c.what;
  }
}

// Recording canvas at 600 dpi with Courier 10: L = 20, T = 300, M = 150; the columns at
// X1 = 200, X2 = 250, X3 = 370, X4 = 510.
class ToDoPrinting : public ::testing::Test {
protected:
  // Fixing the clock at 9:30:05 on 1 March 2026 makes the title stamp and every DAYS value
  // repeatable. The table starts empty in the temporary folder, under event 1's file name.
  void SetUp() override {
    m_env.setNow(QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5)));
    toDo.setDateFormat(m_env.dateFormat());
    toDo.setDatabaseName(dir.path());
    toDo.setTableName(ToDoTable::fileName(1));
    toDo.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    toDo.open();
    // Ordering by date means records print by due date, not in the order they were added. The
    // overdue 20 February item, added third, prints first in the column test.
    toDo.setOrderByFields("ByDate");
    options.font = QFont("Courier", 10);
    options.event = 1;
    options.eventCaption = "Ceremony/Reception";
  }
  // The table is closed here, before the environment that owns its folder is destroyed.
  void TearDown() override { toDo.close(); }

  // Bundles the fixed clock, the date format and the shared stop flag. A StoppingCanvas can then
  // halt the print through the same m_stop the printer reads.
  PrintControl control() { return {m_env.clock(), m_env.dateFormat(), m_stop}; }
  PrintStop m_stop; // what a StoppingCanvas requests
  QString stamp() { return printStamp(m_env.clock(), m_env.dateFormat()); }

  // DAYS counts from the fixed 1 March 2026 to the due date. For example, 5 March gives 4 and 20
  // February gives -9; that number is what the days column shows.
  void add(const QDate& date, const QString& item, const QString& by = "No",
           const QString& init = {}) {
    toDo.append();
    toDo.setDate("BYDATE", date);
    toDo.setString("BY", by);
    toDo.setFloat("DAYS", QDate(2026, 3, 1).daysTo(date));
    toDo.setString("INIT", init);
    toDo.setString("ITEM", item);
    toDo.post();
  }

  // The caption, the words "To-Do List", four spaces, then the stamp, matching what an event-1
  // list prints first.
  QString title() { return "Ceremony/Reception To-Do List    " + stamp(); }

  TestEnvironment m_env;
  const TempDataDir& dir = m_env.dir();
  Table toDo;
  RecordingCanvas canvas;
  ToDoPrintOptions options;
  // With L = 20 and T = 300, the first record line is at T + 2L = 340.
  static constexpr int L = 20, T = 300, M = 150, X4 = 510;
};

} // namespace

// An empty table gives one job, titled "Vowcraft Event List", whose only text is the list title at
// (M, T). The second half shows that a filter hiding every record prints the same single line.
TEST_F(ToDoPrinting, EmptyOrFilteredOutListPrintsOnlyItsTitle) {
  ASSERT_TRUE(printToDoList(canvas, toDo, options, control()));
  EXPECT_EQ(canvas.textStrings(), QStringList{title()});
  EXPECT_EQ(QPoint(canvas.texts()[0].x, canvas.texts()[0].y), QPoint(M, T));
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::Begin)[0].text, "Vowcraft Event List");
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::End).size(), 1);

  add(QDate(2026, 3, 5), "Book the band");
  // "By = 'Yes'" hides the one record just added, whose By is "No".
  toDo.setFilter("By = 'Yes'");
  toDo.setFiltered(true);
  // Clearing the recording keeps the first job's texts out of the second comparison.
  canvas.clear();
  printToDoList(canvas, toDo, options, control());
  EXPECT_EQ(canvas.textStrings(), QStringList{title()});
}

// Event 0 drops the caption before "To-Do List". The stamp follows the format it is given:
// m/d/yyyy gives 3/1/2026 and dd.mm.yyyy gives 01.03.2026.
TEST_F(ToDoPrinting, MiscellaneousListTitleHasNoCaption) {
  options.event = 0;
  options.eventCaption = "Miscellaneous";
  EXPECT_EQ(toDoListTitle(options, m_env.clock(), m_env.dateFormat()), "To-Do List    " + stamp());
  EXPECT_TRUE(stamp().startsWith("3/1/2026 ")) << stamp().toStdString();
  EXPECT_TRUE(toDoListTitle(options, m_env.clock(), ShortDateFormat("dd.mm.yyyy"))
                  .startsWith("To-Do List    01.03.2026 "));
}

TEST_F(ToDoPrinting, ColumnsAndWrappedItemsSpaceTheRecords) {
  // Item width 1000 - 150 - 510 = 340 px: 34 characters a line.
  canvas.setPageSize(1000, 6600);
  // The four records print in date order. Overdue is at 340 and Book the band at 380. The long
  // item starts at 420 and wraps to 440 and 460. After the long one lands at 500.
  add(QDate(2026, 3, 5), "Book the band", "Yes", "JB");
  add(QDate(2026, 3, 6), "Order flowers for the ceremony and the reception hall and the "
                         "tables of the wedding party");
  add(QDate(2026, 2, 20), "Overdue");
  add(QDate(2026, 3, 9), "After the long one");
  toDo.moveTo(2); // the printout comes back here
  // The record id is kept, not the position, so the last check shows the printout puts the table's
  // cursor back on the same record.
  const qint64 current = toDo.recordId();

  ASSERT_TRUE(printToDoList(canvas, toDo, options, control()));
  // T + 2L = 300 + 40 = 340, where the first record's line is drawn.
  const int first = T + 2 * L;
  // A missing text maps to (-1, -1), so it fails the comparison instead of dereferencing null.
  const auto at = [&](const QString& text) {
    const auto* call = canvas.findText(text);
    return call ? QPoint(call->x, call->y) : QPoint(-1, -1);
  };
  EXPECT_EQ(at("Overdue"), QPoint(X4, first));
  // The overdue item's -9 is in the days column at 200 and its date at 250. Initials appear at 370
  // on the "Book the band" line.
  EXPECT_EQ(at("-9"), QPoint(200, first));
  EXPECT_EQ(at("2/20/2026"), QPoint(250, first));
  // One line of item plus the line step.
  EXPECT_EQ(at("Yes"), QPoint(M, first + 2 * L));
  EXPECT_EQ(at("4"), QPoint(200, first + 2 * L));
  EXPECT_EQ(at("JB"), QPoint(370, first + 2 * L));
  // 340 + 80 = 420: the long record comes after two one-line records of 2L each.
  const int wrapped = first + 4 * L;
  EXPECT_EQ(at("Order flowers for the ceremony and"), QPoint(X4, wrapped));
  EXPECT_EQ(at("of the wedding party"), QPoint(X4, wrapped + 2 * L));
  // Three lines of item move the next record down by four lines.
  EXPECT_EQ(at("After the long one").y(), wrapped + 4 * L);
  EXPECT_EQ(toDo.recordId(), current);
}

TEST_F(ToDoPrinting, PagesBreakBetweenRecordsUnderTheHeader) {
  // H - T = 500: one-line records at 340, 380, 420 and 460; the step after 460 breaks.
  canvas.setPageSize(5100, 800);
  for (int day = 1; day <= 5; ++day)
    add(QDate(2026, 4, day), QString("Item %1").arg(day));
  // Five one-day-apart items: items 1 to 4 fill page 1, and item 5 opens page 2.
  printToDoList(canvas, toDo, options, control());
  EXPECT_EQ(canvas.pageCount(), 2);
  // Later pages carry a header with the stamp and page number at the same (M, T) where page 1 has
  // its title.
  const auto* header = canvas.findText("Vowcraft " + stamp() + "  page 2");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(QPoint(header->x, header->y), QPoint(M, T));
  EXPECT_EQ(canvas.findText("Item 4")->y, 460);
  EXPECT_EQ(canvas.findText("Item 5")->page, 2);
  EXPECT_EQ(canvas.findText("Item 5")->y, T + 2 * L);
}

TEST_F(ToDoPrinting, ItemThatWouldRunOffThePaperStartsTheNextPage) {
  // Item width 700 - 150 - 510 = 40 px: one short word a line. The long item would start
  // at 380 and need 25 lines, ending at 880, past the 800 px sheet.
  canvas.setPageSize(700, 800);
  // "Short" takes the record at 340, so the long item would start at 380 on page 1.
  add(QDate(2026, 4, 1), "Short");
  QStringList words;
  for (int i = 1; i <= 25; ++i)
    words << QString("w%1").arg(i);
  add(QDate(2026, 4, 2), words.join(' '));
  printToDoList(canvas, toDo, options, control());
  const auto* start = canvas.findText("w1");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->page, 2);
  EXPECT_EQ(start->y, T + 2 * L);
  EXPECT_NE(canvas.findText("Vowcraft " + stamp() + "  page 2"), nullptr);
  // w25 is 24 lines below w1 on the same page, so the item is not split across pages.
  EXPECT_EQ(canvas.findText("w25")->y, T + 2 * L + 24 * L);
}

// The StoppingCanvas raises m_stop once it draws "First". The job still reports success, draws
// nothing after, and ends the document exactly once.
TEST_F(ToDoPrinting, StopEndsTheDocumentWithThePagesSoFar) {
  StoppingCanvas stopping(m_stop);
  stopping.stopAt = "First";
  add(QDate(2026, 4, 1), "First");
  add(QDate(2026, 4, 2), "Second");
  ASSERT_TRUE(printToDoList(stopping, toDo, options, control()));
  EXPECT_EQ(stopping.findText("Second"), nullptr);
  EXPECT_EQ(stopping.calls(RecordingCanvas::Op::End).size(), 1);
}

// After "First" is drawn, the canvas moves the table to its last record and filters it to done
// items, which would leave only "Second". All three items still print, so the output reflects the
// list as it stood when printing began.
TEST_F(ToDoPrinting, AListMovedOrFilteredWhilePrintingStillPrintsAsRead) {
  add(QDate(2026, 4, 1), "First");
  add(QDate(2026, 4, 2), "Second", "Yes");
  add(QDate(2026, 4, 3), "Third");
  MeddlingCanvas meddling;
  meddling.trigger = "First";
  meddling.meddle = [this] {
    toDo.last();
    toDo.setFilter("By = 'Yes'");
    toDo.setFiltered(true);
  };
  ASSERT_TRUE(printToDoList(meddling, toDo, options, control()));
  // Only item texts are collected, since titles, dates and days columns are drawn too.
  QStringList printed;
  for (const QString& text : meddling.textStrings())
    if (text == "First" || text == "Second" || text == "Third")
      printed << text;
  EXPECT_EQ(printed, QStringList({"First", "Second", "Third"}));
}

// When the job cannot begin, the call returns false and no text is drawn at all.
TEST_F(ToDoPrinting, JobThatCannotStartDrawsNothing) {
  canvas.setBeginFails(true);
  EXPECT_FALSE(printToDoList(canvas, toDo, options, control()));
  EXPECT_TRUE(canvas.texts().isEmpty());
}

// At 600 dpi: Arial 9 is 18 px high, L = 21; at 12 points L = 28 and the squares are 19 px.
TEST(ChangesWorksheet, HeadingsTitlesAndSquaresByTheTable) {
  RecordingCanvas canvas;
  canvas.setOrientation(PrinterCanvas::Orientation::Landscape); // left by a guest report
  // The job starts in portrait even though the canvas was left in landscape.
  ASSERT_TRUE(printChangesWorksheet(canvas));
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::Begin)[0].orientation,
            PrinterCanvas::Orientation::Portrait);
  EXPECT_EQ(canvas.pageCount(), 1);
  // R is the y of the first row, and `column` holds the x positions of the eight square columns,
  // index 0 to 7.
  const int R = 2100;
  const int column[8] = {1500, 1800, 2100, 2400, 3000, 3300, 3600, 3900};

  // "NAME" runs down over c0 and c4 and ends two lines above the first row.
  QList<QPoint> nameLetters;
  // The 9-point texts at c0 and c4 are the letters of "NAME", four in each column. The first is at
  // R - 105 and the last at R - 42.
  for (const auto& call : canvas.texts())
    if (call.font.pointSize() == 9 && (call.x == column[0] || call.x == column[4]))
      nameLetters << QPoint(call.x, call.y);
  ASSERT_EQ(nameLetters.size(), 8);
  EXPECT_EQ(nameLetters.first(), QPoint(column[0], R - 21 * 5));
  EXPECT_EQ(nameLetters.last(), QPoint(column[4], R - 21 * 2));
  // Every text at c2's x is counted whatever its font, so the 14 includes the blank.
  int statusLetters = 0;
  for (const auto& call : canvas.texts())
    statusLetters += call.x == column[2] ? 1 : 0;
  EXPECT_EQ(statusLetters, 14); // the blank is a letter too

  const auto* title = canvas.findText("Legal Changes Worksheet");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(QPoint(title->x, title->y), QPoint(300, 240));
  EXPECT_EQ(QPoint(canvas.findText("BRIDE")->x, canvas.findText("BRIDE")->y), QPoint(1800, 420));
  EXPECT_EQ(canvas.findText("GROOM")->x, 3300);

  // Each row's squares are found by their y. Their x gives the column index, and an x outside
  // `column` would give 8 and fail the comparison.
  const auto squares = canvas.calls(RecordingCanvas::Op::Rectangle);
  const QList<WorksheetRow>& rows = worksheetRows();
  ASSERT_EQ(rows.size(), 20);
  int expected = 0;
  for (int r = 0; r < rows.size(); ++r) {
    const auto* label = canvas.findText(rows[r].label);
    ASSERT_NE(label, nullptr) << rows[r].label.toStdString();
    // Row labels are at x = 300, spaced 28 px apart, the 12-point line height.
    EXPECT_EQ(QPoint(label->x, label->y), QPoint(300, R + 28 * r));
    QList<int> drawn;
    for (const auto& square : squares)
      if (square.y == R + 28 * r) {
        EXPECT_EQ(QSize(square.x2 - square.x, square.y2 - square.y), QSize(19, 19));
        drawn << int(std::find(column, column + 8, square.x) - column);
      }
    EXPECT_EQ(drawn, rows[r].columns) << rows[r].label.toStdString();
    expected += int(rows[r].columns.size());
  }
  // The total shows no square was drawn outside the rows.
  EXPECT_EQ(squares.size(), expected);
  EXPECT_EQ(worksheetRows()[9].columns, QList<int>({0, 1, 3, 4, 5, 7}));         // Stock Broker
  EXPECT_EQ(worksheetRows()[13].columns, QList<int>({0, 1, 3, 4, 5, 6}));        // Credit Cards
  EXPECT_FALSE(canvas.calls(RecordingCanvas::Op::Brush).last().color.isValid()); // outlines
}
