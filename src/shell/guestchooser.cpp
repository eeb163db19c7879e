// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/guestchooser.h"

#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/guarded.h"
#include "shell/guestfields.h"
#include "shell/guestsortchoice.h"
#include "store/postpending.h"
#include "store/table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// Widgets are added top to bottom in this order: event choice, group row when a group table is
// given, the screen's rows under the group, the grid, its rows under the grid, then the sort
// choice.
GuestChooser::GuestChooser(Dialogs& dialogs, Table& guests, Options options, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_guests(guests), m_options(std::move(options)) {
  setObjectName(QStringLiteral("GuestChooser"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  createEventChoice(layout);
  if (m_options.groups)
    createGroupChoice(layout);
  m_rowsUnderGroup = new QVBoxLayout;
  layout->addLayout(m_rowsUnderGroup);
  createGrid(layout);
  m_rowsUnderGrid = new QVBoxLayout;
  layout->addLayout(m_rowsUnderGrid);

  m_sortChoice = new GuestSortChoice(GuestSortChoice::Captions::SortBy, this);
  m_sortChoice->setObjectName(QStringLiteral("SortByComboBox"));
  m_sortChoice->setAccessibleName(QStringLiteral("Sort by"));
  m_sortChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_sortChoice->setMinimumContentsLength(12);
  // activated fires only when the user picks an item, so setting the index in code, as
  // resetChoices does, never re-sorts.
  connectGuarded(m_dialogs, m_sortChoice, &QComboBox::activated, this, &GuestChooser::onSortChosen);
  layout->addWidget(m_sortChoice);

  // Any move to another guest brings the grid's current cell and the group box along with it.
  connectGuarded(m_dialogs, &m_guests, &Table::recordChanged, this, [this] {
    showCurrentGuest();
    showGroupOfGuest();
  });
  // Field names are compared ignoring case, and only a change to the Group field refreshes the
  // group box.
  connectGuarded(m_dialogs, &m_guests, &Table::fieldChanged, this, [this](const QString& field) {
    if (field.compare(GuestField::Group, Qt::CaseInsensitive) == 0)
      showGroupOfGuest();
  });
}

void GuestChooser::createEventChoice(QVBoxLayout* layout) {
  m_eventChoice = new EventChooser(EventChooser::Entries::AllRecordsFirst, this);
  m_eventChoice->setObjectName(QStringLiteral("EventComboBox"));
  m_eventChoice->setToolTip(QStringLiteral("Show the guests invited to one event"));
  m_eventChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_eventChoice->setMinimumContentsLength(12);
  // With no label the accessible name is what names the choice; a label names it through its buddy
  // instead.
  if (m_options.eventLabel.isEmpty()) {
    m_eventChoice->setAccessibleName(QStringLiteral("Event"));
  } else {
    auto* label = new QLabel(m_options.eventLabel, this);
    label->setBuddy(m_eventChoice);
    layout->addWidget(label);
  }
  // Unlike the sort choice, this listens to currentIndexChanged, which also fires on index changes
  // made in code, so such changes filter unless signals are blocked, as resetChoices and
  // applyFilter do.
  connectGuarded(m_dialogs, m_eventChoice, &QComboBox::currentIndexChanged, this,
                 &GuestChooser::onEventChosen);
  layout->addWidget(m_eventChoice);
}

void GuestChooser::createGroupChoice(QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  m_groupChoice = new QComboBox(this);
  m_groupChoice->setObjectName(QStringLiteral("GroupComboBox"));
  m_groupChoice->setToolTip(QStringLiteral(" Double Click to Edit "));
  // The box's own presses are watched to time the first press and to catch a double click made on
  // the closed box.
  m_groupChoice->installEventFilter(this);
  // The first click opens the list over or under the box, so the second click of a double
  // click lands on the list: it is watched there too.
  m_groupChoice->view()->window()->installEventFilter(this);
  m_groupChoice->view()->viewport()->installEventFilter(this);
  m_groupChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_groupChoice->setMinimumContentsLength(8);
  connectGuarded(m_dialogs, m_groupChoice, &QComboBox::activated, this,
                 &GuestChooser::onGroupChosen);
  auto* editGroups = new QToolButton(this);
  editGroups->setObjectName(QStringLiteral("EditGroupsButton"));
  editGroups->setText(QStringLiteral("..."));
  editGroups->setToolTip(QStringLiteral("Edit the group list"));
  editGroups->setAccessibleName(QStringLiteral("Edit the group list"));
  // The button re-emits groupEditRequested straight away, with no guard and no change to the
  // table.
  connect(editGroups, &QToolButton::clicked, this, &GuestChooser::groupEditRequested);
  auto* label = new QLabel(QStringLiteral("Group"), this);
  label->setBuddy(m_groupChoice);
  row->addWidget(label);
  row->addWidget(m_groupChoice, 1);
  row->addWidget(editGroups);
  layout->addLayout(row);
}

void GuestChooser::createGrid(QVBoxLayout* layout) {
  GuestGridModel::ColumnWidths widths = m_options.columnWidths;
  // All-zero widths mean none were given: with an average character of 7 px the columns become 85,
  // 71 and 155 px, each width 8 px over the text.
  if (widths == GuestGridModel::ColumnWidths{}) {
    // 11, 9 and 21 characters, as the list was designed.
    const int charWidth = fontMetrics().averageCharWidth();
    widths = {11 * charWidth + 8, 9 * charWidth + 8, 21 * charWidth + 8};
  }
  m_model = new GuestGridModel(m_dialogs, m_guests, m_options.addresseeTitle, widths, this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
  m_grid->setAccessibleName(QStringLiteral("Guests"));
  m_grid->setModel(m_model);
  // The grid only shows and chooses guests; fields are changed elsewhere.
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (m_options.selectRows) {
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  } else {
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
  }
  m_grid->verticalHeader()->hide();
  // One text line plus 4 px per row, with no row numbers shown.
  m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  m_grid->horizontalHeader()->setHighlightSections(false);
  for (int c = 0; c < GuestGridModel::ColumnCount; ++c)
    m_grid->setColumnWidth(c, widths[c]);
  // Both a click and a keyboard move of the current row end in onGridRowChosen, which moves the
  // table.
  connectGuarded(m_dialogs, m_grid, &QTableView::clicked, this,
                 [this](const QModelIndex& index) { onGridRowChosen(index.row()); });
  // currentRowChanged also fires when showCurrentGuest moves the cell itself; m_followingTable
  // keeps that from moving the table back.
  connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                 [this](const QModelIndex& current) {
                   // An invalid index, as when the current cell is cleared, is ignored.
                   if (current.isValid())
                     onGridRowChosen(current.row());
                 });
  layout->addWidget(m_grid, 1);
}

// --- Event and order -------------------------------------------------------------------------

void GuestChooser::refillEvents(const QStringList& captions) { m_eventChoice->refill(captions); }

void GuestChooser::resetChoices() {
  // Both blockers last to the end of the function, so neither reset filters, sorts or emits.
  const QSignalBlocker events(m_eventChoice);
  const QSignalBlocker orders(m_sortChoice);
  m_eventChoice->setCurrentIndex(0);
  m_sortChoice->setCurrentIndex(0);
}

int GuestChooser::chosenEvent() const {
  const int row = m_eventChoice->currentIndex();
  // Row 0 is "Show All Records"; in OwnEvent mode the choice's own event is used for every row.
  if (row <= 0 || m_options.sameCaption == SameCaption::OwnEvent)
    return m_eventChoice->chosenEvent();
  // The captions by event number, as the choice lists them.
  QStringList captions;
  // Builds the captions by event number from each row's item data: rows for events 2 and 3 both
  // captioned "Dinner" give ["", "Dinner", "Dinner"], and choosing either yields 2.
  for (int r = 1; r < m_eventChoice->count(); ++r) {
    const int event = m_eventChoice->itemData(r).toInt();
    // Pads with empty captions so captions[event - 1] exists; a row whose data is not a positive
    // number adds no caption.
    while (captions.size() < event)
      captions << QString();
    if (event > 0)
      captions[event - 1] = m_eventChoice->itemText(r);
  }
  return eventForCaption(m_eventChoice->currentText(), captions);
}

void GuestChooser::setExtraCondition(const QString& condition) { m_extraCondition = condition; }

void GuestChooser::onEventChosen() {
  if (m_guests.isOpen())
    applyFilter();
}

void GuestChooser::applyFilter() {
  if (!m_guests.isOpen())
    return;
  // What the user typed into the current guest is kept, not thrown away by the move.
  int event = chosenEvent();
  // The note passed tells which kind of move the posting came before.
  postPending(m_guests, event > 0 ? "before the event filter" : "before showing all");
  // Conditions are joined with " and ": event 3 with the extra condition "NewAddress = 'true'"
  // gives "Event_CkF3 = 'true' and NewAddress = 'true'". With neither, the filter is switched off
  // and cleared, and the current guest is not moved.
  const auto filterOn = [this](int shown) {
    QStringList conditions;
    if (shown > 0)
      conditions << eventFilterText(shown);
    if (!m_extraCondition.isEmpty())
      conditions << m_extraCondition;
    if (conditions.isEmpty()) {
      m_guests.setFiltered(false);
      m_guests.setFilter(QString());
      return;
    }
    m_guests.setFilter(conditions.join(QStringLiteral(" and ")));
    m_guests.setFiltered(true);
    m_guests.first();
  };
  filterOn(event);
  // Only an event filter that leaves no guests falls back to all records, keeping any extra
  // condition; the choice goes back to row 0 with signals blocked, so onEventChosen does not
  // filter a second time.
  if (event > 0 && m_guests.isEmpty()) {
    m_dialogs.message(NoMatchingRecordsMessage);
    event = 0;
    filterOn(event);
    const QSignalBlocker blocker(m_eventChoice);
    m_eventChoice->setCurrentIndex(0);
  }
  // Carries the event actually in force, so 0 after a fallback.
  Q_EMIT filterApplied(event);
}

void GuestChooser::onSortChosen() {
  if (!m_guests.isOpen())
    return;
  // The model reloads after the reorder, so the grid rows follow the new order.
  m_sortChoice->applyTo(m_guests);
  m_model->reload();
  Q_EMIT sortApplied();
}

// --- Group -----------------------------------------------------------------------------------

void GuestChooser::reloadGroups() {
  // m_groupChoice exists only when a group table was given, so the dereference below is reached
  // only then.
  if (!m_groupChoice)
    return;
  Table& groups = *m_options.groups;
  QStringList captions;
  if (groups.isOpen()) {
    // The group table's position is restored after the scan; without a valid bookmark it is left
    // past the last group.
    const Table::Bookmark mark = groups.bookmark();
    for (groups.first(); !groups.eof(); groups.next())
      captions << groups.asString(GroupField::Caption);
    if (mark.isValid())
      groups.gotoBookmark(mark);
  }
  {
    // Refilling in code must not look like a choice; the blocker ends with the block, before
    // showGroupOfGuest.
    const QSignalBlocker blocker(m_groupChoice);
    m_groupChoice->clear();
    m_groupChoice->addItems(captions);
  }
  showGroupOfGuest();
}

void GuestChooser::showGroupOfGuest() {
  if (!m_groupChoice)
    return;
  // The group is read only from an open table that is editing or has guests; otherwise it is
  // empty.
  const QString group = m_guests.isOpen() && (m_guests.isEditing() || !m_guests.isEmpty())
                            ? m_guests.asString(GuestField::Group)
                            : QString();
  const QSignalBlocker blocker(m_groupChoice);
  const int index = m_groupChoice->findText(group);
  // Index -1, for a group not in the list, leaves the box with no item chosen.
  m_groupChoice->setCurrentIndex(index);
  // A group renamed or removed since: still show what the guest is filed under.
  m_groupChoice->setPlaceholderText(index < 0 ? group : QString());
}

void GuestChooser::onGroupChosen(int index) {
  // A cleared box (index -1) or a closed table writes nothing.
  if (index < 0 || !m_guests.isOpen())
    return;
  // The table is put into editing before the write; the group is the chosen item's caption.
  m_guests.edit();
  m_guests.setString(GuestField::Group, m_groupChoice->itemText(index));
}

bool GuestChooser::isSecondPressOnGroupChoice(QObject* watched, QEvent* event) const {
  // Only presses on the open list's window or viewport count, never those on the box itself.
  if (watched != m_groupChoice->view()->window() && watched != m_groupChoice->view()->viewport())
    return false;
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
    return false;
  // A second press on the box itself, soon after the one that opened the list.
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The box is compared in screen coordinates, because the press is delivered to the popup, not to
  // the box.
  const QRect box(m_groupChoice->mapToGlobal(QPoint(0, 0)), m_groupChoice->size());
  // Timestamps are in milliseconds: with a 400 ms interval, a press at 1000 followed by one at
  // 1300 counts and one at 1500 does not. An unrecorded or later first press makes the unsigned
  // difference large, so it fails.
  return box.contains(mouse->globalPosition().toPoint()) && mouse->button() == Qt::LeftButton &&
         mouse->timestamp() - m_groupPressTime <= quint64(QApplication::doubleClickInterval());
}

bool GuestChooser::eventFilter(QObject* watched, QEvent* event) {
  // Without the group choice nothing is watched here.
  if (!m_groupChoice)
    return QWidget::eventFilter(watched, event);
  if (watched == m_groupChoice) {
    // Each press on the closed box is timed, since it may open the list and start a double click.
    if (event->type() == QEvent::MouseButtonPress)
      m_groupPressTime = static_cast<QMouseEvent*>(event)->timestamp();
    if (event->type() == QEvent::MouseButtonDblClick) {
      Q_EMIT groupEditRequested();
      // The double click is consumed so the box does not treat it as its own.
      return true;
    }
  } else if (isSecondPressOnGroupChoice(watched, event)) {
    // The list is closed and the press consumed so it does not also pick an item under the cursor.
    m_groupChoice->hidePopup();
    Q_EMIT groupEditRequested();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// --- Grid ------------------------------------------------------------------------------------

void GuestChooser::setCurrentColumn(GuestGridModel::Column column) {
  // The column is stored before the guest is shown, so the current cell lands in it.
  m_currentColumn = column;
  showCurrentGuest();
}

void GuestChooser::showCurrentGuest() {
  if (!m_guests.isOpen())
    return;
  // recordNumber is 1-based while the rows are 0-based; a number outside the model's rows changes
  // nothing.
  const int row = m_guests.recordNumber() - 1;
  if (row < 0 || row >= m_model->rowCount())
    return;
  // Set around the index change so onGridRowChosen, reached through currentRowChanged, does not
  // move the table while the grid is following it.
  m_followingTable = true;
  const QModelIndex index = m_model->index(row, m_currentColumn);
  m_grid->selectionModel()->setCurrentIndex(
      index, m_options.selectRows ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                  : QItemSelectionModel::NoUpdate);
  m_grid->scrollTo(index);
  m_followingTable = false;
}

void GuestChooser::onGridRowChosen(int row) {
  // A row that is already the table's current record, or a change made while following the table,
  // causes no move.
  if (m_followingTable || !m_guests.isOpen() || row == m_guests.recordNumber() - 1)
    return;
  m_guests.moveTo(row);
}
