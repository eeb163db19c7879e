// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/chartsection.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

ChartSection::ChartSection(const QString& title, const QString& objectName, QWidget* parent)
    : QGroupBox(title, parent), m_view(new QChartView(this)), m_text(new QLabel(this)) {
  setObjectName(objectName);
  m_view->setObjectName(objectName + QStringLiteral("Chart"));
  m_view->setRenderHint(QPainter::Antialiasing);
  m_view->setAccessibleName(title);
  m_view->setMinimumWidth(340);
  m_text->setObjectName(objectName + QStringLiteral("Text"));
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_text->setWordWrap(true);
  m_text->setMinimumWidth(220);
  m_text->setAccessibleName(title);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_view, 3);
  layout->addWidget(m_text, 2);
}

void ChartSection::show(QChart* chart, const QStringList& lines, int rows) {
  QChart* old = m_view->chart();
  m_view->setChart(chart);
  delete old;
  // Room for every bar at a readable thickness, the axis and the legend.
  const int rowHeight = fontMetrics().height() * 3 / 2;
  m_view->setMinimumHeight(std::max(180, 90 + rows * rowHeight));
  // An empty chart says nothing the text does not: the text alone then.
  m_view->setVisible(rows > 0);
  m_text->setText(lines.join(u'\n'));
  m_view->setAccessibleDescription(lines.join(QStringLiteral("; ")));
}
