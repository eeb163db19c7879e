// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"
#include "print/listpager.h"
#include "recordingcanvas.h"
#include "reports/reportprinter.h"
#include "testenvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Recording canvas at 600 dpi: a 10 pt line is 20 px, so the pitch h is 22; the margins
// are 60 px; the screen scale at 96 dpi is 1.2 x 600 / 96 = 7.5.
class ReportPrinting : public ::testing::Test {
protected:
  // Exercises printReport and ListPager against a recording canvas. The tests check where the
  // title, the rows, the gift blocks, the address blocks and the page headers land, and they also
  // cover stopping, meddling with the table and a job that fails to start. The fixture fixes the
  // clock so the print stamp is predictable, prints FirstN and LastN in 10 pt Arial under a Yes
  // Invited title, and hands printReport a PrintControl built from the clock, the date format and
  // the PrintStop shared with StoppingCanvas. Each test changes options, the page size or the
  // canvas before calling printReport.
  void SetUp() override {
    m_env.setNow(QDateTime(QDate(2026, 6, 20), QTime(14, 5, 9)));
    options.font = QFont("Arial", 10);
    options.columns = {{"FirstN", 100}, {"LastN", 50}};
    options.hint = "Records for Yes Invited";
  }
  // Built afresh for each call, but always around the same m_stop that a stopping canvas writes.
  PrintControl control() { return {m_env.clock(), m_env.dateFormat(), m_stop}; }
  PrintStop m_stop; // what a StoppingCanvas requests

  TestEnvironment m_env;
  Table guests;
  GuestFixture fixture{guests, m_env.state(), m_env.dir()};
  RecordingCanvas canvas;
  ReportPrintOptions options;
  // Line pitch in canvas pixels; row y values are checked as multiples of it.
  static constexpr int h = 22;
};

} // namespace

TEST_F(ReportPrinting, LinesFollowTheGridColumnsUnderTheTitle) {
  fixture.add({{"FirstN", "Ann"}, {"LastN", "Adams"}});
  fixture.add({{"FirstN", "Bob"}, {"LastN", "Brown"}});
  ASSERT_TRUE(printReport(canvas, guests, options, control()));

  const auto texts = canvas.texts();
  // Five texts: the title, then two cells for each guest.
  ASSERT_EQ(texts.size(), 5);
  EXPECT_EQ(texts[0].text, "Records for Yes Invited");
  // The title sits at the left margin one pitch down, and the rows start two pitches lower.
  EXPECT_EQ(QPoint(texts[0].x, texts[0].y), QPoint(60, h));
  EXPECT_EQ(QPoint(texts[1].x, texts[1].y), QPoint(60, 3 * h));
  EXPECT_EQ(texts[1].text, "Ann");
  // The second column's offset is its 100 screen pixels times the 7.5 scale, which is 750.
  EXPECT_EQ(QPoint(texts[2].x, texts[2].y), QPoint(60 + 750, 3 * h));
  EXPECT_EQ(texts[4].text, "Brown");
  EXPECT_EQ(texts[4].y, 4 * h);
  // Landscape unless the options turn it off.
  EXPECT_EQ(canvas.orientation(), PrinterCanvas::Orientation::Landscape);
  const auto begin = canvas.calls(RecordingCanvas::Op::Begin);
  ASSERT_EQ(begin.size(), 1);
  // A single document, named with the prefix and the fixed clock's print stamp, then ended once.
  EXPECT_EQ(begin[0].text, "Vowcraft " + printStamp(m_env.clock(), m_env.dateFormat()));
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::End).size(), 1);
  // Afterwards the table sits on record 1.
  EXPECT_EQ(guests.recordNumber(), 1);
}

TEST_F(ReportPrinting, ShowAllRecordsHasNoTitle) {
  fixture.add({{"FirstN", "Ann"}, {"LastN", "Adams"}});
  // Show All prints no title, yet the rows still start at 3h.
  options.showAll = true;
  printReport(canvas, guests, options, control());
  EXPECT_EQ(canvas.textStrings(), QStringList({"Ann", "Adams"}));
  EXPECT_EQ(canvas.texts()[0].y, 3 * h);
}

TEST_F(ReportPrinting, NextLineStartsAPageUnderItsHeader) {
  // B = 300 - 60 = 240; a step is allowed while it stays below B - T = 180.
  canvas.setPageSize(300, 300);
  // Portrait on a 300-pixel page, where six rows fit and the seventh spills over.
  options.landscape = false;
  for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"})
    fixture.add({{"FirstN", name}});
  options.columns = {{"FirstN", 10}};
  printReport(canvas, guests, options, control());

  const auto* sixth = canvas.findText("A6");
  ASSERT_NE(sixth, nullptr);
  EXPECT_EQ(sixth->page, 1);
  // A6 is at 66 + 110 = 176, under 180; the next step, 198, is not, so A7 opens page 2.
  EXPECT_EQ(sixth->y, 3 * h + 5 * h);
  const auto* header =
      canvas.findText("Vowcraft " + printStamp(m_env.clock(), m_env.dateFormat()) + "  page 2");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->page, 2);
  // The page 2 header sits at the top and left margins, and A7 is two pitches under it at 104.
  EXPECT_EQ(QPoint(header->x, header->y), QPoint(60, 60));
  const auto* seventh = canvas.findText("A7");
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->page, 2);
  EXPECT_EQ(seventh->y, 60 + 2 * h);
}

TEST_F(ReportPrinting, ALineBreakInAValuePrintsAsABlank) {
  fixture.add({{"FirstN", "Ann"}, {"GuestMemo", "Needs wheelchair access\nArrives late"}});
  fixture.add({{"FirstN", "Bob"},
               {"GuestMemo", "Vegan\r\nNo nuts"},
               {"GiftNote1", "Two\nlines"},
               {"Gift1", "Vase"}});
  // Gift option on for event 1, so Bob's gift note prints as well.
  options.columns = {{"FirstN", 100}, {"GuestMemo", 200}};
  options.giftOption = true;
  options.event = 1;
  printReport(canvas, guests, options, control());
  // Both \n and \r\n become a single blank.
  EXPECT_NE(canvas.findText("Needs wheelchair access Arrives late"), nullptr);
  EXPECT_NE(canvas.findText("Vegan No nuts"), nullptr);
  EXPECT_NE(canvas.findText("Gift Notes: Two lines"), nullptr);

  canvas.clear();
  // In the calligrapher layout an Addressee line break also becomes a blank.
  options.calligrapher = true;
  guests.first();
  guests.edit();
  guests.setString("Addressee", "Ms. Ann\nAdams");
  guests.post();
  printReport(canvas, guests, options, control());
  EXPECT_NE(canvas.findText("Ms. Ann Adams"), nullptr);
}

TEST_F(ReportPrinting, GiftLinesOnlyWhenTheGuestHasAGift) {
  fixture.add({{"FirstN", "Ann"},
               {"LastN", "Adams"},
               {"GiftStore3", "Macy's"},
               {"Register3", true},
               {"GiftNote3", "blue vase"}});
  fixture.add({{"FirstN", "Bob"}, {"LastN", "Brown"}, {"ThankYou3", true}}); // flags alone
  options.giftOption = true;
  options.event = 3;
  printReport(canvas, guests, options, control());

  const auto* caption = canvas.findText("Gift Description");
  ASSERT_NE(caption, nullptr);
  // Ann's row is at 3h, and the caption sits two steps below it at 5h.
  EXPECT_EQ(caption->y, 5 * h); // two steps below the guest's line
  // Gift columns are laid out in inches at 600 dpi: Store sits 1.8 inches, or 1080 pixels, in from
  // the margin, and Return/Exchange after six widths.
  EXPECT_EQ(canvas.findText("Store")->x, 60 + 1080);
  EXPECT_EQ(canvas.findText("Return/Exchange")->x,
            int(60 + 600 * (1.8 + 1.0 + 1.09 + 1.12 + 1.15 + 0.85)));
  const auto* store = canvas.findText("Macy's");
  ASSERT_NE(store, nullptr);
  // The values row is at 6h and the notes at 7h, one step each.
  EXPECT_EQ(QPoint(store->x, store->y), QPoint(60 + 1080, 6 * h));
  EXPECT_EQ(canvas.findText("Gift Notes: blue vase")->y, 7 * h);
  // Ann's flags print one True and two False; Bob's ThankYou flag prints nothing, because Bob has
  // no gift.
  EXPECT_EQ(canvas.textStrings().count("True"), 1);
  EXPECT_EQ(canvas.textStrings().count("False"), 2);
  // Bob follows at 9h, and the caption appears only once.
  EXPECT_EQ(canvas.findText("Bob")->y, 9 * h);
  EXPECT_EQ(canvas.textStrings().count("Gift Description"), 1);

  canvas.clear();
  options.giftOption = false;
  printReport(canvas, guests, options, control());
  EXPECT_EQ(canvas.findText("Gift Description"), nullptr);
}

TEST_F(ReportPrinting, CalligrapherBlocksAlternateColumnsInPortrait) {
  canvas.setPageSize(2000, 700); // portrait; B = 640
  fixture.add({{"LastN", "Adams"},
               {"FirstN", "Ann"},
               {"Title", "Ms."},
               {"Addressee", "Ms. Ann Adams"},
               {"Guest", "Pat"},
               {"AddLine1", "1 Main St"},
               {"AddLine2", "Apt 2"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"ZipCode", "62701"},
               {"Country", "USA"}});
  fixture.add({{"LastN", "Brown"}, {"FirstN", "Bob"}, {"AddLine1", "2 Oak Ave"}});
  fixture.add({{"LastN", "Clark"}, {"FirstN", "Cy"}, {"AddLine1", "3 Elm Rd"}});
  fixture.add({{"LastN", "Dunn"}, {"FirstN", "Di"}, {"AddLine1", "4 Pine Ln"}});
  options.calligrapher = true;
  options.landscape = true; // ignored by the address layout
  printReport(canvas, guests, options, control());

  EXPECT_EQ(canvas.orientation(), PrinterCanvas::Orientation::Portrait);
  // Texts 1 to 6 make up Adams's block, after the title.
  const QStringList adams = canvas.textStrings().mid(1, 6);
  EXPECT_EQ(adams, QStringList({"Ms. Ann Adams", "Name: Ms. Ann Adams", "Guest: Pat", "1 Main St",
                                "Apt 2", "Springfield, IL  62701  USA"}));
  const auto* name = canvas.findText("Name: Bob Brown"); // no title, no blank before the name
  ASSERT_NE(name, nullptr);
  // The second block goes into the right column at half the 2000-pixel width plus the margin,
  // 1060, one pitch under the row top.
  EXPECT_EQ(QPoint(name->x, name->y), QPoint(1000 + 60, 3 * h + h));
  EXPECT_EQ(canvas.findText("2 Oak Ave")->y, 3 * h + 2 * h); // moved up: no guest line
  // Third block: next row, 7h below.
  const auto* clark = canvas.findText("Name: Cy Clark");
  // The third block wraps to the left column of the next row.
  EXPECT_EQ(QPoint(clark->x, clark->y), QPoint(60, 3 * h + 7 * h + h));
  EXPECT_EQ(canvas.pageCount(), 1); // a full last row opens no blank page

  // B = 440: after the second row the next would end at 374 + 132 >= 440, so the fifth
  // block opens page 2 at the top margin, in the left column, without a header.
  canvas.setPageSize(2000, 500);
  canvas.clear();
  fixture.add({{"LastN", "Evans"}, {"FirstN", "Eve"}});
  printReport(canvas, guests, options, control());
  const auto* eve = canvas.findText("Name: Eve Evans");
  ASSERT_NE(eve, nullptr);
  EXPECT_EQ(eve->page, 2);
  // The top margin plus one pitch, since the name sits one pitch under its block's top.
  EXPECT_EQ(QPoint(eve->x, eve->y), QPoint(60, 60 + h));
  for (const QString& text : canvas.textStrings())
    EXPECT_FALSE(text.contains("page 2"));
}

TEST_F(ReportPrinting, StopEndsTheDocumentWithThePagesSoFar) {
  // Stops once Bob is drawn, yet the document is still ended, so printReport returns true and Cy
  // never prints.
  StoppingCanvas stopping(m_stop);
  stopping.stopAt = "Bob";
  for (const char* name : {"Ann", "Bob", "Cy"})
    fixture.add({{"FirstN", name}});
  options.columns = {{"FirstN", 10}};
  ASSERT_TRUE(printReport(stopping, guests, options, control()));
  EXPECT_TRUE(stopping.textStrings().contains("Bob"));
  EXPECT_FALSE(stopping.textStrings().contains("Cy"));
  EXPECT_EQ(stopping.calls().last().op, RecordingCanvas::Op::End);
  EXPECT_EQ(guests.recordNumber(), 1);
}

TEST_F(ReportPrinting, AGuestTableMovedOrFilteredWhilePrintingStillPrintsAsRead) {
  for (const char* name : {"Ann", "Bob", "Cy"})
    fixture.add({{"FirstN", name}});
  options.columns = {{"FirstN", 10}};
  // When Ann prints, the table is moved to its last record and filtered to Bob; all three names
  // still print in order.
  MeddlingCanvas meddling;
  meddling.trigger = "Ann";
  meddling.meddle = [this] {
    guests.last();
    guests.setFilter("FirstN = 'Bob'");
    guests.setFiltered(true);
  };
  ASSERT_TRUE(printReport(meddling, guests, options, control()));
  // mid(1) skips the title.
  EXPECT_EQ(meddling.textStrings().mid(1), QStringList({"Ann", "Bob", "Cy"}));
  // Clears the filter the meddling set.
  guests.setFiltered(false);
}

TEST_F(ReportPrinting, AJobThatCannotStartDrawsNothing) {
  fixture.add({{"FirstN", "Ann"}});
  // When the job cannot begin, printReport returns false and draws no text at all.
  canvas.setBeginFails(true);
  EXPECT_FALSE(printReport(canvas, guests, options, control()));
  EXPECT_TRUE(canvas.texts().isEmpty());
}

TEST(ListPager, StepsUntilTheLimitThenOpensAPage) {
  TestEnvironment env;
  env.setNow(QDateTime(QDate(2026, 6, 20), QTime(9, 0)));
  RecordingCanvas canvas;
  canvas.beginDocument("list");
  // Per the checks below, NextLine adds 20 while the result stays below 190; otherwise it opens
  // page 2, draws the header there and returns 50.
  ListPager pager(canvas, env.clock(), env.dateFormat(), 10, 20, 200, 5);
  EXPECT_EQ(pager.NextLine(100), 120);
  EXPECT_EQ(pager.NextLine(169), 189); // 189 < 190
  EXPECT_EQ(pager.NextLine(170), 50);  // 190 is not below 190
  EXPECT_EQ(pager.pageNumber(), 2);
  ASSERT_EQ(canvas.texts().size(), 1);
  EXPECT_TRUE(canvas.texts()[0].text.endsWith("  page 2"));
  // The header carries the fixed clock's stamp in the environment's date format and ends with the
  // page number.
  EXPECT_TRUE(canvas.texts()[0].text.startsWith("Vowcraft 6/20/2026 "));
  EXPECT_TRUE(canvas.texts()[0].text.contains("9:00:00")) << canvas.texts()[0].text.toStdString();
  EXPECT_EQ(canvas.texts()[0].page, 2);
}
