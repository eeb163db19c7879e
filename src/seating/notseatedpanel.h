// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatpeople.h"

#include <QListWidget>
#include <QWidget>

class QLabel;

// The people of the guest list who should have a seat and have none, by name and group.
// A line dragged onto a table of the plan carries the person there; lines may be chosen
// for a rule as the plan's nodes are.
class NotSeatedList : public QListWidget {
  Q_OBJECT

public:
  explicit NotSeatedList(QWidget* parent = nullptr);

  QList<SeatPerson> selectedPeople() const;
  // What a drag of `item` carries, as the drag started by the mouse does.
  QMimeData* mimeFor(const QList<QListWidgetItem*>& items) const { return mimeData(items); }

protected:
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
};

class NotSeatedPanel : public QWidget {
  Q_OBJECT

public:
  explicit NotSeatedPanel(QWidget* parent = nullptr);

  void setPeople(const QList<PlanPerson>& people);
  NotSeatedList* list() const { return m_list; }
  QLabel* countLabel() const { return m_count; }

private:
  QLabel* m_count = nullptr;
  NotSeatedList* m_list = nullptr;
};
