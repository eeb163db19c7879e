// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QStringList>

class QChart;
class QChartView;
class QLabel;

// A titled box of the overview: a chart and, beside it, the same figures as lines of text
// that a screen reader reads and a user can select and copy.
class ChartSection : public QGroupBox {
  Q_OBJECT

public:
  ChartSection(const QString& title, const QString& objectName, QWidget* parent = nullptr);

  // Shows a new chart (the section takes it) and its lines; rows is how many bars or slices
  // the chart has, which sets its height; none hides the chart.
  void show(QChart* chart, const QStringList& lines, int rows);
  QChartView* chartView() const { return m_view; }
  QLabel* textLabel() const { return m_text; }

private:
  QChartView* m_view;
  QLabel* m_text;
};
