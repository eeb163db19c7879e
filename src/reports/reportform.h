// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "reports/reportrules.h"
#include "shell/pagescreen.h"

#include <array>

class AppContext;
class EventChooser;
class FieldBinding;
class GuestSortChoice;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class Table;
class TableModel;

// The reports page: a report kind from the tree, an event from the selector and the fields
// to show from the check list filter the shared guest table into the grid, with head counts
// and children's ages; "Print" prints what the grid shows.
class TReportForm : public PageScreen {
  Q_OBJECT

public:
  TReportForm(AppContext& context, QWidget* parent = nullptr);

  void pageShown() override;   // the page's showing steps
  void pageLeaving() override; // shows the hidden columns again, frees their slots

  void ApplyReportSelection();
  void ResetFieldChecks();
  void ApplyFieldChecks();
  void PrintReport(PrintTarget target = PrintTarget::Printer);

  // Selects tree entry k (its number in display order), as a click would.
  void selectEntry(int k);
  int selectedEntry() const;
  int eventNumber() const { return m_event; }
  const QList<ReportEntry>& entries() const { return m_entries; }
  const ReportSelection& selection() const { return m_selection; }

private:
  AppContext& m_context;
  Table& guests() const;
  QWidget* createSelectionColumn();
  QWidget* createGiftPanel();
  void buildTree(const QList<ReportEntry>& entries);
  void bindGiftPanel();
  void setFieldVisible(int check, bool visible);
  bool isChecked(int check) const;
  void setChecked(int check, bool checked);
  void updateGiftPanelVisibility();
  void followCurrentRecord();

  void ReportTreeChange();
  void ReportTreeExpanding(QTreeWidgetItem* item);
  void EventComboBoxChange(int index);
  void FieldCheckListClick(QListWidgetItem* item);
  void SortComboBoxChange(int index);
  void GiftNotesButtonClick();

  QList<ReportEntry> m_entries;
  ReportSelection m_selection;
  int m_event = 1;
  bool m_treeFilled = false;
  bool m_updating = false; // set while code changes controls

  QTreeWidget* m_tree = nullptr;
  QList<QTreeWidgetItem*> m_items; // by entry number
  QLabel* m_eventLabel = nullptr;
  EventChooser* m_eventBox = nullptr;
  QLabel* m_noEventsLabel = nullptr;
  QListWidget* m_checks = nullptr;
  QTableView* m_grid = nullptr;
  TableModel* m_model = nullptr;
  GuestSortChoice* m_sortBox = nullptr;
  QCheckBox* m_smart = nullptr;
  QCheckBox* m_landscape = nullptr;
  QLabel* m_hint = nullptr;
  QLabel* m_summary = nullptr;
  QLabel* m_agesLabel = nullptr;
  QComboBox* m_ages = nullptr;
  QGroupBox* m_giftPanel = nullptr;
  QList<FieldBinding*> m_giftBindings;
  std::array<int, 32> m_fieldPositions{}; // check-list entry -> guest field position
};
