// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetgrid.h"

#include "budget/money.h"
#include "budget/payerpictures.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/readablecolor.h"
#include "store/table.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

BudgetGridModel::BudgetGridModel(Dialogs& dialogs, Table& table, QList<GridColumn> columns,
                                 QString currencySymbol, QObject* parent)
    : TableModel(dialogs, table, std::move(columns), parent),
      m_currencySymbol(std::move(currencySymbol)) {}

QVariant BudgetGridModel::data(const QModelIndex& index, int role) const {
  // The picture column shows only a decoration, never text. Its stored key is read as a whole
  // number, and a key that does not read, or that has no picture, shows nothing.
  if (index.isValid() && index.column() == m_pictureColumn) {
    if (role == Qt::DecorationRole) {
      const QVariant key = TableModel::data(index, Qt::EditRole);
      bool ok = false;
      const int k = key.toString().toInt(&ok);
      const QImage picture = ok ? PayerPictures::picture(k) : QImage();
      return picture.isNull() ? QVariant() : QVariant(QPixmap::fromImage(picture));
    }
    // Hiding the text here keeps the raw key out of both the cell and its editor.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      return QVariant();
  }
  if (role == Qt::EditRole && m_moneyColumns.contains(index.column())) {
    // The model gives the stored count of ten-thousandths as text; empty for no value.
    bool ok = false;
    // A null or non-numeric stored value gives an empty editor rather than a zero.
    const qint64 amount = TableModel::data(index, Qt::EditRole).toString().toLongLong(&ok);
    return ok ? Money::editText(amount) : QString();
  }
  return TableModel::data(index, role);
}

bool BudgetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role == Qt::EditRole && m_moneyColumns.contains(index.column())) {
    // Blank input stores an empty value, clearing the amount. Text that Money::parse rejects
    // brings a warning and returns false, so the table keeps its old value.
    const QString typed = value.toString().trimmed();
    QString stored;
    if (!typed.isEmpty()) {
      const auto amount = Money::parse(typed, m_currencySymbol);
      if (!amount) {
        dialogs().message(QStringLiteral("'%1' is not a valid amount.").arg(typed), QString(),
                          Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
      }
      stored = Money::storeText(*amount);
    }
    return TableModel::setData(index, stored, role);
  }
  return TableModel::setData(index, value, role);
}

QVariant BudgetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    // Title colours are passed through readableOn against the palette's button colour, so a
    // coloured title stays legible on the header.
    if (role == Qt::ForegroundRole && m_titleColors.contains(section))
      return readableOn(m_titleColors.value(section),
                        QGuiApplication::palette().color(QPalette::Button));
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // The base model's hint has no height, which would fold the titles away; the grid
    // sets the widths itself.
    if (role == Qt::SizeHintRole)
      return QVariant();
  }
  return TableModel::headerData(section, orientation, role);
}

Qt::ItemFlags BudgetGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = TableModel::flags(index);
  // The picture column is never editable, since it has no edit text to show.
  if (index.column() == m_pictureColumn)
    result &= ~Qt::ItemIsEditable;
  return result;
}

// --- GridFooter ----------------------------------------------------------------------------

GridFooter::GridFooter(QTableView* grid, RecordNavigator* navigator, int height, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_navigator(navigator) {
  setFixedHeight(height);
  navigator->setParent(this);
  // Two pixels short of the row, matching the 1-pixel margins that relayout leaves above and
  // below.
  navigator->setButtonHeight(height - 2);
  QHeaderView* header = grid->horizontalHeader();
  // Any width, geometry or order change of the grid's columns moves the footer cells with them.
  connect(header, &QHeaderView::sectionResized, this, &GridFooter::relayout);
  connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::relayout);
  connect(header, &QHeaderView::sectionMoved, this, &GridFooter::relayout);
}

QLabel* GridFooter::addCell(int column, const QString& objectName) {
  auto* label = new QLabel(this);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAutoFillBackground(true);
  // A cell goes in both maps: m_cells for setColors and m_under for placement. A second cell for
  // the same column replaces the first in both.
  m_cells.insert(column, label);
  m_under.insert(column, label);
  relayout();
  return label;
}

// Widgets placed this way follow their column but take no colours, since only m_cells is coloured.
void GridFooter::placeUnder(int column, QWidget* widget) {
  widget->setParent(this);
  m_under.insert(column, widget);
  relayout();
}

void GridFooter::placeAtRight(QWidget* widget) {
  widget->setParent(this);
  m_right = widget;
  relayout();
}

void GridFooter::setColors(int column, const BudgetColors& colors) {
  QLabel* label = m_cells.value(column);
  // A column with no cell is ignored.
  if (!label)
    return;
  QPalette palette = label->palette();
  // An invalid background falls back to the parent's window colour, and an invalid foreground to
  // black. The text colour is then made readable against the background actually used.
  const QColor background = colors.background.isValid()
                                ? colors.background
                                : parentWidget()->palette().color(QPalette::Window);
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText,
                   readableOn(colors.foreground.isValid() ? colors.foreground : BudgetColors::Black,
                              background));
  label->setPalette(palette);
}

void GridFooter::relayout() {
  const int h = height();
  m_navigator->setGeometry(0, 1, m_navigator->sizeHint().width(), h - 2);
  const QHeaderView* header = m_grid->horizontalHeader();
  // Cells follow the grid's columns: their x within the grid, mapped into this row.
  const int origin =
      m_grid->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
  for (auto it = m_under.cbegin(); it != m_under.cend(); ++it) {
    const int column = it.key();
    // A hidden column's widget keeps its old geometry.
    if (header->isSectionHidden(column))
      continue;
    const int x = origin + header->sectionViewportPosition(column);
    it.value()->setGeometry(x, 1, header->sectionSize(column), h - 2);
  }
  if (m_right) {
    // Pinned to the right edge at its size hint; it may overlap cells placed under columns.
    const int w = m_right->sizeHint().width();
    m_right->setGeometry(width() - w, 1, w, h - 2);
  }
}

void GridFooter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

GridColumn budgetColumn(const QString& field, const char* title, int width, Qt::Alignment alignment,
                        bool readOnly,
                        std::function<QString(const QVariant&, const QVariantList&)> display) {
  GridColumn column;
  column.field = field;
  // Titles are taken as Latin-1 text.
  column.title = QString::fromLatin1(title);
  column.width = width;
  column.alignment = alignment;
  column.readOnly = readOnly;
  column.display = std::move(display);
  return column;
}

QString moneyCellText(const QVariant& value, const QVariantList&) {
  // A null value shows a blank cell, not a zero.
  return value.isValid() && !value.isNull() ? Money::cellText(value.toLongLong()) : QString();
}

qint64 storedMoney(const QVariant& value) {
  // A null value counts as zero, so empty amounts add nothing to a sum.
  return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

QVariant recordField(const Table& table, const QVariantList& record, const QString& field) {
  const int i = table.fieldIndex(field);
  // An unknown field (index -1) or a record too short for the index gives an invalid QVariant.
  return i >= 0 && i < record.size() ? record.at(i) : QVariant();
}

void setUpBudgetGrid(QTableView* grid) {
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // With no horizontal scroll bar, fitFirstColumn is what fits the columns to the view.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The grid's model must already be a BudgetGridModel: it is cast unchecked, to read the column
  // widths.
  const auto* model = static_cast<BudgetGridModel*>(grid->model());
  for (int i = 0; i < model->columns().size(); ++i)
    grid->horizontalHeader()->resizeSection(i, model->columns()[i].width);
}

void fitFirstColumn(QTableView* grid) {
  QHeaderView* header = grid->horizontalHeader();
  int others = 0;
  for (int i = 1; i < header->count(); ++i)
    others += header->sectionSize(i);
  // Example: a 600-pixel viewport with 450 in the other columns leaves 150 for the first. With 580
  // in the others only 20 is left, and the first column is held at 60.
  const int available = grid->viewport()->width() - others;
  header->resizeSection(0, std::max(available, 60));
}

bool confirmRecordDelete(Dialogs& dialogs) {
  // Cancel and any answer other than Ok keep the record.
  return dialogs.message(QStringLiteral("Delete record?"), QString(), Dialogs::Buttons::OkCancel,
                         Dialogs::Icon::Question) == Dialogs::Answer::Ok;
}
