// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/printingguestpanel.h"

#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/guestfields.h"
#include "shell/guestsortchoice.h"
#include "shell/settingsrecord.h"
#include "shell/tablemodel.h"
#include "stationery/stationeryforms.h"
#include "store/postpending.h"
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

namespace {
enum GuestGridColumn { LastColumn, FirstColumn, AddresseeColumn };
} // namespace

PrintingGuestPanel::PrintingGuestPanel(Table& guests, Table& settings, Dialogs& dialogs,
                                       QWidget* parent)
    : QWidget(parent), m_guests(guests), m_settings(settings), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("Panel2"));
  setMinimumWidth(280);
  setMaximumWidth(360);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  m_eventBox = new EventChooser(EventChooser::Entries::AllRecordsFirst, this);
  m_eventBox->setObjectName(QStringLiteral("ComboBox1"));
  column->addWidget(captionFor(QStringLiteral("&Event"), m_eventBox, this));
  column->addWidget(m_eventBox);
  connectGuarded(m_dialogs, m_eventBox, &QComboBox::activated, this,
                 &PrintingGuestPanel::chooseEvent);

  auto* group = new QLineEdit(this);
  group->setObjectName(QStringLiteral("DBEdit1"));
  group->setReadOnly(true);
  FieldBinding::bind(m_dialogs, group, m_guests, GuestField::Group);
  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(captionFor(QStringLiteral("Group"), group, this));
  groupRow->addWidget(group, 1);
  column->addLayout(groupRow);

  createGrid();
  column->addWidget(m_grid, 1);

  auto* childRow = new QHBoxLayout;
  auto* child =
      namedCheckBox(QStringLiteral("IsAKidDBCheckBox"), QStringLiteral("Child  -  Age"), this);
  child->setEnabled(false);
  FieldBinding::bind(m_dialogs, child, m_guests, GuestField::IsAKid);
  auto* age = new QLineEdit(this);
  age->setObjectName(QStringLiteral("KidsAgeDBEdit"));
  age->setAccessibleName(QStringLiteral("Age"));
  age->setReadOnly(true);
  age->setMaximumWidth(50);
  FieldBinding::bind(m_dialogs, age, m_guests, GuestField::KidsAge);
  childRow->addWidget(child);
  childRow->addWidget(age);
  childRow->addStretch();
  column->addLayout(childRow);

  m_sortBox = new GuestSortChoice(GuestSortChoice::Captions::SortBy, this);
  m_sortBox->setObjectName(QStringLiteral("SortByComboBox"));
  m_sortBox->setAccessibleName(QStringLiteral("Sort by"));
  connectGuarded(m_dialogs, m_sortBox, &QComboBox::activated, this,
                 &PrintingGuestPanel::sortGuests);
  column->addWidget(m_sortBox);
  createNavigator();

  // The pages follow the cursor after the bound boxes above have.
  connect(&m_guests, &Table::recordChanged, this, [this] {
    if (!m_moving)
      Q_EMIT currentGuestChanged();
  });
}

void PrintingGuestPanel::createGrid() {
  QList<GridColumn> columns;
  for (const auto& [field, title, width] : {std::tuple{&GuestField::LastN, "Last", 80},
                                            {&GuestField::FirstN, "First", 70},
                                            {&GuestField::Addressee, "Format Address", 140}}) {
    GridColumn column;
    column.field = *field;
    column.title = QLatin1String(title);
    column.width = width;
    column.readOnly = true;
    columns << column;
  }
  m_model = new TableModel(m_dialogs, m_guests, columns, this);
  m_model->setCellColorRule([](int, const QVariantList&, bool isCurrent) {
    return isCurrent ? CellColors{Qt::blue, Qt::white} : CellColors{};
  });
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
  m_grid->setAccessibleName(QStringLiteral("Guests"));
  m_grid->setModel(m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
  connectGuarded(m_dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                 [this](const QModelIndex& current) {
                   if (!m_moving && current.isValid() && m_guests.isOpen())
                     m_guests.moveTo(current.row());
                 });
}

void PrintingGuestPanel::createNavigator() {
  auto* navigator = new QHBoxLayout;
  const struct {
    const char* name;
    const char* text;
    const char* accessible;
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
      if (m_guests.isOpen())
        (m_guests.*move)();
    });
    navigator->addWidget(b);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(navigator);
}

void PrintingGuestPanel::showAllGuests() {
  QStringList captions;
  for (const QString& caption : SettingsRecord::eventCaptions(m_settings))
    captions << caption.trimmed();
  {
    const QSignalBlocker quiet(m_eventBox);
    m_eventBox->refill(captions);
    m_eventBox->setCurrentIndex(0);
  }
  m_event = 0;
  applyFilter();
}

void PrintingGuestPanel::setAddresseeOnly(bool on) {
  m_addresseeOnly = on;
  applyFilter();
}

void PrintingGuestPanel::resetChoices() {
  m_addresseeOnly = false;
  m_sortBox->setCurrentIndex(0);
}

void PrintingGuestPanel::applyFilter() {
  if (!m_guests.isOpen())
    return;
  QStringList parts;
  if (m_event > 0)
    parts << numberedField(GuestField::EventInvited, m_event) + QStringLiteral(" = 'true'");
  if (m_addresseeOnly)
    parts << GuestField::NewAddress + QStringLiteral(" = 'true'");
  runGuarded(m_dialogs, [&] {
    m_moving = true;
    m_guests.setFilter(parts.join(QStringLiteral(" and ")));
    m_guests.setFiltered(!parts.isEmpty());
    m_guests.first();
    m_moving = false;
  });
  m_moving = false;
  m_model->reload();
  m_grid->setCurrentIndex(m_model->index(0, m_addresseeOnly ? AddresseeColumn : LastColumn));
  Q_EMIT guestsFiltered(m_event);
}

void PrintingGuestPanel::chooseEvent(int index) {
  if (!m_guests.isOpen())
    return;
  const int event = m_eventBox->itemData(index).toInt();
  if (event > 0)
    postPending(m_guests, "before filtering the guests by event");
  m_event = event;
  applyFilter();
  if (event > 0 && m_guests.isEmpty()) {
    m_dialogs.message(QStringLiteral("No Matching Records Found - Will Now \"Show All Records\""));
    m_event = 0;
    m_eventBox->setCurrentIndex(0);
    applyFilter();
  }
}

void PrintingGuestPanel::sortGuests() {
  if (!m_guests.isOpen())
    return;
  runGuarded(m_dialogs, [&] { m_sortBox->applyTo(m_guests); });
  m_model->reload();
}

void PrintingGuestPanel::showCurrentGuest() {
  if (!m_guests.isOpen() || m_guests.isEmpty())
    return;
  m_moving = true;
  const int row = m_guests.recordNumber() - 1;
  m_grid->setCurrentIndex(m_model->index(row, m_addresseeOnly ? AddresseeColumn : LastColumn));
  m_moving = false;
}
