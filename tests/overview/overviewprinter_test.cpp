// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/overviewprinter.h"

#include "overview/weddingoverview.h"
#include "overviewfixture.h"
#include "recordingcanvas.h"

namespace {

// Reads the overview from the fixture's folder, prints it on a recording canvas and checks the
// strings and shapes the canvas was sent.
class OverviewPrinterTest : public OverviewFixture {
protected:
  // The canvas is cleared before each print so that only this printout's calls are counted.
  QStringList print() {
    const WeddingOverview overview = WeddingOverview::read(m_env.path(), settings(), today());
    canvas.clear();
    // The first string is carried in the title, the second follows "Printed" on the countdown
    // line, and "$" is the currency symbol of the amounts.
    EXPECT_TRUE(
        printOverview(canvas, overview, {"Emily & James", "6/13/2026", "$"}, m_env.dateFormat()));
    return canvas.textStrings();
  }

  // Every text and bar lies on the page.
  void expectAllOnThePage() {
    // Each text's bottom (its y plus its height) and each rectangle's lower edge must lie within
    // the page height.
    EXPECT_EQ(canvas.pageCount(), 1);
    for (const RecordingCanvas::Call& call : canvas.calls(RecordingCanvas::Op::Text))
      EXPECT_LE(call.y + canvas.textHeight(call.text), canvas.pageHeight())
          << call.text.toStdString();
    for (const RecordingCanvas::Call& call : canvas.calls(RecordingCanvas::Op::Rectangle))
      EXPECT_LE(call.y2, canvas.pageHeight());
  }

  RecordingCanvas canvas;
};

TEST_F(OverviewPrinterTest, OnePageWithTheFiguresTheScreenShows) {
  addCountedGuests();
  setWeddingIn(42);
  writeBudget({{"Flowers", "Bride's Parents", 1000, 500, 100, {{"Bouquet", 600, 100, -2}}}});
  writeToDo(1, {{"Order the cake", -1}});
  const QStringList texts = print();
  // A line too long for its column goes on over the next.
  const QString printed = texts.join(u' ').simplified();
  for (const char* line :
       {"Wedding Overview: Emily & James", "Ceremony/Reception: 9 invited, 2 yes, 4 no, 3 awaiting",
        "Vegetarian Menu: 3 invited, 1 yes", "Children: 1 invited, 0 yes", "Planned: $1,000.00",
        "Bride's Parents: $1,000.00 (100 %)", "6/11/2026  Flowers: Bouquet  $500.00, overdue",
        "6/12/2026  Ceremony/Reception: Order the cake, overdue"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(line).simplified()))
        << line << "\n"
        << texts.join('\n').toStdString();
  // The countdown and the print date share one line, separated by four spaces.
  EXPECT_TRUE(texts.contains("42 days until the wedding    Printed 6/13/2026"));
  // One bar per event, stacked from yes, no and awaiting, and the legends' boxes.
  EXPECT_GE(canvas.calls(RecordingCanvas::Op::Rectangle).size(), 10);
  expectAllOnThePage();
}

TEST_F(OverviewPrinterTest, LongListsEndWithHowManyAreLeftOutAndStayOnOnePage) {
  QList<ToDoRow> items;
  // Forty items due i % 14 days ahead, 0 to 13, so every one is open and due within two weeks; six
  // are printed and the line "and 34 more" stands for the rest.
  for (int i = 0; i < 40; ++i)
    items << ToDoRow{
        QStringLiteral("Task %1 with a long description that will not fit the column").arg(i),
        i % 14};
  writeToDo(1, items);
  QList<CategoryRow> categories;
  // 25 categories, each with its own payer; six categories are printed, leaving 25 − 6 = 19, and
  // four payers, leaving 21.
  for (int i = 0; i < 25; ++i)
    categories << CategoryRow{QStringLiteral("Category %1").arg(i),
                              QStringLiteral("Payer %1").arg(i),
                              100 + i,
                              0,
                              0,
                              {{"Deposit", 50, 0, i}}};
  writeBudget(categories);
  const QStringList texts = print();
  EXPECT_TRUE(texts.contains("and 19 more")) << "categories beyond the six largest";
  EXPECT_TRUE(texts.contains("and 21 more")) << "payers";
  EXPECT_TRUE(texts.contains("and 34 more")) << "to-do items";
  expectAllOnThePage();
}

TEST_F(OverviewPrinterTest, APrinterThatCannotStartPrintsNothing) {
  // When beginDocument fails, printOverview returns false and sends the canvas no text at all.
  canvas.setBeginFails(true);
  const WeddingOverview overview = WeddingOverview::read(m_env.path(), settings(), today());
  EXPECT_FALSE(printOverview(canvas, overview, {}, m_env.dateFormat()));
  EXPECT_TRUE(canvas.textStrings().isEmpty());
}

} // namespace
