// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetprinter.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "print/listpager.h"
#include "recordingcanvas.h"
#include "shell/frozencontrols.h"
#include "testenvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {
using Op = RecordingCanvas::Op;
constexpr qint64 units(qint64 whole) { return whole * Money::Scale; }

// Recording canvas at 600 dpi with a 10 pt font: text 20 px high, 10 px per character.
// So t = 300, w = 150, h = 24, b = 21, o = 10, and the screen scale is 1.2 x 600 / 96 = 7.5:
// category boundaries 150 900 1350 1650 1950 2250 2550, item boundaries 150 900 1200 1500
// 1800 2400. The first line is t + 3h = 372 (the header box), the first row 396.
constexpr int h = 24;
constexpr int firstRow = 396;
constexpr int c3 = 1650, c5 = 2250, d2 = 1200;

class BudgetPrinting : public ::testing::Test {
protected:
  void SetUp() override {
    m_env.setNow(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    module.bindTo(dir.path());
    module.open();
    using C = CategoryColumn;
    for (const auto& [column, width] : {std::pair{C::Item, 100},
                                        {C::Pays, 60},
                                        {C::Budget, 40},
                                        {C::Balance, 40},
                                        {C::OverUnder, 40}})
      options.categoryWidths[size_t(column)] = width;
    using I = ItemColumn;
    for (const auto& [column, width] :
         {std::pair{I::Item, 100}, {I::Total, 40}, {I::Deposit, 40}, {I::Balance, 40}})
      options.itemWidths[size_t(column)] = width;
  }

  PrintControl control() { return {m_env.clock(), m_env.dateFormat(), m_stop}; }
  PrintStop m_stop; // what a StoppingCanvas requests

  // Keeps the first `count` default categories ("Ceremony", "Reception", "Rehearsal" ...).
  void keepCategories(int count) {
    Table& categories = module.categories;
    const FrozenControls quiet(categories); // written as given, no rules in between
    while (categories.recordCount() > count) {
      categories.last();
      categories.deleteRecord();
    }
    categories.first();
  }
  // Whole numbers given for currency fields are ten-thousandths.
  static void write(Table& table, const QString& field, const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong && table.fieldDef(field).type == FieldType::Currency)
      table.setCurrency(field, value.toLongLong());
    else
      table.setValue(field, value);
  }
  void setCategory(int position, const QString& field, const QVariant& value) {
    Table& categories = module.categories;
    const FrozenControls quiet(categories); // written as given, no rules in between
    categories.moveTo(position);
    categories.edit();
    write(categories, field, value);
    categories.post();
  }
  void setItem(int position, const QString& field, const QVariant& value) {
    Table& items = module.items;
    const FrozenControls quiet(items);
    items.moveTo(position);
    items.edit();
    write(items, field, value);
    items.post();
  }
  bool print() { return printBudget(canvas, module, options, control()); }

  QList<RecordingCanvas::Call> textsNamed(const QString& text) const {
    QList<RecordingCanvas::Call> found;
    for (const auto& call : canvas.texts())
      if (call.text == text)
        found << call;
    return found;
  }
  // The right end of the visible text (trailing blanks do not show).
  int rightEnd(const RecordingCanvas::Call& call) const {
    return call.x + 10 * int(call.text.trimmed().size());
  }

  TestEnvironment m_env;
  const TempDataDir& dir = m_env.dir();
  BudgetTables module{m_env.clock(), m_env.dateFormat(), m_env.currencySymbol()};
  RecordingCanvas canvas;
  BudgetPrintOptions options;
};

} // namespace

TEST_F(BudgetPrinting, DefaultOptionsPrintTheCurrentCategoryWithNotesItemsAndItemTotals) {
  // "Ceremony" has six items; the first two carry amounts, the first one notes.
  setCategory(0, "Notes", "Call the florist");
  setCategory(0, "Pays", "Bride");
  setItem(0, "Total", units(1200));
  setItem(0, "Deposit", units(200));
  setItem(0, "Balance", units(1000));
  setItem(0, "DueDate", QDate(2026, 6, 20));
  setItem(0, "Notes", "Deposit paid");
  setItem(1, "Total", units(300));
  setItem(1, "Balance", units(300));
  module.categories.first();

  ASSERT_TRUE(print());
  const auto begin = canvas.calls(Op::Begin);
  ASSERT_EQ(begin.size(), 1);
  EXPECT_EQ(begin[0].text, "Vowcraft Budget");
  EXPECT_EQ(canvas.calls(Op::End).size(), 1);

  const auto row = canvas.findText("Ceremony");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(QPoint(row->x, row->y), QPoint(160, firstRow));
  EXPECT_EQ(canvas.findText("Bride")->y, firstRow);
  EXPECT_EQ(canvas.findText("Reception"), nullptr) << "only the selected row";

  // The notes two lines under the row. The next line comes directly under their one line
  // of text, and the item table one line further down.
  const auto notes = canvas.findText("Call the florist");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(QPoint(notes->x, notes->y), QPoint(150, firstRow + 2 * h));
  const int itemHeader = notes->y + 20 + h;
  EXPECT_EQ(canvas.findText("Payment")->y, itemHeader - 5); // titles sit b/4 above the line

  // One ruled row per item, in item order, then the totals row.
  const QStringList names{"Buildings", "Tents", "Officiant", "Parking", "Security", "Decorations"};
  for (int i = 0; i < names.size(); ++i) {
    const auto item = canvas.findText(names[i]);
    ASSERT_NE(item, nullptr) << names[i].toStdString();
    EXPECT_EQ(QPoint(item->x, item->y), QPoint(160, itemHeader + (i + 1) * h));
  }
  const auto due = canvas.findText("6/20/2026");
  ASSERT_NE(due, nullptr);
  EXPECT_EQ(QPoint(due->x, due->y), QPoint(1800 + 10 + 75, itemHeader + h));
  const int totalsRow = itemHeader + 7 * h;
  const auto total = canvas.findText("$1,500.00 ");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->y, totalsRow);
  EXPECT_EQ(rightEnd(*total), d2 - 10);
  EXPECT_EQ(canvas.findText("$200.00 ")->y, totalsRow);
  EXPECT_EQ(canvas.findText("$1,300.00 ")->y, totalsRow);
  const auto itemNotes = canvas.findText("Deposit paid");
  ASSERT_NE(itemNotes, nullptr);
  EXPECT_EQ(itemNotes->y, totalsRow + h);

  // No grand total: the only currency texts are the three item totals.
  int footers = 0;
  for (const QString& text : canvas.textStrings())
    footers += text.startsWith('$');
  EXPECT_EQ(footers, 3);
  EXPECT_EQ(module.categories.recordNumber(), 1);
}

TEST_F(BudgetPrinting, AllRowsWithoutBoxesPrintOneHeaderAndTheGrandTotalUnderTheLastRow) {
  keepCategories(3);
  setCategory(0, "Budget", units(100));
  setCategory(1, "Budget", units(200));
  setCategory(2, "Budget", units(400));
  module.categories.moveTo(1); // the user is on "Reception"
  options.allRows = true;
  options.notes = false;
  options.items = false;

  ASSERT_TRUE(print());
  EXPECT_EQ(textsNamed("Description").size(), 1);
  EXPECT_TRUE(textsNamed("Item").isEmpty());
  EXPECT_EQ(canvas.findText("Ceremony")->y, firstRow);
  EXPECT_EQ(canvas.findText("Reception")->y, firstRow + h);
  EXPECT_EQ(canvas.findText("Rehearsal")->y, firstRow + 2 * h);
  const auto grand = canvas.findText("$700.00 ");
  ASSERT_NE(grand, nullptr);
  EXPECT_EQ(grand->y, firstRow + 3 * h);
  EXPECT_EQ(rightEnd(*grand), c3 - 10);

  // Each row is ruled under its text, across the whole table.
  int rules = 0;
  for (const auto& line : canvas.calls(Op::LineTo))
    rules += line.y == line.y2 && line.y == firstRow + 21 && line.x == 150 && line.x2 == 2550;
  EXPECT_EQ(rules, 1);
  EXPECT_EQ(module.categories.recordNumber(), 2) << "back on the remembered category";
}

TEST_F(BudgetPrinting, RowsRunningOnToANewPageAreClosedAtTheTop) {
  // Limit 1000 - 300 = 700: thirteen rows (396 to 684) fit on the first page; the rest
  // continue two pitches under the second page's header, at 348.
  canvas.setPageSize(5100, 1000);
  options.allRows = true;
  options.notes = false;
  options.items = false;

  ASSERT_TRUE(print());
  const auto fourteenth = canvas.findText("Attendant's Attire");
  ASSERT_NE(fourteenth, nullptr);
  EXPECT_EQ(fourteenth->page, 2);
  EXPECT_EQ(fourteenth->y, 348);
  auto acrossAt = [&](int page, int y) {
    int found = 0;
    for (const auto& line : canvas.calls(Op::LineTo))
      found += line.page == page && line.y == y && line.y2 == y && line.x == 150 && line.x2 == 2550;
    return found;
  };
  EXPECT_EQ(acrossAt(2, 348 - h + 21), 1); // where the row above would have ruled
  EXPECT_EQ(acrossAt(1, firstRow - h + 21), 1) << "the header box's bottom, drawn once";
}

TEST_F(BudgetPrinting, AllRowsWithItemsRepeatTheCategoryTitlesBeforeEachCategoryAndTheTotal) {
  keepCategories(2);
  options.allRows = true;
  options.notes = false;

  ASSERT_TRUE(print());
  const auto headers = textsNamed("Description");
  ASSERT_EQ(headers.size(), 3);
  EXPECT_EQ(textsNamed("Due Date").size(), 2);
  EXPECT_LT(canvas.findText("Ceremony")->y, headers[1].y);
  EXPECT_LT(headers[1].y, canvas.findText("Reception")->y);
  // The grand total row follows the last header box on the next line.
  const auto grand = textsNamed("$.00 ");
  ASSERT_FALSE(grand.isEmpty());
  EXPECT_EQ(grand.last().y, headers[2].y + 5 + h);
}

TEST_F(BudgetPrinting, NegativeAmountsCloseAtTheBoundaryPositiveOnesLineUpTheirDigits) {
  keepCategories(2);
  setCategory(0, "OverUnder", units(-250));
  setCategory(1, "OverUnder", units(250));
  options.allRows = true;
  options.notes = false;
  options.items = false;

  ASSERT_TRUE(print());
  const auto negative = canvas.findText("(250.00)");
  ASSERT_NE(negative, nullptr);
  EXPECT_EQ(negative->x + 80, c5);
  const auto positive = canvas.findText("250.00 ");
  ASSERT_NE(positive, nullptr);
  EXPECT_EQ(positive->x + 60, c5 - 10);
  // Footers follow the same rule: the Budget total (zero) ends o short of its boundary.
  EXPECT_EQ(rightEnd(*canvas.findText("$.00 ")), c3 - 10);
  // Empty amounts print nothing, as their cells show nothing.
  EXPECT_EQ(canvas.findText(".00 "), nullptr);

  canvas.clear();
  setCategory(1, "OverUnder", QVariant());
  ASSERT_TRUE(print());
  const auto footer = canvas.findText("$(250.00)");
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(rightEnd(*footer), c5);
}

TEST_F(BudgetPrinting, PayerFilterPrintsOnlyThatPayersCategoriesAndTotals) {
  keepCategories(3);
  const char* payers[] = {"Bride", "bride", "Groom"};
  for (int i = 0; i < 3; ++i) {
    setCategory(i, "Pays", payers[i]);
    setCategory(i, "Budget", units(100 << i));
  }
  options.allRows = true;
  options.items = false;
  options.filter.selected = "Bride";

  ASSERT_TRUE(print());
  EXPECT_NE(canvas.findText("Ceremony"), nullptr);
  EXPECT_EQ(canvas.findText("Reception"), nullptr);
  EXPECT_EQ(canvas.findText("Rehearsal"), nullptr);
  EXPECT_NE(canvas.findText("$100.00 "), nullptr);
  EXPECT_EQ(canvas.findText("$700.00 "), nullptr);
  // Skipped categories leave no stray header boxes: one before the row, one before the total.
  EXPECT_EQ(textsNamed("Description").size(), 2);

  // "Just Selected Row" prints the current category whoever pays it.
  canvas.clear();
  options.allRows = false;
  module.categories.moveTo(2);
  ASSERT_TRUE(print());
  EXPECT_NE(canvas.findText("Rehearsal"), nullptr);
}

TEST_F(BudgetPrinting, NotesThatDoNotFitMoveWholeToANewPageAndStopAtTwentyLines) {
  // Page limit 1200 - 300: a block may reach 900. The notes start at 444 and need 24 lines
  // (20 pitches of 24 hold 24 lines of 20), 480 px: too much for the first page.
  canvas.setPageSize(5100, 1200);
  QStringList lines;
  for (int i = 1; i <= 30; ++i)
    lines << QStringLiteral("line%1").arg(i);
  setCategory(0, "Notes", lines.join('\n'));
  module.categories.first();
  options.items = false;

  ASSERT_TRUE(print());
  const auto first = canvas.findText("line1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->page, 2);
  EXPECT_EQ(first->y, 300 + 2 * h);
  EXPECT_NE(
      canvas.findText("Vowcraft " + printStamp(m_env.clock(), m_env.dateFormat()) + "  page 2"),
      nullptr);
  ASSERT_NE(canvas.findText("line24"), nullptr);
  EXPECT_EQ(canvas.findText("line24")->y, 300 + 2 * h + 23 * 20);
  EXPECT_EQ(canvas.findText("line25"), nullptr);
}

TEST_F(BudgetPrinting, StoppingEndsTheDocumentAndReturnsToTheRememberedCategory) {
  keepCategories(3);
  module.categories.moveTo(2);
  StoppingCanvas stopping(m_stop);
  stopping.stopAt = "Reception";
  options.allRows = true;
  options.notes = false;
  options.items = false;

  ASSERT_TRUE(printBudget(stopping, module, options, control()));
  EXPECT_NE(stopping.findText("Reception"), nullptr);
  EXPECT_EQ(stopping.findText("Rehearsal"), nullptr);
  EXPECT_EQ(stopping.findText("$.00 "), nullptr) << "no grand total after a stop";
  EXPECT_EQ(stopping.calls(Op::End).size(), 1);
  EXPECT_EQ(module.categories.recordNumber(), 3);
}

TEST_F(BudgetPrinting, TablesMovedOrFilteredWhilePrintingDoNotChangeWhatIsPrinted) {
  keepCategories(3);
  module.categories.moveTo(1);
  MeddlingCanvas meddling;
  meddling.trigger = "Ceremony";
  meddling.meddle = [this] {
    module.categories.last();
    module.itemCursor.setFilter("Counter = '0'");
    module.itemCursor.setFiltered(true);
  };
  options.allRows = true;
  ASSERT_TRUE(print());
  ASSERT_TRUE(printBudget(meddling, module, options, control()));
  EXPECT_EQ(meddling.textStrings(), canvas.textStrings());
  EXPECT_NE(meddling.findText("Rehearsal"), nullptr);
  module.itemCursor.setFiltered(false);
}
