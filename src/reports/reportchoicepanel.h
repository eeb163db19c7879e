// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "reports/reportrules.h"

#include <QWidget>

class EventChooser;
class GuestSortChoice;
class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class Table;

// The reports page's left column: the report tree ("ReportTree"), the event
// ("EventComboBox"), the sort order ("SortComboBox"), Smart Field Select, Landscape and the
// print and preview buttons. What the program sets here itself is not announced.
class ReportChoicePanel : public QWidget {
  Q_OBJECT

public:
  explicit ReportChoicePanel(QWidget* parent = nullptr);

  void buildTree(const QList<ReportEntry>& entries);
  const QList<ReportEntry>& entries() const { return m_entries; }
  // The entry chosen (its number in display order), 0 when none is.
  int selectedEntry() const;
  bool hasSelection() const;
  // Chooses entry k as a click would.
  void selectEntry(int k);
  void collapseTree();

  // The event captions, the first one chosen.
  void fillEvents(const QStringList& captions);
  void chooseFirstEvent();
  QString eventCaption() const;
  void showEventSelector(bool visible);

  void resetSort();
  void applySort(Table& guests) const;

  bool smartFieldSelect() const;
  bool landscape() const;

Q_SIGNALS:
  void reportChosen();
  void eventChosen(int index);
  void sortChosen(int index);
  void printClicked(PrintTarget target);

private:
  // With Smart Field Select one group is open at a time, which keeps the short tree readable.
  void keepOneGroupOpen(QTreeWidgetItem* expanded);

  QList<ReportEntry> m_entries;
  QTreeWidget* m_tree;
  QList<QTreeWidgetItem*> m_items; // by entry number
  QLabel* m_eventLabel;
  EventChooser* m_eventBox;
  QLabel* m_noEventsLabel;
  GuestSortChoice* m_sortBox;
  QCheckBox* m_smart;
  QCheckBox* m_landscape;
};
