// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "print/postalbarcode.h"
#include "print/printnotes.h"
#include "qtprinters.h"
#include "recordingcanvas.h"
#include "seating/file/seatingfile.h"
#include "shell/installationfiles.h"
#include "stationery/guestaddress.h"
#include "stationery/invitationrules.h"
#include "stationery/labelsheet.h"
#include "stationery/labelstock.h"
#include "stationery/replysamples.h"
#include "stationery/seatingplacecards.h"
#include "stationery/stationeryprint.h"
#include "stationery/stocksizes.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/textdecoding.h"
#include "tempdir.h"

#include <QFile>
#include <QRegularExpression>
#include <climits>
#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

// A guest whose first name, last name, title and addressee are all filled, so each name choice in
// the tests below gives a different first line. addressLine2 and country stay empty.
GuestAddress adams() {
  GuestAddress a;
  a.firstName = "Ann";
  a.lastName = "Adams";
  a.title = "Dr.";
  a.addressee = "The Adams Family";
  a.addressLine1 = "12 Elm St";
  a.city = "Springfield";
  a.state = "IL";
  a.zipCode = "62704";
  return a;
}

TEST(GuestAddress, BuildsTheFirstLineAndTheAddressBlock) {
  const GuestAddress a = adams();
  // The address block starts with a line break and no name. It joins city, state and ZIP as "City,
  // ST  ZIP", with two spaces before the ZIP.
  EXPECT_EQ(a.addressBlock(), "\n12 Elm St\nSpringfield, IL  62704");
  // From the cases: Choice {false, false} gives first and last name, {false, true} puts the title
  // in front, and {true, true} uses the addressee. placeCard true keeps only that first line.
  struct Case {
    GuestAddress::Choice choice;
    bool placeCard;
    const char* text;
  } cases[] = {
      {{false, false}, false, "Ann Adams\n12 Elm St\nSpringfield, IL  62704"},
      {{false, true}, false, "Dr. Ann Adams\n12 Elm St\nSpringfield, IL  62704"},
      {{true, true}, false, "The Adams Family\n12 Elm St\nSpringfield, IL  62704"},
      {{false, true}, true, "Dr. Ann Adams"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a.labelText(c.choice, c.placeCard), QString::fromUtf8(c.text));

  // addressLine2 follows the first street line, and the country takes a line of its own at the
  // end.
  GuestAddress noCity = adams();
  noCity.city.clear();
  noCity.addressLine2 = "Apt 4";
  noCity.country = "USA";
  // The state lands at the end of the line before, after ", ".
  EXPECT_EQ(noCity.addressBlock(), "\n12 Elm St\nApt 4, IL  62704\nUSA");
  // With an empty title, the titled choice falls back to the plain name, with no leading space.
  GuestAddress untitled = adams();
  untitled.title.clear();
  EXPECT_EQ(untitled.firstLine({false, true}), "Ann Adams");
}

TEST(GuestAddress, EnvelopesAndReplyCardsLeadWithTheChosenName) {
  const GuestAddress a = adams();
  const QString block = "\n12 Elm St\nSpringfield, IL  62704";
  const GuestAddress::Choice titled{false, true}, addressee{true, true};
  // The second argument true marks the inner envelope, which gets the chosen name alone and no
  // address block.
  EXPECT_EQ(a.envelopeText(titled, false), "Dr. Ann Adams" + block);
  EXPECT_EQ(a.envelopeText(addressee, true), "The Adams Family"); // inside the outer envelope
  EXPECT_EQ(a.replySenderText(addressee), "The Adams Family" + block);
  // replyCardText joins name and wording with a space when its last argument is false and with a
  // line break when it is true. A default Choice gives the plain first and last name.
  EXPECT_EQ(a.replyCardText({}, "will attend", false), "Ann Adams will attend");
  EXPECT_EQ(a.replyCardText(titled, "M____", true), "Dr. Ann Adams\nM____");
}

// Three guests in last-name order, the cursor on the first.
class GuestList : public ::testing::Test {
protected:
  // Guests are appended as Cole, Adams, Brown, but the LastN order makes record 1 Adams, 2 Brown
  // and 3 Cole. Record numbers count from 1.
  void SetUp() override {
    guests.setDatabaseName(dir.path());
    guests.setTableName(GuestFileName);
    guests.createTable(guestFieldDefs(), guestIndexDefs());
    guests.open();
    guests.setOrderByFields("LastN");
    for (const char* last : {"Cole", "Adams", "Brown"}) {
      guests.append();
      guests.setString("FirstN", "A");
      guests.setString("LastN", last);
      guests.post();
    }
    guests.first();
  }
  void TearDown() override { guests.close(); }

  // Keeps the order of the addresses, so the tests check the order as well as the names.
  static QStringList lastNames(const QList<GuestAddress>& addresses) {
    QStringList names;
    for (const GuestAddress& a : addresses)
      names << a.lastName;
    return names;
  }

  TempDataDir dir;
  Table guests;
};

TEST_F(GuestList, ReadAllLeavesTheCursorWhereItIs) {
  // next() moves the cursor to Brown. readAll still returns every guest from the first and puts
  // the cursor back on record 2.
  guests.next();
  EXPECT_EQ(lastNames(GuestAddress::readAll(guests)), (QStringList{"Adams", "Brown", "Cole"}));
  EXPECT_EQ(guests.recordNumber(), 2);
}

TEST_F(GuestList, TakeNextGoesOnAfterTheLastGuestTaken) {
  // Asked for two from Adams, takeNext returns Adams and Brown, counting the cursor's own guest,
  // and leaves the cursor on the last one taken.
  EXPECT_EQ(lastNames(GuestAddress::takeNext(guests, 2)), (QStringList{"Adams", "Brown"}));
  EXPECT_EQ(guests.recordNumber(), 2);
  // From the guest after the cursor, to the end of the list.
  EXPECT_EQ(lastNames(GuestAddress::takeNext(guests, 2)), QStringList{"Cole"});
  // On the last guest: that guest again.
  EXPECT_EQ(lastNames(GuestAddress::takeNext(guests, 5)), QStringList{"Cole"});
  EXPECT_EQ(guests.recordNumber(), 3);
}

TEST(ReplySamples, TakesTheBlockAfterThePthBlankLine) {
  // Two separators give three blocks. A line of spaces counts as blank, each kept line ends in
  // \r\n whether it came with \n or \r\n, and an index past the last block gives an empty string.
  const ReplySamples samples("Kindly reply\nby June 1\n\nPlease respond\n  \nM____\r\n");
  EXPECT_EQ(samples.blankLineCount(), 2);
  EXPECT_EQ(samples.sampleAt(0), "Kindly reply\r\nby June 1\r\n");
  EXPECT_EQ(samples.sampleAt(1), "Please respond\r\n");
  EXPECT_EQ(samples.sampleAt(2), "M____\r\n");
  EXPECT_EQ(samples.sampleAt(3), "");
}

TEST(ReplySamples, EveryShippedWordingIsOneWholeBlock) {
  // A reply card: a heading to read, a line for the guest's name, a way to answer.
  const ReplySamples replies(QString::fromUtf8(InstallationFiles::content("respond.txt")));
  ASSERT_GE(replies.blankLineCount(), 3);
  // The loop runs to blankLineCount inclusive because n blank lines separate n + 1 blocks.
  for (int p = 0; p <= replies.blankLineCount(); ++p) {
    SCOPED_TRACE(p);
    // Splitting on \r\n with SkipEmptyParts drops the empty piece after the final line break.
    const QStringList lines = replies.sampleAt(p).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines.first().contains('_')) << "a heading first";
    // Exactly one line may start with M__ or Name__, and at least two lines must hold three
    // underscores in a row.
    EXPECT_EQ(lines.filter(QRegularExpression("^(M|Name)__")).size(), 1) << "a line for the name";
    EXPECT_GE(lines.filter(QRegularExpression("___")).size(), 2) << "and room for the answer";
  }
  // Invitation and reception wordings: every block a whole wording of several lines.
  for (const char* file : {"invite.txt", "recept.txt"}) {
    const QString text = QString::fromUtf8(InstallationFiles::content(file));
    for (int p = 0; p <= InvitationRules::blankLineCount(text); ++p)
      EXPECT_GE(InvitationRules::sampleBlock(text, p).count("\r\n"), 4) << file << " " << p;
  }
}

TEST(PrintNotes, OneMessageNamesEveryGuestLeftOutAndWhy) {
  PrintNotes notes;
  EXPECT_TRUE(notes.messages().isEmpty());
  // There are four entries but three addresses: the second Bob Brown entry, with the same name,
  // ZIP and problem, is listed once. An empty ZIP reads as "no ZIP code".
  notes.barcodes = {{"Ann Adams", "62704-1234", BarcodeProblem::OutsideLabel},
                    {"Bob Brown", "6160", BarcodeProblem::WrongDigits},
                    {"Bob Brown", "6160", BarcodeProblem::WrongDigits}, // on a second label
                    {"Cy Cole", "", BarcodeProblem::OutsidePage}};
  ASSERT_EQ(notes.messages().size(), 1);
  EXPECT_EQ(notes.messages()[0],
            "Problem With Zip Code.\nNo barcode was printed for these 3 addresses:\n\n"
            "Ann Adams, ZIP 62704-1234: the barcode does not fit inside the label\n"
            "Bob Brown, ZIP 6160: Wrong Number of Digits (a ZIP code has 5 or 9)\n"
            "Cy Cole, no ZIP code: the barcode does not fit on the page\n\n"
            "Everything else was printed.");
  // A long job lists the first twenty and counts the rest.
  notes.barcodes.clear();
  // Guests 0 to 19 are listed, 20 in all, and the other 5 are counted in one closing line.
  for (int i = 0; i < 25; ++i)
    notes.barcodes.append({QStringLiteral("Guest %1").arg(i), "1", BarcodeProblem::WrongDigits});
  notes.cutPlaceCards = {"Ann Adams"};
  notes.overfullLabels = {"Bob Brown"};
  // Each kind of note has its own message, in this order: barcodes, cut place cards, overfull
  // labels. An empty list gives no message, as the first check of this test shows.
  const QStringList messages = notes.messages();
  ASSERT_EQ(messages.size(), 3);
  EXPECT_TRUE(messages[0].contains("Guest 19, ZIP 1"));
  EXPECT_FALSE(messages[0].contains("Guest 20,"));
  EXPECT_TRUE(messages[0].contains("... and 5 more"));
  EXPECT_TRUE(messages[1].contains("Ann Adams"));
  EXPECT_TRUE(messages[2].startsWith("The text of these labels runs past the bottom"));
  EXPECT_TRUE(messages[2].contains("Bob Brown"));
}

TEST(LabelSheet, CountsAndPlacesLabels) {
  // From these cases, a sheet holds at most 36 labels. 6 x 6 is accepted, while 6 x 7 = 42 and 37
  // x 1 are refused, and an empty optional means refused.
  EXPECT_FALSE(LabelSheet::labelCount(6, 7).has_value());
  EXPECT_EQ(LabelSheet::labelCount(6, 6), 36);
  EXPECT_EQ(LabelSheet::labelCount(0, 4), 4); // no columns lays out as one
  // Columns and rows below 1 both count as 1, so -2 x 0 gives one label.
  EXPECT_EQ(LabelSheet::labelCount(-2, 0), 1);
  // No product that could overflow: 65536 x 65536 is 2^32, 0 in 32 bits.
  EXPECT_FALSE(LabelSheet::labelCount(65536, 65536).has_value());
  EXPECT_FALSE(LabelSheet::labelCount(INT_MAX, 2).has_value());
  EXPECT_FALSE(LabelSheet::labelCount(37, 1).has_value());
  // cellOf takes a label index and the column count. Label 4 of 3 columns sits at column 4 % 3 =
  // 1, row 4 / 3 = 1.
  EXPECT_EQ(LabelSheet::cellOf(4, 3), QPoint(1, 1));
  // Label 5 of 3 columns is cell (2, 1), so its rectangle starts 2 x 100 = 200 across and 1 x 40 =
  // 40 down.
  EXPECT_EQ(LabelSheet::labelRect(5, 3, {100, 40}), QRect(200, 40, 100, 40));
  // trueLabelSize converts inches at the given dots per inch: 2.625 x 96 = 252 by 1 x 96 = 96.
  EXPECT_EQ(LabelSheet::trueLabelSize(2.625, 1, 96, 96), QSize(252, 96));
  // Fitting: width shared out, height from the area; too low for five lines: five lines.
  EXPECT_EQ(LabelSheet::fittedLabelSize(600, 400, 2, 4, 10), QSize(295, 95));
  // With only 100 px of height, the width shared out drops to 287 rather than 295. The height
  // becomes 50 px, five lines of 10 px, rather than the 25 px that four rows would leave.
  EXPECT_EQ(LabelSheet::fittedLabelSize(600, 100, 2, 4, 10), QSize(295 - 8, 50));
}

// Three columns by two rows of 2 x 1 inch labels, which are 1200 x 600 px at the recording
// canvas's 600 dpi. The third label's text is empty.
LabelSheet::Print sheet3x2() {
  LabelSheet::Print sheet;
  sheet.columns = 3;
  sheet.rows = 2;
  sheet.widthInches = 2;
  sheet.heightInches = 1;
  sheet.font.setPointSize(10); // 10 px per character, 20 px per line on the recording canvas
  sheet.labels = {"A", "B", "", "D", "E", "F"};
  return sheet;
}

TEST(LabelSheet, AnEmptyLabelTakesNoPlace) {
  RecordingCanvas canvas; // 600 dpi
  PrintNotes notes;
  ASSERT_TRUE(LabelSheet::printSheet(canvas, sheet3x2(), notes));
  // Each one-character label is centred in its 1200 px column, (1200 - 10) / 2 = 595 px in from
  // the column's left edge. The y of 20 is one 20 px line below the label's top.
  const auto centredX = [](int colX) { return colX + (1200 - 10) / 2; };
  struct Expected {
    const char* text;
    int x, y;
  } expected[] = {
      {"A", centredX(0), 20},          {"B", centredX(1200), 20},
      {"D", centredX(2400), 20},       // label 3 in label 2's place: row 0, column 2
      {"E", centredX(0), 20 + 600},    // label 4: row 1, column 0
      {"F", centredX(1200), 20 + 600}, // label 5
  };
  // Five texts, because the empty label draws nothing, and a single page holds them all.
  ASSERT_EQ(canvas.texts().size(), 5);
  for (const Expected& e : expected) {
    const auto* call = canvas.findText(e.text);
    ASSERT_NE(call, nullptr) << e.text;
    EXPECT_EQ(QPoint(call->x, call->y), QPoint(e.x, e.y)) << e.text;
  }
  EXPECT_EQ(canvas.pageCount(), 1);
}

TEST(LabelSheet, ThePictureOutlinesEveryLabelOfTheStockAtItsPitch) {
  RecordingCanvas canvas; // 600 dpi
  LabelSheet::Print sheet = sheet3x2();
  sheet.topInches = 0.5;
  sheet.leftInches = 0.25;
  sheet.horizontalPitchInches = 2.125; // a gap of 1/8 inch between columns
  // Label 4 is column 1, row 1: x = 0.25 x 600 + 2.125 x 600 = 150 + 1275, and y = 0.5 x 600 +
  // 600. The size stays 1200 x 600, the label itself rather than the pitch.
  EXPECT_EQ(LabelSheet::labelOutline(canvas, sheet, 4), QRect(150 + 1275, 300 + 600, 1200, 600));
  LabelSheet::drawSheetPicture(canvas, sheet);
  const auto outlines = canvas.calls(Op::Rectangle);
  ASSERT_EQ(outlines.size(), 6) << "the empty label's outline shows too";
  // Outline 2 is column 2, at 150 + 2 x 1275 = 2700, on the top row at 300.
  EXPECT_EQ(QPoint(outlines[2].x, outlines[2].y), QPoint(150 + 2550, 300));
  EXPECT_NE(canvas.findText("F"), nullptr);
}

TEST(LabelSheet, MarginsShiftTheSheetAndBarcodesFollowTheAddress) {
  RecordingCanvas canvas;
  LabelSheet::Print sheet = sheet3x2();
  sheet.widthInches = 3.625; // 2175 px
  sheet.topInches = 0.5;
  // A left margin of -0.25 in moves every label 150 px to the left, and the 0.5 in top margin
  // moves it 300 px down.
  sheet.leftInches = -0.25;
  sheet.barcode = true;
  sheet.labels = {"Ann Adams\n12 Elm St\nSpringfield, IL  62704", "Bob Brown\nNowhere"};
  PrintNotes notes;
  ASSERT_TRUE(LabelSheet::printSheet(canvas, sheet, notes));
  const auto* name = canvas.findText("Ann Adams");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->y, 20 + 300);
  // The nine characters of the name are 90 px wide, centred in 2175 px and then moved by the -150
  // px margin.
  EXPECT_EQ(name->x, (2175 - 90) / 2 - 150);
  // One barcode of 32 bars for the first label; the second has no ZIP code and says so.
  EXPECT_EQ(canvas.calls(Op::LineTo).size(), 32);
  ASSERT_EQ(notes.barcodes.size(), 1);
  EXPECT_EQ(notes.barcodes[0].name, "Bob Brown");
  // A label with no ZIP code at its end is reported as having the wrong number of digits, not left
  // out silently.
  EXPECT_EQ(notes.barcodes[0].problem, BarcodeProblem::WrongDigits);
  const auto bars = canvas.calls(Op::LineTo);
  // The bars start where the centred last line starts, shifted by the same margin. Their y is the
  // fourth line's depth, since the text starts one line down, plus the 300 px margin and a quarter
  // inch.
  const int lastDx = (2175 - canvas.textWidth("Springfield, IL  62704")) / 2;
  EXPECT_EQ(bars.first().x, lastDx - 150);
  EXPECT_EQ(bars.first().y, int(4 * 20 + 300 + 600 * 0.25)); // bottom edge under the text
}

TEST(LabelSheet, ABarcodeIsDrawnOnlyInsideItsLabel) {
  // 62 bars (ZIP+4 and the delivery point) are 3 inches wide; centred under a long city
  // line they would run into the next label, so they are left out and the guest is named.
  struct Case {
    const char* name;
    double width, height;
    const char* cityLine;
    // dpbc sets deliveryPoint. From the cases, the ZIP alone gives 32 bars, ZIP+4 gives 52, and
    // ZIP+4 with the delivery point gives 62.
    bool dpbc;
    int bars;
  } cases[] = {
      {"ZIP fits", 3.625, 1.5, "Peoria, IL  61602", false, 32},
      {"62 bars too wide", 3.625, 1.5, "Peoria, IL  61602-1234", true, 0},
      {"ZIP+4 fits without DBPC", 3.625, 1.5, "Peoria, IL  61602-1234", false, 52},
      {"too low for the label", 3.625, 0.5, "Peoria, IL  61602", false, 0},
  };
  // At 54 pt, "Peoria, IL  61602-1234" has 22 characters, 1188 px, so it starts at (2175 - 1188) /
  // 2 = 493. Bars 1800 px (3 in) wide from there would end at 2293, past the 2175 px label.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCanvas canvas; // 600 dpi
    LabelSheet::Print sheet = sheet3x2();
    sheet.font.setPointSize(54); // a character 0.09 in wide, a line 0.18 in: as in 12 points
    sheet.widthInches = c.width;
    sheet.heightInches = c.height;
    sheet.barcode = true;
    sheet.deliveryPoint = c.dpbc;
    sheet.labels = {QStringLiteral("Ann Adams\nApt 4\n") + c.cityLine};
    PrintNotes notes;
    ASSERT_TRUE(LabelSheet::printSheet(canvas, sheet, notes));
    EXPECT_EQ(canvas.calls(Op::LineTo).size(), c.bars);
    // Both ends of every bar must lie inside the label's own rectangle; the first label sits at
    // the origin.
    const QRect label(0, 0, int(c.width * 600), int(c.height * 600));
    for (const auto& bar : canvas.calls(Op::LineTo))
      EXPECT_TRUE(label.contains(bar.x, bar.y) && label.contains(bar.x2, bar.y2));
    EXPECT_EQ(notes.barcodes.size(), c.bars ? 0 : 1);
    // Four lines' height (the first starts a line down) pass a label half an inch high.
    EXPECT_EQ(notes.overfullLabels, c.height < 1 ? QStringList{"Ann Adams"} : QStringList());
    if (!c.bars) {
      EXPECT_EQ(notes.barcodes[0].problem, BarcodeProblem::OutsideLabel);
      // The ZIP noted is the last space-separated word of the city line, with its +4 when it has
      // one. Half an inch is 300 px, less than four lines of 108 px (432 px).
      EXPECT_EQ(notes.barcodes[0].zipCode, QString(c.cityLine).section(' ', -1));
    }
  }
}

TEST(LabelSheet, PlaceCardLinesKeepTheirOwnFontsInsideTheCard) {
  // The recording canvas: a character as wide as its points, a line twice as high. The card
  // is 1.4 x 1 in at 600 dpi: 840 x 600 px.
  struct Case {
    const char* name;
    int points;
    QString text;
    QStringList nameLines;   // in the name's font
    QStringList detailLines; // in Arial 10
    bool cut;
  } cases[] = {
      {"name and menu at 20 pt", 20, "Ann Adams\nChicken", {"Ann Adams"}, {"Chicken"}, false},
      {"a 60 pt name", 60, "Ann Adams\nChicken", {"Ann Adams"}, {"Chicken"}, false},
      {"a wrapped name keeps its font",
       60,
       "Ann Marie Adams\nTable 4 - Chicken",
       {"Ann Marie", "Adams"},
       {"Table 4 - Chicken"},
       false},
      {"a word wider than the card is broken", 100, "Bartholomew", {"Bartholo", "mew"}, {}, false},
      {"after its hyphen if it has one",
       100,
       "Li-Bartholomew",
       {"Li-", "Bartholo", "mew"},
       {},
       false},
      {"what does not fit is left out",
       100,
       "Ann Marie Adams\nChicken\nTable 4",
       {"Ann", "Marie", "Adams"},
       {},
       true},
  };
  // On the 840 px card, a 60 pt name of 9 characters is 540 px and fits. "Ann Marie Adams" at 60
  // pt is 900 px, so it wraps at a space. "Bartholomew" at 100 pt is 1100 px, so it is cut after 8
  // characters (800 px), or after its hyphen when it has one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCanvas canvas;
    LabelSheet::Print sheet = sheet3x2();
    sheet.widthInches = 1.4;
    sheet.heightInches = 1;
    sheet.placeCards = true;
    sheet.font.setPointSize(c.points);
    sheet.labels = {c.text};
    PrintNotes notes;
    ASSERT_TRUE(LabelSheet::printSheet(canvas, sheet, notes));
    QStringList names, details;
    int previousBottom = 0;
    for (const auto& call : canvas.texts()) {
      const int points = call.font.pointSize();
      (points == 10 && c.points != 10 ? details : names) << call.text;
      const QRect box(call.x, call.y, points * int(call.text.size()), 2 * points);
      EXPECT_TRUE(QRect(0, 0, 840, 600).contains(box)) << call.text.toStdString();
      // previousBottom carries each line's bottom, its y plus two line heights of its points, on
      // to the next line, so any overlap fails.
      EXPECT_GE(call.y, previousBottom) << call.text.toStdString();  // no line over another
      EXPECT_EQ(call.x, (840 - points * int(call.text.size())) / 2); // centred in its font
      previousBottom = call.y + 2 * points;
    }
    EXPECT_EQ(names, c.nameLines);
    EXPECT_EQ(details, c.detailLines);
    // At 100 pt each line is 200 px high, and three name lines fill the 600 px card. The menu and
    // table lines are dropped, and the card is noted as cut under its whole first line.
    EXPECT_EQ(notes.cutPlaceCards, c.cut ? QStringList{"Ann Marie Adams"} : QStringList());
  }
}

TEST(LabelSheet, PlaceCardsSetTheirSecondLineSmaller) {
  RecordingCanvas canvas;
  LabelSheet::Print sheet = sheet3x2();
  sheet.placeCards = true;
  sheet.barcode = true; // never drawn on place cards
  sheet.font.setPointSize(20);
  sheet.labels = {"Ann Adams\nChicken"};
  PrintNotes notes;
  ASSERT_TRUE(LabelSheet::printSheet(canvas, sheet, notes));
  const auto* name = canvas.findText("Ann Adams");
  const auto* menu = canvas.findText("Chicken");
  ASSERT_TRUE(name && menu);
  // The 20 pt name starts one 40 px line down. The menu follows at 10 pt, 1.2 name lines (48 px)
  // below that.
  EXPECT_EQ(name->y, 40);
  EXPECT_EQ(menu->font.pointSize(), 10);
  EXPECT_EQ(menu->y, 2 * 20 + int(1.2 * 40));
  EXPECT_TRUE(canvas.calls(Op::LineTo).isEmpty());
}

// Ten-point lines, 20 px high and 10 px per character on the recording canvas, with margins given
// in inches.
StationeryPrint::Block block(QStringList lines, bool centred, double top, double left) {
  StationeryPrint::Block b;
  b.lines = lines;
  b.font.setPointSize(10);
  b.centred = centred;
  b.topInches = top;
  b.leftInches = left;
  return b;
}

TEST(StationeryPrint, BlocksStartOneLineBelowTheirMargins) {
  RecordingCanvas canvas; // page 5100 px wide
  StationeryPrint::drawBlock(canvas, block({"Ann Adams", "12 Elm St"}, false, 1, 0.5));
  EXPECT_EQ(canvas.findText("Ann Adams")->x, 300); // "Left" starts at the margin
  // The 1 in top margin is 600 px, and each line sits one 20 px line further down.
  EXPECT_EQ(canvas.findText("Ann Adams")->y, 20 + 600);
  EXPECT_EQ(canvas.findText("12 Elm St")->y, 40 + 600);
  canvas.clear();
  StationeryPrint::drawBlock(canvas, block({"Ann Adams"}, true, 0, 0.5));
  // A centred block is centred on the 5100 px page and then moved right by its 0.5 in margin:
  // (5100 - 90) / 2 + 300.
  EXPECT_EQ(canvas.findText("Ann Adams")->x, (5100 - 90) / 2 + 300);
}

TEST(StationeryPrint, EnvelopeSwitchesChooseWhatPrints) {
  const auto address = block({"Ann Adams", "12 Elm St", "Springfield, IL  62704"}, true, 2, 0);
  const auto sender = block({"Kim & Lee", "1 Oak Ave", "Peoria, IL  61602"}, false, 0.25, 0.25);
  struct Case {
    StationeryPrint::EnvelopeSwitches switches;
    bool returnPrinted;
    int bars;
  } cases[] = {
      {{false, false, true, false, false}, true, 32},
      {{false, true, true, false, false}, false, 32},
      {{true, false, true, false, false}, false, 0}, // inner: the name alone, no barcode
  };
  // The third switch is on in every case, and 32 bars print unless the first switch, the inner
  // envelope, is on. Turning on the second switch leaves the sender's block off.
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    auto main = address;
    if (c.switches.innerEnvelope)
      main.lines = {"Ann Adams"};
    PrintNotes notes;
    ASSERT_TRUE(StationeryPrint::printPage(
        canvas, StationeryPrint::guestEnvelope(main, sender, c.switches), notes));
    EXPECT_EQ(canvas.findText("Kim & Lee") != nullptr, c.returnPrinted);
    EXPECT_EQ(canvas.calls(Op::LineTo).size(), c.bars);
    // Each printPage call makes one document of its own.
    EXPECT_EQ(canvas.documentCount(), 1);
  }
}

TEST(StationeryPrint, ReplyEnvelopeCarriesTheCouplesBarcode) {
  RecordingCanvas canvas;
  const auto couple = block({"Kim & Lee", "1 Oak Ave", "Peoria, IL  61602"}, true, 2, 0);
  const auto guest = block({"Ann Adams", "12 Elm St", "Springfield, IL  62704"}, true, 0.25, 0.25);
  StationeryPrint::EnvelopeSwitches s;
  s.barcode = true;
  PrintNotes notes;
  ASSERT_TRUE(
      StationeryPrint::printPage(canvas, StationeryPrint::replyEnvelope(couple, guest, s), notes));
  // 32 bars for the couple's five-digit ZIP. The block starts at 2 in (1200 px), its three lines
  // end four 20 px lines down, and the bars sit 0.5 in (300 px) below that.
  const auto bars = canvas.calls(Op::LineTo);
  ASSERT_EQ(bars.size(), 32);
  EXPECT_EQ(bars.first().y, int(4 * 20 + 1200 + 300)); // under the couple's block, 0.5 in gap
  EXPECT_EQ(canvas.findText("Ann Adams")->x, 150);     // the sender is always left-aligned
  // The digits encoded are the ZIP 61602 and a check digit 5, which brings their sum from 15 to
  // 20, a multiple of 10.
  EXPECT_EQ(PostalBarcode::codeDigits({"Kim & Lee", "1 Oak Ave", "Peoria, IL  61602"}, false),
            "616025");
}

TEST(StationeryPrint, PrintAllMakesOnePagePerGuestInOneDocument) {
  RecordingCanvas canvas;
  QList<StationeryPrint::Page> pages;
  for (const char* name : {"Ann Adams", "Bob Brown", "Cy Cole"})
    pages << StationeryPrint::replyCard(block({name}, true, 1, 0), false);
  int asked = 0;
  PrintNotes notes;
  // The cancel callback is asked before each page. It returns true on its third call, so two pages
  // print and the count returned is 2.
  EXPECT_EQ(StationeryPrint::printPages(canvas, pages, notes, [&] { return ++asked > 2; }),
            2); // cancelled before the third
  EXPECT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(canvas.pageCount(), 2);
  EXPECT_EQ(canvas.calls(Op::Begin).first().text, "Vowcraft Invitations");
}

TEST(StationeryPrint, CarrierSheetIsPortraitAfterALandscapeSheet) {
  RecordingCanvas canvas;
  LabelSheet::Print sheet = sheet3x2();
  sheet.landscape = true;
  PrintNotes notes;
  ASSERT_TRUE(LabelSheet::printSheet(canvas, sheet, notes));
  canvas.clear();
  // canvas.clear() drops the label sheet's calls, so the checks below see only the carrier sheet.
  // That sheet must come out portrait even though the sheet before it was landscape.
  ASSERT_TRUE(StationeryPrint::printCarrierSheet(canvas));
  EXPECT_EQ(canvas.orientation(), PrinterCanvas::Orientation::Portrait);
  const auto* heading = canvas.findText("Insert This End In Printer");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->x, (5100 - canvas.textWidth("Insert This End In Printer")) / 2);
  // The heading is centred on the 5100 px portrait page, 0.5 in (300 px) from the top.
  EXPECT_EQ(heading->y, 300);
  const auto* last =
      canvas.findText("Test print and adjust the Top and Left Margins for a perfect fit.");
  ASSERT_NE(last, nullptr);
  // The instructions start at 6600 - 1200 = 5400, 2 in above the bottom of the 11 in page. They
  // step by 1.2 x 20 = 24 px, with one step of 2 x 20 = 40 px, and the last sits two text heights
  // below the fifth position.
  const int th = 20, y0 = 6600 - 1200;
  const int y5 = int(int(y0 + 1.2 * th + 1.2 * th) + 2 * th + 1.2 * th + 1.2 * th);
  EXPECT_EQ(last->y, y5 + 2 * th);
  EXPECT_NE(canvas.findText("example"), nullptr);
  EXPECT_EQ(canvas.calls(Op::Rectangle).size(), 1);
}

TEST(StockSizes, CommonSizesFeedShortSideAcrossAndCustomSizesStayOnAPrinter) {
  const struct {
    const char* name;
    double shortSide, longSide;
  } common[] = {{"#10", 4.125, 9.5}, {"A2", 4.375, 5.75},    {"A6", 4.75, 6.5},
                {"A7", 5.25, 7.25},  {"A9", 5.75, 8.75},     {"6 x 9", 6, 9},
                {"5 x 7", 5, 7},     {"4-Bar", 3.625, 5.125}};
  for (const auto& c : common) {
    const StockSize stock = StockSizes::named(c.name);
    EXPECT_EQ(stock.name, c.name);
    // portraitPaper puts the short side first, whatever order the size is named in.
    EXPECT_EQ(StockSizes::portraitPaper(stock), QSizeF(c.shortSide, c.longSide)) << c.name;
  }
  EXPECT_TRUE(StockSizes::named("Letter").isPrinterPaper());
  // For printer paper, portraitPaper returns no size, so the printer's current paper stays in use.
  EXPECT_FALSE(StockSizes::portraitPaper(StockSizes::named("Letter")))
      << "labels and the carrier sheet keep the printer's own paper";
  EXPECT_TRUE(StockSizes::named("Foolscap").isPrinterPaper()) << "an unknown name";
  EXPECT_TRUE(StockSizes::named("Custom").isPrinterPaper()) << "custom needs its sides";

  // A custom size given long side first comes back short side first.
  EXPECT_EQ(StockSizes::portraitPaper(*StockSizes::custom(8, 3.5)), QSizeF(3.5, 8));
  // Zero, negatives, NaN, infinity and sides just below 1 or just above 17 inches all give no
  // size.
  for (double side : {0.0, 0.99, 17.01, -5.0, qQNaN(), qInf()})
    EXPECT_FALSE(StockSizes::custom(side, 5)) << side;
  // The caption gives the long side first: 7.25 x 5.25.
  EXPECT_EQ(StockSizes::caption(StockSizes::named("A7")), "A7 (7.25 x 5.25 in)");
}

TEST(StockSizes, EachPieceKeepsItsStockInItsOwnFile) {
  TempDataDir dir;
  // With no file yet, every piece reads as printer paper, and reading creates nothing.
  EXPECT_TRUE(readStock(dir.path(), StockPiece::Envelope).isPrinterPaper());
  EXPECT_FALSE(QFile::exists(dir.file(EnvelopesFileName))) << "reading makes no file";

  writeStock(dir.path(), StockPiece::Envelope, StockSizes::named("A7"));
  writeStock(dir.path(), StockPiece::ReplyCard, *StockSizes::custom(5.5, 4.25));
  // The envelope and reply card are stored apart and each reads back as written. The reply
  // envelope, never written, is still printer paper.
  EXPECT_EQ(readStock(dir.path(), StockPiece::Envelope), StockSizes::named("A7"));
  EXPECT_EQ(readStock(dir.path(), StockPiece::ReplyCard), *StockSizes::custom(5.5, 4.25));
  EXPECT_TRUE(readStock(dir.path(), StockPiece::ReplyEnvelope).isPrinterPaper());
  writeStock(dir.path(), StockPiece::Envelope, StockSizes::named("#10"));
  EXPECT_EQ(readStock(dir.path(), StockPiece::Envelope).name, "#10");
  Table file;
  file.setDatabaseName(dir.path());
  file.setTableName(EnvelopesFileName);
  file.open();
  // Three writes, one of them to another piece and one an overwrite, still leave a single record
  // in the file.
  EXPECT_EQ(file.recordCount(), 1);
  // A custom size out of range, as a hand-edited file might hold, prints on the printer's paper.
  file.first();
  file.edit();
  // 400 inches is outside the range custom() accepts, so readStock falls back to printer paper
  // rather than use it.
  file.setFloat("ReplyCardWidth", 400);
  file.post();
  file.close();
  EXPECT_TRUE(readStock(dir.path(), StockPiece::ReplyCard).isPrinterPaper());

  // A file of that name that is not ours is named, not overwritten.
  TempDataDir other;
  Table foreign;
  foreign.setDatabaseName(other.path());
  foreign.setTableName(EnvelopesFileName);
  foreign.createTable({{"Name", FieldType::Text, 10}});
  // The foreign file's fields differ, so writeStock throws a StoreError naming the file instead of
  // writing to it.
  try {
    writeStock(other.path(), StockPiece::Envelope, StockSizes::named("A7"));
    ADD_FAILURE() << "a foreign file was written";
  } catch (const StoreError& error) {
    EXPECT_TRUE(error.message().contains(EnvelopesFileName)) << error.message().toStdString();
  }
}

TEST(StationeryPrint, AnEnvelopePrintsOnItsOwnPaperAndLeavesThePrintersPaperAfter) {
  RecordingCanvas canvas; // Letter at 600 dpi
  StationeryPrint::Page page =
      StationeryPrint::guestEnvelope(block({"Ann Adams", "12 Elm St"}, false, 2.0, 3.0),
                                     block({"Kim Lee"}, false, 0.25, 0.25), {.landscape = true});
  page.paperInches = QSizeF(5.25, 7.25); // A7
  PrintNotes notes;
  ASSERT_TRUE(StationeryPrint::printPage(canvas, page, notes));
  const auto begin = canvas.calls(Op::Begin).first();
  // Landscape turns the 5.25 x 7.25 in paper into 4350 x 3150 px at 600 dpi: 7.25 x 600 by 5.25 x
  // 600.
  EXPECT_EQ(begin.pageSize, QSize(4350, 3150)) << "7.25 x 5.25 in across";
  EXPECT_EQ(begin.orientation, PrinterCanvas::Orientation::Landscape);
  const auto* name = canvas.findText("Ann Adams");
  ASSERT_NE(name, nullptr);
  // The left margin of 3 in is 1800 px, and the 2 in top margin is 1200 px.
  EXPECT_EQ(name->x, 1800);
  EXPECT_EQ(name->y, 1200 + 20); // one line below the top margin
  EXPECT_EQ(canvas.paperSize().size(QPageSize::Inch), QSizeF(8.5, 11)) << "Letter again";
  EXPECT_EQ(canvas.pageWidth(), 6600) << "still landscape, on Letter";
}

TEST(LabelStock, ReadsPublishedGeometryAndSkipsWhatIsNoSheet) {
  // Fields are separated by |. From the checks on line A, field 2 is the column count, field 4 the
  // label width, field 7 the left margin and field 8 the horizontal pitch.
  const auto parsed = LabelStock::parse(
      "# comment\n"
      "A | 3 | 10 | 2.625 | 1 | 0.5 | 0.1875 | 2.75 | 1 | false\n"
      "not a number | x | 1 | 1 | 1 | 0 | 0 | 1 | 1 | false\n"
      "overlapping labels | 2 | 2 | 4 | 1 | 0.5 | 0.1 | 3.5 | 1 | false\n"
      "too many labels | 4 | 20 | 1.75 | 0.5 | 0.5 | 0.28125 | 2.0625 | 0.5 | false\n"
      "old form without pitch | 3 | 10 | 2.625 | 1 | 0.25 | 0 | false\n");
  // Only A survives. The comment, the non-number field, the 3.5 in pitch under a 4 in label, the 4
  // x 20 = 80 labels and the line of eight fields are all skipped.
  ASSERT_EQ(parsed.size(), 1);
  EXPECT_EQ(parsed[0].columns, 3);
  EXPECT_DOUBLE_EQ(parsed[0].widthInches, 2.625);
  EXPECT_DOUBLE_EQ(parsed[0].horizontalPitchInches, 2.75);
  EXPECT_DOUBLE_EQ(parsed[0].leftInches, 0.1875);
  // withLabelSize matches within a small tolerance: 2.6251 finds A's 2.625, while 2.5 finds
  // nothing.
  EXPECT_EQ(LabelStock::withLabelSize(parsed, 2.6251, 1)->name, "A");
  EXPECT_FALSE(LabelStock::withLabelSize(parsed, 2.5, 1).has_value());
  EXPECT_GE(LabelStock::shipped().size(), 5);
}

TEST(SeatingPlaceCards, ReadThePlanTheSeatingPageWrites) {
  TempDataDir dir;
  const QString path = dir.file(SeatingFileName);
  SeatingFileContents plan;
  plan.font.pointSize = 400; // the seating page reads this as its default: no reason to refuse
  // The left and right trees each give one table, read left first.
  plan.plan.tree(PlanSide::Left) = {
      SeatTable{SeatNode{"Table # 0"},
                {SeatNode{"Ann Adams - Chicken", StateAttendant, 0}, SeatNode{"Bob Brown"}}}};
  plan.plan.tree(PlanSide::Right) = {
      SeatTable{SeatNode{"Table # 1"}, {SeatNode{QString::fromUtf8("Café Owner - Fish")}}}};
  writeSeatingFile(path, plan);
  QString error;
  const auto tables = readSeatingPlaceTables(path, &error);
  ASSERT_TRUE(tables.has_value()) << error.toStdString();
  ASSERT_EQ(tables->size(), 2);
  EXPECT_EQ(tables->at(0).caption, "Table # 0");
  // Seat text comes back as stored, menu suffix included. StateAttendant on Ann's seat leaves her
  // entry unchanged, and the accented name survives the round trip.
  EXPECT_EQ(tables->at(0).people, QStringList({"Ann Adams - Chicken", "Bob Brown"}));
  EXPECT_EQ(tables->at(1).people, QStringList{QString::fromUtf8("Café Owner - Fish")});

  // A file the seating page cannot read whole gives no cards but says why; a missing one says
  // nothing here (the screen tells the user to create a plan).
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("1 x 0 Damaged\r\n");
  file.close();
  EXPECT_FALSE(readSeatingPlaceTables(path, &error).has_value());
  EXPECT_TRUE(error.contains(QStringLiteral("line 15"))) << error.toStdString();
  EXPECT_TRUE(error.contains(path)) << error.toStdString();
  error.clear();
  // A file that does not exist gives no tables and leaves the error empty.
  EXPECT_FALSE(readSeatingPlaceTables(dir.file(QStringLiteral("none.dat")), &error).has_value());
  EXPECT_EQ(error, QString());
  // A text too short to be a plan is refused.
  EXPECT_FALSE(parseSeatingPlaceTables("too short", QStringLiteral("S")).has_value());
}

TEST(SeatingPlaceCards, CardTextTakesNameMenuAndTable) {
  // The text is split at " -", the name before it and the menu after. With both flags true, the
  // menu and the table caption follow as further lines.
  EXPECT_EQ(placeCardText("Ann Adams - Chicken", "Table # 1", false, false), "Ann Adams");
  EXPECT_EQ(placeCardText("Ann Adams - Chicken", "Table # 1", true, true),
            "Ann Adams\nChicken\nTable # 1");
  // No " -": the menu line is empty.
  EXPECT_EQ(placeCardText("Bob Brown", "Table # 1", true, false), "Bob Brown\n");
}

} // namespace

TEST(InvitationRules, AutoMarginsCentreTheTextInThePrintedSection) {
  // 600 dpi and 20 lines of 100 pixels: 2000 pixels = 3.333 inches of text.
  const struct {
    const char* name;
    float width, height;
    int sections;
    const char* top;
    const char* left;
    bool landscape;
  } cases[] = {
      // 4.5 - 0.35 + (4.5 * 600 - 2000) * 0.5 / 600, cut to 1/800 inch.
      {"6 x 9 folded in 2", 6, 9, 2, "4.733", "0", false},
      {"9 x 6 flat", 9, 6, 1, "0.982", "-1", true},
      {"5 x 14 folded in 2", 5, 14, 2, "8.483", "-1", true},
      {"flat portrait", 5, 7, 0, "1.482", "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For the flat 5 x 7 card, 7 x 600 = 4200 px of height: (4200 - 2000) / 2 / 600 = 1.833 in,
    // less 0.35 gives 1.483. Cut to 1/800 inch, that is expected as 1.482.
    const InvitationRules::AutoMargins m =
        InvitationRules::autoSetMargins(c.width, c.height, c.sections, 2000, 600);
    EXPECT_EQ(m.top, QString::fromLatin1(c.top));
    EXPECT_EQ(m.left, QString::fromLatin1(c.left));
    EXPECT_EQ(m.landscape, c.landscape);
  }
  // formatTopMargin keeps a negative sign and rounds 0.0004 to a plain "0".
  EXPECT_EQ(InvitationRules::formatTopMargin(-0.35f), QStringLiteral("-0.35"));
  EXPECT_EQ(InvitationRules::formatTopMargin(0.0004f), QStringLiteral("0"));
}

TEST(InvitationRules, SamplesAreBlocksBetweenBlankLines) {
  const QString file = QStringLiteral("One\r\nTwo\r\n  \r\nThree\n\nFour\nFive\n");
  // Lines of only spaces count as blank, \n and \r\n both end lines, and every block comes back
  // with \r\n endings.
  EXPECT_EQ(InvitationRules::blankLineCount(file), 2);
  EXPECT_EQ(InvitationRules::sampleBlock(file, 0), QStringLiteral("One\r\nTwo\r\n"));
  EXPECT_EQ(InvitationRules::sampleBlock(file, 1), QStringLiteral("Three\r\n"));
  EXPECT_EQ(InvitationRules::sampleBlock(file, 2), QStringLiteral("Four\r\nFive\r\n"));
  // An index past the last block gives an empty string.
  EXPECT_EQ(InvitationRules::sampleBlock(file, 9), QString());
  // lineCount also breaks at U+2028, the Unicode line separator, so this text counts 3 lines.
  EXPECT_EQ(InvitationRules::lineCount(QStringLiteral("a\nb\u2028c")), 3);
  // Files of older programs are Windows-1252; a UTF-8 byte-order mark is dropped.
  EXPECT_EQ(decodeText("Zo\xeb \x93hi\x94"), QStringLiteral("Zoë “hi”"));
  EXPECT_EQ(decodeText("\xef\xbb\xbfZo\xc3\xab"), QStringLiteral("Zoë"));
}
