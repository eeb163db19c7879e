// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/overviewcharts.h"

#include "budget/money.h"
#include "overview/weddingoverview.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QPalette>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

namespace {

// Builds the overview's Qt charts from the guest and budget figures. The three bar charts share
// horizontalBars, which adds a category axis on the left and a value axis from zero along the
// bottom; the payers pie is built on its own. Each chart goes through themed last, so the palette
// also reaches its axes once they are attached. Category lists pass through topDown before they
// fill the bar sets and captions, so the first figure shows on top. Each call returns a new chart
// that holds its series, sets and axes.
const QColor YesColor(0x43, 0xa0, 0x47);
const QColor NoColor(0xe5, 0x39, 0x35);
const QColor AwaitingColor(0x9e, 0x9e, 0x9e);
const QColor PlannedColor(0x64, 0xb5, 0xf6);
const QColor PaidColor(0x1e, 0x88, 0xe5);

QChart* themed(QChart* chart, const QPalette& palette) {
  chart->setBackgroundBrush(palette.brush(QPalette::Base));
  chart->setBackgroundRoundness(0);
  chart->setTitleBrush(palette.brush(QPalette::Text));
  chart->legend()->setLabelColor(palette.color(QPalette::Text));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  // Only axes that are already attached get coloured, so themed must run after the axes are added,
  // as horizontalBars does.
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsColor(palette.color(QPalette::Text));
    axis->setLinePenColor(palette.color(QPalette::Mid));
    axis->setGridLineColor(palette.color(QPalette::Midlight));
  }
  return chart;
}

QBarSet* barSet(const QString& name, const QColor& color) {
  auto* set = new QBarSet(name);
  set->setColor(color);
  // The border is the fill darkened by a factor of 1.2, so bars of one colour that touch stay
  // apart.
  set->setBorderColor(color.darker(120));
  return set;
}

// Category names on the left, counts or amounts along the bottom from zero.
QChart* horizontalBars(QAbstractBarSeries* series, const QStringList& categories, double maximum,
                       const QString& format, const QPalette& palette) {
  auto* chart = new QChart;
  chart->addSeries(series);
  auto* names = new QBarCategoryAxis;
  names->append(categories);
  names->setTruncateLabels(false);
  chart->addAxis(names, Qt::AlignLeft);
  series->attachAxis(names);
  auto* values = new QValueAxis;
  // At least one step per tick, so no label repeats when every figure is small.
  values->setRange(0, std::max(4.0, maximum));
  values->setLabelFormat(format);
  values->setTickCount(5);
  // applyNiceNumbers may widen the range to round tick values. A maximum of 2 becomes a range of 0
  // to 4, with five ticks one apart.
  values->applyNiceNumbers();
  chart->addAxis(values, Qt::AlignBottom);
  series->attachAxis(values);
  return themed(chart, palette);
}

// The category axis lists from the top: Qt draws the first category at the bottom.
template <typename T> QList<T> topDown(QList<T> list) {
  std::reverse(list.begin(), list.end());
  return list;
}

// Turns a stored integer amount into a double by dividing by Money::Scale, the form the bar axis
// plots.
double units(qint64 amount) { return double(amount) / double(Money::Scale); }

} // namespace

namespace OverviewCharts {

QChart* replies(const GuestFigures& figures, const QPalette& palette) {
  auto* series = new QHorizontalStackedBarSeries;
  QBarSet* yes = barSet(QStringLiteral("Yes"), YesColor);
  QBarSet* no = barSet(QStringLiteral("No"), NoColor);
  QBarSet* awaiting = barSet(QStringLiteral("Awaiting"), AwaitingColor);
  QStringList captions;
  int maximum = 0;
  for (const EventReplies& event : topDown(figures.events)) {
    *yes << event.yes;
    *no << event.no;
    *awaiting << event.awaiting();
    captions << event.caption;
    // The axis reaches the largest invited count of any event.
    maximum = std::max(maximum, event.invited);
  }
  series->append({yes, no, awaiting});
  return horizontalBars(series, captions, maximum, QStringLiteral("%d"), palette);
}

QChart* meals(const GuestFigures& figures, const QPalette& palette) {
  auto* series = new QHorizontalBarSeries;
  QBarSet* invited = barSet(QStringLiteral("Invited"), AwaitingColor);
  QBarSet* yes = barSet(QStringLiteral("Yes"), YesColor);
  QStringList captions{QStringLiteral("Children")};
  *invited << figures.childrenInvited;
  *yes << figures.childrenYes;
  // The axis runs to the largest invited count among the children and every menu.
  int maximum = figures.childrenInvited;
  for (const MenuCount& menu : topDown(figures.menus)) {
    *invited << menu.invited;
    *yes << menu.yes;
    captions << menu.caption;
    maximum = std::max(maximum, menu.invited);
  }
  // The children were put first to show at the bottom.
  series->append({yes, invited});
  return horizontalBars(series, captions, maximum, QStringLiteral("%d"), palette);
}

QChart* plannedAgainstPaid(const BudgetFigures& figures, const QPalette& palette) {
  auto* series = new QHorizontalBarSeries;
  QBarSet* planned = barSet(QStringLiteral("Planned"), PlannedColor);
  QBarSet* paid = barSet(QStringLiteral("Paid"), PaidColor);
  QStringList captions;
  double maximum = 0;
  for (const CategoryFigures& category : topDown(figures.categories)) {
    *planned << units(category.planned);
    *paid << units(category.paid);
    // Two categories of one name would be one row of the axis.
    QString caption = category.name.isEmpty() ? QStringLiteral("(no name)") : category.name;
    // Each clash gains a trailing space until the caption is unique: a third "Flowers" becomes
    // "Flowers" with two trailing spaces.
    while (captions.contains(caption))
      caption += u' ';
    captions << caption;
    // Planned and paid share one axis, so it ends at the larger of the two over all categories.
    maximum = std::max({maximum, units(category.planned), units(category.paid)});
  }
  series->append({paid, planned});
  // Amounts show on the axis without decimals.
  return horizontalBars(series, captions, maximum, QStringLiteral("%.0f"), palette);
}

QChart* payers(const BudgetFigures& figures, const QPalette& palette) {
  auto* series = new QPieSeries;
  // The percentages are of the sum of every share, including shares that get no slice.
  qint64 whole = 0;
  for (const PayerShare& share : figures.payers)
    whole += share.planned;
  for (const PayerShare& share : figures.payers) {
    // Shares of zero or less get no slice.
    if (share.planned <= 0)
      continue;
    QPieSlice* slice = series->append(share.payer, units(share.planned));
    slice->setLabel(
        QStringLiteral("%1 %2 %")
            .arg(share.payer)
            .arg(whole > 0 ? qRound(100.0 * double(share.planned) / double(whole)) : 0));
    slice->setLabelVisible(true);
    slice->setLabelColor(palette.color(QPalette::Text));
  }
  auto* chart = new QChart;
  chart->addSeries(series);
  // Each slice's label already carries its payer and percentage, so the legend is hidden.
  chart->legend()->hide();
  return themed(chart, palette);
}

} // namespace OverviewCharts
