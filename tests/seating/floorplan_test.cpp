// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/listpager.h"
#include "seating/floorplan.h"
#include "seating/floorplanprinter.h"
#include "seating/seatpeople.h"
#include "seating/seatroom.h"
#include "seatingfixture.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/transaction.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineF>

namespace {

// A table entry with the given shape, centre and rotation, built on tableWithSeats.
SeatTableEntry placed(const QString& name, TableShape shape, int seats, double x, double y,
                      double rotation = 0) {
  SeatTableEntry entry = tableWithSeats(name, seats);
  entry.shape = shape;
  entry.x = x;
  entry.y = y;
  entry.rotation = rotation;
  return entry;
}

TEST(FloorPlanSeatsTest, SeatsGoClockwiseRoundEachShape) {
  // Round: from the top, then to the right (y grows downwards).
  const QList<QPointF> round = seatOffsets(TableShape::Round, 8, {1.5, 1.5});
  ASSERT_EQ(round.size(), 8);
  EXPECT_NEAR(round[0].x(), 0, 1e-9);
  EXPECT_LT(round[0].y(), -0.75);
  EXPECT_GT(round[1].x(), 0);
  EXPECT_NEAR(round[2].y(), 0, 1e-9);
  EXPECT_GT(round[2].x(), 0.75);
  // A long table: the far side left to right, then the near side right to left.
  const QList<QPointF> longTable = seatOffsets(TableShape::Rectangle, 5, {1.8, 0.9});
  ASSERT_EQ(longTable.size(), 5);
  EXPECT_LT(longTable[0].x(), longTable[1].x());
  EXPECT_LT(longTable[2].y(), 0);
  EXPECT_GT(longTable[3].y(), 0);
  EXPECT_GT(longTable[3].x(), longTable[4].x());
  // A head table faces the room: every seat behind it.
  for (const QPointF& seat : seatOffsets(TableShape::Head, 6, {3.6, 0.8}))
    EXPECT_LT(seat.y(), -0.4);
  // No seats give no offsets.
  EXPECT_TRUE(seatOffsets(TableShape::Round, 0, {1.5, 1.5}).isEmpty());
}

TEST(FloorPlanSeatsTest, TablesHaveTheUsualSizeUnlessGivenAndStayWithinBounds) {
  SeatTableEntry entry = tableWithSeats(QStringLiteral("T"), 10);
  // The entry holds 10 seats; with a second argument of 12, the same round table comes out at 1.8
  // instead of 1.5.
  EXPECT_EQ(tableSize(entry, 10), QSizeF(1.5, 1.5));
  EXPECT_EQ(tableSize(entry, 12), QSizeF(1.8, 1.8));
  entry.shape = TableShape::Rectangle;
  EXPECT_NEAR(tableSize(entry, 10).width(), 3.0, 1e-9);
  // A huge width is cut to TableSideMaximum, and a NaN depth gives 0.9 instead.
  entry.width = 1e9;
  entry.depth = std::nan("");
  EXPECT_EQ(tableSize(entry, 10), QSizeF(TableSideMaximum, 0.9));
}

TEST(FloorPlanSeatsTest, NamesAreShortenedToFirstNameAndInitial) {
  // A name keeps its first word and the initial of its last, and doubled spaces make no empty
  // word. A single word stands alone, and an empty name stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Ann Lee", "Ann L."}, {"Mary Ann  van Dyke", "Mary D."}, {"Cher", "Cher"}, {"", ""}};
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(shortPersonName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
  // seatName drops the " - Fish" part after the person's name.
  EXPECT_EQ(seatName(QStringLiteral("Ann Lee - Fish")), "Ann Lee");
}

TEST(FloorPlanLayoutTest, TablesWithoutAPlaceGoOnAGridClearOfFeaturesAndPlacedTables) {
  SeatingPlan plan;
  plan.tree(PlanSide::Left) =
      treeOf({{"Head"}, {"Table # 1", "Ann Lee"}, {"Table # 2"}, {"Table # 3"}, {"Table # 4"}});
  SeatRoom room;
  room.size = {12, 10};
  room.features.append(
      {RoomFeatureKind::DanceFloor, QStringLiteral("Dance Floor"), QRectF(0, 0, 4, 4)});
  // Only the head table has a place, at (6, 9). The other four are laid out, and with 8 passed
  // they get 8 seats each.
  const QList<SeatTableEntry> entries{placed("Head", TableShape::Head, 6, 6, 9)};
  const QList<FloorTable> tables = floorTables(plan, entries, room, 8);
  ASSERT_EQ(tables.size(), 5);
  EXPECT_EQ(tables[0].entry.x, 6.0);
  EXPECT_EQ(tables[0].entry.y, 9.0);
  EXPECT_EQ(tables[0].entry.seats, 6);
  EXPECT_EQ(tables[1].entry.seats, 8);
  EXPECT_EQ(tables[1].people.size(), 1);
  for (int i = 1; i < tables.size(); ++i) {
    const QPointF centre(*tables[i].entry.x, *tables[i].entry.y);
    // Each laid-out centre lies outside the dance floor grown by 0.75 on every side, and more than
    // 2.0 from every earlier table.
    EXPECT_FALSE(room.features[0].rect.adjusted(-0.75, -0.75, 0.75, 0.75).contains(centre)) << i;
    for (int j = 0; j < i; ++j)
      EXPECT_GT(QLineF(centre, QPointF(*tables[j].entry.x, *tables[j].entry.y)).length(), 2.0)
          << i << " " << j;
  }
  // Laid out again, the same places: nothing moves between two showings.
  EXPECT_EQ(floorTables(plan, entries, room, 8)[3].entry.x, tables[3].entry.x);
}

TEST(FloorPlanLayoutTest, DraggedTablesSnapToTheGrid) {
  // Points round to the nearest quarter: 1.13 is 4.52 quarters, so 1.25; 2.38 is 9.52, so 2.5;
  // -0.1 and 0.12 go to 0.
  EXPECT_EQ(snapToGrid({1.13, 2.38}), QPointF(1.25, 2.5));
  EXPECT_EQ(snapToGrid({-0.1, 0.12}), QPointF(0, 0));
}

// A head table at the top of the room and two round tables of four below it.
struct RoomWithHeadTable {
  QList<FloorTable> tables;
  RoomWithHeadTable() {
    SeatingPlan plan;
    // South has five people for four seats and West three for four, leaving one person without a
    // seat and one seat spare.
    plan.tree(PlanSide::Left) = treeOf(
        {{"Head", "Bride", "Groom"}, {"South", "A", "B", "C", "D", "E"}, {"West", "P", "Q", "R"}});
    tables = floorTables(plan,
                         {placed("Head", TableShape::Head, 2, 10, 1),
                          placed("South", TableShape::Round, 4, 10, 8),
                          placed("West", TableShape::Round, 4, 4, 1, 0)},
                         SeatRoom{}, 8);
  }
};

TEST(FloorPlanPlaceCardsTest, NamesGoClockwiseFromTheSeatNearestTheHeadTable) {
  const RoomWithHeadTable room;
  // South of the head table: its top seat is nearest.
  EXPECT_EQ(placeCardOrder(room.tables[1], room.tables), (QList<int>{0, 1, 2, 3}));
  // West of it: the seat on its right (east) side, seat 2 of 4.
  EXPECT_EQ(placeCardOrder(room.tables[2], room.tables), (QList<int>{1, 2, 3, 0}));
  // The head table itself from its first seat.
  EXPECT_EQ(placeCardOrder(room.tables[0], room.tables), (QList<int>{0, 1}));

  // West's order starts at index 1: Q in seat 2, R in seat 3, the empty fourth seat skipped, then
  // P in seat 1. South's fifth person, E, has no seat.
  const QList<PlaceCardTable> cards = placeCardTables(room.tables);
  ASSERT_EQ(cards.size(), 3);
  EXPECT_EQ(cards[1].lines,
            (QStringList{"Seat 1: A", "Seat 2: B", "Seat 3: C", "Seat 4: D", "No seat: E"}));
  // An empty seat has no card.
  EXPECT_EQ(cards[2].lines, (QStringList{"Seat 2: Q", "Seat 3: R", "Seat 1: P"}));
}

TEST(FloorPlanRulesTest, SeatsOfPeopleWhoseRuleIsBrokenAreFound) {
  const SeatingGuest ann = person(QStringLiteral("Ann"), QStringLiteral("Lee"));
  const SeatingGuest bob = person(QStringLiteral("Bob"), QStringLiteral("Roe"));
  const SeatingGuest cy = person(QStringLiteral("Cy"), QStringLiteral("Fox"));
  const QList<PlanPerson> people = peopleOfGuests({ann, bob, cy}, plainOptions());
  SeatingPlan plan;
  plan.tree(PlanSide::Left) = treeOf({{"One", "Ann Lee", "Bob Roe"}, {"Two", "Cy Fox"}});
  const PlanPlaces places = placesInPlan(plan, people);
  const auto namer = [&](const SeatPerson& p) { return personName(people, p); };
  const SeatPerson a{ann.recordId, false}, b{bob.recordId, false}, c{cy.recordId, false};
  // Ann and Bob share table One, so rule 1 (apart) is broken. Ann and Cy sit at different tables,
  // so rule 2 is broken. Rule 3 holds. Ann's seat therefore gets two texts, and Bob's and Cy's one
  // each.
  const QList<SeatRule> rules{{1, a, b, SeatRuleKind::Apart},
                              {2, a, c, SeatRuleKind::Together},
                              {3, b, a, SeatRuleKind::Together}};
  // Keys are paths of side, table index and person index.
  const QHash<NodePath, QStringList> broken = brokenRuleSeats(plan, places.seated, rules, namer);
  EXPECT_EQ(broken.size(), 3);
  EXPECT_EQ(broken.value({PlanSide::Left, 0, 0}).size(), 2);
  EXPECT_EQ(broken.value({PlanSide::Left, 0, 1}), QStringList{seatRuleText(rules[0], namer)});
  EXPECT_EQ(broken.value({PlanSide::Left, 1, 0}), QStringList{seatRuleText(rules[1], namer)});
  EXPECT_EQ(seatAccessibleName(QStringLiteral("Table 4"), 3, QStringLiteral("Ann Lee")),
            "Table 4, seat 3, Ann Lee");
}

class SeatRoomFileTest : public ::testing::Test {
protected:
  // Each test opens the room table in its own environment's folder.
  void SetUp() override { openSeatRoom(m_room, m_env.path()); }
  TestEnvironment m_env;
  Table m_room;
};

TEST_F(SeatRoomFileTest, TheRoomAndItsFeaturesAreKeptAndReadBack) {
  // An empty table reads as the default room.
  EXPECT_EQ(readSeatRoom(m_room), SeatRoom{});
  SeatRoom room;
  room.size = {24, 18.5};
  // The new dance floor is centred: (24 - 6) / 2 = 9 across and (18.5 - 6) / 2 = 6.25 down.
  room.features = {newRoomFeature(RoomFeatureKind::DanceFloor, room.size),
                   {RoomFeatureKind::Door, QStringLiteral("Garden door"), QRectF(0, 8, 0.3, 1.8)}};
  // Writing the empty room and then the real one leaves only the second, as the read-back shows.
  writeSeatRoom(m_room, SeatRoom{});
  writeSeatRoom(m_room, room);
  // A second table opened on the same folder reads what was written.
  Table again;
  openSeatRoom(again, m_env.path());
  EXPECT_EQ(readSeatRoom(again), room);
  EXPECT_EQ(room.features[0].rect, QRectF(9, 6.25, 6, 6));
}

TEST_F(SeatRoomFileTest, ValuesOutOfRangeAreBroughtIntoTheRoomAndUnknownKindsPassedOver) {
  using namespace SeatRoomField;
  const auto add = [&](const QString& kind, double x, double y, double w, double d) {
    m_room.append();
    m_room.setString(Kind, kind);
    m_room.setFloat(X, x);
    m_room.setFloat(Y, y);
    m_room.setFloat(Width, w);
    m_room.setFloat(Depth, d);
    m_room.post();
  };
  // A stage at y -3 with a huge depth, a room with a huge width and a negative depth, and a kind
  // the reader does not know.
  add(QStringLiteral("Stage"), 50, -3, 4, 1e12);
  add(QStringLiteral("Room"), 0, 0, 1e9, -5);
  add(QStringLiteral("Swimming pool"), 1, 1, 1, 1);
  const SeatRoom room = readSeatRoom(m_room);
  // The room's width is cut to RoomSideMaximum and its depth raised to RoomSideMinimum.
  EXPECT_EQ(room.size, QSizeF(RoomSideMaximum, RoomSideMinimum));
  ASSERT_EQ(room.features.size(), 1);
  // The stage's y becomes 0 and its depth the room's own, RoomSideMinimum; its x of 50 stays.
  EXPECT_EQ(room.features[0].rect, QRectF(50, 0, 4, RoomSideMinimum));
}

TEST_F(SeatRoomFileTest, AFileOfTooManyRecordsOrOfOtherFieldsIsRefusedNamingIt) {
  {
    // One more record than SeatRoomLimit, all written in one transaction.
    Transaction transaction(m_room);
    for (int i = 0; i <= SeatRoomLimit; ++i) {
      m_room.append();
      m_room.setString(SeatRoomField::Kind, QStringLiteral("Bar"));
      m_room.post();
    }
    transaction.commit();
  }
  try {
    readSeatRoom(m_room);
    FAIL() << "read";
  } catch (const StoreError& error) {
    EXPECT_TRUE(error.message().contains(SeatRoomFileName)) << error.message().toStdString();
    // The message gives the record count, SeatRoomLimit + 1, so this holds with the limit at 1000.
    EXPECT_TRUE(error.message().contains(QStringLiteral("1001 records")));
  }
  // A file of another layout, with one Name field, is copied over the room file, and opening it
  // must throw.
  Table other;
  other.setDatabaseName(m_env.path());
  other.setTableName(QStringLiteral("Other.dat"));
  other.createTable({{QStringLiteral("Name"), FieldType::Text, 10}});
  other.close();
  QFile::remove(m_env.path() + QStringLiteral("/") + SeatRoomFileName);
  m_room.close();
  QFile::copy(m_env.path() + QStringLiteral("/Other.dat"),
              m_env.path() + QStringLiteral("/") + SeatRoomFileName);
  Table wrong;
  EXPECT_THROW(openSeatRoom(wrong, m_env.path()), StoreError);
}

class FloorPlanPrintTest : public ::testing::Test {
protected:
  PrintControl control() { return {m_env.clock(), m_env.dateFormat(), m_stop}; }
  TestEnvironment m_env;
  PrintStop m_stop;
  RecordingCanvas m_canvas;
};

TEST_F(FloorPlanPrintTest, AScaleIsChosenThatFitsTheRoomOrTheRoomIsTiled) {
  // A 20 by 15 room on a 10 by 7.5 area gets 1:100, and a 300 by 200 room gets 1:200.
  EXPECT_EQ(floorPlanScale({20, 15}, {10, 7.5}, LengthUnit::Metres).ratio, 100);
  EXPECT_EQ(floorPlanScale({20, 15}, {10, 7.5}, LengthUnit::Metres).note,
            "Scale 1:100 (1 cm is 1 m)");
  EXPECT_EQ(floorPlanScale({20, 15}, {10, 7.5}, LengthUnit::Feet).note, "Scale 1 in = 8 ft");
  EXPECT_EQ(floorPlanScale({300, 200}, {10, 7.5}, LengthUnit::Metres).ratio, 200);

  // A 100 by 60 room goes on landscape pages as two columns by two rows of tiles, each captioned
  // with its place.
  FloorPlanPrint print;
  print.room.size = {100, 60};
  ASSERT_TRUE(printFloorPlan(m_canvas, print, control()));
  EXPECT_EQ(m_canvas.orientation(), PrinterCanvas::Orientation::Landscape);
  EXPECT_EQ(m_canvas.pageCount(), 4);
  EXPECT_TRUE(m_canvas.textStrings()
                  .filter(QStringLiteral("Page 4 of 4: column 2 of 2, row 2 "
                                         "of 2"))
                  .size() == 1);
}

TEST_F(FloorPlanPrintTest, TablesSeatsAndNamesAreDrawnToScaleWithBrokenSeatsInRed) {
  const RoomWithHeadTable room;
  FloorPlanPrint print;
  print.tables = room.tables;
  print.room.features.append(
      {RoomFeatureKind::DanceFloor, QStringLiteral("Dance Floor"), QRectF(8, 3, 4, 3)});
  // The mark is table 1's fifth person, E, and exactly one pen is drawn red.
  print.marked.insert({PlanSide::Left, 1, 4});
  ASSERT_TRUE(printFloorPlan(m_canvas, print, control()));
  EXPECT_EQ(m_canvas.pageCount(), 1);
  const QStringList texts = m_canvas.textStrings();
  for (const char* text : {"Head", "2 / 2", "5 / 4", "Bride", "E", "Dance Floor"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  EXPECT_TRUE(texts.filter(QStringLiteral("Scale 1:100")).size() == 1);
  // The head table's top, two round tops and 2 + 5 + 4 seats.
  EXPECT_EQ(m_canvas.calls(RecordingCanvas::Op::Polygon).size(), 1);
  EXPECT_EQ(m_canvas.calls(RecordingCanvas::Op::Ellipse).size(), 2 + 11);
  // After the head table's two seats, the south table; at 1:100 on 600 dpi a 1.5 m table is 1.5
  // * 39.37 / 100 inches across.
  const RecordingCanvas::Call south = m_canvas.calls(RecordingCanvas::Op::Ellipse)[2];
  // At 1:100 a 1.5 table is 1.5 × 39.37 / 100 inches, times 600 dots per inch: about 354, within
  // 2.
  EXPECT_NEAR(south.x2 - south.x, 1.5 * 39.37 * 6, 2);
  const QList<RecordingCanvas::Call> pens = m_canvas.calls(RecordingCanvas::Op::Pen);
  EXPECT_EQ(std::count_if(pens.cbegin(), pens.cend(),
                          [](const auto& call) { return call.color == QColor(Qt::red); }),
            1);
}

TEST_F(FloorPlanPrintTest, ThePlaceCardOrderListsEveryTableWithItsPeopleInOrder) {
  const RoomWithHeadTable room;
  ASSERT_TRUE(printPlaceCardOrder(m_canvas, placeCardTables(room.tables), control()));
  const QStringList texts = m_canvas.textStrings();
  const qsizetype west = texts.indexOf(QStringLiteral("West"));
  ASSERT_GE(west, 0);
  // West's heading is followed by its people in place-card order.
  EXPECT_EQ(texts.mid(west, 4), (QStringList{"West", "Seat 2: Q", "Seat 3: R", "Seat 1: P"}));
}

} // namespace
