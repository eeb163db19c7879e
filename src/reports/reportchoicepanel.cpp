// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportchoicepanel.h"

#include "shell/eventchooser.h"
#include "shell/guestsortchoice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the column at a fixed 200-pixel width. The tree's current item drives reportChosen, and
// expanding a group can close the others.
ReportChoicePanel::ReportChoicePanel(QWidget* parent) : QWidget(parent) {
  setFixedWidth(200);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(QStringLiteral("Select Report"), this));
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("ReportTree"));
  m_tree->setAccessibleName(QStringLiteral("Select report"));
  m_tree->setHeaderHidden(true);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &ReportChoicePanel::reportChosen);
  connect(m_tree, &QTreeWidget::itemExpanded, this, &ReportChoicePanel::keepOneGroupOpen);
  v->addWidget(m_tree, 1);
  // The tree starts with the entries from reportEntries.
  buildTree(reportEntries());

  m_eventLabel = new QLabel(QStringLiteral("Select Event"), this);
  m_eventBox = new EventChooser(EventChooser::Entries::EveryEvent, this);
  m_eventBox->setObjectName(QStringLiteral("EventComboBox"));
  connect(m_eventBox, &QComboBox::currentIndexChanged, this, &ReportChoicePanel::eventChosen);
  m_noEventsLabel = new QLabel(QStringLiteral("Events Do Not Apply"), this);
  m_noEventsLabel->setObjectName(QStringLiteral("NoEventsLabel"));
  // The "Events Do Not Apply" label stays hidden until showEventSelector(false) swaps it in.
  m_noEventsLabel->hide();
  v->addWidget(m_eventLabel);
  v->addWidget(m_eventBox);
  v->addWidget(m_noEventsLabel);

  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(new QLabel(QStringLiteral("Sort By"), this));
  m_sortBox = new GuestSortChoice(GuestSortChoice::Captions::Short, this);
  m_sortBox->setObjectName(QStringLiteral("SortComboBox"));
  connect(m_sortBox, &QComboBox::currentIndexChanged, this, &ReportChoicePanel::sortChosen);
  sortRow->addWidget(m_sortBox, 1);
  v->addLayout(sortRow);

  m_smart = new QCheckBox(QStringLiteral("Smart Field Select *"), this);
  m_smart->setObjectName(QStringLiteral("SmartCheckBox"));
  m_landscape = new QCheckBox(QStringLiteral("Landscape"), this);
  m_landscape->setObjectName(QStringLiteral("LandscapeCheckBox"));
  // Landscape starts checked.
  m_landscape->setChecked(true);
  v->addWidget(m_smart);
  v->addWidget(m_landscape);

  auto* buttons = new QHBoxLayout;
  auto* print = new QPushButton(QStringLiteral("Print"), this);
  print->setObjectName(QStringLiteral("PrintButton"));
  // Both buttons emit printClicked, with the printer or the preview as the target.
  connect(print, &QPushButton::clicked, this,
          [this] { Q_EMIT printClicked(PrintTarget::Printer); });
  auto* preview = new QPushButton(QStringLiteral("Preview"), this);
  preview->setObjectName(QStringLiteral("PreviewButton"));
  connect(preview, &QPushButton::clicked, this,
          [this] { Q_EMIT printClicked(PrintTarget::Preview); });
  buttons->addWidget(print);
  buttons->addWidget(preview);
  v->addLayout(buttons);
}

// Tree signals are blocked so that rebuilding emits no reportChosen.
void ReportChoicePanel::buildTree(const QList<ReportEntry>& entries) {
  const QSignalBlocker quiet(m_tree);
  m_entries = entries;
  m_tree->clear();
  m_items.clear();
  for (int k = 0; k < entries.size(); ++k) {
    const ReportEntry& entry = entries[k];
    // An entry with a negative parent is top-level. Otherwise its parent must come earlier in the
    // list, because m_items is filled as the loop goes.
    auto* item =
        entry.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(m_items[entry.parent]);
    item->setText(0, entry.text);
    // The entry's number is stored on its item, so selectedEntry can read it back.
    item->setData(0, Qt::UserRole, k);
    m_items << item;
  }
}

int ReportChoicePanel::selectedEntry() const {
  const QTreeWidgetItem* item = m_tree->currentItem();
  // No selection and entry 0 both give 0; hasSelection tells them apart.
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

bool ReportChoicePanel::hasSelection() const { return m_tree->currentItem() != nullptr; }

// Out-of-range numbers are ignored. Signals stay on, so reportChosen fires as it would for a
// click.
void ReportChoicePanel::selectEntry(int k) {
  if (k >= 0 && k < m_items.size())
    m_tree->setCurrentItem(m_items[k]);
}

void ReportChoicePanel::collapseTree() {
  const QSignalBlocker quiet(m_tree);
  m_tree->collapseAll();
}

// Only with Smart Field Select: every other top-level group is collapsed, with the tree's signals
// blocked.
void ReportChoicePanel::keepOneGroupOpen(QTreeWidgetItem* expanded) {
  if (!m_smart->isChecked())
    return;
  const QSignalBlocker quiet(m_tree);
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    if (m_tree->topLevelItem(i) != expanded)
      m_tree->topLevelItem(i)->setExpanded(false);
}

// Refills the chooser and picks the first caption without emitting eventChosen.
void ReportChoicePanel::fillEvents(const QStringList& captions) {
  const QSignalBlocker quiet(m_eventBox);
  m_eventBox->refill(captions);
  m_eventBox->setCurrentIndex(0);
}

void ReportChoicePanel::chooseFirstEvent() {
  const QSignalBlocker quiet(m_eventBox);
  m_eventBox->setCurrentIndex(0);
}

QString ReportChoicePanel::eventCaption() const { return m_eventBox->currentText(); }

// Exactly one of the selector and the "Events Do Not Apply" label is shown.
void ReportChoicePanel::showEventSelector(bool visible) {
  m_eventLabel->setVisible(visible);
  m_eventBox->setVisible(visible);
  m_noEventsLabel->setVisible(!visible);
}

// Returns the sort to its first choice without emitting sortChosen.
void ReportChoicePanel::resetSort() {
  const QSignalBlocker quiet(m_sortBox);
  m_sortBox->setCurrentIndex(0);
}

void ReportChoicePanel::applySort(Table& guests) const { m_sortBox->applyTo(guests); }

bool ReportChoicePanel::smartFieldSelect() const { return m_smart->isChecked(); }

bool ReportChoicePanel::landscape() const { return m_landscape->isChecked(); }
