// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/printingguestpanel.h"

#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/guestchooser.h"
#include "shell/guestfields.h"
#include "shell/guestsortchoice.h"
#include "shell/settingsrecord.h"
#include "stationery/stationeryforms.h"
#include "store/table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

PrintingGuestPanel::PrintingGuestPanel(Table& guests, Table& settings, Dialogs& dialogs,
                                       QWidget* parent)
    : QWidget(parent), m_guests(guests), m_settings(settings), m_dialogs(dialogs) {
  // The panel keeps between 280 and 360 pixels wide beside the stationery pages. The group row,
  // child row and navigator all need m_chooser to exist, so they are added after it is made.
  setObjectName(QStringLiteral("Panel2"));
  setMinimumWidth(280);
  setMaximumWidth(360);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  GuestChooser::Options options;
  options.sameCaption = GuestChooser::SameCaption::OwnEvent;
  options.eventLabel = QStringLiteral("&Event");
  options.addresseeTitle = QStringLiteral("Format Address");
  options.columnWidths = {80, 70, 140};
  options.selectRows = true;
  m_chooser = new GuestChooser(m_dialogs, m_guests, options, this);
  m_chooser->eventChoice()->setObjectName(QStringLiteral("ComboBox1"));
  QTableView* grid = m_chooser->grid();
  grid->horizontalHeader()->setStretchLastSection(true);
  // Rows are the font's line height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  column->addWidget(m_chooser, 1);
  addGroupRow();
  addChildRow();
  addNavigator();
  // Each new filter goes through showFilteredGuests. It moves the cursor to the first guest and
  // reports the filter with guestsFiltered, not currentGuestChanged.
  connectGuarded(m_dialogs, m_chooser, &GuestChooser::filterApplied, this,
                 &PrintingGuestPanel::showFilteredGuests);

  // The pages follow the cursor after the bound boxes above have.
  connect(&m_guests, &Table::recordChanged, this, [this] {
    // m_moving is true only while showFilteredGuests moves the cursor itself. That move is
    // reported once, as guestsFiltered, and not a second time here.
    if (!m_moving)
      Q_EMIT currentGuestChanged();
  });
}

void PrintingGuestPanel::addGroupRow() {
  auto* group = new QLineEdit(m_chooser);
  group->setObjectName(QStringLiteral("DBEdit1"));
  // The group is only shown here. It follows the bound guest field as the cursor moves.
  group->setReadOnly(true);
  FieldBinding::bind(m_dialogs, group, m_guests, GuestField::Group);
  auto* row = new QHBoxLayout;
  row->addWidget(captionFor(QStringLiteral("Group"), group, m_chooser));
  row->addWidget(group, 1);
  // The row goes into the layout the chooser gives under its group area, not into the panel's own
  // column.
  m_chooser->rowsUnderGroup()->addLayout(row);
  // The group is read before the grid, as the panel shows them.
  setTabOrder(m_chooser->eventChoice(), group);
  // Tab order runs event choice, group, grid.
  setTabOrder(group, m_chooser->grid());
}

void PrintingGuestPanel::addChildRow() {
  auto* child =
      namedCheckBox(QStringLiteral("IsAKidDBCheckBox"), QStringLiteral("Child  -  Age"), m_chooser);
  // The box is disabled, so it only mirrors the bound IsAKid field.
  child->setEnabled(false);
  FieldBinding::bind(m_dialogs, child, m_guests, GuestField::IsAKid);
  auto* age = new QLineEdit(m_chooser);
  age->setObjectName(QStringLiteral("KidsAgeDBEdit"));
  age->setAccessibleName(QStringLiteral("Age"));
  age->setReadOnly(true);
  age->setMaximumWidth(50);
  FieldBinding::bind(m_dialogs, age, m_guests, GuestField::KidsAge);
  auto* row = new QHBoxLayout;
  row->addWidget(child);
  row->addWidget(age);
  row->addStretch();
  m_chooser->rowsUnderGrid()->addLayout(row);
  // Tab order goes on from the grid: child box, age, then the chooser's sort choice.
  setTabOrder(m_chooser->grid(), child);
  setTabOrder(child, age);
  setTabOrder(age, m_chooser->sortChoice());
}

void PrintingGuestPanel::addNavigator() {
  auto* navigator = new QHBoxLayout;
  const struct {
    const char* name;
    const char* text;
    const char* accessible;
    // A pointer to a Table member function lets one loop build all four buttons, each calling its
    // own move.
    void (Table::*move)();
  } moves[] = {{"NavFirst", "|<", "First guest", &Table::first},
               {"NavPrior", "<", "Prior guest", &Table::prior},
               {"NavNext", ">", "Next guest", &Table::next},
               {"NavLast", ">|", "Last guest", &Table::last}};
  for (const auto& m : moves) {
    auto* b = namedButton(QLatin1String(m.name), QLatin1String(m.text), this);
    b->setAccessibleName(QLatin1String(m.accessible));
    b->setToolTip(QLatin1String(m.accessible));
    connectGuarded(m_dialogs, b, &QPushButton::clicked, this, [this, move = m.move] {
      // With the table closed, a click does nothing, because moving the cursor needs an open
      // table.
      if (m_guests.isOpen())
        (m_guests.*move)();
    });
    navigator->addWidget(b);
  }
  // layout() is the QVBoxLayout made in the constructor, so the navigator sits below the chooser.
  static_cast<QVBoxLayout*>(layout())->addLayout(navigator);
}

void PrintingGuestPanel::showAllGuests() {
  QStringList captions;
  for (const QString& caption : SettingsRecord::eventCaptions(m_settings))
    captions << caption.trimmed();
  {
    // The blocker keeps the event box quiet while it is refilled and set to index 0. The filter
    // then runs once, by the applyFilter call below.
    const QSignalBlocker quiet(m_chooser->eventChoice());
    m_chooser->refillEvents(captions);
    m_chooser->eventChoice()->setCurrentIndex(0);
  }
  m_chooser->applyFilter();
}

void PrintingGuestPanel::setAddresseeOnly(bool on) {
  // When on, the extra condition is the NewAddress field name followed by " = 'true'". When off,
  // an empty string drops the condition.
  m_chooser->setExtraCondition(on ? GuestField::NewAddress + QStringLiteral(" = 'true'")
                                  : QString());
  // The grid's current column is Addressee when listing addressees only, otherwise LastName.
  m_chooser->setCurrentColumn(on ? GuestGridModel::Addressee : GuestGridModel::LastName);
  m_chooser->applyFilter();
}

void PrintingGuestPanel::resetChoices() {
  m_chooser->setExtraCondition(QString());
  m_chooser->setCurrentColumn(GuestGridModel::LastName);
  // The blocker resets the sort box to its first entry without it sending a change.
  const QSignalBlocker quiet(m_chooser->sortChoice());
  m_chooser->sortChoice()->setCurrentIndex(0);
}

void PrintingGuestPanel::showFilteredGuests(int event) {
  // Every list starts on its first guest, all guests too.
  if (m_guests.isOpen()) {
    // The flag is set around first(), so the recordChanged handler in the constructor sends no
    // currentGuestChanged for this move.
    m_moving = true;
    runGuarded(m_dialogs, [this] { m_guests.first(); });
    m_moving = false;
  }
  // The model reloads after the cursor has reached the first guest, and then the grid's row is set
  // to match it.
  m_chooser->model()->reload();
  m_chooser->showCurrentGuest();
  Q_EMIT guestsFiltered(event);
}

void PrintingGuestPanel::showCurrentGuest() { m_chooser->showCurrentGuest(); }
