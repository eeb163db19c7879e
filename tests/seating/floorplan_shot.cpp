// SPDX-License-Identifier: GPL-3.0-or-later
// A reception room a couple might draw, to look at: 122 guests at fifteen round tables and a
// head table round a dance floor. Saves pictures of the floor plan and prints the room and
// the place card order as PDFs into the folder:
//   floorplan_shot <folder> [width height]
// SHOT_KEEP=<folder> copies the data files there, to open in the program.
#include "guests/guesttables.h"
#include "print/paintercanvas.h"
#include "seating/floorplanpanel.h"
#include "seating/floorplanview.h"
#include "seating/seatingform.h"
#include "seating/seatingplancolumn.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The output folder is the first argument or, if none is given, the system temp folder.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  // A size is used only when both width and height are given; otherwise it is 1366 by 768 and the
  // window is shown maximised.
  const int width = argc > 3 ? atoi(argv[2]) : 1366;
  const int height = argc > 3 ? atoi(argv[3]) : 768;

  TestEnvironment env;
  // Printed output goes as files into the output folder.
  PainterCanvas printer(env.dialogs(), folder);
  env.context().setPrinter(printer);
  DataModule& module = env.data();
  // A settings table with a SeatingCounter field and eight MenuItem text fields of 34. It holds
  // one record and is made before the guest tables are opened.
  FieldDefs fields{{QStringLiteral("SeatingCounter"), FieldType::Integer, 0}};
  for (int n = 1; n <= 8; ++n)
    fields.append({numberedField(QStringLiteral("MenuItem"), n), FieldType::Text, 34});
  module.settings.createTable(fields);
  module.settings.open();
  module.settings.append();
  module.settings.post();
  openOrCreateGuestTables(module, env.state(), nullptr);
  Table& guests = module.guests;
  // The first record is deleted before the guests are appended.
  guests.first();
  guests.deleteRecord();
  const QStringList first{"Ann",    "Bob",  "Clara", "David", "Emma", "Frank", "Grace",
                          "Henry",  "Iris", "Jack",  "Kate",  "Liam", "Mia",   "Noah",
                          "Olivia", "Paul", "Quinn", "Rosa",  "Sam",  "Tess",  "Uma"};
  const QStringList last{"Lee",
                         "Roe",
                         "Whitaker",
                         "Alvarez",
                         "Chen",
                         "Grant",
                         "O'Neil",
                         "Brooks",
                         "Hughes",
                         "Fischer",
                         "Moreau",
                         "Santos",
                         "Novak",
                         "Baker",
                         "Reed",
                         "Hartman",
                         "Kowalski",
                         "Duarte",
                         "Ivanova-Petrovska",
                         "Abernathy"};
  // First names cycle through 21 and surnames through 20 in steps of 7, so guest 1 is Bob Brooks
  // and guest 2 Clara Reed. Because 7 and 20 share no factor, every 20 guests use each surname
  // once, and no first-and-last pair repeats within 420 guests.
  for (int i = 0; i < 122; ++i) {
    guests.append();
    guests.setString(QStringLiteral("FirstN"), first[i % first.size()]);
    guests.setString(QStringLiteral("LastN"), last[(i * 7) % last.size()]);
    guests.setBoolean(QStringLiteral("RSVP_CkF1"), true);
    guests.post();
  }
  guests.first();

  SeatingForm form(env.context());
  form.resize(width, height);
  // Shown at the given size only when one was given; otherwise maximised.
  if (argc > 3)
    form.show();
  else
    form.showMaximized();
  form.pageShown();
  // The tables read below come from the plan the form holds after this click.
  form.findChild<QPushButton*>(QStringLiteral("CreateButton"))->click();

  // The room: 24 by 18 metres, the head table at the top, the dance floor in the middle and
  // the round tables round it.
  auto* column = form.findChild<SeatingPlanColumn*>();
  SeatingTables& tables = column->tables();
  SeatRoom room;
  // The room size in the plan's units: 24 wide and 18 deep.
  room.size = {24, 18};
  room.features = {{RoomFeatureKind::DanceFloor, QStringLiteral("Dance Floor"), QRectF(9, 5, 6, 6)},
                   {RoomFeatureKind::Bar, QStringLiteral("Bar"), QRectF(19, 16.8, 4, 1)},
                   {RoomFeatureKind::Door, QStringLiteral("Main Door"), QRectF(11, 17.7, 1.8, 0.3)},
                   {RoomFeatureKind::Stage, QStringLiteral("Band"), QRectF(0.3, 15.5, 5, 2.2)}};
  writeSeatRoom(tables.room(), room);
  // Fifteen spots for the round tables: two columns of three on each side of the dance floor and
  // three below it. Table 0, the head table, is placed apart.
  const QList<QPointF> places{{2.5, 5},    {2.5, 8.5}, {2.5, 12}, {6, 5},     {6, 8.5},
                              {6, 12},     {18, 5},    {18, 8.5}, {18, 12},   {21.5, 5},
                              {21.5, 8.5}, {21.5, 12}, {9, 14.8}, {12, 14.8}, {15, 14.8}};
  const QList<NodePath> planTables = ::planTables(form.document().plan());
  for (int t = 0; t < planTables.size(); ++t) {
    SeatTableEntry entry = tableWithSeats(form.document().plan().node(planTables[t]).text, 0);
    if (t == 0) {
      entry.shape = TableShape::Head;
      entry.x = 12;
      entry.y = 2;
    } else if (t - 1 < places.size()) {
      entry.x = places[t - 1].x();
      entry.y = places[t - 1].y();
    }
    writeSeatTable(tables.sizes(), entry);
  }
  // Shows the floor plan, refreshes it, fits the room to the view, then runs the event loop so the
  // grab below sees it drawn.
  column->planViews()->setCurrentWidget(column->floorPlan());
  column->floorPlan()->refresh(true);
  column->floorPlan()->view()->fitRoom();
  app.processEvents();
  // The file name takes the form's actual size, which can differ from the request when maximised.
  form.grab().save(QDir(folder).filePath(
      QStringLiteral("floorplan-%1x%2.png").arg(form.width()).arg(form.height())));
  // A 2.5 times closer view centred at room point (12, 4), two units below the head table's centre
  // at (12, 2).
  column->floorPlan()->view()->scale(2.5, 2.5);
  column->floorPlan()->view()->centerOn(toScene({12, 4}));
  app.processEvents();
  form.grab().save(QDir(folder).filePath(
      QStringLiteral("floorplan-near-%1x%2.png").arg(form.width()).arg(form.height())));
  // Writes the room and the place-card order as PDFs into the folder.
  column->floorPlan()->printRoom();
  column->floorPlan()->printPlaceCards();
  // With SHOT_KEEP set, the plan is saved first so the copies include it; then every file in the
  // environment's folder is copied.
  if (const QString keep = qEnvironmentVariable("SHOT_KEEP"); !keep.isEmpty()) {
    form.saveEditedPlan();
    QDir().mkpath(keep);
    for (const QString& name : QDir(env.path()).entryList(QDir::Files))
      QFile::copy(QDir(env.path()).filePath(name), QDir(keep).filePath(name));
  }
  return 0;
}
