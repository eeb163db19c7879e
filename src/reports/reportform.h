// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "reports/reportrules.h"
#include "shell/pagescreen.h"

#include <array>

class AppContext;
class FieldCheckList;
class GiftPanel;
class ReportChoicePanel;
class ReportGridPanel;
class Table;

// The reports page: a report kind from the tree, an event from the selector and the fields
// to show from the check list filter the shared guest table into the grid, with head counts
// and children's ages; "Print" prints what the grid shows.
class ReportForm : public PageScreen {
  Q_OBJECT

public:
  ReportForm(AppContext& context, QWidget* parent = nullptr);

  void pageShown() override; // the page's showing steps
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("PrintButton")));
  }
  void pageLeaving() override; // shows the hidden columns again, frees their slots

  // Selects tree entry k (its number in display order), as a click would.
  void selectEntry(int k);
  int selectedEntry() const;
  int eventNumber() const { return m_event; }
  const QList<ReportEntry>& entries() const;
  const ReportSelection& selection() const { return m_selection; }
  const HiddenReportFields& hiddenFields() const { return m_hidden; }

private:
  Table& guests() const;
  void connectPanels();
  void resetFieldChecks();
  void applyFieldChecks();
  void setFieldVisible(int check, bool visible);

  void applyReportSelection();
  void showChosenReport();
  void chooseEvent(int index);
  void toggleField(int check, bool checked);
  void sortGuests(int index);
  void printReport(PrintTarget target);

  AppContext& m_context;
  ReportChoicePanel* m_choice;
  FieldCheckList* m_checks;
  ReportGridPanel* m_report;
  GiftPanel* m_giftPanel;

  ReportSelection m_selection;
  HiddenReportFields m_hidden;
  int m_event = 1;
  bool m_treeFilled = false;
  std::array<int, 32> m_fieldPositions{}; // check-list entry -> guest field position
};
