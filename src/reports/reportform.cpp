// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportform.h"

#include "guests/guestrules.h"
#include "print/paintercanvas.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "reports/calligrapherdialog.h"
#include "reports/fieldchecklist.h"
#include "reports/giftpanel.h"
#include "reports/reportchoicepanel.h"
#include "reports/reportgridpanel.h"
#include "reports/reportprinter.h"
#include "shell/appcontext.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/frozencontrols.h"
#include "shell/guarded.h"
#include "shell/settingsrecord.h"
#include "shell/waitcursor.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString ShowAllMessage = QStringLiteral(
    "Please Select Item Other Than \"Show All Records\" for Selection to Take Effect");
const QString GiftShowAllMessage =
    QStringLiteral("Please Select an Item Other Than \"Show All Records\" for Gift Information.");
const QString MenuEventMessage =
    QStringLiteral("Menus Only Valid With Ceremony/Reception. Please Select Ceremony/Reception.");
} // namespace

ReportForm::ReportForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context) {
  setObjectName(QStringLiteral("TReportForm"));
  // -1 marks a check-list entry with no guest field position. pageShown fills in the real
  // positions once it knows whether the guest table is open.
  m_fieldPositions.fill(-1);

  m_choice = new ReportChoicePanel(this);
  m_checks = new FieldCheckList(this);
  // The grid panel and the gift panel both work on the guest table from the context's data module,
  // so a filter set on that table changes what each of them shows.
  m_report = new ReportGridPanel(guests(), m_context.dialogs(), this);
  m_giftPanel = new GiftPanel(guests(), m_context.dialogs(), this);

  auto* checkColumn = new QVBoxLayout;
  checkColumn->addWidget(new QLabel(QStringLiteral("Check Fields To Display"), this));
  checkColumn->addWidget(m_checks);
  auto* gridColumn = new QVBoxLayout;
  gridColumn->addWidget(m_report, 1);
  gridColumn->addWidget(m_giftPanel);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(m_choice);
  layout->addLayout(checkColumn);
  layout->addLayout(gridColumn, 1);
  // Called last because it connects signals of all four panels, which must exist by then.
  connectPanels();
}

void ReportForm::connectPanels() {
  Dialogs& dialogs = m_context.dialogs();
  connectGuarded(dialogs, m_choice, &ReportChoicePanel::reportChosen, this,
                 &ReportForm::showChosenReport);
  connectGuarded(dialogs, m_choice, &ReportChoicePanel::eventChosen, this,
                 &ReportForm::chooseEvent);
  connectGuarded(dialogs, m_choice, &ReportChoicePanel::sortChosen, this, &ReportForm::sortGuests);
  connectGuarded(dialogs, m_choice, &ReportChoicePanel::printClicked, this,
                 &ReportForm::printReport);
  connectGuarded(dialogs, m_checks, &FieldCheckList::checkClicked, this, &ReportForm::toggleField);
}

Table& ReportForm::guests() const { return m_context.data().guests; }

const QList<ReportEntry>& ReportForm::entries() const { return m_choice->entries(); }

int ReportForm::selectedEntry() const { return m_choice->selectedEntry(); }

void ReportForm::selectEntry(int k) { m_choice->selectEntry(k); }

// The order matters here. Pending edits are posted first, then the event captions are reloaded,
// then field positions and checks are reset. The tree is built once, and finally entry 0 is
// selected so that applyReportSelection runs with the new event.
void ReportForm::pageShown() {
  Table& t = guests();
  m_choice->resetSort();
  if (t.isOpen()) {
    // Edits left open on the guest table are settled before applyReportSelection changes its
    // filter.
    dropBlankNewGuest(t);
    if (t.isEditing())
      t.post();
  }

  Table& settings = m_context.data().settings;
  QStringList captions;
  for (const QString& caption : SettingsRecord::eventCaptions(settings))
    captions << caption.trimmed();
  m_choice->fillEvents(captions);
  // Event numbers start at 1. Each showing starts again at the first event, to match the selector
  // just refilled.
  m_event = 1;

  // The gift entry has an empty field, and a closed table has no field indexes, so both keep -1.
  for (int i = 0; i < fieldChecks().size(); ++i)
    m_fieldPositions[i] =
        fieldChecks()[i].field.isEmpty() || !t.isOpen() ? -1 : t.fieldIndex(fieldChecks()[i].field);
  // The checks go back to their defaults, then the grid's column visibility is made to match them.
  resetFieldChecks();
  applyFieldChecks();

  // Built only on the first showing. Guest-of captions 3 to 6 feed the named groups and menu
  // captions 1 to 8 feed the menu entries, so later caption changes do not reach the tree.
  if (!m_treeFilled) {
    QStringList groups, menus;
    for (int i = 3; i <= 6; ++i)
      groups << SettingsRecord::readText(settings,
                                         SettingsField::numbered(SettingsField::GuestOfCaption, i));
    for (int m = 1; m <= 8; ++m)
      menus << SettingsRecord::readText(settings,
                                        SettingsField::numbered(SettingsField::MenuCaption, m));
    m_choice->buildTree(reportEntries(groups, menus));
    m_treeFilled = true;
  }
  // Binds only once, on the first showing with an open table. After that, chooseEvent rebinds it
  // for each event chosen.
  if (!m_giftPanel->isBound() && t.isOpen())
    m_giftPanel->bindEvent(m_event);

  m_choice->collapseTree();
  if (selectedEntry() == 0 && m_choice->hasSelection())
    applyReportSelection(); // selecting it again would not announce a change
  else
    selectEntry(0);
}

// The grid is hidden while the columns are unhidden, inside the frozen scope, so it redraws once.
// The frozen scope ends before the sort is reset.
void ReportForm::pageLeaving() {
  {
    FrozenControls frozen(guests());
    QTableView* grid = m_report->grid();
    grid->hide();
    // takeHidden hands back every check that has a taken slot and frees those slots. pageShown and
    // applyFieldChecks then start from an empty set.
    for (int check : m_hidden.takeHidden()) {
      // A check outside the check list would index past fieldChecks(), so it is skipped.
      if (check >= fieldChecks().size())
        continue;
      // A check whose field has no report column, such as the gift entry, gives -1 and is left
      // alone.
      const int column = reportColumnOf(fieldChecks()[check].field);
      if (column >= 0)
        grid->setColumnHidden(column, false);
    }
    grid->show();
  }
  m_choice->resetSort();
}

void ReportForm::resetFieldChecks() { m_checks->resetToDefaults(); }

// Bound controls are disabled only when the table is open. The gift check has no grid column, so
// it drives the gift panel instead of a column.
void ReportForm::applyFieldChecks() {
  Table& t = guests();
  const bool open = t.isOpen();
  if (open)
    t.disableControls();
  for (int i = 0; i < m_checks->count(); ++i)
    if (i != GiftCheck)
      setFieldVisible(i, m_checks->isChecked(i));
  if (open)
    t.enableControls();
  m_giftPanel->setVisible(m_checks->isChecked(GiftCheck));
}

// When the field has no grid column, the method returns before m_hidden is touched. For example,
// the gift check's empty field matches no column, so reportColumnOf gives -1.
void ReportForm::setFieldVisible(int check, bool visible) {
  const int column = reportColumnOf(fieldChecks()[check].field);
  if (column < 0)
    return;
  m_report->grid()->setColumnHidden(column, !visible);
  m_hidden.set(check, visible, m_fieldPositions[check]);
}

// Old counts are hidden first, so a report that shows none leaves none behind. With a closed
// table, only the selection and the event selector are updated; no filter is applied.
void ReportForm::applyReportSelection() {
  WaitCursor wait;
  Table& t = guests();
  m_report->hideCounts();
  const bool smart = m_choice->smartFieldSelect();
  // With smart field select on, the checks return to defaults, and the report's own checks are
  // added on top further down.
  if (smart)
    resetFieldChecks();

  const int k = selectedEntry();
  const QString eventCaption = m_choice->eventCaption();
  // selectReport only computes. It turns entry k and event m_event into the filter, hint, smart
  // checks and count mode, and the rest of this method applies them.
  m_selection = selectReport(entries(), k, m_event, eventCaption);
  m_choice->showEventSelector(m_selection.eventSelectorVisible);

  if (!t.isOpen())
    return;
  if (m_selection.showAll) {
    t.setFilter(QString());
    t.setFiltered(false);
    if (smart)
      applyFieldChecks();
    return;
  }
  m_report->setHint(m_selection.hint);
  if (m_selection.group)
    return; // the filter in force stays; the new checks wait for a report kind

  if (smart) {
    for (int check : m_selection.smartChecks)
      m_checks->setChecked(check, true);
    applyFieldChecks();
  }
  {
    FrozenControls frozen(t);
    t.setFilter(m_selection.filter);
    t.setFiltered(true);
  }
  QCoreApplication::processEvents();
  m_report->showHint();

  // Head-count kinds walk the filtered table to count adults, children and ages, and the hint is
  // rebuilt from the invitation or reply mode. Other kinds show the record count, plus companion
  // records when the selection has a companion filter.
  if (m_selection.countsHeads()) {
    const HeadCount count = countHeads(t, entries()[k].kind, m_event);
    m_report->setHint(countedHint(m_selection, eventCaption));
    m_report->showAges(agesLines(count));
    m_report->showCount(headCountSummary(count));
  } else {
    m_report->showCount(countIndividuals(t, m_selection));
  }
}

void ReportForm::showChosenReport() {
  applyReportSelection();
  // Nothing for the gift panel to show when the filter admits no guests.
  if (guests().isOpen() && guests().recordCount() == 0)
    m_giftPanel->hide();
}

// A negative index means the selector has no item chosen. The index starts at 0 while events start
// at 1, so index 2 chooses event 3.
void ReportForm::chooseEvent(int index) {
  if (index < 0)
    return;
  // Under "Show All Records" an event choice has no effect. The user is told, and the selector,
  // m_event and the gift panel all go back to event 1.
  if (selectedEntry() == 0) {
    m_context.dialogs().inform(ShowAllMessage);
    m_choice->chooseFirstEvent();
    m_event = 1;
    m_giftPanel->bindEvent(m_event);
    return;
  }
  m_event = index + 1;
  // The guest menu column is allowed only for event 1. Leaving event 1 unchecks and hides it, the
  // same rule toggleField enforces when the box is ticked.
  if (m_event != 1 && m_checks->isChecked(GuestMenuCheck)) {
    m_checks->setChecked(GuestMenuCheck, false);
    setFieldVisible(GuestMenuCheck, false);
  }
  applyReportSelection();
  // The gift panel always shows the chosen event's gift, whether or not it is visible now.
  m_giftPanel->bindEvent(m_event);
  // A checked gift box still shows the panel only when the filtered table has guests.
  if (m_checks->isChecked(GiftCheck))
    m_giftPanel->setVisible(guests().isOpen() && guests().recordCount() > 0);
}

void ReportForm::toggleField(int check, bool checked) {
  // The gift check maps to the panel, not a column. Under "Show All Records" it is refused and
  // unchecked again.
  if (check == GiftCheck) {
    if (selectedEntry() == 0) {
      m_context.dialogs().inform(GiftShowAllMessage);
      m_giftPanel->hide();
      m_checks->setChecked(GiftCheck, false);
      return;
    }
    m_giftPanel->setVisible(checked);
    return;
  }
  // Only ticking is refused away from event 1; unticking always goes through.
  if (check == GuestMenuCheck && m_event != 1 && checked) {
    m_context.dialogs().inform(MenuEventMessage);
    m_checks->setChecked(GuestMenuCheck, false);
    return;
  }
  // Controls are frozen only when the table is open; otherwise the column is toggled directly.
  if (guests().isOpen()) {
    FrozenControls frozen(guests());
    setFieldVisible(check, checked);
  } else {
    setFieldVisible(check, checked);
  }
}

void ReportForm::sortGuests(int index) {
  // A negative index means no sort is chosen, and a closed table has nothing to sort.
  if (index < 0 || !guests().isOpen())
    return;
  m_choice->applySort(guests());
}

// Nothing is printed when the table is closed or the font dialog is cancelled.
void ReportForm::printReport(PrintTarget target) {
  Table& t = guests();
  if (!t.isOpen())
    return;
  ReportPrintOptions options;
  options.giftOption = m_checks->isChecked(GiftCheck);
  const std::optional<QFont> font =
      m_context.dialogs().chooseFont(QFont(QStringLiteral("Arial"), 10), this);
  if (!font)
    return;
  options.font = *font;
  options.landscape = m_choice->landscape();
  const QHeaderView* header = m_report->grid()->horizontalHeader();
  // Columns are walked in visual order, so the printout follows columns the user dragged, and
  // hidden columns are left out. The logical index maps into reportColumns() because the model's
  // columns were built from that list in order.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical))
      options.columns.append({reportColumns()[logical].field, header->sectionSize(logical)});
  }
  options.hint = m_report->hint();
  options.showAll = selectedEntry() == 0;
  options.event = m_event;
  // Without a screen, the default of 96 stays. drawReport uses this value to turn on-screen pixel
  // widths into printer dots.
  if (const QScreen* s = screen())
    options.screenDpi = qRound(s->logicalDotsPerInchX());

  QList<ReportPrintRow> rows;
  // read fills rows and options.calligrapher, and draw prints from them, so read has to run before
  // draw.
  const auto read = [&] {
    // Asked once the print dialog is confirmed; nobody at a print folder's printer answers.
    if (m_checks->isChecked(AddresseeCheck) && !printsToFolder(m_context.printer()))
      options.calligrapher = CalligrapherDialog::ask(m_context.dialogs(), this);
    rows = readReportRows(t, options);
  };
  runPrintJob(PrintServices::of(m_context), target, this,
              {.stopWindow = true, .read = read, .draw = [&](PrinterCanvas& canvas) {
                 return drawReport(canvas, rows, options, printControl(m_context));
               }});
}
