// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/overviewprinter.h"
#include "overview/weddingoverview.h"
#include "print/printpreview.h"
#include "shell/pagescreen.h"

class AppContext;
class ChartSection;
class DueList;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The overview page: where the wedding stands, read afresh every time the page is shown.
// Replies per event, the main event's meals, the budget planned against paid, who pays, and
// what is due; printed on one page or saved as a picture.
class OverviewForm : public PageScreen {
  Q_OBJECT

public:
  explicit OverviewForm(AppContext& context, QWidget* parent = nullptr);

  void pageShown() override;
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("PrintButton")));
  }

  // Reads the figures and shows them.
  void refresh();
  const WeddingOverview& overview() const { return m_overview; }
  // The sections, the figures' text of each included, as one picture.
  QImage picture() const;

protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  static constexpr int TwoColumnWidth = 1250;
  void arrangeSections(int columns);
  void showFigures();
  void print(PrintTarget target);
  void savePicture();
  OverviewPrintHeading printHeading() const;

  AppContext& m_context;
  WeddingOverview m_overview;
  QLabel* m_countdown;
  QPushButton* m_print;
  QPushButton* m_savePicture;
  QScrollArea* m_scroll;
  QWidget* m_sections;
  QGridLayout* m_grid;
  int m_columns = 0;
  ChartSection* m_replies;
  ChartSection* m_meals;
  ChartSection* m_budget;
  ChartSection* m_payers;
  DueList* m_payments;
  DueList* m_toDo;
};
