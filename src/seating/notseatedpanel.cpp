// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/notseatedpanel.h"

#include "seating/seatingtree.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Qt::UserRole holds the record id, and this second role holds the plus flag.
constexpr int PlusRole = Qt::UserRole + 1;

// Rebuilds the person's key from the two roles that setPeople writes.
SeatPerson personOf(const QListWidgetItem* item) {
  return {item->data(Qt::UserRole).toLongLong(), item->data(PlusRole).toBool()};
}

} // namespace

NotSeatedList::NotSeatedList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("NotSeatedList"));
  setAccessibleName(QStringLiteral("People not seated"));
  // Extended selection lets several people be chosen for a rule, while a drag carries only one of
  // them. Drops onto the list itself are refused.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
}

QList<SeatPerson> NotSeatedList::selectedPeople() const {
  QList<SeatPerson> people;
  for (const QListWidgetItem* item : selectedItems())
    people.append(personOf(item));
  return people;
}

QStringList NotSeatedList::mimeTypes() const { return {SeatingTreeWidget::PersonMimeType}; }

QMimeData* NotSeatedList::mimeData(const QList<QListWidgetItem*>& items) const {
  // One person a drop: the line under the mouse is the current one.
  const QListWidgetItem* item = currentItem();
  // When the current line is not among the dragged ones, the first dragged line goes instead. An
  // empty list gives no mime data.
  if (!item || !items.contains(item))
    item = items.isEmpty() ? nullptr : items.first();
  return item ? SeatingTreeWidget::mimeForPerson(personOf(item)) : nullptr;
}

NotSeatedPanel::NotSeatedPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NotSeatedPanel"));
  m_count = new QLabel(this);
  m_count->setObjectName(QStringLiteral("NotSeatedCount"));
  m_count->setAccessibleName(QStringLiteral("How many are not seated"));
  m_count->setWordWrap(true);
  m_list = new NotSeatedList(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(m_count);
  layout->addWidget(m_list, 1);
  // Starting with an empty list makes the label read that everyone is seated.
  setPeople({});
}

void NotSeatedPanel::setPeople(const QList<PlanPerson>& people) {
  // The selection is saved by person key before the list is cleared. It is restored for each
  // person who is still in the new list, so a refresh keeps it. People who are no longer listed
  // drop out of it.
  QSet<SeatPerson> chosen;
  for (const SeatPerson& person : m_list->selectedPeople())
    chosen.insert(person);
  m_list->clear();
  for (const PlanPerson& person : people) {
    const QString text = person.group.isEmpty()
                             ? person.name
                             : person.name + QStringLiteral(" (") + person.group + QLatin1Char(')');
    auto* item = new QListWidgetItem(text, m_list);
    item->setData(Qt::UserRole, person.key.recordId);
    item->setData(PlusRole, person.key.plus);
    item->setToolTip(QStringLiteral("Drag onto a table to seat %1").arg(person.name));
    item->setSelected(chosen.contains(person.key));
  }
  // The wording is singular or plural, and a different line is shown when nobody is waiting.
  m_count->setText(
      people.isEmpty() ? QStringLiteral("Everyone is seated.")
      : people.size() == 1
          ? QStringLiteral("1 person not seated; drag onto a table to seat.")
          : QStringLiteral("%1 people not seated; drag onto a table to seat.").arg(people.size()));
}
