// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/floorplanpanel.h"

#include "print/printercanvas.h"
#include "print/printrun.h"
#include "seating/floorplanbar.h"
#include "seating/floorplanprinter.h"
#include "seating/floorplanview.h"
#include "seating/seatingdocument.h"
#include "seating/seatingtables.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

// The unit is taken once from the default locale and passed both to the bar and into every content
// read.
FloorPlanPanel::FloorPlanPanel(AppContext& context, SeatingDocument& document,
                               SeatingTables& tables, std::function<SeatingOptions()> options,
                               QWidget* parent)
    : QWidget(parent), m_context(context), m_document(document), m_tables(tables),
      m_options(std::move(options)), m_unit(lengthUnitOf(QLocale())) {
  setObjectName(QStringLiteral("FloorPlanPanel"));
  m_scene = new FloorPlanScene(this);
  m_view = new FloorPlanView(m_scene, this);
  m_bar = new FloorPlanBar(m_unit, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(m_bar);
  layout->addWidget(m_view, 1);

  Dialogs& d = dialogs();
  connectGuarded(d, m_scene, &FloorPlanScene::tableMoved, this, &FloorPlanPanel::tableMoved);
  connectGuarded(d, m_scene, &FloorPlanScene::featureMoved, this,
                 [this](int index, const QRectF& rect) {
                   // The inner lambda captures index and rect by reference; they outlive it
                   // because editRoom calls the change before it returns.
                   editRoom(QStringLiteral("Move Feature"),
                            [&](SeatRoom& room) { room.features[index].rect = rect; });
                 });
  connect(m_scene, &FloorPlanScene::nodeDropped, this, &FloorPlanPanel::nodeDropped);
  connect(m_scene, &FloorPlanScene::personDropped, this, &FloorPlanPanel::personDropped);
  connect(m_scene, &QGraphicsScene::selectionChanged, this, &FloorPlanPanel::pickChanged);
  // A refresh that arrives during a drag is held back (see refresh) and built here once the drag
  // is over.
  connect(m_scene, &FloorPlanScene::dragEnded, this, [this] {
    if (m_stale)
      refresh();
  });
  connectGuarded(d, m_view, &FloorPlanView::moveToTableRequested, this,
                 &FloorPlanPanel::moveToTable);
  connectGuarded(d, m_bar, &FloorPlanBar::shapeChosen, this, [this](TableShape shape) {
    // The stored width and depth are dropped, so the new shape takes its usual size from
    // tableSize.
    editTable(m_scene->pick().table, QStringLiteral("Table Shape"), [&](SeatTableEntry& e) {
      e.shape = shape;
      e.width.reset();
      e.depth.reset();
    });
  });
  connectGuarded(d, m_bar, &FloorPlanBar::seatsChosen, this, [this](int seats) {
    editTable(m_scene->pick().table, QStringLiteral("Seats"),
              [&](SeatTableEntry& e) { e.seats = seats; });
  });
  connectGuarded(d, m_bar, &FloorPlanBar::rotateRequested, this, [this](double degrees) {
    editTable(m_scene->pick().table, QStringLiteral("Turn Table"),
              [&](SeatTableEntry& e) { e.rotation = std::fmod(e.rotation + degrees, 360.0); });
  });
  connectGuarded(d, m_bar, &FloorPlanBar::sizeChosen, this, &FloorPlanPanel::sizeChosen);
  connectGuarded(d, m_bar, &FloorPlanBar::captionEdited, this, [this](const QString& caption) {
    const FloorPlanPick pick = m_scene->pick();
    if (pick.kind == FloorPlanPick::Kind::Feature)
      editRoom(QStringLiteral("Caption"),
               [&](SeatRoom& room) { room.features[pick.index].caption = caption; });
  });
  connectGuarded(d, m_bar, &FloorPlanBar::roomSizeChosen, this, [this](const QSizeF& size) {
    editRoom(QStringLiteral("Room Size"), [&](SeatRoom& room) { room.size = size; });
  });
  connectGuarded(d, m_bar, &FloorPlanBar::featureAddRequested, this, [this](RoomFeatureKind kind) {
    // The index is read before the edit because the appended feature lands at the old count, e.g.
    // 3 features give index 3.
    const int index = int(m_scene->content().room.features.size());
    editRoom(QStringLiteral("Add %1").arg(roomFeatureText(kind)),
             [&](SeatRoom& room) { room.features.append(newRoomFeature(kind, room.size)); });
    // This can be set after editRoom because the resulting refresh only schedules the rebuild on a
    // zero-delay timer, and the rebuild reads m_nextPick.
    m_nextPick = FloorPlanPick{FloorPlanPick::Kind::Feature, {}, index};
  });
  connectGuarded(d, m_bar, &FloorPlanBar::featureRemoveRequested, this, [this] {
    const FloorPlanPick pick = m_scene->pick();
    if (pick.kind == FloorPlanPick::Kind::Feature)
      editRoom(QStringLiteral("Remove Feature"),
               [&](SeatRoom& room) { room.features.removeAt(pick.index); });
  });
  connect(m_bar, &FloorPlanBar::fitRequested, m_view, &FloorPlanView::fitRoom);
  connectGuarded(d, m_bar, &FloorPlanBar::printRequested, this, &FloorPlanPanel::printRoom);
  connectGuarded(d, m_bar, &FloorPlanBar::placeCardsRequested, this,
                 &FloorPlanPanel::printPlaceCards);

  // Every edit, undo and redo of the plan or of the files beside it shows here.
  const auto changed = [this] { refresh(); };
  connect(&m_document, &SeatingDocument::planReset, this, changed);
  connect(&m_document, &SeatingDocument::structureEdited, this, changed);
  connect(&m_document, &SeatingDocument::nodeChanged, this, changed);
  connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, changed);
}

Dialogs& FloorPlanPanel::dialogs() const { return m_context.dialogs(); }

// Every call marks the scene stale. A hidden panel waits for showEvent. now rebuilds at once.
// Otherwise the several signals one edit sends (indexChanged, nodeChanged) all share a single
// queued rebuild.
void FloorPlanPanel::refresh(bool now) {
  m_stale = true;
  if (!isVisible())
    return;
  if (now) {
    rebuild();
    return;
  }
  if (m_scheduled)
    return;
  m_scheduled = true;
  QTimer::singleShot(0, this, [this] {
    m_scheduled = false;
    // A drag from a seat comes back to dragEnded, which builds the scene then.
    if (m_stale && isVisible() && !m_scene->isDragging())
      rebuild();
  });
}

void FloorPlanPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A panel that was hidden while edits came in rebuilds once, when it is shown.
  if (m_stale)
    rebuild();
}

FloorPlanContent FloorPlanPanel::readContent() {
  FloorPlanContent content;
  content.unit = m_unit;
  // With the room file closed, content.room stays default-constructed.
  if (m_tables.room().isOpen()) {
    try {
      content.room = readSeatRoom(m_tables.room());
    } catch (const StoreError& error) {
      // Told once; the plan is shown in a room of the usual size meanwhile.
      if (!m_roomErrorShown)
        dialogs().showError(error.message());
      m_roomErrorShown = true;
    }
  }
  const SeatingPlan& plan = m_document.plan();
  const QList<SeatTableEntry> entries =
      m_tables.sizes().isOpen() ? readSeatTables(m_tables.sizes()) : QList<SeatTableEntry>();
  content.tables = floorTables(plan, entries, content.room, m_options().maxPerTable);
  const PlanPlaces places = placesInPlan(plan, m_tables.people());
  content.brokenRules =
      brokenRuleSeats(plan, places.seated, m_tables.situation().rules,
                      [this](const SeatPerson& person) { return m_tables.personName(person); });
  return content;
}

void FloorPlanPanel::rebuild() {
  // Clearing the flag first means a refresh raised during the rebuild queues another one.
  m_stale = false;
  // A pick chosen by an edit wins over the scene's current one, and it is used only once.
  const FloorPlanPick pick = m_nextPick.value_or(m_scene->pick());
  m_nextPick.reset();
  runGuarded(dialogs(), [&] {
    // Blocked, setContent's selection changes do not call pickChanged on half-built content;
    // pickChanged runs once, after setPick.
    const QSignalBlocker block(m_scene);
    m_scene->setContent(readContent());
  });
  m_scene->setPick(pick);
  pickChanged();
  // The view fits the room only at the first build that has tables, so later edits keep the user's
  // zoom and scroll.
  if (!m_fitted && !m_scene->tableItems().isEmpty()) {
    m_fitted = true;
    m_view->fitRoom();
  }
}

void FloorPlanPanel::pickChanged() { m_bar->showPick(m_scene->pick(), m_scene->content()); }

// The pointer points into the scene's content and is valid only until the next setContent.
const FloorTable* FloorPlanPanel::floorTable(const NodePath& path) const {
  for (const FloorTable& table : m_scene->content().tables)
    if (table.path == path)
      return &table;
  return nullptr;
}

void FloorPlanPanel::editTable(const NodePath& path, const QString& text,
                               const std::function<void(SeatTableEntry&)>& change) {
  const FloorTable* edited = floorTable(path);
  // Only a table shown in the scene can be edited, and only while the sizes file is open.
  if (!edited || !m_tables.sizes().isOpen())
    return;
  const QList<SeatTableEntry> stored = readSeatTables(m_tables.sizes());
  QUndoStack& undo = m_document.undoStack();
  // Keeps the same table picked across the rebuild that the pushes trigger.
  m_nextPick = m_scene->pick();
  undo.beginMacro(text);
  // The guard ends the macro even if change or a push throws, so the undo stack is never left
  // inside an open macro.
  const auto end = qScopeGuard([&undo] { undo.endMacro(); });
  // Each unplaced table is stored at the grid place it shows now. Then moving or resizing this
  // table cannot reshuffle the others, because the grid places unplaced tables around placed ones.
  for (const FloorTable& table : m_scene->content().tables) {
    const std::optional<SeatTableEntry> before = seatTableNamed(stored, table.entry.name);
    // A record counts as placed only with both x and y; placed tables other than the edited one
    // are left untouched.
    const bool placed = before && before->x && before->y;
    if (placed && !(table.path == path))
      continue;
    // The record as stored (seats of its own or "Max Per Table"), placed where it is shown.
    SeatTableEntry after = before.value_or(tableWithSeats(table.entry.name, 0));
    after.x = table.entry.x;
    after.y = table.entry.y;
    if (table.path == path)
      change(after);
    // A record that comes out unchanged pushes no command, so reshowing a value adds no record
    // change.
    if (after != before)
      undo.push(new SeatTableRecordCommand(m_tables.sizes(), before, after));
  }
}

void FloorPlanPanel::editRoom(const QString& text, const std::function<void(SeatRoom&)>& change) {
  // With the room file closed, room edits are dropped without notice.
  if (!m_tables.room().isOpen())
    return;
  // From the file: the scene may not show the last edit yet.
  const SeatRoom before = readSeatRoom(m_tables.room());
  SeatRoom after = before;
  change(after);
  // An edit that changes nothing, such as the same caption again, pushes no command.
  if (after == before)
    return;
  // The command keeps the whole room before and after, so undo writes back the room as it was
  // read.
  m_document.undoStack().push(new SeatRoomCommand(m_tables.room(), before, after, text));
}

void FloorPlanPanel::tableMoved(const NodePath& path, const QPointF& centre) {
  editTable(path, QStringLiteral("Move Table"), [&](SeatTableEntry& entry) {
    entry.x = centre.x();
    entry.y = centre.y();
  });
}

void FloorPlanPanel::sizeChosen(const QSizeF& metres) {
  const FloorPlanPick pick = m_scene->pick();
  if (pick.kind == FloorPlanPick::Kind::Feature) {
    editRoom(QStringLiteral("Feature Size"),
             [&](SeatRoom& room) { room.features[pick.index].rect.setSize(metres); });
    return;
  }
  // For anything but a feature pick, editTable finds no table when pick.table matches none and
  // does nothing.
  editTable(pick.table, QStringLiteral("Table Size"), [&](SeatTableEntry& entry) {
    entry.width = metres.width();
    // A round table has one diameter, taken from the width box, the only size box on for it.
    entry.depth = entry.shape == TableShape::Round ? metres.width() : metres.height();
  });
}

void FloorPlanPanel::moveToTable(const NodePath& person, int step) {
  const SeatingPlan& plan = m_document.plan();
  const QList<NodePath> tables = planTables(plan);
  const qsizetype at = tables.indexOf(person.tablePath());
  // It beeps when the person's table is not among the plan's tables or there is no other table to
  // go to.
  if (at < 0 || tables.size() < 2) {
    QApplication::beep();
    return;
  }
  // Adding the count before the modulo keeps a backward step in range: at 0 with step -1 and 3
  // tables, (0 - 1 + 3) % 3 = 2, the last table.
  const NodePath target = tables[(at + step + tables.size()) % tables.size()];
  const std::optional<QList<PlanStep>> steps = dropSteps(plan, person, target.side, target);
  // With no steps for the drop it ends quietly, with no beep.
  if (!steps || steps->isEmpty())
    return;
  const NodePath moved = firstInsertedPath(*steps);
  // Picks the moved person's new seat for the rebuild after the push.
  m_nextPick = FloorPlanPick{FloorPlanPick::Kind::Seat, moved.tablePath(), moved.person};
  m_document.undoStack().push(new DropNodeCommand(m_document, *steps));
}

void FloorPlanPanel::printRoom() {
  FloorPlanPrint print;
  runPrintJob(
      PrintServices::of(m_context), PrintTarget::Printer, this,
      {.caption = QStringLiteral("Print Room"),
       .read =
           [&] {
             const FloorPlanContent content = readContent();
             print.room = content.room;
             print.tables = content.tables;
             print.unit = content.unit;
             // A seat is marked when it lies past the table's seat count or breaks a rule. With 8
             // seats and 10 people, seats 8 and 9 are marked.
             for (const FloorTable& table : content.tables)
               for (int seat = 0; seat < table.people.size(); ++seat)
                 if (seat >= table.entry.seats ||
                     content.brokenRules.contains({table.path.side, table.path.table, seat}))
                   print.marked.insert({table.path.side, table.path.table, seat});
           },
       .draw =
           [&](PrinterCanvas& canvas) {
             // print is filled by read before draw uses it; both lambdas capture it by reference.
             return printFloorPlan(canvas, print, printControl(m_context));
           }});
}

void FloorPlanPanel::printPlaceCards() {
  QList<PlaceCardTable> cards;
  runPrintJob(PrintServices::of(m_context), PrintTarget::Printer, this,
              {.caption = QStringLiteral("Place Card Order"),
               .read = [&] { cards = placeCardTables(readContent().tables); },
               .draw =
                   [&](PrinterCanvas& canvas) {
                     return printPlaceCardOrder(canvas, cards, printControl(m_context));
                   }});
}
