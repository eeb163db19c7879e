// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportgridpanel.h"

#include "reports/reportrules.h"
#include "shell/guarded.h"
#include "shell/readablecolor.h"
#include "shell/tablemodel.h"
#include "store/table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

ReportGridPanel::ReportGridPanel(Table& guests, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_guests(guests) {
  m_hint = new QLabel(this);
  m_hint->setObjectName(QStringLiteral("PersonsHintLabel"));
  // The hint colour comes from readableOn, based on blue and the window background.
  m_hint->setStyleSheet(
      QStringLiteral("color: %1;")
          .arg(readableOn(QColor(Qt::blue), palette().color(QPalette::Window)).name()));
  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("PersonsSummaryLabel"));
  // The summary colour likewise comes from readableOn, based on red and the window background.
  m_summary->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold;")
          .arg(readableOn(QColor(Qt::red), palette().color(QPalette::Window)).name()));
  // The hint, the summary and the ages stay hidden until applyReportSelection has something to put
  // in them.
  m_hint->hide();
  m_summary->hide();
  auto* counts = new QHBoxLayout;
  auto* countLines = new QVBoxLayout;
  countLines->addWidget(m_hint);
  countLines->addWidget(m_summary);
  counts->addLayout(countLines, 1);
  auto* agesBox = new QVBoxLayout;
  m_agesLabel = new QLabel(QStringLiteral("Children's Age"), this);
  m_ages = new QComboBox(this);
  m_ages->setObjectName(QStringLiteral("AgesComboBox"));
  m_agesLabel->setBuddy(m_ages);
  m_ages->setMinimumWidth(110);
  m_agesLabel->hide();
  m_ages->hide();
  agesBox->addWidget(m_agesLabel);
  agesBox->addWidget(m_ages);
  counts->addLayout(agesBox);

  QList<GridColumn> columns;
  const int charWidth = fontMetrics().averageCharWidth();
  for (const ReportColumnDef& def : reportColumns()) {
    GridColumn column;
    column.field = def.field;
    column.title = def.title;
    // The width is in pixels, computed from a character count. For example, 13 characters at an
    // average width of 7 gives 13*7+8 = 99.
    column.width = def.widthChars * charWidth + 8;
    columns.append(column);
  }
  m_model = new TableModel(dialogs, m_guests, columns, this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("ReportGrid"));
  m_grid->setAccessibleName(QStringLiteral("Report"));
  m_grid->setModel(m_model);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_grid->setStyleSheet(
      QStringLiteral("QTableView { selection-background-color: white; selection-color: black; }"));
  m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  m_grid->verticalHeader()->hide();
  // Narrow fields ("Title") still show their whole title, bold when the column is current.
  QFont titleFont = m_grid->horizontalHeader()->font();
  titleFont.setBold(true);
  const QFontMetrics titleMetrics(titleFont);
  // Each column gets the larger of its field width and its bold title width plus 16. So "Title",
  // with 4 characters, still gets room for its bold caption.
  for (int i = 0; i < columns.size(); ++i)
    m_grid->setColumnWidth(
        i, std::max(columns[i].width, titleMetrics.horizontalAdvance(columns[i].title) + 16));
  // Rows start at 0 and the table's record numbers start at 1, so row r is record r+1. While
  // followCurrentRecord is moving the grid, m_following stops the grid from moving the table back.
  connectGuarded(dialogs, m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                 [this](const QModelIndex& current) {
                   if (m_following || !current.isValid() || !m_guests.isOpen())
                     return;
                   if (current.row() != m_guests.recordNumber() - 1)
                     m_guests.moveTo(current.row());
                 });
  // Every record change on the guest table, including those from other views or the navigator
  // buttons, moves the grid to match.
  connectGuarded(dialogs, &m_guests, &Table::recordChanged, this,
                 &ReportGridPanel::followCurrentRecord);

  auto* navigator = new QHBoxLayout;
  // Each button carries a pointer to the Table member function it calls.
  const struct {
    const char* name;
    const char* text;
    void (Table::*move)();
  } moves[] = {{"NavFirstButton", "|<", &Table::first},
               {"NavPriorButton", "<", &Table::prior},
               {"NavNextButton", ">", &Table::next},
               {"NavLastButton", ">|", &Table::last}};
  for (const auto& move : moves) {
    auto* button = new QPushButton(QLatin1String(move.text), this);
    button->setObjectName(QLatin1String(move.name));
    button->setFixedWidth(36);
    // A move is made only on an open table.
    connectGuarded(dialogs, button, &QPushButton::clicked, this, [this, m = move.move] {
      if (m_guests.isOpen())
        (m_guests.*m)();
    });
    navigator->addWidget(button);
  }
  navigator->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(counts);
  layout->addWidget(m_grid, 1);
  layout->addLayout(navigator);
}

// Also clears the ages list and restores the label's default text.
void ReportGridPanel::hideCounts() {
  m_hint->hide();
  m_summary->hide();
  m_ages->clear();
  m_ages->hide();
  m_agesLabel->setText(QStringLiteral("Children's Age"));
  m_agesLabel->hide();
}

QString ReportGridPanel::hint() const { return m_hint->text(); }

void ReportGridPanel::setHint(const QString& text) { m_hint->setText(text); }

void ReportGridPanel::showHint() { m_hint->show(); }

void ReportGridPanel::showCount(const QString& summary) {
  m_summary->setText(summary);
  m_summary->show();
}

// Lines are appended, not replaced, so callers clear the list first; applyReportSelection does
// this through hideCounts.
void ReportGridPanel::showAges(const QStringList& lines) {
  m_ages->addItems(lines);
  m_agesLabel->show();
  m_ages->show();
  if (m_ages->count() > 0)
    m_ages->setCurrentIndex(0);
}

// Returns when the record's row lies outside the model or is already current.
void ReportGridPanel::followCurrentRecord() {
  const int row = m_guests.isOpen() ? m_guests.recordNumber() - 1 : -1;
  if (row < 0 || row >= m_model->rowCount())
    return;
  const QModelIndex current = m_grid->currentIndex();
  if (current.isValid() && current.row() == row)
    return;
  m_following = true;
  // The guard resets m_following on every way out of this method.
  const auto followed = qScopeGuard([this] { m_following = false; });
  // The current column is kept; with no current index it starts at 0. Hidden columns are skipped
  // to the right, stopping at the last column.
  int column = current.isValid() ? current.column() : 0;
  while (column < m_model->columnCount() - 1 && m_grid->isColumnHidden(column))
    ++column;
  m_grid->setCurrentIndex(m_model->index(row, column));
}
