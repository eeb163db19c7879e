// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingform.h"

#include "print/printercanvas.h"
#include "print/printrun.h"
#include "seating/caterersheetdialog.h"
#include "seating/guestwalkrun.h"
#include "seating/seatingarrangebar.h"
#include "seating/seatingguests.h"
#include "seating/seatingplancolumn.h"
#include "seating/seatingprintoptionsdialog.h"
#include "seating/seatingtree.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/waitcursor.h"
#include "shell/workingnotice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QScopeGuard>

// The command panel is built before the plan column, because the plan column's options callback
// reads the panel's values. Each panel signal goes through connectGuarded with dialogs().
SeatingForm::SeatingForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context) {
  setObjectName(QStringLiteral("TSeatingForm"));

  m_commands = new SeatingCommandPanel(this);
  connectGuarded(dialogs(), m_commands, &SeatingCommandPanel::commandRequested, this,
                 &SeatingForm::runCommand);
  // A search that already has a hit continues after it; with no hit yet, it starts from the
  // beginning of the plan.
  connectGuarded(dialogs(), m_commands, &SeatingCommandPanel::findAgainRequested, this,
                 [this] { findName(m_searchPosition.isValid()); });
  connectGuarded(dialogs(), m_commands, &SeatingCommandPanel::maxPerTableEdited, this,
                 &SeatingForm::maxPerTableEdited);
  connectGuarded(dialogs(), m_commands, &SeatingCommandPanel::iconChosen, this,
                 &SeatingForm::setIcon);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);
  // The panel takes what its controls need; the trees and the side panels share the rest.
  layout->addWidget(m_commands);
  // The stretch factor of 1 gives the plan column all the width the command panel does not take.
  layout->addWidget(createPlanColumn(), 1);

  // m_treeArea is only set inside createPlanColumn, so this call must come after the column is
  // added. No file has been read yet, so the trees get the file object's starting font.
  m_treeArea->setTreeFont(m_file.font());
  connectDocument();
  // Plan commands stay off until a plan is created or read whole; enableAfterCreate is what turns
  // them on.
  m_planColumn->arrangeBar()->setPlanCommandsEnabled(false);
}

QWidget* SeatingForm::createPlanColumn() {
  // The options are passed as a callback, so the column reads the panel's current values each time
  // rather than a copy taken now.
  m_planColumn = new SeatingPlanColumn(
      m_context, m_document, [this] { return options(); }, this);
  m_treeArea = m_planColumn->treeArea();
  connectGuarded(dialogs(), m_planColumn, &SeatingPlanColumn::treeClicked, this,
                 &SeatingForm::treeClicked);
  SeatingArrangeBar* arrangeBar = m_planColumn->arrangeBar();
  connectGuarded(dialogs(), arrangeBar, &SeatingArrangeBar::arrangeRequested, this,
                 &SeatingForm::arrange);
  connectGuarded(dialogs(), arrangeBar, &SeatingArrangeBar::catererSheetRequested, this,
                 &SeatingForm::showCatererSheet);
  return m_planColumn;
}

void SeatingForm::connectDocument() {
  // The trees follow the plan first (SeatingTreeArea::follow); the views beside them after.
  connect(&m_document, &SeatingDocument::planReset, this, [this] {
    m_searchPosition = {};
    refreshCount();
    m_planColumn->refreshPlanViews();
  });
  // A new name may make a stranger of someone, or name a table of another size.
  connect(&m_document, &SeatingDocument::nodeChanged, this,
          [this] { m_planColumn->refreshPlanViews(); });
  // Adding, deleting or moving nodes shifts table and guest indices, so the search position and
  // the seated count are reset as on a full reset.
  connect(&m_document, &SeatingDocument::structureEdited, this, [this] {
    m_searchPosition = {};
    refreshCount();
    m_planColumn->refreshPlanViews();
  });

  // The panel follows the undo stack, and the two actions below give it keyboard shortcuts.
  QUndoStack& undo = m_document.undoStack();
  m_commands->followHistory(undo);
  auto* undoAction = new QAction(this);
  undoAction->setShortcut(QKeySequence::Undo);
  // The shortcuts fire only while focus is inside this page, so other pages keep their own undo
  // keys.
  undoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(undoAction, &QAction::triggered, &undo, &QUndoStack::undo);
  auto* redoAction = new QAction(this);
  // Ctrl+Shift+Z is added beside the platform's Redo key, so both work everywhere.
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
  redoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(redoAction, &QAction::triggered, &undo, &QUndoStack::redo);
  addAction(undoAction);
  addAction(redoAction);
}

// The file sits directly in the data directory under the fixed name Seating.dat.
QString SeatingForm::seatingFilePath() const {
  return QDir(m_context.dataDirectory()).filePath(SeatingFileName);
}

Table& SeatingForm::guests() const { return m_context.data().guests; }

Table& SeatingForm::settings() const { return m_context.data().settings; }

Dialogs& SeatingForm::dialogs() const { return m_context.dialogs(); }

// --- Showing ---------------------------------------------------------------------------------

void SeatingForm::pageShown() {
  // The plan is loaded only on the first showing; after that, a showing just refreshes the side
  // views.
  if (m_shown) {
    // Replies, names and rules may have changed on the other pages.
    runGuarded(dialogs(), [this] { m_planColumn->refreshSituation(); });
    return;
  }
  m_shown = true;
  runGuarded(dialogs(), [this] { showFirstTime(); });
}

// The plan's tables are opened before the situation is read. The file is opened only if it exists,
// so a first visit without a file shows no "Not Found" message.
void SeatingForm::showFirstTime() {
  m_commands->setCountText(QString());
  m_planColumn->openSeatingTables();
  m_planColumn->refreshSituation();
  if (QFileInfo::exists(seatingFilePath()))
    openPlan();
}

// --- Small helpers ---------------------------------------------------------------------------

void SeatingForm::inform(const QString& text, const QString& caption) {
  dialogs().message(text, caption, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

bool SeatingForm::askOk(const QString& text, const QString& caption) {
  return dialogs().message(text, caption, Dialogs::Buttons::OkCancel, Dialogs::Icon::Question) ==
         Dialogs::Answer::Ok;
}

// The undo stack's clean state marks the last save or open; writePlan sets it, while creation and
// find-new reset it before their own save.
bool SeatingForm::isEdited() const { return !m_document.undoStack().isClean(); }

// FindNewGuests, NewTable and NewGuest are not in this list; enableAll, writePlan and treeClicked
// turn them on.
void SeatingForm::enableAfterCreate() {
  for (SeatingCommand command :
       {SeatingCommand::Save, SeatingCommand::DeleteItem, SeatingCommand::FindFirst,
        SeatingCommand::Next, SeatingCommand::Print})
    m_commands->setCommandEnabled(command, true);
  m_planColumn->arrangeBar()->setPlanCommandsEnabled(true);
}

void SeatingForm::enableAll() {
  enableAfterCreate();
  for (SeatingCommand command :
       {SeatingCommand::FindNewGuests, SeatingCommand::NewTable, SeatingCommand::NewGuest})
    m_commands->setCommandEnabled(command, true);
}

// An enabled Save is taken to mean a plan is loaded whole. Only a table node shows a count; a
// table with 8 people shows "8 Seated", while a guest node or no selection shows nothing.
void SeatingForm::refreshCount() {
  const NodePath path = m_planColumn->selectedNode();
  if (!m_commands->isCommandEnabled(SeatingCommand::Save) || !path.isValid()) {
    m_commands->setCountText(QString());
    return;
  }
  m_commands->setCountText(
      path.isTable() ? QStringLiteral("%1 Seated")
                           .arg(m_document.plan().tree(path.side)[path.table].people.size())
                     : QString());
}

// While Save is off (no plan, or a partly read one), clicks neither show a count nor allow adding
// tables and guests.
void SeatingForm::treeClicked() {
  if (!m_commands->isCommandEnabled(SeatingCommand::Save))
    return;
  refreshCount();
  m_commands->setCommandEnabled(SeatingCommand::NewTable, true);
  m_commands->setCommandEnabled(SeatingCommand::NewGuest, true);
}

// --- Commands --------------------------------------------------------------------------------

void SeatingForm::runCommand(SeatingCommand command) {
  // Each case returns the void result of its handler, so no case falls through.
  switch (command) {
  case SeatingCommand::Create:
    return createPlan();
  case SeatingCommand::FindNewGuests:
    return findNewGuests();
  case SeatingCommand::NewTable:
    return addTable();
  case SeatingCommand::NewGuest:
    return addGuest();
  case SeatingCommand::DeleteItem:
    return deleteSelected();
  case SeatingCommand::FindFirst:
    return findName(false);
  case SeatingCommand::Next:
    return findName(true);
  case SeatingCommand::Save:
    return savePlan(true);
  case SeatingCommand::Open:
    return openPlan();
  case SeatingCommand::Print:
    return printPlan();
  }
}

// The panel corrects the typed value first; the tables and views then take the corrected maximum.
void SeatingForm::maxPerTableEdited() {
  m_commands->correctMaxPerTable();
  // Tables without seats of their own have "Max Per Table".
  tables().setMaxPerTable(options().maxPerTable);
  m_planColumn->refreshPlanViews();
}

void SeatingForm::createPlan() {
  // The corrected maximum is applied before the options are read, so the run uses it.
  maxPerTableEdited();
  const SeatingOptions options = this->options();
  // A guest list with one record or none counts as nothing to create.
  if (guests().recordCount() <= 1) {
    inform(QStringLiteral("Nothing To Create"));
    return;
  }
  const bool fileExists = QFileInfo::exists(seatingFilePath());
  // The question is asked only when there is something to lose: tables on screen, or a file on
  // disk, which gets an extra warning line.
  if (!m_document.plan().tree(PlanSide::Left).isEmpty() || fileExists) {
    QString question = QStringLiteral("Are You Sure You Want To Start Over?");
    if (fileExists)
      question += QStringLiteral("\n\nYour Existing Seating File Will Be Replaced");
    if (!askOk(question, QStringLiteral(" Notice: Tables Exist")))
      return;
  }
  if (options.useIcons)
    inform(QStringLiteral("Use Icons Checked: Attendant (black) Icon takes precedence."));

  WorkingNotice notice;
  notice.showNow();
  // The run drives the panel's progress bar, and its cursor is restored before each final message.
  GuestWalkRun run(*this, *m_commands->progressBar());
  // The run works on a copy; the document is reset only after a plan was created, so "No RSVP
  // Records" leaves the screen as it was.
  SeatingPlan plan = m_document.plan();
  const CreateOutcome outcome = createSeatingFromGuests(
      guests(), plan, options, seatingMenuCaptions(settings()), run.progress());
  if (outcome == CreateOutcome::NoRsvpRecords) {
    notice.hide();
    run.restoreCursor();
    inform(QStringLiteral("No RSVP Records Found"));
    return;
  }
  // Creation replaces the whole plan and marks the file savable again, undoing what a partly read
  // file had switched off.
  m_document.resetPlan(plan);
  m_file.setSavable();
  // Not on disk until the save below has written it.
  m_document.undoStack().resetClean();
  enableAfterCreate();
  m_commands->progressBar()->reset();
  notice.hide();
  // The file is written without asking, because replacing it was already confirmed above.
  savePlan(false);
  run.restoreCursor();
  setEnabled(true);
  inform(QStringLiteral("Seating Tree Created and Saved Successfully\n\nClick twice (slowly) on "
                        "Table Name to edit.\n\nRemember to \"Save Tree\" after any editing."));
  m_treeArea->tree(PlanSide::Left)->setFocus();
}

// Like createPlan, this corrects the maximum first and works on a copy of the plan that is kept
// only when new guests were found.
void SeatingForm::findNewGuests() {
  maxPerTableEdited();
  const SeatingOptions options = this->options();
  if (options.useIcons)
    inform(QStringLiteral("Use Icons Checked: Attendant (black) Icon takes precedence."));
  GuestWalkRun run(*this, *m_commands->progressBar());
  SeatingPlan plan = m_document.plan();
  const bool found = findNewGuestsFromGuests(guests(), plan, options,
                                             seatingMenuCaptions(settings()), run.progress());
  run.restoreCursor();
  if (!found) {
    inform(QStringLiteral("No new guests found under selected conditions"));
    return;
  }
  m_document.resetPlan(plan);
  // The stack is reset and then made clean by the save below, so the found guests cannot be undone
  // past the saved file.
  m_document.undoStack().resetClean();
  savePlan(false);
  inform(QStringLiteral("Seating Tree Updated and Saved\n\nReminder: To change Table Names click "
                        "twice on Name (slowly)."));
}

void SeatingForm::addTable() {
  // Without a current tree, the table goes to the left one.
  const PlanSide side = m_planColumn->currentSide().value_or(PlanSide::Left);
  m_document.undoStack().push(new AddTableCommand(m_document, side, NewTableText));
  // The new table is the last in its tree: with 5 tables it is index 4, and guest -1 selects the
  // table node itself.
  m_planColumn->select({side, int(m_document.plan().tree(side).size()) - 1, -1});
  inform(QStringLiteral("Reminder: Use the \"Save Tree\" button to make added tables permanent."));
}

// The guest is added only to the plan, not to the guest list, which is why the user must confirm.
void SeatingForm::addGuest() {
  // A guest needs a table: without a selected node there is none to add to.
  const NodePath selected = m_planColumn->selectedNode();
  if (!selected.isValid()) {
    inform(QStringLiteral("Please Select a Table or Guest"));
    return;
  }
  if (!askOk(QStringLiteral("New guest will not be added to database, just to the Seating "
                            "Tree.\n\nYou can add to the Guest List then use the \"Find New\" "
                            "button to\nupdate the Seating Tree.\n\nClick OK to add a new guest "
                            "just to the Seating Tree."),
             QStringLiteral("Notice: New guests are not added to Guest List database")))
    return;
  // A selected guest gives its own table, so the new person joins the table of whoever is
  // selected.
  const NodePath table = selected.tablePath();
  m_document.undoStack().push(new AddGuestCommand(m_document, table, NewGuestText));
  // The new guest is appended, so it is selected at the last index of that table's people.
  m_planColumn->select({table.side, table.table,
                        int(m_document.plan().tree(table.side)[table.table].people.size()) - 1});
  refreshCount();
  inform(QStringLiteral("Reminder: Use the \"Save Tree\" button to make added guests permanent."));
}

// The freed marks are computed before the delete command runs, while the plan still holds the
// node.
void SeatingForm::deleteSelected() {
  const NodePath selected = m_planColumn->selectedNode();
  if (!selected.isValid()) {
    inform(QStringLiteral("Nothing To Delete"));
    return;
  }
  if (!askOk(QStringLiteral("Are You Sure You Want To DELETE The Selected Item?"),
             QStringLiteral(" Warning!")))
    return;
  // The people deleted are no longer seated, so that "Find New Guests" offers them again.
  const QList<SeatMarkChange> freed =
      seatMarksFreedByDeletion(guests(), m_document.plan(), selected);
  // A table's seats go with it, unless another table of the plan has its name.
  std::optional<SeatTableEntry> record;
  if (selected.isTable()) {
    const QString name = m_document.plan().node(selected).text;
    if (tablesNamed(m_document.plan(), name) == 1)
      record = tables().sizeRecord(name);
  }
  // The delete, the freed marks and the removed size record form one macro, so a single undo
  // brings all three back.
  QUndoStack& undo = m_document.undoStack();
  undo.beginMacro(QStringLiteral("Delete"));
  {
    // The scope guard closes the macro even if one of the pushes throws, so the stack is not left
    // inside an open macro.
    const auto end = qScopeGuard([&undo] { undo.endMacro(); });
    undo.push(new DeleteNodeCommand(m_document, selected));
    if (!freed.isEmpty())
      undo.push(new SeatMarksCommand(
          guests(), freed, [this](const QString& message) { dialogs().showError(message); }));
    // Moving a record to none removes the table's size record, and undoing this puts it back.
    if (record)
      undo.push(new SeatTableRecordCommand(tables().sizes(), record, std::nullopt));
  }
  inform(QStringLiteral("Reminder: Use the \"Save Tree\" button to make deletion permanent."));
}

// "Next" searches after the last hit, while "Find First" passes an empty path and starts from the
// beginning.
void SeatingForm::findName(bool next) {
  const QString text = m_commands->findText();
  const std::optional<NodePath> found =
      findNode(m_document.plan(), text, next ? m_searchPosition : NodePath());
  if (!found) {
    // A miss forgets the last hit, so the next "Find Again" starts from the top.
    m_searchPosition = {};
    inform(QLatin1Char('"') + text + QStringLiteral("\" Not Found"));
    return;
  }
  m_searchPosition = *found;
  m_planColumn->select(*found);
}

// The icon goes to the node selected in the tree that has focus; with no current side there is no
// selection.
void SeatingForm::setIcon(SetIconCommand::Column column, int index) {
  const std::optional<PlanSide> side = m_planColumn->currentSide();
  const NodePath selected = side ? tree(*side)->selectedPath() : NodePath();
  if (!selected.isValid()) {
    inform(QStringLiteral("Please Select a Table or Guest"));
    return;
  }
  m_document.undoStack().push(new SetIconCommand(m_document, selected, column, index));
}

// --- The plan's file -------------------------------------------------------------------------

void SeatingForm::savePlan(bool ask) {
  // Only the Save Tree button asks, and only when a file exists; any answer other than Yes keeps
  // the old file.
  const QString path = seatingFilePath();
  if (ask && QFileInfo::exists(path) &&
      dialogs().message(QStringLiteral("Overwrite Existing %1?").arg(SeatingFileName),
                        QStringLiteral("Saving Seating-Tree"), Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  writePlan();
  if (ask)
    inform(QStringLiteral("Seating Tree Saved"));
}

void SeatingForm::writePlan() {
  // Only the two options and the plan are filled here; the font and the kept number keep their
  // defaults in these contents.
  SeatingFileContents contents;
  contents.useIcons = m_commands->useIcons();
  contents.onlyRsvp = m_commands->onlyRsvp();
  contents.plan = m_document.plan();
  m_file.write(seatingFilePath(), contents);
  // If the write throws, everything after it is skipped, so the plan still counts as edited and
  // Find New stays as it was.
  m_document.undoStack().setClean();
  m_commands->setCommandEnabled(SeatingCommand::FindNewGuests, true);
  recordSeatingCounter(settings(), guests().recordCount());
}

void SeatingForm::saveEditedPlan() {
  // A name still being typed in a tree is part of the plan the user sees.
  m_treeArea->commitOpenEditors();
  // Open editors are committed first, so a name still being typed reaches the undo stack before
  // the edited check.
  if (isEdited())
    writePlan();
}

// Reading into contents that already hold the panel's options means a file that stops before its
// option lines keeps what the panel showed.
void SeatingForm::openPlan() {
  const QString path = seatingFilePath();
  // Checked first, so that a missing file does not cost the plan on screen.
  if (!QFileInfo::exists(path)) {
    inform(SeatingFileName +
           QStringLiteral(" Not Found. Please use Create Tree button to create Seating Tree."));
    return;
  }
  if (!m_document.plan().tree(PlanSide::Left).isEmpty() &&
      !askOk(QStringLiteral("Replace Existing Tables?"),
             QStringLiteral(" Tables Currently Exist !")))
    return;
  SeatingFileContents contents;
  contents.useIcons = m_commands->useIcons();
  contents.onlyRsvp = m_commands->onlyRsvp();
  const SeatingFileRead read = m_file.read(path, contents);
  m_commands->setFileOptions(contents.useIcons, contents.onlyRsvp);
  m_treeArea->setTreeFont(m_file.font());
  // The plan is shown even when it was read only in part, so the user sees what the file held.
  m_document.resetPlan(contents.plan);
  if (!read.isComplete()) {
    // Until the plan is made again or read whole, nothing may write this part over the file.
    m_commands->setCommandEnabled(SeatingCommand::Save, false);
    m_commands->setCommandEnabled(SeatingCommand::FindNewGuests, false);
    dialogs().showError(SeatingPlanFile::partlyReadMessage(read, !contents.plan.isEmpty()));
    return;
  }
  // Commands are enabled only after a complete read; a notice from a whole read still comes as a
  // warning.
  enableAll();
  if (!read.notice.isEmpty())
    dialogs().message(read.notice, QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

// --- Printing --------------------------------------------------------------------------------

void SeatingForm::printPlan() {
  // An empty left tree counts as an empty plan for printing, as it does for opening and creating.
  if (m_document.plan().tree(PlanSide::Left).isEmpty()) {
    inform(QStringLiteral("Nothing To Print !"));
    return;
  }
  const std::optional<SeatingPrintChoice> choice =
      SeatingPrintOptionsDialog::ask(dialogs(), m_context.printer(), m_printOptions, this);
  if (choice)
    printTo(choice->target, choice->options);
}

void SeatingForm::printTo(PrintTarget target, const SeatingPrintOptions& options) {
  // Drawing uses this copy of the plan, so edits made while printing do not change the pages.
  const SeatingPlan plan = m_document.plan();
  ScreenWork work;
  // The print options dialog has asked for the printer already.
  runPrintJob(PrintServices::of(m_context), target, this,
              {.askPrinter = false, .stopWindow = true, .draw = [&](PrinterCanvas& canvas) {
                 const PrintControl control = printControl(m_context);
                 // Each stop check first lets the screen do pending work, so the stop window stays
                 // responsive while the pages are drawn.
                 const auto stopRequested = [&] {
                   work.maybeRun();
                   return control.stop.requested();
                 };
                 return printSeatingPlan(canvas, m_context.clock(), m_context.dateFormat(), plan,
                                         options, stopRequested);
               }});
}

// Without an open guest list there is no situation to read, so nothing is shown.
void SeatingForm::showCatererSheet() {
  if (!guests().isOpen())
    return;
  const SeatingSituation situation = readSeatingSituation(
      guests(), tables().rules(), tables().sizes(), options(), seatingMenuCaptions(settings()));
  const CatererSheet sheet = readCatererSheet(m_document.plan(), situation);
  // The lambda holds its own copy of the sheet, which the Print button in the dialog draws from.
  CatererSheetDialog dialog(
      sheet, dialogs(), [this, sheet] { printCatererSheet(sheet); }, this);
  dialogs().exec(dialog);
}

void SeatingForm::printCatererSheet(const CatererSheet& sheet) {
  runPrintJob(PrintServices::of(m_context), PrintTarget::Printer, this,
              {.stopWindow = true, .draw = [&](PrinterCanvas& canvas) {
                 return drawCatererSheet(canvas, sheet, printControl(m_context));
               }});
}

// --- Rules, table sizes and the arranger ------------------------------------------------------

void SeatingForm::arrange(bool reseat) {
  // Nothing is done unless the plan's tables are open; the maximum is corrected and the file's
  // state checked before any reading.
  if (!tables().isOpen())
    return;
  maxPerTableEdited();
  m_file.requireSavable(seatingFilePath());
  const SeatingOptions options = this->options();
  const QStringList menus = seatingMenuCaptions(settings());
  const QString caption = reseat ? ReseatText : ArrangeSeatsText;
  // Re-seating needs tables that already exist; arranging can start from none.
  if (reseat && planTables(m_document.plan()).isEmpty()) {
    inform(QStringLiteral("There is no plan to re-seat yet: use \"Arrange Seats\" or "
                          "\"Create Tree\" first."),
           caption);
    return;
  }
  const SeatingSituation situation =
      readSeatingSituation(guests(), tables().rules(), tables().sizes(), options, menus);
  SeatingRunOptions runOptions;
  // People in the plan whom the guest list no longer names are listed: 1 reads "this person", 3
  // reads "these 3 people".
  const QStringList unlisted = unlistedInPlan(m_document.plan(), situation);
  if (!unlisted.isEmpty()) {
    const Dialogs::Answer answer = dialogs().message(
        QStringLiteral("The guest list does not name %1 in the plan:\n\n%2\n\nTake them out "
                       "of the plan? (No leaves them in their seats.)")
            .arg(unlisted.size() == 1 ? QStringLiteral("this person")
                                      : QStringLiteral("these %1 people").arg(unlisted.size()),
                 unlisted.join(QStringLiteral("\n"))),
        caption, Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Cancel)
      return;
    // Yes removes them, No keeps them seated, and Cancel above stops before anything changes.
    runOptions.removeUnlisted = answer == Dialogs::Answer::Yes;
  }
  SeatingChange change;
  {
    // The wait cursor lasts only for the run and the write, so it is gone before the report
    // appears.
    WaitCursor wait;
    change = runSeatingOnTables(m_document, guests(), tables().rules(), tables().sizes(), options,
                                menus, reseat, runOptions);
    // Written as Create Tree writes it, so the file and the seated marks agree.
    if (!change.steps.isEmpty())
      writePlan();
  }
  // The report lists the run's steps line by line, under the caption of the button that started
  // it.
  enableAll();
  m_planColumn->refreshSituation();
  inform(change.report(reseat).join(QLatin1Char('\n')), caption);
}
