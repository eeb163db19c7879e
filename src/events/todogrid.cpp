// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todogrid.h"

#include "events/todomodel.h"
#include "events/todotable.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

ToDoGrid::ToDoGrid(ToDoModel* model, QWidget* parent) : QTableView(parent) {
  setObjectName(QStringLiteral("wwDBGrid1"));
  setAccessibleName(QStringLiteral("To-do list"));
  setModel(model);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  verticalHeader()->setFixedWidth(12);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  // One row is the font height plus 6 pixels, which is also the minimum height.
  m_normalRowHeight = fontMetrics().height() + 6;
  verticalHeader()->setMinimumSectionSize(m_normalRowHeight);
  verticalHeader()->setDefaultSectionSize(m_normalRowHeight);
  // The cell the user is on: navy, over the current row's blue.
  QPalette gridPalette = palette();
  gridPalette.setColor(QPalette::Highlight, QColor(0, 0, 0x80));
  gridPalette.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(gridPalette);
  // The model is handed the button face colour of the grid's palette.
  model->setButtonFace(palette().color(QPalette::Button));

  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // Cell editors are child widgets, so focus moving from the grid into its own editor does not
    // count as leaving.
    const auto inGrid = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (inGrid(old) && !inGrid(now))
      Q_EMIT left();
  });
}

QWidget* ToDoGrid::openEditor() const {
  // An editor exists only in EditingState, and it is the widget at the current index.
  return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

void ToDoGrid::commitEdit() {
  if (QWidget* editor = openEditor()) {
    commitData(editor);
    // Data is committed before closing so the typed text reaches the model; NoHint leaves the
    // current cell where it is.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void ToDoGrid::discardEdit() {
  if (QWidget* editor = openEditor())
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void ToDoGrid::sizeColumns() {
  const QFontMetrics metrics = fontMetrics();
  const int padding = 10;
  QHeaderView* header = horizontalHeader();
  header->resizeSection(int(ToDoColumn::By), 22);
  header->resizeSection(int(ToDoColumn::Days),
                        metrics.horizontalAdvance(QStringLiteral("000000")) + padding);
  header->resizeSection(int(ToDoColumn::ByDate),
                        metrics.horizontalAdvance(QStringLiteral("000/00/00000")) + padding);
  header->resizeSection(int(ToDoColumn::Init),
                        metrics.horizontalAdvance(QStringLiteral("000Assign To000")) + padding);
  // Adds up the widths of the columns before Item; Item then takes the rest, never less than 80
  // pixels. With a width of 600, a frame of 1, the 12-pixel row header and a 17-pixel scroll bar,
  // 569 are available, so 300 used leaves Item 269.
  int used = 0;
  for (int column = 0; column < int(ToDoColumn::Item); ++column)
    used += header->sectionSize(column);
  const int available = width() - 2 * frameWidth() - verticalHeader()->width() -
                        verticalScrollBar()->sizeHint().width();
  header->resizeSection(int(ToDoColumn::Item), std::max(80, available - used));
}

void ToDoGrid::setDoubleLines(bool on) {
  m_doubleLines = on;
  // Integer arithmetic: a normal row of 19 pixels becomes 34 with double lines.
  verticalHeader()->setDefaultSectionSize(on ? m_normalRowHeight * 18 / 10 : m_normalRowHeight);
}

QString ToDoGrid::columnHint(int column) {
  switch (ToDoColumn(column)) {
  case ToDoColumn::By:
    return QStringLiteral("Click On or <Space-Bar> to Check/Uncheck");
  case ToDoColumn::Item:
    return QStringLiteral(
        "Type Any Character or Press <F2> to Edit 'Items' Field - ESC to Cancel Edit");
  case ToDoColumn::Days:
    return QStringLiteral("Cannot Edit 'By Days' Field");
  case ToDoColumn::Init:
    return QStringLiteral("Type Any Character or Press <F2> to Edit 'Assign To' Field");
  case ToDoColumn::ByDate:
    return QStringLiteral("Type Any Character or Press <F2> to Edit 'Do By Date' Field");
  }
  // A column outside the enum gets no hint.
  return QString();
}

void ToDoGrid::keyPressEvent(QKeyEvent* event) {
  // While a cell is edited its editor has the keys; here the grid itself has them.
  const int key = event->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) {
    QTableView::keyPressEvent(event);
    return;
  }
  // Enter walks along the row, then on to the next one.
  const QModelIndex current = currentIndex();
  if (current.isValid()) {
    const bool lastColumn = current.column() == model()->columnCount() - 1;
    const int row =
        lastColumn ? std::min(current.row() + 1, model()->rowCount() - 1) : current.row();
    setCurrentIndex(model()->index(row, lastColumn ? 0 : current.column() + 1));
  }
  event->accept();
}

void ToDoGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // Widths are recomputed on every resize so that Item keeps filling the width.
  sizeColumns();
}
