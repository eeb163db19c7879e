// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/teventform.h"

#include "events/calendarmonths.h"
#include "events/eventlistopener.h"
#include "events/teventdateform.h"
#include "events/todomodel.h"
#include "events/todoprinter.h"
#include "events/todotable.h"
#include "events/trbcalendar.h"
#include "events/ttodoshowonlyform.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/appcontext.h"
#include "shell/clock.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/frozencontrols.h"
#include "shell/guarded.h"
#include "shell/readablecolor.h"
#include "shell/recordnavigator.h"
#include "shell/settingsrecord.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Posts only when the table is open and holding an edit; a store failure is logged and never
// reaches the user.
void postIgnoringErrors(Table& table) {
  try {
    if (table.isOpen() && table.isEditing())
      table.post();
  } catch (const StoreError& error) {
    // Deliberately past: the record stays in edit and the next move or the closing save posts it.
    logIgnoredError(table.tableName(), "post", error);
  }
}

// With no valid background, only the text colour is set, adjusted to read well on the window
// colour. Otherwise the text colour is adjusted against the given background.
void colorButton(QRadioButton* button, const QColor& background, const QColor& text) {
  if (!background.isValid()) {
    const QColor readable = readableOn(text, button->palette().color(QPalette::Window));
    button->setStyleSheet(
        QStringLiteral("QRadioButton { color: %1; padding: 2px; }").arg(readable.name()));
    return;
  }
  button->setStyleSheet(
      QStringLiteral("QRadioButton { background-color: %1; color: %2; padding: 2px; }")
          .arg(background.name(), readableOn(text, background).name()));
}

} // namespace

Table& TEventForm::toDo() { return m_context.data().toDo; }
Table& TEventForm::settings() { return m_context.data().settings; }
AppState& TEventForm::state() { return m_context.state(); }

// Captions and dates come from the single settings record, read through SettingsRecord.
QString TEventForm::settingsText(const QString& field) const {
  return SettingsRecord::readText(m_context.data().settings, field);
}

// The grid, with a say over its open cell editor: an edit is written before the program
// moves the cursor, and dropped when the cursor has already moved under it.
class ToDoGrid : public QTableView {
public:
  using QTableView::QTableView;

  // Writes the open editor's text into the model, then closes the editor without moving to another
  // cell, so the store sees the typing before the cursor is moved by code.
  void commitEdit() {
    if (QWidget* editor = openEditor()) {
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
  // RevertModelCache throws away what the editor holds, so text typed for one record is not
  // written into the record the table has just moved to.
  void discardEdit() {
    if (QWidget* editor = openEditor())
      closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }

private:
  // Returns an editor only while the view is in its editing state, and only the one on the current
  // cell.
  QWidget* openEditor() const {
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
  }
};

namespace {
// Hints for the line under the grid, picked by wwDBGrid1ColEnter from the column just entered.
const QString kByHint = QStringLiteral("Click On or <Space-Bar> to Check/Uncheck");
const QString kItemHint =
    QStringLiteral("Type Any Character or Press <F2> to Edit 'Items' Field - ESC to Cancel Edit");
const QString kDaysHint = QStringLiteral("Cannot Edit 'By Days' Field");
const QString kInitHint =
    QStringLiteral("Type Any Character or Press <F2> to Edit 'Assign To' Field");
const QString kByDateHint =
    QStringLiteral("Type Any Character or Press <F2> to Edit 'Do By Date' Field");
} // namespace

TEventForm::TEventForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context) {
  setObjectName(QStringLiteral("EventForm"));
  // The to-do table's handlers are installed before any model, grid or binding reads the table.
  installToDoHandlers(toDo(), m_context.state(), m_context.clock());

  m_calendar = new TRBCalendar(m_context.clock(), this);
  m_calendar->setObjectName(QStringLiteral("RBCalendar1"));
  connectGuarded(m_context.dialogs(), m_calendar, &TRBCalendar::OnSelectionChange, this,
                 &TEventForm::RBCalendar1SelectionChange);

  m_model = new ToDoModel(m_context.dialogs(), toDo(), this);
  m_grid = new ToDoGrid(this);
  m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
  m_grid->setAccessibleName(QStringLiteral("To-do list"));
  m_grid->setModel(m_model);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_grid->setWordWrap(true);
  m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  m_grid->verticalHeader()->setFixedWidth(12);
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grid->horizontalHeader()->setHighlightSections(false);
  // Row height is the font height plus 6 pixels. For a 16-pixel font that is 22, and Double Lines
  // later raises it to 22 * 18 / 10 = 39.
  m_normalRowHeight = m_grid->fontMetrics().height() + 6;
  m_grid->verticalHeader()->setMinimumSectionSize(m_normalRowHeight);
  m_grid->verticalHeader()->setDefaultSectionSize(m_normalRowHeight);
  // The cell the user is on: navy, over the current row's blue.
  QPalette gridPalette = m_grid->palette();
  gridPalette.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
  gridPalette.setColor(QPalette::HighlightedText, Qt::white);
  m_grid->setPalette(gridPalette);
  // The model is given the grid's button colour, which it can use for cell backgrounds.
  m_model->setButtonFace(m_grid->palette().color(QPalette::Button));
  // The filter catches Enter and Resize on the grid; see eventFilter.
  m_grid->installEventFilter(this);
  // Moving the view's current cell moves the table's record. The column hint changes only when the
  // column itself changes, not on a row change within the same column.
  connectGuarded(m_context.dialogs(), m_grid->selectionModel(),
                 &QItemSelectionModel::currentChanged, this,
                 [this](const QModelIndex& current, const QModelIndex& previous) {
                   onViewCurrentChanged();
                   if (current.isValid() && current.column() != previous.column())
                     wwDBGrid1ColEnter(current.column());
                 });
  // The reverse direction: when code moves the table's record, the view follows in
  // onTableRecordChanged.
  connectGuarded(m_context.dialogs(), &toDo(), &Table::recordChanged, this,
                 &TEventForm::onTableRecordChanged);
  // Cell editors are children of the grid, so isAncestorOf treats focus in an editor as focus in
  // the grid. Only a move from inside the grid to somewhere outside counts as leaving it and posts
  // the record.
  connectGuarded(m_context.dialogs(), qApp, &QApplication::focusChanged, this,
                 [this](QWidget* old, QWidget* now) {
                   const auto inGrid = [this](QWidget* w) {
                     return w && (w == m_grid || m_grid->isAncestorOf(w));
                   };
                   if (inGrid(old) && !inGrid(now))
                     wwDBGrid1Exit();
                 });

  m_gridHint = new QLabel(this);
  m_gridHint->setObjectName(QStringLiteral("GridHint"));
  m_gridHint->setStyleSheet(
      QStringLiteral("color: %1;")
          .arg(readableOn(QColor(0, 0, 0x80), palette().color(QPalette::Window)).name()));

  // The date dialog and the show-only dialog are built once and reused each time they are needed.
  m_dateForm = new TEventDateForm(m_context.dialogs(), this);
  m_showOnlyForm = new TToDoShowOnlyForm(toDo(), m_context.dialogs(), this);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(createDatePanel(), 1);
  top->addWidget(m_calendar, 0, Qt::AlignTop);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(createNavigator());
  bottom->addSpacing(12);
  bottom->addWidget(m_gridHint, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addWidget(createEventButtons());
  layout->addWidget(m_grid, 1);
  layout->addLayout(bottom);
}

// Closing the screen follows the same order as leaving the page: the open edit is committed, the
// blank new item is dropped, and the rest is posted.
TEventForm::~TEventForm() { FormClose(); }

QTableView* TEventForm::grid() const { return m_grid; }

QWidget* TEventForm::createDatePanel() {
  auto* panel = new QWidget(this);
  m_dateLabel = new QLabel(QStringLiteral("Date"), panel);
  m_dateLabel->setObjectName(QStringLiteral("TodaysDate"));
  QFont bold = m_dateLabel->font();
  bold.setBold(true);
  m_dateLabel->setFont(bold);
  m_dateBox = new QLineEdit(panel);
  m_dateBox->setObjectName(QStringLiteral("CoverWedDay"));
  m_dateBox->setAccessibleName(QStringLiteral("Event date"));
  m_dateBox->setMaxLength(16);
  // The box is wide enough for "00/00/000000" plus 12 pixels, which covers a four-digit year with
  // one spare character on each part.
  m_dateBox->setFixedWidth(
      m_dateBox->fontMetrics().horizontalAdvance(QStringLiteral("00/00/000000")) + 12);
  // Focus in, focus out and Enter on the date box are handled in eventFilter.
  m_dateBox->installEventFilter(this);
  m_daysToGo = new QLabel(panel);
  m_daysToGo->setObjectName(QStringLiteral("DaysToGo"));
  m_daysToGo->setFont(bold);
  m_dateHint = new QLabel(QStringLiteral("change event date here"), panel);
  m_dateHint->setObjectName(QStringLiteral("DateHint"));
  m_dateHint->setStyleSheet(QStringLiteral("color: gray;"));

  m_doubleLinesButton = new QPushButton(QStringLiteral("&Double Lines"), panel);
  m_doubleLinesButton->setObjectName(QStringLiteral("ToDoDoubleLinesBtn"));
  connectGuarded(m_context.dialogs(), m_doubleLinesButton, &QPushButton::clicked, this,
                 &TEventForm::ToDoDoubleLinesBtnClick);
  m_showButton = new QPushButton(QStringLiteral("&Show/Print Only - Off"), panel);
  m_showButton->setObjectName(QStringLiteral("ShowButton"));
  connectGuarded(m_context.dialogs(), m_showButton, &QPushButton::clicked, this,
                 &TEventForm::ShowButtonClick);
  m_printButton = new QPushButton(QStringLiteral("&Print"), panel);
  m_printButton->setObjectName(QStringLiteral("ToDoPrintBtn"));
  // Print and Preview share one handler and differ only in the PrintTarget they pass.
  connectGuarded(m_context.dialogs(), m_printButton, &QPushButton::clicked, this,
                 [this] { ToDoPrintBtnClick(); });
  m_printPreviewButton = new QPushButton(QStringLiteral("Preview"), panel);
  m_printPreviewButton->setObjectName(QStringLiteral("ToDoPreviewBtn"));
  connectGuarded(m_context.dialogs(), m_printPreviewButton, &QPushButton::clicked, this,
                 [this] { ToDoPrintBtnClick(PrintTarget::Preview); });
  m_worksheetButton = new QPushButton(QStringLiteral("Changes Worksheet - Print"), panel);
  m_worksheetButton->setObjectName(QStringLiteral("BitBtn1"));
  connectGuarded(m_context.dialogs(), m_worksheetButton, &QPushButton::clicked, this,
                 [this] { BitBtn1Click(); });
  m_worksheetPreviewButton = new QPushButton(QStringLiteral("Preview"), panel);
  m_worksheetPreviewButton->setObjectName(QStringLiteral("WorksheetPreviewBtn"));
  connectGuarded(m_context.dialogs(), m_worksheetPreviewButton, &QPushButton::clicked, this,
                 [this] { BitBtn1Click(PrintTarget::Preview); });

  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(4);
  dateRow->addWidget(m_dateLabel);
  dateRow->addWidget(m_dateBox);
  dateRow->addWidget(m_daysToGo, 1);

  auto* buttons = new QGridLayout;
  buttons->setSpacing(4);
  buttons->addWidget(m_showButton, 0, 0);
  buttons->addWidget(m_doubleLinesButton, 0, 1);
  buttons->addWidget(m_printButton, 1, 0);
  buttons->addWidget(m_printPreviewButton, 1, 1);
  buttons->addWidget(m_worksheetButton, 2, 0);
  buttons->addWidget(m_worksheetPreviewButton, 2, 1);
  buttons->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(dateRow);
  layout->addWidget(m_dateHint);
  layout->addStretch(1);
  layout->addLayout(buttons);
  return panel;
}

QWidget* TEventForm::createEventButtons() {
  auto* box = new QWidget(this);
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);
  m_buttonGroup = new QButtonGroup(this);
  m_buttonGroup->setExclusive(true);
  // A slightly smaller face lets captions as long as "Bridesmaids' Luncheon" fit five across.
  QFont captionFont = font();
  captionFont.setPointSizeF(captionFont.pointSizeF() * 0.9);
  // Each button's id in the group equals its event number, so idClicked hands RadioButton1Click
  // the event directly.
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    auto* button = new QRadioButton(box);
    button->setFont(captionFont);
    button->setObjectName(QStringLiteral("RadioButton%1").arg(event));
    // With the width policy Ignored, the equal column stretches decide each button's width, and a
    // long caption is cut short instead of widening the grid.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_buttonGroup->addButton(button, event);
    m_buttons[event] = button;
    // Events 1 to 5 on the first row; 6 to 9 and then the miscellaneous list below.
    const int slot = event == 0 ? 9 : event - 1;
    layout->addWidget(button, slot / 5, slot % 5);
  }
  for (int column = 0; column < 5; ++column)
    layout->setColumnStretch(column, 1);
  // The wedding's button, event 1, starts out checked.
  m_buttons[1]->setChecked(true);
  connectGuarded(m_context.dialogs(), m_buttonGroup, &QButtonGroup::idClicked, this,
                 &TEventForm::RadioButton1Click);
  return box;
}

QWidget* TEventForm::createNavigator() {
  auto* navigator = new RecordNavigator(toDo(), m_context.dialogs(), this);
  navigator->setObjectName(QStringLiteral("wwDBNavigator1"));
  navigator->setNoun(QStringLiteral("item"));
  navigator->setButtonSize(QSize(25, 22));
  navigator->layout()->setSpacing(1);
  // Items are posted as they are typed and dropped when left blank: no Post button.
  navigator->button(RecordNavigator::Post)->hide();
  // Insert, Delete and Cancel run this screen's own steps, so blank new items are tracked and
  // dropped.
  navigator->setStep(RecordNavigator::Insert, [this] { insertItem(); });
  navigator->setStep(RecordNavigator::Delete, [this] { deleteItem(); });
  navigator->setStep(RecordNavigator::Cancel, [this] { cancelEdit(); });
  // Before any navigator step, an open cell edit is committed so its text is not lost when the
  // record moves.
  connectGuarded(m_context.dialogs(), navigator, &RecordNavigator::aboutToStep, this,
                 [this] { m_grid->commitEdit(); });
  connectGuarded(m_context.dialogs(), navigator, &RecordNavigator::clicked, this,
                 [this] { m_grid->setFocus(); });
  return navigator;
}

// --- Page handling ----------------------------------------------------------------------

void TEventForm::pageShown() {
  // With a list already open, only the captions and the rows are refreshed, since captions can be
  // edited elsewhere.
  if (toDo().isOpen()) {
    LoadEventCaptions();
    m_model->reload();
    return;
  }
  state().currentEvent = 1;
  if (!state().toDoOpenFailed)
    FormShow();
}

void TEventForm::pageLeaving() { FormClose(); }

void TEventForm::FormShow() {
  m_dateBox->setToolTip(QStringLiteral("Use ") + m_context.dateFormat().pattern() +
                        QStringLiteral("  (4 digit year)  format - TAB when done"));
  if (!toDo().isOpen()) {
    state().toDoOpenFailed = false;
    {
      // The blocker keeps checking the button from calling RadioButton1Click while the list is
      // opened here.
      const QSignalBlocker quiet(m_buttonGroup);
      m_buttons[state().currentEvent]->setChecked(true);
    }
    OpenEventList(false);
    if (state().toDoOpenFailed)
      return;
  }
  // Coming back to the page always returns the grid to single-line rows.
  if (m_doubleLines) {
    m_doubleLines = false;
    m_grid->verticalHeader()->setDefaultSectionSize(m_normalRowHeight);
    m_doubleLinesButton->setText(QStringLiteral("&Double Lines"));
  }
  SizeColumns();
  LoadEventCaptions();
  // The calendar starts a month before today, so today falls in its second month.
  const QDate first = monthBefore(m_context.clock().today());
  // While busy, handlers that check state().busy, such as RBCalendar1SelectionChange, ignore the
  // selection changes set off here.
  BusyGuard busy(m_context.state());
  m_calendar->setFirstMonth(first.year(), first.month());
  m_calendar->SetSelection(QDate(), QDate());
}

void TEventForm::FormClose() {
  // Order matters: the editor's text is committed first, then a new item still left blank is
  // dropped, and only then is the record posted.
  m_grid->commitEdit();
  dropEmptyNewItem();
  postIgnoringErrors(toDo());
}

// --- Opening a list ---------------------------------------------------------------------

QString TEventForm::eventCaption(int event) const {
  return settingsText(ToDoTable::captionField(event));
}

// Both the date box on the page and the dialog's date box are bound to the same settings field, so
// they edit the same value. The page's binding is made once and then re-pointed to each event's
// field.
void TEventForm::bindDateBoxes(int event) {
  const QString field = ToDoTable::dateField(event);
  if (m_dateBinding)
    m_dateBinding->setField(field);
  else
    m_dateBinding = FieldBinding::bind(m_context.dialogs(), m_dateBox, settings(), field);
  m_dateForm->bindDate(settings(), field);
}

// Rebinds first, because the opener may ask about a different event than the current one, such as
// the wedding when falling back.
std::optional<QDate> TEventForm::runDateEntry(int event) {
  bindDateBoxes(event);
  return m_dateForm->askDate(eventCaption(event));
}

// A fresh opener is built on each call over the same tables, state and date format.
EventListOpener TEventForm::listOpener() {
  return EventListOpener(toDo(), settings(), state(), m_context.dateFormat());
}

void TEventForm::OpenEventList(bool rebuild) {
  dropEmptyNewItem();
  // The buttons are coloured before opening, so a failed open still leaves them up to date.
  ColorEventButtons();
  bindDateBoxes(state().currentEvent);
  EventListOpener opener = listOpener();
  const EventListOpener::Prompts prompts{
      [this](int event) { return runDateEntry(event); },
      [this](const QString& message) { m_context.dialogs().showError(message); }};
  const std::optional<EventListOpener::Plan> plan =
      opener.plan(state().currentEvent, rebuild, prompts);
  // The opener returns no plan when the wedding's date is also missing.
  if (!plan) {
    // Without the wedding's date there is no list to show: the page gives up.
    state().toDoOpenFailed = true;
    toDo().close();
    return;
  }
  // The opener fell back to the wedding's list, so the page switches its buttons and bindings to
  // it.
  if (plan->event != state().currentEvent)
    showChosenEvent(plan->event);
  // m_eventDate is set before opening, since the countdown and CoverWedDayExit both read it.
  m_eventDate = plan->eventDate;
  {
    BusyGuard busy(m_context.state());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      opener.open(*plan, m_context.clock().today());
    } catch (const StoreError& error) {
      // The wait cursor is restored before the error dialog appears.
      QApplication::restoreOverrideCursor();
      showOpenFailure(error.message());
      return;
    }
    // Runs inside the busy guard, so handlers that check busy skip the record moves the reload
    // sets off.
    showOpenedList();
    QApplication::restoreOverrideCursor();
  }
  // Called after the guard is released, because SizeColumns returns early while busy.
  SizeColumns();
}

// The opener fell back to another event's list: its button becomes the chosen one.
void TEventForm::showChosenEvent(int event) {
  state().currentEvent = event;
  {
    BusyGuard busy(m_context.state());
    // Checking the button while busy makes any handler that checks busy, such as
    // RadioButton1Click, return early.
    m_buttons[event]->setChecked(true);
  }
  ColorEventButtons();
  bindDateBoxes(event);
}

void TEventForm::showOpenedList() {
  // Recording the open record's id means the first recordChanged after opening is not taken as
  // leaving a new item.
  m_lastRecordId = toDo().recordId();
  m_model->reload();
  m_grid->setCurrentIndex(m_model->index(0, int(ToDoColumn::Item)));
  updateCountdown();
  updateShowButton();
  m_grid->setFocus();
}

void TEventForm::showOpenFailure(const QString& message) {
  toDo().close();
  // Reloading the model after closing empties the grid.
  m_model->reload();
  m_context.dialogs().showError(message);
  state().toDoOpenFailed = true;
}

void TEventForm::updateCountdown() {
  // Event 0, the miscellaneous list, has no date of its own, so its date box and countdown are
  // hidden.
  const bool dated = state().currentEvent != 0;
  m_dateBox->setVisible(dated);
  m_dateHint->setVisible(dated);
  if (!dated) {
    m_dateLabel->clear();
    m_daysToGo->clear();
    return;
  }
  m_dateLabel->setText(QStringLiteral("Date"));
  // A negative count means the date has passed. For example, today 1 March and event 31 March
  // gives "  in 30 days".
  m_daysToGo->setText(QStringLiteral("  in ") +
                      QString::number(m_context.clock().today().daysTo(m_eventDate)) +
                      QStringLiteral(" days"));
}

void TEventForm::updateShowButton() {
  const bool on = toDo().isOpen() && toDo().filtered();
  m_showButton->setText(on ? QStringLiteral("&Show/Print Only - ON")
                           : QStringLiteral("&Show/Print Only - Off"));
  // The yellow face shows that a show-only filter is active on the table.
  m_showButton->setStyleSheet(on ? QStringLiteral("color: black; background-color: yellow;")
                                 : QString());
}

void TEventForm::ColorEventButtons() {
  const QColor face = palette().color(QPalette::Button);
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    QRadioButton* button = m_buttons[event];
    // The checked event is always blue. The others are red when overdue, yellow when due soon, and
    // plain otherwise, as read from each list's file in the data folder.
    if (button->isChecked()) {
      colorButton(button, QColor(Qt::blue), QColor(Qt::white));
      continue;
    }
    EventDue due = EventDue::None;
    try {
      due = eventDueState(state().dataDirectory, event);
    } catch (const StoreError& error) {
      // A damaged list says so when it is opened; its button just stays plain.
      logIgnoredError(ToDoTable::fileName(event), "reading the due state", error);
    }
    if (due == EventDue::Overdue)
      colorButton(button, QColor(Qt::red), QColor(Qt::white));
    else if (due == EventDue::DueSoon)
      colorButton(button, QColor(Qt::yellow), QColor(Qt::black));
    else
      colorButton(button, face, QColor(Qt::black));
  }
}

void TEventForm::LoadEventCaptions() {
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    const QString caption = eventCaption(event);
    QRadioButton* button = m_buttons[event];
    // An ampersand in a caption is text, not a shortcut.
    button->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setToolTip(caption);
    // An unnamed event still gets an accessible name, such as "Event 7".
    button->setAccessibleName(caption.isEmpty() ? QStringLiteral("Event %1").arg(event) : caption);
  }
}

void TEventForm::SizeColumns() {
  // Sizing is skipped while busy or with no list open; OpenEventList sizes again once the guard is
  // released.
  if (state().busy || !toDo().isOpen())
    return;
  const QFontMetrics metrics = m_grid->fontMetrics();
  const int padding = 10;
  QHeaderView* header = m_grid->horizontalHeader();
  header->resizeSection(int(ToDoColumn::By), 22);
  header->resizeSection(int(ToDoColumn::Days),
                        metrics.horizontalAdvance(QStringLiteral("000000")) + padding);
  header->resizeSection(int(ToDoColumn::ByDate),
                        metrics.horizontalAdvance(QStringLiteral("000/00/00000")) + padding);
  header->resizeSection(int(ToDoColumn::Init),
                        metrics.horizontalAdvance(QStringLiteral("000Assign To000")) + padding);
  int used = 0;
  // Adds up the fixed widths of all columns before Item.
  for (int column = 0; column < int(ToDoColumn::Item); ++column)
    used += header->sectionSize(column);
  // The room left inside the grid's frame, not counting the row header and the vertical scroll
  // bar.
  const int available = m_grid->width() - 2 * m_grid->frameWidth() -
                        m_grid->verticalHeader()->width() -
                        m_grid->verticalScrollBar()->sizeHint().width();
  // Item takes whatever room is left, and never less than 80 pixels. For a 700-pixel grid with a
  // 1-pixel frame, a 12-pixel header and a 16-pixel bar, available is 670; if the other columns
  // use 300, Item gets 370.
  header->resizeSection(int(ToDoColumn::Item), std::max(80, available - used));
}

// --- Event buttons ----------------------------------------------------------------------

void TEventForm::RadioButton1Click(int event) {
  // Busy means the button was checked by code, not clicked by the user.
  if (state().busy)
    return;
  m_grid->commitEdit();
  try {
    // A record in edit whose Item is empty is cancelled instead of being posted as a blank line.
    if (toDo().isOpen() && toDo().isEditing()) {
      if (toDo().asString(ToDoField::Item).isEmpty())
        toDo().cancel();
    }
  } catch (const StoreError& error) {
    // A blank item that cannot be cancelled is dropped or posted below.
    logIgnoredError(toDo().tableName(), "dropping a blank new item", error);
  }
  dropEmptyNewItem();
  postIgnoringErrors(toDo());

  // The wedding always has its list, whatever its caption says.
  if (event != 1 && eventCaption(event).trimmed().isEmpty()) {
    m_context.dialogs().message(
        QStringLiteral(
            "This Event Has Not Been Named\n\nEdit Event Captions in the Guest List Tab"),
        QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    m_buttons[1]->setChecked(true);
    RadioButton1Click(1);
    m_grid->setFocus();
    return;
  }
  state().currentEvent = event;
  // The button can be unchecked here when this was called from code, as in the unnamed-event case;
  // the blocker stops a second click signal.
  if (!m_buttons[event]->isChecked()) {
    const QSignalBlocker quiet(m_buttonGroup);
    m_buttons[event]->setChecked(true);
  }
  OpenEventList(false);
  // Moves to the item nearest the calendar's selected day in the newly opened list.
  if (toDo().isOpen())
    RBCalendar1SelectionChange();
}

// --- Event date box ---------------------------------------------------------------------

void TEventForm::CoverWedDayEnter() {
  hideGridHints();
  // While the box has focus, the countdown label shows how to finish instead of the day count.
  m_daysToGo->setText(QStringLiteral(" <TAB> - Done"));
}

void TEventForm::CoverWedDayExit() {
  // m_inDateExit guards against the dialogs below taking focus from the box and setting off a
  // second exit while this one runs.
  if (state().busy || m_inDateExit)
    return;
  m_inDateExit = true;
  // The event is read before OpenEventList, which can switch to another event.
  const int n = state().currentEvent;
  if (m_dateBinding)
    m_dateBinding->commit();
  // The date typed stays in the settings record whatever is decided about the list.
  postIgnoringErrors(settings());

  const QString text = m_dateBox->text().trimmed();
  const QDate date = m_context.dateFormat().parse(text);
  // An unparsable date is reported, but the text has already been written to the settings record
  // above.
  if (!date.isValid()) {
    m_context.dialogs().message(QStringLiteral("'%1' is not a valid date.").arg(text), QString(),
                                Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    m_inDateExit = false;
    return;
  }
  // The typed date is compared with the date the open list was built from. If the user declines to
  // start over, m_eventDate and the list stay as they were.
  if (date != m_eventDate) {
    const QDate oldDate = m_eventDate;
    const auto answer =
        m_context.dialogs().message(QStringLiteral("Event Day Changed. Do you want to start over?"),
                                    QStringLiteral("Reset ToDo List Dates"),
                                    Dialogs::Buttons::OkCancel, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Ok) {
      OpenEventList(true);
      // Only a rebuilt wedding list shifts the miscellaneous list, by the days moved. For example,
      // 10 June to 17 June shifts by 7.
      if (n == 1 && toDo().isOpen())
        redateMiscellaneous(int(oldDate.daysTo(date)));
    }
  }
  // The count uses m_eventDate, which changes only when the list is reopened.
  m_daysToGo->setText(QStringLiteral("  ") +
                      QString::number(m_context.clock().today().daysTo(m_eventDate)) +
                      QStringLiteral(" days"));
  m_grid->setFocus();
  m_inDateExit = false;
}

// The miscellaneous list is dated from the wedding: when the wedding moves and its list
// starts over, the parties, showers and honeymoon move with it, keeping what was ticked.
void TEventForm::redateMiscellaneous(int shiftDays) {
  try {
    // False means there was nothing to move, and the user is told nothing.
    if (!listOpener().redateMiscellaneous(shiftDays, m_eventDate, m_context.clock().today()))
      return;
  } catch (const StoreError& error) {
    m_context.dialogs().showError(error.message());
    return;
  }
  // The miscellaneous dates have moved, so the due colours are worked out again.
  ColorEventButtons();
  m_context.dialogs().message(QStringLiteral("Miscellaneous Dates Also Updated"), QString(),
                              Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

// --- Grid ---------------------------------------------------------------------------------

void TEventForm::showGridHint(const QString& text) { m_gridHint->setText(text); }

// Cleared rather than hidden, so the row under the grid keeps its layout.
void TEventForm::hideGridHints() { m_gridHint->clear(); }

void TEventForm::wwDBGrid1ColEnter(int column) {
  switch (ToDoColumn(column)) {
  case ToDoColumn::By:
    showGridHint(kByHint);
    break;
  case ToDoColumn::Item:
    showGridHint(kItemHint);
    break;
  case ToDoColumn::Days:
    showGridHint(kDaysHint);
    break;
  case ToDoColumn::Init:
    showGridHint(kInitHint);
    break;
  case ToDoColumn::ByDate:
    showGridHint(kByDateHint);
    // On the date column the record is put into edit as soon as the cell is entered, but only when
    // there is a record to edit.
    try {
      if (toDo().isOpen() && !toDo().isEmpty())
        toDo().edit();
    } catch (const StoreError& error) {
      // The grid still takes the typing; the edit starts with the first key.
      logIgnoredError(toDo().tableName(), "edit of the date column", error);
    }
    break;
  }
}

void TEventForm::wwDBGrid1Exit() {
  // Does nothing while busy, because leaving the grid during an open or a print is not the user
  // leaving an item.
  if (!toDo().isOpen() || state().busy)
    return;
  try {
    // Posting refreshes Days of the item just left; an empty list gains no blank item.
    if (!toDo().isEditing() && !toDo().isEmpty())
      toDo().edit();
    toDo().post();
  } catch (const StoreError& error) {
    m_context.dialogs().showError(error.message());
  }
}

void TEventForm::onViewCurrentChanged() {
  if (m_syncingView || !toDo().isOpen())
    return;
  const int row = m_grid->currentIndex().row();
  // The view's row counts from 0 and the table's record number from 1; row 2 matches record 3. A
  // matching row means the move came from the table, so there is nothing to do.
  if (row < 0 || row == toDo().recordNumber() - 1)
    return;
  try {
    toDo().moveTo(row);
  } catch (const StoreError& error) {
    m_context.dialogs().showError(error.message());
  }
}

void TEventForm::onTableRecordChanged() {
  if (!toDo().isOpen())
    return;
  const int row = toDo().recordNumber() - 1;
  if (row >= 0 && row != m_grid->currentIndex().row()) {
    // m_syncingView stops onViewCurrentChanged from moving the table back while the view follows
    // it.
    m_syncingView = true;
    // The cursor moved under the editor, so its text is dropped instead of being written to the
    // new record.
    m_grid->discardEdit();
    // The current column is kept, and column 0 is used when there is no current cell.
    const int column = std::max(m_grid->currentIndex().column(), 0);
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_model->index(row, column));
    m_syncingView = false;
  }
  const qint64 id = toDo().recordId();
  if (id != m_lastRecordId) {
    const qint64 left = m_lastRecordId;
    // m_lastRecordId is updated before the drop, so a recordChanged raised by dropping does not
    // count the same move twice.
    m_lastRecordId = id;
    // Leaving the item just inserted drops it if it is still blank.
    if (left == m_newItemId && left != 0)
      dropEmptyNewItem();
    wwDBGrid1RowChanged();
  }
}

void TEventForm::wwDBGrid1RowChanged() {
  if (state().busy || !toDo().isOpen())
    return;
  // Busy keeps the calendar's own selection signal from moving the table back through
  // RBCalendar1SelectionChange.
  BusyGuard busy(m_context.state());
  const QDate date = toDo().isEmpty() ? QDate() : toDo().asDate(ToDoField::ByDate);
  // An undated item has no day to show: the selection clears and the months stay.
  m_calendar->SetSelection(date, date);
  if (date.isValid()) {
    // The item's month is shown second, with the month before it first.
    const QDate first = monthBefore(date);
    m_calendar->setFirstMonth(first.year(), first.month());
  }
}

void TEventForm::RBCalendar1SelectionChange() {
  if (state().busy || !toDo().isOpen())
    return;
  m_grid->commitEdit();
  {
    BusyGuard busy(m_context.state());
    try {
      // FrozenControls wraps the table while the calendar picks a row.
      FrozenControls frozen(toDo());
      const int row = calendarTargetRow(listDates(toDo()), m_calendar->SelectionEnd());
      // A negative row means the list has no item for that selection, and the record stays where
      // it is.
      if (row >= 0)
        toDo().moveTo(row);
    } catch (const StoreError& error) {
      m_context.dialogs().showError(error.message());
      return;
    }
  }
  // Run after the guard ends, so the calendar settles on the date of the item actually reached.
  wwDBGrid1RowChanged();
}

void TEventForm::ToDoDoubleLinesBtnClick() {
  hideGridHints();
  m_doubleLines = !m_doubleLines;
  // Double lines are 1.8 times the normal row height, using integer division.
  m_grid->verticalHeader()->setDefaultSectionSize(m_doubleLines ? m_normalRowHeight * 18 / 10
                                                                : m_normalRowHeight);
  m_doubleLinesButton->setText(m_doubleLines ? QStringLiteral("&Single Lines")
                                             : QStringLiteral("&Double Lines"));
  SizeColumns();
  // Changing row heights can push the current cell out of view, so the grid scrolls back to it.
  m_grid->scrollTo(m_grid->currentIndex());
  m_grid->setFocus();
}

// --- Selection and printing ----------------------------------------------------------------

void TEventForm::ShowButtonClick() {
  if (state().busy)
    return;
  m_grid->commitEdit();
  dropEmptyNewItem();
  // The show-only dialog can set or clear a filter on the table; the reload and the button face
  // then reflect it.
  if (toDo().isOpen())
    m_showOnlyForm->run();
  m_model->reload();
  updateShowButton();
  m_grid->setFocus();
}

void TEventForm::ToDoPrintBtnClick(PrintTarget target) {
  hideGridHints();
  // The guard puts focus back on the grid on every return, including a cancelled font choice.
  const auto focusGrid = qScopeGuard([this] { m_grid->setFocus(); });
  if (!toDo().isOpen())
    return;
  m_grid->commitEdit();
  dropEmptyNewItem();
  const std::optional<QFont> font =
      m_context.dialogs().chooseFont(QFont(QStringLiteral("Courier"), 10), this);
  if (!font)
    return;
  ToDoPrintOptions options;
  options.font = *font;
  options.event = state().currentEvent;
  options.eventCaption = eventCaption(options.event);
  QList<ToDoPrintRow> rows;
  // Runs inside the print job: the current record is put into edit and posted, then the rows are
  // read.
  const auto read = [&] {
    // What is being typed belongs on paper too.
    if (!toDo().isEmpty()) {
      toDo().edit();
      toDo().post();
    }
    rows = readToDoRows(toDo());
  };
  runPrintJob(PrintServices::of(m_context), target, this,
              {.stopWindow = true, .read = read, .draw = [&](PrinterCanvas& canvas) {
                 return drawToDoList(canvas, rows, options, printControl(m_context));
               }});
  // The post during printing can change the rows and the record, so the grid reloads and resyncs
  // afterwards.
  m_model->reload();
  onTableRecordChanged();
}

void TEventForm::BitBtn1Click(PrintTarget target) {
  // The changes worksheet draws without reading the to-do table, so it prints even with no list
  // open.
  runPrintJob(PrintServices::of(m_context), target, this, {.draw = printChangesWorksheet});
}

// --- Navigator ----------------------------------------------------------------------------

void TEventForm::insertItem() {
  dropEmptyNewItem();
  Table& table = toDo();
  // A new item starts on the day chosen in the calendar, or today, so it lands where the
  // user is looking; it is kept once it has a text.
  const QDate day =
      m_calendar->SelectionEnd().isValid() ? m_calendar->SelectionEnd() : m_context.clock().today();
  // The new item is posted straight away, so it has a record id that m_newItemId can track until
  // it gets text.
  table.append();
  table.setDate(ToDoField::ByDate, day);
  table.post();
  m_newItemId = table.recordId();
  // Setting m_lastRecordId to the new id keeps onTableRecordChanged from seeing a row change and
  // dropping the item at once.
  m_lastRecordId = m_newItemId;
  m_model->reload();
  onTableRecordChanged();
  const QModelIndex item = m_model->index(table.recordNumber() - 1, int(ToDoColumn::Item));
  m_grid->setCurrentIndex(item);
  // The Item cell opens for typing right away.
  m_grid->edit(item);
}

void TEventForm::deleteItem() {
  Table& table = toDo();
  if (table.isEmpty())
    return;
  if (m_context.dialogs().message(QStringLiteral("Delete this item?"), QStringLiteral("Delete"),
                                  Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  // The tracked id is cleared first so a later drop does not go after a record that has been
  // deleted.
  if (table.recordId() == m_newItemId)
    m_newItemId = 0;
  table.deleteRecord();
}

void TEventForm::cancelEdit() {
  toDo().cancel();
  dropEmptyNewItem();
}

void TEventForm::dropEmptyNewItem() {
  const qint64 id = m_newItemId;
  // The tracked id is cleared before the drop, so any call that comes back in here does not retry
  // the same record.
  m_newItemId = 0;
  try {
    dropBlankItem(toDo(), id, m_context.state());
  } catch (const StoreError& error) {
    // A blank item that stays is harmless; the user can delete it.
    logIgnoredError(toDo().tableName(), "dropping a blank new item", error);
  }
}

// --- Events -------------------------------------------------------------------------------

bool TEventForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_dateBox) {
    switch (event->type()) {
    case QEvent::FocusIn:
      runGuarded(m_context.dialogs(), [this] { CoverWedDayEnter(); });
      break;
    case QEvent::FocusOut: {
      // Switching to another window or opening a menu is not leaving the box.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        runGuarded(m_context.dialogs(), [this] { CoverWedDayExit(); });
      break;
    }
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Enter in the date box moves focus to the grid; the FocusOut that follows runs
      // CoverWedDayExit.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_grid->setFocus();
        return true;
      }
      break;
    }
    default:
      break;
    }
  } else if (watched == m_grid) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // While a cell is edited its editor has the keys; here the grid itself has them.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter walks along the row, then on to the next one.
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid()) {
          // Enter moves one column right. From the last column it goes to column 0 of the next
          // row; on the last row it stays on that row and goes back to column 0.
          const bool lastColumn = current.column() == m_model->columnCount() - 1;
          const int row =
              lastColumn ? std::min(current.row() + 1, m_model->rowCount() - 1) : current.row();
          m_grid->setCurrentIndex(m_model->index(row, lastColumn ? 0 : current.column() + 1));
        }
        return true;
      }
    } else if (event->type() == QEvent::Resize) {
      // The Item column's width depends on the grid's own width, so every resize sizes the columns
      // again.
      SizeColumns();
    }
  }
  return PageScreen::eventFilter(watched, event);
}

void TEventForm::resizeEvent(QResizeEvent* event) {
  PageScreen::resizeEvent(event);
  // The form's resize sizes the columns too, and the grid's own Resize does the same.
  SizeColumns();
}
