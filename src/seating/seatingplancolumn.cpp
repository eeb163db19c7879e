// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingplancolumn.h"

#include "seating/floorplanpanel.h"
#include "seating/notseatedpanel.h"
#include "seating/seatingarrangebar.h"
#include "seating/seatingguests.h"
#include "seating/seatingtree.h"
#include "seating/seatingtreearea.h"
#include "seating/seatrulespanel.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

// `m_options` is a callback read at each use, so changed options take effect without rebuilding
// the column. m_tables is a member and already exists when the floor plan is handed it by
// reference.
SeatingPlanColumn::SeatingPlanColumn(AppContext& context, SeatingDocument& document,
                                     std::function<SeatingOptions()> options, QWidget* parent)
    : QWidget(parent), m_context(context), m_document(document), m_options(std::move(options)) {
  setObjectName(QStringLiteral("PlanColumn"));
  // The trees keep the whole width, so names with their menus show whole; the rules and the
  // people not seated share the height with them.
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("PlanSplitter"));
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(createPlanViews(splitter));
  splitter->addWidget(createSidePanels(splitter));
  // On resize the trees take all the extra height, while the rules and not-seated tabs keep
  // theirs.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setSizes({300, 120});

  m_arrangeBar = new SeatingArrangeBar(this);
  connectGuarded(dialogs(), m_arrangeBar, &SeatingArrangeBar::seatsChanged, this,
                 &SeatingPlanColumn::seatsChanged);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(m_arrangeBar);
  layout->addWidget(splitter, 1);
  // The menu is parented to the column and shared by both trees; showRuleMenu only pops it up.
  m_ruleMenu = createRuleMenu();
}

QWidget* SeatingPlanColumn::createPlanViews(QWidget* parent) {
  m_planViews = new QTabWidget(parent);
  m_planViews->setObjectName(QStringLiteral("PlanViews"));
  m_planViews->setAccessibleName(QStringLiteral("Lists or floor plan"));
  m_planViews->setDocumentMode(true);
  m_treeArea = new SeatingTreeArea(m_planViews);
  // The tree area must exist before connectTrees, which reaches the trees through tree(side).
  m_treeArea->follow(m_document);
  connectTrees();
  m_floorPlan = new FloorPlanPanel(m_context, m_document, m_tables, m_options, m_planViews);
  connectGuarded(dialogs(), m_floorPlan, &FloorPlanPanel::nodeDropped, this,
                 &SeatingPlanColumn::nodeDropped);
  connectGuarded(dialogs(), m_floorPlan, &FloorPlanPanel::personDropped, this,
                 &SeatingPlanColumn::personDropped);
  m_planViews->addTab(m_treeArea, QStringLiteral("&Lists"));
  m_planViews->addTab(m_floorPlan, QStringLiteral("&Floor Plan"));
  // A table's seats changed in the floor plan, or by an undo of it, show in the lists too.
  connect(&m_document.undoStack(), &QUndoStack::indexChanged, this, [this] {
    if (m_tables.sizes().isOpen())
      runGuarded(dialogs(), [this] {
        m_tables.rereadSizes();
        refreshPlanViews();
      });
  });
  return m_planViews;
}

QWidget* SeatingPlanColumn::createSidePanels(QWidget* parent) {
  m_sidePanels = new QTabWidget(parent);
  m_sidePanels->setObjectName(QStringLiteral("SeatingPanels"));
  m_sidePanels->setAccessibleName(QStringLiteral("Seating rules and people not seated"));
  m_rulesPanel = new SeatRulesPanel(m_sidePanels);
  m_notSeatedPanel = new NotSeatedPanel(m_sidePanels);
  m_sidePanels->addTab(m_rulesPanel, QStringLiteral("Rules"));
  m_sidePanels->addTab(m_notSeatedPanel, QStringLiteral("Not Seated"));
  connectGuarded(dialogs(), m_rulesPanel, &SeatRulesPanel::ruleRequested, this,
                 &SeatingPlanColumn::makeRule);
  connectGuarded(dialogs(), m_rulesPanel, &SeatRulesPanel::removeRequested, this,
                 &SeatingPlanColumn::removeRule);
  // Low under the trees; the splitter lets the user give it more.
  m_sidePanels->setMinimumHeight(96);
  return m_sidePanels;
}

QMenu* SeatingPlanColumn::createRuleMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("SeatRuleMenu"));
  QAction* together = menu->addAction(QStringLiteral("Sit &Together"));
  together->setObjectName(QStringLiteral("SitTogetherAction"));
  QAction* apart = menu->addAction(QStringLiteral("Sit &Apart"));
  apart->setObjectName(QStringLiteral("SitApartAction"));
  // Both actions act on the people currently selected, not on the node under the cursor; makeRule
  // collects the selection itself.
  connectGuarded(dialogs(), together, &QAction::triggered, this,
                 [this] { makeRule(SeatRuleKind::Together); });
  connectGuarded(dialogs(), apart, &QAction::triggered, this,
                 [this] { makeRule(SeatRuleKind::Apart); });
  return menu;
}

void SeatingPlanColumn::connectTrees() {
  for (PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    SeatingTreeWidget* tree = this->tree(side);
    // The side is captured so that clicked knows which tree became current.
    connectGuarded(dialogs(), tree, &QTreeWidget::itemSelectionChanged, this,
                   [this, side] { clicked(side); });
    // itemPressed also fires for a press on an item that is already selected, which changes no
    // selection, so that tree still becomes current.
    connectGuarded(dialogs(), tree, &QTreeWidget::itemPressed, this,
                   [this, side] { clicked(side); });
    connectGuarded(dialogs(), tree, &SeatingTreeWidget::nodeDropped, this,
                   &SeatingPlanColumn::nodeDropped);
    connectGuarded(dialogs(), tree, &SeatingTreeWidget::nodeRenamed, this,
                   &SeatingPlanColumn::nodeRenamed);
    connectGuarded(dialogs(), tree, &SeatingTreeWidget::personDropped, this,
                   &SeatingPlanColumn::personDropped);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(dialogs(), tree, &QWidget::customContextMenuRequested, this,
                   [this, side](const QPoint& point) { showRuleMenu(side, point); });
  }
}

SeatingTreeWidget* SeatingPlanColumn::tree(PlanSide side) const { return m_treeArea->tree(side); }

Dialogs& SeatingPlanColumn::dialogs() const { return m_context.dialogs(); }

Table& SeatingPlanColumn::guests() const { return m_context.data().guests; }

Table& SeatingPlanColumn::settings() const { return m_context.data().settings; }

void SeatingPlanColumn::inform(const QString& text, const QString& caption) {
  dialogs().message(text, caption, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

NodePath SeatingPlanColumn::selectedNode() const { return m_treeArea->selectedNode(); }

void SeatingPlanColumn::select(const NodePath& path) {
  m_treeArea->select(path);
  // Selecting in code also makes that tree current, as a click would.
  m_currentSide = path.side;
}

// --- Trees -----------------------------------------------------------------------------------

void SeatingPlanColumn::clicked(PlanSide side) {
  m_currentSide = side;
  refreshSeatsBox();
  // Ctrl+click adds to the choice of people, across both trees.
  if (tree(side)->selectedPath().isValid() && !tree(side)->lastPressAdded()) {
    // Without Ctrl the press replaces the choice, so the other tree is cleared. The blocker stops
    // that clear from calling clicked(otherSide), which would make the wrong tree current.
    QSignalBlocker block(tree(otherSide(side)));
    tree(otherSide(side))->clearSelection();
  }
  Q_EMIT treeClicked();
}

void SeatingPlanColumn::nodeDropped(const NodePath& dragged, PlanSide targetSide,
                                    const NodePath& target) {
  const std::optional<QList<PlanStep>> steps =
      dropSteps(m_document.plan(), dragged, targetSide, target);
  // No steps means the drop is refused. An empty list means the drop changes nothing, and no undo
  // step is pushed.
  if (!steps) {
    QApplication::beep();
    return;
  }
  if (steps->isEmpty())
    return;
  const NodePath moved = firstInsertedPath(*steps);
  m_document.undoStack().push(new DropNodeCommand(m_document, *steps));
  // After the push, the landed node is selected, so the user sees where it went.
  if (moved.isValid())
    select(moved);
}

void SeatingPlanColumn::nodeRenamed(const NodePath& path, const QString& text) {
  // A stale path or an unchanged name pushes no undo step.
  if (!m_document.plan().contains(path) || m_document.plan().node(path).text == text)
    return;
  // Only table nodes have a size record. It is looked up by the old name, before the rename pushes
  // the new one.
  const std::optional<SeatTableEntry> record =
      path.isTable() ? m_tables.sizeRecord(m_document.plan().node(path).text) : std::nullopt;
  if (!record) {
    m_document.undoStack().push(new RenameNodeCommand(m_document, path, text));
    return;
  }
  // The table keeps its seats under its new name.
  SeatTableEntry renamed = *record;
  renamed.name = text;
  QUndoStack& undo = m_document.undoStack();
  // The macro makes one undo restore both the name and the size record. The scope guard closes the
  // macro even if a push throws.
  undo.beginMacro(QStringLiteral("Rename"));
  const auto end = qScopeGuard([&undo] { undo.endMacro(); });
  undo.push(new RenameNodeCommand(m_document, path, text));
  undo.push(new SeatTableRecordCommand(m_tables.sizes(), record, renamed));
}

void SeatingPlanColumn::personDropped(const SeatPerson& person, PlanSide side,
                                      const NodePath& target) {
  const NodePath table = target.tablePath();
  const SeatingPlan& plan = m_document.plan();
  const SeatingGuest* record = guestRecord(m_tables.situation().guests, person.recordId);
  // A drop below the tables, on the empty tree or of someone seated meanwhile is refused.
  if (!record || !target.isValid() || target.side != side || !planTables(plan).contains(table) ||
      placesInPlan(plan, m_tables.people()).seated.contains(person)) {
    QApplication::beep();
    return;
  }
  const SeatNode node =
      personNode(*record, person.plus, m_options(), seatingMenuCaptions(settings()));
  PlanEditor editor(plan);
  // The index equals the table's current head count, so the person is appended. For a table of 3
  // people the new path's index is 3.
  const NodePath seated{table.side, table.table,
                        int(plan.tree(table.side)[table.table].people.size())};
  editor.insertPerson(seated, node);
  // A companion (`plus`) uses the SeatGuest mark; the guest themself uses SeatFirst.
  const int before = person.plus ? record->seatGuest : record->seatFirst;
  QUndoStack& undo = m_document.undoStack();
  undo.beginMacro(QStringLiteral("Seat %1").arg(m_tables.personName(person)));
  {
    // The inner scope closes the macro before select runs, so the selection is not part of the
    // undo step.
    const auto end = qScopeGuard([&undo] { undo.endMacro(); });
    undo.push(new DropNodeCommand(m_document, editor.steps()));
    // The mark change goes into the same macro only when the mark was 0, so undoing the seating
    // also clears the mark. A mark that is already 1 is left alone.
    if (before == 0)
      undo.push(
          new SeatMarksCommand(guests(), {SeatMarkChange{person.recordId, person.plus, 0, 1}},
                               [this](const QString& message) { dialogs().showError(message); }));
  }
  select(seated);
}

void SeatingPlanColumn::showRuleMenu(PlanSide side, const QPoint& viewportPoint) {
  const NodePath at = tree(side)->targetAt(viewportPoint);
  // The rule menu opens only over a person; popup needs global coordinates, hence the mapping from
  // the viewport.
  if (!at.isPerson())
    return;
  m_ruleMenu->popup(tree(side)->viewport()->mapToGlobal(viewportPoint));
}

// --- Rules and table sizes ---------------------------------------------------------------------

void SeatingPlanColumn::openSeatingTables() {
  // Each file is opened in its own try, so a failure with the rules or sizes still lets the room
  // open, and the floor plan is refreshed either way.
  try {
    m_tables.open(m_context.dataDirectory());
  } catch (const std::exception& error) {
    dialogs().showError(QString::fromUtf8(error.what()) +
                        QStringLiteral("\n\nThe seating rules and table sizes are off until the "
                                       "file can be opened; the plan itself works as before."));
  }
  try {
    m_tables.openRoom(m_context.dataDirectory());
  } catch (const std::exception& error) {
    dialogs().showError(QString::fromUtf8(error.what()) +
                        QStringLiteral("\n\nThe floor plan shows a room of the usual size until "
                                       "the file can be opened."));
  }
  m_floorPlan->refresh();
}

void SeatingPlanColumn::refreshSituation() {
  m_rulesPanel->setEnabled(m_tables.isOpen());
  m_arrangeBar->setArrangeEnabled(m_tables.isOpen());
  // The seats box starts disabled here; refreshSeatsBox below decides what it shows for the
  // selected node.
  m_arrangeBar->setSeatsEnabled(false);
  // Reading the situation needs both the seating tables and the guest list open.
  if (!m_tables.isOpen() || !guests().isOpen())
    return;
  // The situation must be read first, because refreshRules and refreshPlanViews both show
  // m_tables.situation().
  m_tables.readSituation(guests(), m_options(), seatingMenuCaptions(settings()));
  refreshRules();
  refreshPlanViews();
}

void SeatingPlanColumn::refreshRules() {
  if (!m_tables.isOpen())
    return;
  m_rulesPanel->setRules(m_tables.situation().rules,
                         [this](const SeatPerson& person) { return m_tables.personName(person); });
}

void SeatingPlanColumn::refreshPlanViews() {
  const SeatingPlan& plan = m_document.plan();
  m_notSeatedPanel->setPeople(notSeated(plan, m_tables.people()));
  for (const TableSeatNote& note :
       tableSeatNotes(plan, m_tables.situation().tableEntries, m_options().maxPerTable))
    tree(note.table.side)->setTableNote(note.table.table, note.text, note.over);
  refreshSeatsBox();
  m_floorPlan->refresh();
}

void SeatingPlanColumn::refreshSeatsBox() {
  const NodePath path = selectedNode();
  const SeatingPlan& plan = m_document.plan();
  // A selected person also counts as a selection of their table, because tablePath() of a person
  // node is its table. Anything else clears the box with nullopt.
  const bool table = m_tables.isOpen() && path.isValid() && plan.contains(path) &&
                     planTables(plan).contains(path.tablePath());
  m_arrangeBar->showSeats(table ? std::optional(m_tables.seatsOf(plan.node(path.tablePath()).text,
                                                                 m_options().maxPerTable))
                                : std::nullopt);
}

void SeatingPlanColumn::seatsChanged(int seats) {
  const NodePath path = selectedNode();
  // A count below 1, or a selection that is gone from the plan, is ignored.
  if (seats < 1 || !m_tables.isOpen() || !path.isValid() || !m_document.plan().contains(path))
    return;
  const QString name = m_document.plan().node(path.tablePath()).text;
  // setSeats reports whether anything changed; the views are redrawn only then.
  if (m_tables.setSeats(name, seats, m_options().maxPerTable))
    refreshPlanViews();
}

void SeatingPlanColumn::makeRule(SeatRuleKind kind) {
  if (!m_tables.isOpen())
    return;
  // The people chosen: nodes of both trees known by the guest list, and lines of the
  // not-seated list.
  QList<NodePath> paths;
  for (SeatingTreeWidget* t : m_treeArea->trees())
    paths += t->selectedPaths();
  PeopleAtNodes chosen = peopleAtNodes(m_document.plan(), m_tables.people(), paths);
  // Someone chosen both in a tree and in the not-seated list is counted once.
  for (const SeatPerson& person : m_notSeatedPanel->list()->selectedPeople())
    if (!chosen.known.contains(person))
      chosen.known.append(person);
  if (!chosen.strangers.isEmpty()) {
    inform(QStringLiteral("%1 is not on the guest list, so no rule can name them.\n\nAdd them to "
                          "the guest list and use \"Find New Guests\", or choose someone else.")
               .arg(chosen.strangers.join(QStringLiteral(", "))),
           QStringLiteral("Seating Rule"));
    return;
  }
  // A rule needs exactly two people: one alone, or three chosen, gets this hint instead.
  if (chosen.known.size() != 2) {
    inform(QStringLiteral("Choose two people for a rule: click one, then Ctrl+click the other "
                          "(in either tree or in the \"Not Seated\" list)."),
           QStringLiteral("Seating Rule"));
    return;
  }
  // An empty string means the rule was added; any other text is the reason it was refused.
  const QString refusal = m_tables.addRule(chosen.known[0], chosen.known[1], kind);
  if (!refusal.isEmpty()) {
    dialogs().message(refusal, QStringLiteral("Rule Refused"), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
    return;
  }
  refreshRules();
  // The rules tab is brought forward so the new rule is seen.
  m_sidePanels->setCurrentWidget(m_rulesPanel);
}

void SeatingPlanColumn::removeRule(qint64 ruleId) {
  if (!m_tables.isOpen())
    return;
  m_tables.removeRule(ruleId);
  refreshRules();
}

void SeatingPlanColumn::guestDeleted(qint64 recordId) {
  // With the tables closed the rules are deleted straight from the data directory, so a deleted
  // guest's rules do not remain.
  if (!m_tables.isOpen()) {
    deleteSeatRulesOf(m_context.dataDirectory(), recordId);
    return;
  }
  m_tables.guestDeleted(recordId);
  refreshRules();
}
