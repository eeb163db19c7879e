// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paintercanvas.h"
#include "seating/floorplanbar.h"
#include "seating/floorplanpanel.h"
#include "seating/floorplanview.h"
#include "seating/notseatedpanel.h"
#include "seating/seatingplancolumn.h"
#include "seating/seatingtree.h"
#include "seatingscreenfixture.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QMimeData>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

namespace {

// Fixture for driving the floor plan half of the seating form with mouse, key and drop events.
// Scenes and views are always fetched through floorPlan(), so each call switches to the plan
// before handing it out.
class FloorPlanScreenTest : public SeatingScreenTest {
protected:
  void SetUp() override {
    // Every test runs at 1366 by 768, set before the tables are opened.
    m_formSize = {1366, 768};
    openTables({QStringLiteral("Main Menu")});
  }

  // Appends `count` guests who replied yes, with zero-padded three-digit first names: i = 7 gives
  // "Ann007" and i = 121 gives "Ann121", the name the print check looks for.
  void addGuests(int count) {
    for (int i = 0; i < count; ++i) {
      guests().append();
      guests().setString(QStringLiteral("FirstN"),
                         QStringLiteral("Ann%1").arg(i, 3, 10, QLatin1Char('0')));
      guests().setString(QStringLiteral("LastN"), QStringLiteral("Lee"));
      guests().setBoolean(QStringLiteral("RSVP_CkF1"), true);
      guests().post();
    }
    guests().first();
  }

  // Shows the floor plan in the place of the lists, built.
  FloorPlanPanel& floorPlan() {
    // Switches the plan column to the floor plan and runs the event loop, so the panel is shown
    // before anything is read from it.
    SeatingPlanColumn* column = form().findChild<SeatingPlanColumn*>();
    column->planViews()->setCurrentWidget(column->floorPlan());
    QCoreApplication::processEvents();
    return *column->floorPlan();
  }
  FloorPlanScene& scene() { return *floorPlan().scene(); }
  FloorPlanView& view() { return *floorPlan().view(); }
  QPoint onView(const QPointF& scenePoint) { return view().mapFromScene(scenePoint); }

  // A press, a few moves and a release on the viewport, as a hand drags.
  void dragOnView(const QPoint& from, const QPoint& to) {
    QWidget* viewport = view().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Five intermediate moves, each a fifth further along. From (0,0) to (100,50), step 1 lands at
    // (20,10) and step 5 lands exactly on `to`.
    for (int step = 1; step <= 5; ++step)
      QTest::mouseMove(viewport, from + (to - from) * step / 5);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
  }

  // A drop of `mime` at a point of the viewport: enter, move, drop.
  void dropOnView(QMimeData* mime, const QPoint& at) {
    QWidget* viewport = view().viewport();
    // Sent in the order the desktop delivers a drop: enter, then move, then drop. All three allow
    // copy or move and share the caller's `mime`, which stays owned by the caller.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &drop);
    QCoreApplication::processEvents();
  }

  // Counts seats that carry a name across all tables. It casts every child of a table item to
  // SeatItem, so tables are expected to hold only seats as children.
  int seatedShown() {
    int seated = 0;
    for (TableItem* table : scene().tableItems())
      for (QGraphicsItem* child : table->childItems())
        seated += static_cast<SeatItem*>(child)->name().isEmpty() ? 0 : 1;
    return seated;
  }

  std::optional<SeatTableEntry> stored(const QString& name) {
    // Reads the seat tables back from the data folder each time, so checks through stored() see
    // what was written to disk, not what the scene shows.
    Table sizes;
    openSeatTables(sizes, m_env.path());
    return seatTableNamed(readSeatTables(sizes), name);
  }
};

TEST_F(FloorPlanScreenTest, ACoupleDrawsTheRoomSeatsEveryoneMovesATablePrintsAndFindsItAgain) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  TempDataDir out;
  PainterCanvas printer(m_env.dialogs(), out.path());
  // 122 people at 8 a table makes 15 full tables (120) and one of 2, hence the 16 tables below.
  addGuests(122); // 15 tables of 8 and one of 2
  form(&printer);
  create();
  ASSERT_EQ(scene().tableItems().size(), 16);
  EXPECT_EQ(seatedShown(), 122);
  // Every table on the grid, none on another.
  for (TableItem* a : scene().tableItems()) {
    // Every ordered pair is compared, so each pair of distinct tables is checked twice.
    for (TableItem* b : scene().tableItems()) {
      if (a != b) {
        EXPECT_FALSE(a->sceneBoundingRect().intersects(b->sceneBoundingRect()));
      }
    }
  }

  // The room: 24 by 18 metres with a dance floor; the first table becomes the head table.
  FloorPlanBar& bar = *floorPlan().bar();
  bar.findChild<QDoubleSpinBox*>(QStringLiteral("RoomWidthBox"))->setValue(24);
  bar.findChild<QDoubleSpinBox*>(QStringLiteral("RoomDepthBox"))->setValue(18);
  QTest::mouseClick(bar.findChild<QPushButton*>(QStringLiteral("AddFeatureButton")),
                    Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(scene().featureItems().size(), 1);
  EXPECT_EQ(scene().content().room.size, QSizeF(24, 18));
  const QRectF danceFloor = scene().content().room.features[0].rect;
  // The dance floor is 6 by 6 and centred in the room: (24 - 6) / 2 = 9 and (18 - 6) / 2 = 6.
  EXPECT_EQ(danceFloor, QRectF(9, 6, 6, 6));

  TableItem* head = scene().tableItems().first();
  // Clicking at the table's scene position picks that table; the shape box below acts on the pick.
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, onView(head->scenePos()));
  EXPECT_EQ(scene().pick().kind, FloorPlanPick::Kind::Table);
  auto* shape = bar.findChild<QComboBox*>(QStringLiteral("TableShapeBox"));
  shape->setFocus();
  // End selects the last shape in the combo box, which the next lines expect to be Head.
  QTest::keyClick(shape, Qt::Key_End);
  QCoreApplication::processEvents();
  EXPECT_EQ(scene().tableItems().first()->table().entry.shape, TableShape::Head);
  // Checking the stored record proves the shape change reached disk without an explicit save.
  EXPECT_EQ(stored(QStringLiteral("Table # 0"))->shape, TableShape::Head);

  // A table dragged to the dance floor's edge lands on the grid, and an undo takes it back.
  TableItem* moved = scene().tableItem({PlanSide::Left, 3, -1});
  ASSERT_TRUE(moved);
  const QString movedName = moved->table().entry.name;
  const QPointF before = moved->scenePos();
  // The dance floor's top-right corner is (15, 6), so the target is (16.6, 6.1) in room
  // coordinates before mapping to the scene.
  const QPointF target = toScene(danceFloor.topRight() + QPointF(1.6, 0.1));
  dragOnView(onView(before), onView(target));
  const std::optional<SeatTableEntry> record = stored(movedName);
  ASSERT_TRUE(record && record->x && record->y);
  EXPECT_NEAR(*record->x, 16.6, 0.2);
  EXPECT_NEAR(*record->y, 6.1, 0.2);
  // The stored point equals its own snapped value, so the drop was snapped to the grid; the 0.2
  // tolerance above allows for that snap.
  EXPECT_EQ(snapToGrid({*record->x, *record->y}), QPointF(*record->x, *record->y));
  EXPECT_EQ(scene().tableItem({PlanSide::Left, 3, -1})->scenePos(),
            toScene({*record->x, *record->y}));
  // The other tables keep the place they were shown at.
  TableItem* still = scene().tableItem({PlanSide::Left, 5, -1});
  // A table that was not dragged also has stored coordinates matching where it is shown.
  const SeatTableEntry other = *stored(still->table().entry.name);
  EXPECT_EQ(still->scenePos(), toScene({*other.x, *other.y}));
  form().document().undoStack().undo();
  QCoreApplication::processEvents();
  EXPECT_EQ(scene().tableItem({PlanSide::Left, 3, -1})->scenePos(), before);
  // Redo puts the table back at its dragged place, so the print and restart below see the moved
  // table.
  form().document().undoStack().redo();
  QCoreApplication::processEvents();

  // The room on paper: one page to scale with the names.
  QTest::mouseClick(bar.findChild<QPushButton*>(QStringLiteral("PrintRoomButton")), Qt::LeftButton);
  const QStringList pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")});
  ASSERT_EQ(pdfs.size(), 1);
  if (!pdftotext.isEmpty()) {
    QProcess run;
    run.start(pdftotext, {QDir(out.path()).filePath(pdfs.first()), QStringLiteral("-")});
    // Allows pdftotext up to 30 seconds.
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so exactly one form feed means one page.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Scale 1:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dance Floor")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ann121")));
  }

  // After a restart on the same folder: the same room.
  form().saveEditedPlan();
  // Taken before the form is dropped, to compare with the position shown once it is opened again.
  const QPointF movedAt = scene().tableItem({PlanSide::Left, 3, -1})->scenePos();
  m_form.reset();
  ASSERT_EQ(scene().tableItems().size(), 16);
  EXPECT_EQ(scene().tableItem({PlanSide::Left, 3, -1})->scenePos(), movedAt);
  EXPECT_EQ(scene().tableItems().first()->table().entry.shape, TableShape::Head);
  EXPECT_EQ(scene().content().room.size, QSizeF(24, 18));
  ASSERT_EQ(scene().content().room.features.size(), 1);
  EXPECT_EQ(scene().content().room.features[0].caption, "Dance Floor");
  EXPECT_EQ(seatedShown(), 122);
}

TEST_F(FloorPlanScreenTest, PeopleAreSeatedByDroppingAndMovedByKeyAndOverFullTablesShowRed) {
  // Twelve people fill the first table's 8 seats and put 4 at the second.
  addGuests(12); // Table # 0 with 8, Table # 1 with 4
  form();
  create();
  // The added record repeats Ann000's name but is a new guest with no seat. pageShown refreshes
  // the lists so the not-seated list holds just that one.
  addGuests(1); // Ann000 again, not seated yet
  form().pageShown();
  QListWidget* notSeated = form().notSeatedPanel()->list();
  ASSERT_EQ(notSeated->count(), 1);
  FloorPlanScene& s = scene();

  // From the not-seated list onto an empty seat of the second table.
  SeatItem* empty = s.seatItem({PlanSide::Right, 0, -1}, 6);
  if (!empty)
    empty = s.seatItem(s.tableItems()[1]->table().path, 6);
  ASSERT_TRUE(empty);
  const NodePath second = empty->tableItem().table().path;
  // The list builds the same data a real drag would carry; the test owns it because no drag takes
  // it.
  std::unique_ptr<QMimeData> mime(form().notSeatedPanel()->list()->mimeFor({notSeated->item(0)}));
  dropOnView(mime.get(), onView(empty->scenePos()));
  // The second table held 4 people and holds 5 after the drop.
  EXPECT_EQ(form().document().plan().tree(second.side)[second.table].people.size(), 5);
  EXPECT_EQ(notSeated->count(), 0);

  // Picked on its seat, a person goes to the next table with Ctrl+Right, and is still picked.
  const NodePath first = s.tableItems()[0]->table().path;
  SeatItem* seat = s.seatItem(first, 2);
  const QString name = seat->name();
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, onView(seat->scenePos()));
  EXPECT_EQ(view().accessibleDescription(),
            seatAccessibleName(QStringLiteral("Table # 0"), 3, name));
  QTest::keyClick(view().viewport(), Qt::Key_Right, Qt::ControlModifier);
  QCoreApplication::processEvents();
  const SeatTable& now = form().document().plan().tree(second.side)[second.table];
  // Ctrl+Right moves the person to the end of the next table's list.
  EXPECT_EQ(seatName(now.people.last().text), name);
  EXPECT_EQ(s.pick().table, second);
  EXPECT_TRUE(view().accessibleDescription().endsWith(name));
  // The arrow keys walk tables and seats.
  QTest::keyClick(view().viewport(), Qt::Key_Right);
  // Plain Right only moves the pick, so the description is still filled.
  EXPECT_NE(view().accessibleDescription(), QString());

  // Four seats for the second table: the two past them are marked, with the reason.
  QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, onView(s.tableItem(second)->scenePos()));
  auto* seats = floorPlan().bar()->findChild<QSpinBox*>(QStringLiteral("TableSeatsBox"));
  seats->setValue(4);
  QCoreApplication::processEvents();
  int marked = 0;
  for (QGraphicsItem* child : s.tableItem(second)->childItems())
    if (static_cast<SeatItem*>(child)->isMarked()) {
      ++marked;
      // Six people now sit at a table set to 4 seats, so the last two are marked and their tooltip
      // gives the seat count.
      EXPECT_TRUE(child->toolTip().contains(QStringLiteral("has 4 seats")));
    }
  EXPECT_EQ(marked, 2);
  EXPECT_TRUE(form()
                  .tree(second.side)
                  ->topLevelItem(second.table)
                  ->data(0, SeatingTreeWidget::TableNoteRole)
                  .toString()
                  .startsWith(QStringLiteral("6/4")));
  // One history with the lists: the seats and the moves are undone in turn.
  form().document().undoStack().undo();
  QCoreApplication::processEvents();
  // One undo restores 8 seats, so the seat change was the newest entry on the stack the tree moves
  // also use.
  EXPECT_EQ(s.tableItem(second)->table().entry.seats, 8);
}

TEST_F(FloorPlanScreenTest, TheWheelZoomsAndCtrlZeroFitsTheRoom) {
  addGuests(20);
  form();
  create();
  FloorPlanView& v = view();
  const double fitted = v.zoom();
  QWheelEvent wheel(QPointF(100, 100), v.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                    QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(v.viewport(), &wheel);
  EXPECT_NEAR(v.zoom(), fitted * 1.44, 1e-6);
  v.setFocus();
  // Ctrl+0 must return exactly to the zoom the view had after fitting the room.
  QTest::keyClick(&v, Qt::Key_0, Qt::ControlModifier);
  EXPECT_NEAR(v.zoom(), fitted, 1e-6);
}

} // namespace
