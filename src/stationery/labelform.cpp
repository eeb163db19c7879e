// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/labelform.h"

#include "print/inchentry.h"
#include "print/printercanvas.h"
#include "print/printnotes.h"
#include "print/printrun.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/settingsfields.h"
#include "shell/stationeryfonts.h"
#include "stationery/guestaddress.h"
#include "stationery/labelstock.h"
#include "stationery/stationeryforms.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace {

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

} // namespace

TLabelForm::TLabelForm(Services services, QWidget* parent)
    : QWidget(parent), m_s(std::move(services)) {
  setObjectName(QStringLiteral("TLabelForm"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* left = new QVBoxLayout;
  m_hint = new QLabel(QStringLiteral("Select a label - Select an Individual in Left Column"), this);
  m_hint->setObjectName(QStringLiteral("LabelHint"));
  left->addWidget(m_hint);

  m_sheetArea = new QScrollArea(this);
  m_sheetArea->setObjectName(QStringLiteral("LabelSheetArea"));
  m_sheetArea->setAccessibleName(QStringLiteral("Label sheet"));
  m_sheetArea->setWidgetResizable(false);
  m_sheet = new QWidget;
  m_sheet->setObjectName(QStringLiteral("LabelSheet"));
  m_sheetArea->setWidget(m_sheet);
  left->addWidget(m_sheetArea, 1);
  m_setupBox = static_cast<QGroupBox*>(createSetupBox());
  left->addWidget(m_setupBox);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("TreeView1"));
  m_tree->setAccessibleName(QStringLiteral("Seating Tree"));
  m_tree->setHeaderHidden(true);
  m_tree->setMinimumWidth(200);
  m_tree->hide();
  connectGuarded(m_s.dialogs, m_tree, &QTreeWidget::currentItemChanged, this,
                 [this](QTreeWidgetItem* item) { fillFromTreeItem(item); });
  connectGuarded(m_s.dialogs, m_tree, &QTreeWidget::itemClicked, this,
                 [this](QTreeWidgetItem* item) { fillFromTreeItem(item); });
  right->addWidget(m_tree, 1);
  right->addWidget(createSwitches());
  right->addWidget(createButtons());
  right->addStretch();
  layout->addLayout(right);

  for (int k = 0; k < LabelSheet::MaxLabels; ++k) {
    auto* label = new QTextEdit(m_sheet);
    label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    label->setAccessibleName(QStringLiteral("Label %1").arg(k + 1));
    label->setFrameShape(QFrame::Box);
    label->setLineWrapMode(QTextEdit::WidgetWidth);
    label->setAcceptRichText(false);
    label->document()->setDocumentMargin(2);
    label->installEventFilter(this);
    label->viewport()->installEventFilter(this);
    label->hide();
    m_labels << label;
  }
  applyLabelFont();
}

QWidget* TLabelForm::createSetupBox() {
  auto* box = new QGroupBox(QStringLiteral("Setup"), this);
  box->setObjectName(QStringLiteral("LabelSetupGroupBox"));
  auto* grid = new QGridLayout(box);

  m_stockBox = new QComboBox(box);
  m_stockBox->setObjectName(QStringLiteral("StockComboBox"));
  m_stockBox->addItem(QStringLiteral("Choose a label stock..."));
  m_stockBox->setToolTip(QStringLiteral("Fills in the sheet for a common label stock, which "
                                        "then prints with the gaps its maker leaves between "
                                        "labels"));
  for (const LabelStock& stock : LabelStock::shipped())
    m_stockBox->addItem(stock.name);
  auto* stockLabel = new QLabel(QStringLiteral("Label S&tock"), box);
  stockLabel->setBuddy(m_stockBox);
  grid->addWidget(stockLabel, 0, 0);
  grid->addWidget(m_stockBox, 0, 1, 1, 5);
  connectGuarded(m_s.dialogs, m_stockBox, &QComboBox::activated, this,
                 &TLabelForm::StockComboBoxChange);

  const auto field = [&](const char* name, const char* fieldName, const QString& caption, int row,
                         int column) {
    auto* edit = new QLineEdit(box);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(80);
    FieldBinding::bind(m_s.dialogs, edit, m_s.settings, QLatin1String(fieldName));
    auto* label = new QLabel(caption, box);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
  };
  m_columns = field("LabelColsEdit", "InvEnvCols", QStringLiteral("# of Columns"), 1, 0);
  m_rows = field("LabelRowsEdit", "InvEnvRows", QStringLiteral("# of Rows"), 2, 0);
  m_width = field("LabelWidthEdit", "InvEnvWidth", QStringLiteral("Label Width"), 1, 2);
  m_height = field("LabelHeightEdit", "InvEnvHeight", QStringLiteral("Label Height"), 2, 2);
  for (QLineEdit* edit : {m_width, m_height}) {
    connectGuarded(m_s.dialogs, edit, &QLineEdit::editingFinished, this,
                   [this, edit] { convertFractionIn(*edit, m_s.settings, m_s.dialogs); });
    connectGuarded(m_s.dialogs, edit, &QLineEdit::textChanged, this, [this] { showStockInUse(); });
  }
  m_top = marginBox("LabelTopEdit", "LabelTopMargin", "BitBtn10", "BitBtn11", box, grid, 1,
                    QStringLiteral("Top Margin"));
  m_left = marginBox("LabelLeftEdit", "LabelLeftMargin", "BitBtn12", "BitBtn13", box, grid, 2,
                     QStringLiteral("Left Margin"));
  auto* landscape = checkBox("LabelLandscapeCheckBox", QStringLiteral("Landscape"), box);
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::LabelLandscape);
  grid->addWidget(landscape, 1, 7);
  auto* reset = button("LabelResetBitBtn", QStringLiteral("Reset"), box);
  connectGuarded(m_s.dialogs, reset, &QPushButton::clicked, this, [this] { LayoutSheet(true); });
  grid->addWidget(reset, 2, 7);
  grid->setColumnStretch(8, 1);
  showStockInUse();
  return box;
}

QLineEdit* TLabelForm::marginBox(const char* name, const char* fieldName, const char* upName,
                                 const char* downName, QWidget* parent, QGridLayout* grid, int row,
                                 const QString& caption) {
  auto* margin = new MarginBox(name, QLatin1String(fieldName), upName, downName, m_s.settings,
                               m_s.dialogs, parent);
  auto* label = new QLabel(caption, parent);
  label->setBuddy(margin->edit());
  // The box sits inside the margin widget, not beside its label, so it is named itself.
  margin->edit()->setAccessibleName(caption);
  grid->addWidget(label, row, 4);
  grid->addWidget(margin, row, 5);
  return margin->edit();
}

QWidget* TLabelForm::createSwitches() {
  auto* box = new QGroupBox(QStringLiteral("Options"), this);
  auto* column = new QVBoxLayout(box);
  m_placeBox = checkBox("LabelMakePlaceCheckBox", QStringLiteral("Make Place Card"), box);
  m_seatingBox = checkBox("SeatingCheckBox", QStringLiteral("Seating Tree"), box);
  m_tableBox = checkBox("TableCheckBox", QStringLiteral("Table Caption"), box);
  m_menuBox = checkBox("MenuCheckBox", QStringLiteral("Show Menu"), box);
  m_addresseeBox =
      checkBox("LabelAddresseeCheckBox", QStringLiteral("Use Only Addressee Data"), box);
  m_titleBox = checkBox("LabelTitleCheckBox", QStringLiteral("Use Title"), box);
  m_barcodeBox = checkBox("LabelBarCodeCheckBox", QStringLiteral("Print Barcode"), box);
  m_dpbcBox = checkBox("LabelDBPCCheckBox", QStringLiteral("Include DBPC"), box);
  m_fitBox = checkBox("FixCheckBox", QStringLiteral("Fit Labels Inside Window"), box);
  m_hideSetupBox = checkBox("HideLabelSetupCheckBox", QStringLiteral("Hide Setup"), box);
  m_fitBox->setChecked(true);
  for (QCheckBox* b : {m_tableBox, m_menuBox, m_seatingBox})
    b->setEnabled(false);
  for (QCheckBox* b : {m_placeBox, m_seatingBox, m_tableBox, m_menuBox, m_addresseeBox, m_titleBox,
                       m_barcodeBox, m_dpbcBox, m_fitBox, m_hideSetupBox})
    column->addWidget(b);

  connectGuarded(m_s.dialogs, m_placeBox, &QCheckBox::clicked, this,
                 &TLabelForm::placeCardSwitched);
  connectGuarded(m_s.dialogs, m_seatingBox, &QCheckBox::clicked, this,
                 &TLabelForm::SeatingCheckBoxClick);
  connectGuarded(m_s.dialogs, m_addresseeBox, &QCheckBox::clicked, this, [this](bool on) {
    if (addresseeSwitched)
      addresseeSwitched(on);
  });
  connectGuarded(m_s.dialogs, m_titleBox, &QCheckBox::clicked, this, &TLabelForm::GuestMoved);
  connectGuarded(m_s.dialogs, m_fitBox, &QCheckBox::clicked, this, [this] { LayoutSheet(); });
  connectGuarded(m_s.dialogs, m_hideSetupBox, &QCheckBox::clicked, this, [this](bool hide) {
    m_setupBox->setVisible(!hide);
    LayoutSheet();
  });
  return box;
}

QWidget* TLabelForm::createButtons() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* prior = button("PriorBitBtn", QStringLiteral("Prior Label"), box);
  auto* next = button("NextBitBtn", QStringLiteral("Next Label"), box);
  m_fillNext = button("FillNextLabelsBitBtn", QStringLiteral("Fill Next 6"), box);
  auto* font = button("LabelFontBitBtn", QStringLiteral("Label Font"), box);
  auto* print = button("LabelPrintBitBtn", QStringLiteral("Print"), box);
  auto* preview = button("LabelPreviewBitBtn", QStringLiteral("Preview"), box);
  auto* printAll = button("PrintAllLabelsBitBtn", QStringLiteral("Print All Labels"), box);
  auto* setup = button("LabelPrintSetupBitBtn", QStringLiteral("Printer Set&up"), box);
  connectGuarded(m_s.dialogs, prior, &QPushButton::clicked, this, &TLabelForm::PriorBitBtnClick);
  connectGuarded(m_s.dialogs, next, &QPushButton::clicked, this, &TLabelForm::NextBitBtnClick);
  connectGuarded(m_s.dialogs, m_fillNext, &QPushButton::clicked, this,
                 &TLabelForm::FillNextLabelsBitBtnClick);
  connectGuarded(m_s.dialogs, font, &QPushButton::clicked, this, &TLabelForm::LabelFontClick);
  connectGuarded(m_s.dialogs, print, &QPushButton::clicked, this,
                 &TLabelForm::LabelPrintBitBtnClick);
  connectGuarded(m_s.dialogs, preview, &QPushButton::clicked, this,
                 &TLabelForm::PreviewLabelsClick);
  connectGuarded(m_s.dialogs, printAll, &QPushButton::clicked, this,
                 &TLabelForm::PrintAllLabelsClick);
  connectGuarded(m_s.dialogs, setup, &QPushButton::clicked, this,
                 [this] { m_s.canvas.printDialog(this); });
  for (QPushButton* b : {prior, next, m_fillNext, font, print, preview, printAll, setup})
    column->addWidget(b);
  return box;
}

void TLabelForm::FormShow() {
  m_current = -1;
  // In 64 bits: the stored counts may be anything, and their product must not wrap.
  const qint64 columns = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvCols));
  const qint64 rows = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvRows));
  m_fillNext->setText(QStringLiteral("Fill Next %1").arg(columns * rows));
  applyLabelFont();
}

bool TLabelForm::LayoutSheet(bool reset) {
  const int columns = LabelSheet::normalized(m_columns->text().toInt());
  const int rows = LabelSheet::normalized(m_rows->text().toInt());
  const std::optional<int> count = LabelSheet::labelCount(columns, rows);
  if (!count) {
    m_s.dialogs.message(LabelSheet::tooManyLabelsMessage());
    return false;
  }
  m_count = *count;
  m_fillNext->setText(QStringLiteral("Fill Next %1").arg(m_count));
  QSize size;
  if (m_fitBox->isChecked()) {
    const int yy = QFontMetrics(m_labels.first()->font()).height();
    size = LabelSheet::fittedLabelSize(m_sheetArea->viewport()->width(),
                                       m_sheetArea->viewport()->height() - 20, columns, rows, yy);
  } else {
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    size = LabelSheet::trueLabelSize(m_width->text().toDouble(), m_height->text().toDouble(), dpiX,
                                     dpiY);
  }
  size = size.expandedTo({20, 20});
  for (int k = 0; k < m_labels.size(); ++k) {
    QTextEdit* label = m_labels[k];
    label->hide();
    if (reset)
      label->clear();
    if (k < m_count) {
      label->setGeometry(LabelSheet::labelRect(k, columns, size));
      label->show();
    }
  }
  m_sheet->resize(columns * size.width(), rows * size.height());
  setCurrentLabel(0);
  return true;
}

void TLabelForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_count > 0 && m_fitBox->isChecked()) {
    const int current = m_current;
    LayoutSheet();
    setCurrentLabel(current);
  }
}

void TLabelForm::setCurrentLabel(int k) {
  m_current = k;
  for (int i = 0; i < m_labels.size(); ++i) {
    QPalette palette = m_labels[i]->palette();
    // Labels look like the stock: the current one white, the others a light grey.
    palette.setColor(QPalette::Base, i == k ? QColor(Qt::white) : QColor(0xe3, 0xe3, 0xe3));
    palette.setColor(QPalette::Text, Qt::black);
    m_labels[i]->setPalette(palette);
  }
}

bool TLabelForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
    for (int k = 0; k < m_labels.size(); ++k) {
      if (watched == m_labels[k] || watched == m_labels[k]->viewport()) {
        setCurrentLabel(k);
        break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString TLabelForm::guestText() const {
  if (!m_s.guests.isOpen() || m_s.guests.isEmpty())
    return QString();
  const GuestAddress address = GuestAddress::fromRecord(m_s.guests);
  return address.labelText({m_addresseeBox->isChecked(), m_titleBox->isChecked()},
                           m_placeBox->isChecked());
}

void TLabelForm::fillLabel(int k, const QString& text, bool detailLines) {
  QTextEdit* label = m_labels.value(k);
  if (!label)
    return;
  label->setPlainText(text);
  QTextCursor cursor(label->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
  if (detailLines) {
    // The menu and table lines of a place card are set smaller.
    QTextCharFormat small;
    small.setFontFamilies({QStringLiteral("Arial")});
    small.setFontPointSize(10);
    QTextCursor rest(label->document()->firstBlock().next());
    if (rest.block().isValid()) {
      rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      rest.mergeCharFormat(small);
    }
  }
}

void TLabelForm::GuestMoved() {
  if (m_filling || m_current < 0 || m_current >= m_count || m_seatingBox->isChecked())
    return;
  fillLabel(m_current, guestText(), false);
}

void TLabelForm::PriorBitBtnClick() {
  if (m_current > 0)
    setCurrentLabel(m_current - 1);
}

void TLabelForm::NextBitBtnClick() {
  if (m_current >= 0 && m_current < m_count - 1)
    setCurrentLabel(m_current + 1);
}

QList<QTreeWidgetItem*> TLabelForm::treeNodes() const {
  QList<QTreeWidgetItem*> nodes;
  for (int t = 0; t < m_tree->topLevelItemCount(); ++t) {
    QTreeWidgetItem* table = m_tree->topLevelItem(t);
    nodes << table;
    for (int p = 0; p < table->childCount(); ++p)
      nodes << table->child(p);
  }
  return nodes;
}

void TLabelForm::FillNextLabelsBitBtnClick() {
  for (int k = 0; k < m_count; ++k)
    m_labels[k]->clear();
  setCurrentLabel(0);
  const int columns = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvCols));
  const int rows = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvRows));
  m_count = LabelSheet::labelCount(columns, rows).value_or(m_count);
  m_fillNext->setText(QStringLiteral("Fill Next %1").arg(m_count));

  if (m_placeBox->isChecked() && m_seatingBox->isChecked()) {
    // The tree's nodes in order, tables and people: filling continues after the selected
    // node (a selected table's own people come first), or after the first node when none
    // is selected, and passes over the tables.
    const QList<QTreeWidgetItem*> nodes = treeNodes();
    qsizetype next = qMax<qsizetype>(0, nodes.indexOf(m_tree->currentItem())) + 1;
    for (int k = 0; k < m_count; ++k) {
      while (next < nodes.size() && !nodes[next]->parent())
        ++next;
      if (next >= nodes.size())
        break;
      setCurrentLabel(k);
      m_tree->setCurrentItem(nodes[next++]); // fills the current label
    }
  } else if (m_s.guests.isOpen() && !m_s.guests.isEmpty()) {
    m_filling = true;
    if (m_s.guests.recordNumber() != 1)
      m_s.guests.next();
    for (int k = 0; k < m_count; ++k) {
      setCurrentLabel(k);
      fillLabel(k, guestText(), false);
      if (k == m_count - 1)
        break;
      const int before = m_s.guests.recordNumber();
      m_s.guests.next();
      if (m_s.guests.recordNumber() == before)
        break; // the end of the list
    }
    m_filling = false;
  }
  setCurrentLabel(0);
}

void TLabelForm::placeCardSwitched() {
  const bool place = m_placeBox->isChecked();
  if (place) {
    m_barcodeBox->setChecked(false);
    m_dpbcBox->setChecked(false);
    const bool hasPlan =
        QFile::exists(QDir(m_s.dataDirectory).filePath(QStringLiteral("Seating.dat")));
    for (QCheckBox* b : {m_seatingBox, m_tableBox, m_menuBox})
      b->setEnabled(hasPlan);
  } else {
    if (m_seatingBox->isChecked()) {
      m_seatingBox->setChecked(false);
      SeatingCheckBoxClick();
    }
    for (QCheckBox* b : {m_seatingBox, m_tableBox, m_menuBox})
      b->setEnabled(false);
  }
  m_barcodeBox->setVisible(!place);
  m_dpbcBox->setVisible(!place);
  GuestMoved();
}

bool TLabelForm::loadSeatingTree() {
  QString error;
  const auto tables = readSeatingPlaceTables(
      QDir(m_s.dataDirectory).filePath(QStringLiteral("Seating.dat")), &error);
  if (!tables) {
    if (error.isEmpty())
      m_s.dialogs.message(noSeatingTreeMessage());
    else
      m_s.dialogs.showError(error);
    return false;
  }
  m_tree->clear();
  for (const SeatingPlaceTable& table : *tables) {
    auto* tableItem = new QTreeWidgetItem(m_tree, {table.caption});
    for (const QString& person : table.people)
      new QTreeWidgetItem(tableItem, {person});
  }
  m_tree->expandAll();
  return true;
}

void TLabelForm::SeatingCheckBoxClick() {
  bool on = m_seatingBox->isChecked();
  if (on && !loadSeatingTree()) {
    m_seatingBox->setChecked(false);
    on = false;
  }
  m_tree->setVisible(on);
  m_titleBox->setVisible(!on);
  m_barcodeBox->setVisible(!on && !m_placeBox->isChecked());
  m_dpbcBox->setVisible(!on && !m_placeBox->isChecked());
  m_addresseeBox->setVisible(!on);
  m_hint->setText(
      on ? QStringLiteral("Select a Label/Place Card - Select an individual from the Seating Tree")
         : QStringLiteral("Select a label - Select an Individual in Left Column"));
  if (addresseeSwitched)
    addresseeSwitched(!on);
  if (seatingModeChanged)
    seatingModeChanged(on);
}

void TLabelForm::fillFromTreeItem(QTreeWidgetItem* item) {
  if (!item || !item->parent() || m_current < 0 || m_current >= m_count)
    return;
  const bool details = m_menuBox->isChecked() || m_tableBox->isChecked();
  fillLabel(m_current,
            placeCardText(item->text(0), item->parent()->text(0), m_menuBox->isChecked(),
                          m_tableBox->isChecked()),
            details);
}

void TLabelForm::applyLabelFont() {
  const StationeryFont& font = m_s.fonts.label;
  for (QTextEdit* label : m_labels) {
    label->setFont(font.font);
    label->setTextColor(font.color);
  }
}

void TLabelForm::LabelFontClick() {
  if (chooseStationeryFont(m_s.dialogs, m_s.settings, labelFontFields(), m_s.fonts.label, this))
    applyLabelFont();
}

std::optional<LabelSheet::Print> TLabelForm::readSheet() {
  LabelSheet::Print sheet;
  sheet.columns = LabelSheet::normalized(m_columns->text().toInt());
  sheet.rows = LabelSheet::normalized(m_rows->text().toInt());
  // The sheet's size is checked once, before anything is drawn.
  if (!LabelSheet::labelCount(sheet.columns, sheet.rows)) {
    m_s.dialogs.message(LabelSheet::tooManyLabelsMessage());
    return std::nullopt;
  }
  const auto size =
      readInches(m_s.dialogs, m_s.canvas, {m_width, m_height}, InchEntry::Measure::Size);
  if (!size)
    return std::nullopt;
  const auto margins = readInches(m_s.dialogs, m_s.canvas, {m_top, m_left});
  if (!margins)
    return std::nullopt;
  sheet.widthInches = (*size)[0];
  sheet.heightInches = (*size)[1];
  sheet.topInches = (*margins)[0];
  sheet.leftInches = (*margins)[1];
  // A sheet of a known stock prints at its maker's pitch; the user's own sheet has its
  // labels edge to edge, as it always had.
  if (const auto stock =
          LabelStock::withLabelSize(LabelStock::shipped(), sheet.widthInches, sheet.heightInches)) {
    sheet.horizontalPitchInches = stock->horizontalPitchInches;
    sheet.verticalPitchInches = stock->verticalPitchInches;
  }
  sheet.landscape = m_s.settings.asBoolean(SettingsField::LabelLandscape);
  sheet.font = m_s.fonts.label.font;
  sheet.color = m_s.fonts.label.color;
  sheet.placeCards = m_placeBox->isChecked();
  sheet.barcode = m_barcodeBox->isChecked() && !sheet.placeCards;
  sheet.deliveryPoint = m_dpbcBox->isChecked();
  for (int k = 0; k < sheet.columns * sheet.rows && k < m_labels.size(); ++k)
    sheet.labels << m_labels[k]->toPlainText();
  return sheet;
}

void TLabelForm::LabelPrintBitBtnClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto sheet = readSheet();
  QApplication::restoreOverrideCursor();
  if (!sheet)
    return;
  PrintNotes notes;
  // Straight to the printer chosen with "Printer Setup".
  runPrintJob({m_s.canvas, m_s.dialogs}, PrintTarget::Printer, this,
              {.askPrinter = false, .draw = [&](PrinterCanvas& canvas) {
                 return LabelSheet::printSheet(canvas, *sheet, notes);
               }});
  showNotes(notes);
}

void TLabelForm::showNotes(const PrintNotes& notes) {
  for (const QString& m : notes.messages())
    m_s.dialogs.message(m, QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Information);
}

void TLabelForm::PreviewLabelsClick() {
  const auto sheet = readSheet();
  if (!sheet)
    return;
  runPrintJob({m_s.canvas, m_s.dialogs}, PrintTarget::Preview, this,
              {.draw = [&](PrinterCanvas& canvas) {
                PrintNotes notes; // the preview itself shows what is left out
                return LabelSheet::printSheet(canvas, *sheet, notes);
              }});
}

void TLabelForm::PrintAllLabelsClick() {
  auto sheet = readSheet();
  if (!sheet || !m_s.guests.isOpen() || m_s.guests.isEmpty())
    return;
  QStringList texts;
  const auto read = [&] {
    // Every guest of the list first, then the sheets are laid out: the cursor stays put.
    const GuestAddress::Choice choice{m_addresseeBox->isChecked(), m_titleBox->isChecked()};
    for (int i = 0; i < m_s.guests.recordCount(); ++i) {
      const QString text = guestAddressAt(m_s.guests, i).labelText(choice, m_placeBox->isChecked());
      if (!text.trimmed().isEmpty())
        texts << text;
    }
  };
  const int perSheet = LabelSheet::labelCount(sheet->columns, sheet->rows).value_or(1);
  PrintNotes notes;
  const auto draw = [&](PrinterCanvas& canvas) {
    canvas.setOrientation(sheet->landscape ? PrinterCanvas::Orientation::Landscape
                                           : PrinterCanvas::Orientation::Portrait);
    if (!canvas.beginDocument(QStringLiteral("Vowcraft")))
      return false;
    for (int first = 0; first < texts.size(); first += perSheet) {
      if (first > 0)
        canvas.newPage();
      sheet->labels = texts.mid(first, perSheet);
      LabelSheet::drawSheet(canvas, *sheet, notes);
    }
    canvas.endDocument();
    return true;
  };
  if (runPrintJob({m_s.canvas, m_s.dialogs}, PrintTarget::Printer, this,
                  {.read = read, .draw = draw}))
    showNotes(notes);
}

void TLabelForm::StockComboBoxChange(int index) {
  const QList<LabelStock> stocks = LabelStock::shipped();
  if (index < 1 || index > stocks.size())
    return;
  const LabelStock& stock = stocks[index - 1];
  // The stock's margins run from the paper's edges, ours from the printable area's.
  const QPointF printable =
      m_s.canvas.printableAreaOffsetInches(stock.landscape ? PrinterCanvas::Orientation::Landscape
                                                           : PrinterCanvas::Orientation::Portrait);
  const auto inches = [](double value) {
    return InchEntry::shortestDecimal(std::round(value * 10000) / 10000); // to 1/10000 inch
  };
  writeSettings(m_s.settings,
                {{SettingsField::InvEnvCols, stock.columns},
                 {SettingsField::InvEnvRows, stock.rows},
                 {SettingsField::InvEnvWidth, inches(stock.widthInches)},
                 {SettingsField::InvEnvHeight, inches(stock.heightInches)},
                 {SettingsField::LabelTopMargin, inches(stock.topInches - printable.y())},
                 {SettingsField::LabelLeftMargin, inches(stock.leftInches - printable.x())},
                 {SettingsField::LabelLandscape, stock.landscape}});
  LayoutSheet(true);
}

void TLabelForm::showStockInUse() {
  if (!m_stockBox || !m_width || !m_height)
    return;
  const QList<LabelStock> stocks = LabelStock::shipped();
  int index = 0;
  bool ok = false, okHeight = false;
  const double width = m_width->text().trimmed().toDouble(&ok);
  const double height = m_height->text().trimmed().toDouble(&okHeight);
  if (ok && okHeight) {
    if (const auto stock = LabelStock::withLabelSize(stocks, width, height)) {
      for (int i = 0; i < stocks.size(); ++i)
        if (stocks[i].name == stock->name)
          index = i + 1;
    }
  }
  m_stockBox->setCurrentIndex(index);
}
