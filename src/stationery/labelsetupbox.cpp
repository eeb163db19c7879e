// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/labelsetupbox.h"

#include "print/inchentry.h"
#include "print/printercanvas.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/settingsfields.h"
#include "stationery/labelstock.h"
#include "store/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

LabelSetupBox::LabelSetupBox(const StationeryServices& services, QWidget* parent)
    : QGroupBox(QStringLiteral("Setup"), parent), m_s(services) {
  setObjectName(QStringLiteral("LabelSetupGroupBox"));
  auto* grid = new QGridLayout(this);

  m_stockBox = new QComboBox(this);
  m_stockBox->setObjectName(QStringLiteral("StockComboBox"));
  // Entry 0 is a prompt, so entry i stands for shipped stock i - 1, as chooseStock and
  // showStockInUse assume.
  m_stockBox->addItem(QStringLiteral("Choose a label stock..."));
  m_stockBox->setToolTip(QStringLiteral("Fills in the sheet for a common label stock, which "
                                        "then prints with the gaps its maker leaves between "
                                        "labels"));
  for (const LabelStock& stock : LabelStock::shipped())
    m_stockBox->addItem(stock.name);
  auto* stockLabel = new QLabel(QStringLiteral("Label S&tock"), this);
  stockLabel->setBuddy(m_stockBox);
  grid->addWidget(stockLabel, 0, 0);
  grid->addWidget(m_stockBox, 0, 1, 1, 5);
  // activated fires only on the user's choice, not when showStockInUse sets the index, so showing
  // a stock does not rewrite the settings.
  connectGuarded(m_s.dialogs, m_stockBox, &QComboBox::activated, this, &LabelSetupBox::chooseStock);

  // Makes a line edit bound to a settings field, with its caption as buddy, at the given row in
  // the given pair of columns.
  const auto field = [&](const char* name, const QString& fieldName, const QString& caption,
                         int row, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(80);
    FieldBinding::bind(m_s.dialogs, edit, m_s.settings, fieldName);
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
  };
  m_columns =
      field("LabelColsEdit", SettingsField::InvEnvCols, QStringLiteral("# of Columns"), 1, 0);
  m_rows = field("LabelRowsEdit", SettingsField::InvEnvRows, QStringLiteral("# of Rows"), 2, 0);
  m_width =
      field("LabelWidthEdit", SettingsField::InvEnvWidth, QStringLiteral("Label Width"), 1, 2);
  m_height =
      field("LabelHeightEdit", SettingsField::InvEnvHeight, QStringLiteral("Label Height"), 2, 2);
  for (QLineEdit* edit : {m_width, m_height}) {
    // Finishing an edit lets convertFractionIn rewrite a fraction in the box; any change of text
    // updates the stock shown.
    connectGuarded(m_s.dialogs, edit, &QLineEdit::editingFinished, this,
                   [this, edit] { convertFractionIn(*edit, m_s.settings, m_s.dialogs); });
    connectGuarded(m_s.dialogs, edit, &QLineEdit::textChanged, this,
                   &LabelSetupBox::showStockInUse);
  }
  m_top = addMarginBox("LabelTopEdit", SettingsField::LabelTopMargin, "BitBtn10", "BitBtn11", grid,
                       1, QStringLiteral("Top Margin"));
  m_left = addMarginBox("LabelLeftEdit", SettingsField::LabelLeftMargin, "BitBtn12", "BitBtn13",
                        grid, 2, QStringLiteral("Left Margin"));
  auto* landscape =
      namedCheckBox(QStringLiteral("LabelLandscapeCheckBox"), QStringLiteral("Landscape"), this);
  FieldBinding::bind(m_s.dialogs, landscape, m_s.settings, SettingsField::LabelLandscape);
  grid->addWidget(landscape, 1, 7);
  // Every setup change tells the form to redraw its picture.
  for (QLineEdit* edit : {m_columns, m_rows, m_width, m_height, m_top, m_left})
    connect(edit, &QLineEdit::textChanged, this, &LabelSetupBox::sheetChanged);
  connect(landscape, &QCheckBox::toggled, this, &LabelSetupBox::sheetChanged);
  auto* reset = namedButton(QStringLiteral("LabelResetBitBtn"), QStringLiteral("Reset"), this);
  connectGuarded(m_s.dialogs, reset, &QPushButton::clicked, this, &LabelSetupBox::resetRequested);
  grid->addWidget(reset, 2, 7);
  grid->setColumnStretch(8, 1);
  // Shows from the start the stock that matches the size in the boxes.
  showStockInUse();
}

QLineEdit* LabelSetupBox::addMarginBox(const char* name, const QString& fieldName,
                                       const char* upName, const char* downName, QGridLayout* grid,
                                       int row, const QString& caption) {
  // The margin widget holds the edit and its two step buttons; the edit is returned so the setup
  // reads it like the other fields.
  auto* margin = new MarginBox(name, fieldName, upName, downName, m_s.settings, m_s.dialogs, this);
  auto* label = new QLabel(caption, this);
  label->setBuddy(margin->edit());
  // The box sits inside the margin widget, not beside its label, so it is named itself.
  margin->edit()->setAccessibleName(caption);
  grid->addWidget(label, row, 4);
  grid->addWidget(margin, row, 5);
  return margin->edit();
}

// toInt gives 0 for text that is not a number; normalized then decides the count the sheet gets.
int LabelSetupBox::columns() const { return LabelSheet::normalized(m_columns->text().toInt()); }

int LabelSetupBox::rows() const { return LabelSheet::normalized(m_rows->text().toInt()); }

double LabelSetupBox::widthInches() const { return m_width->text().toDouble(); }

double LabelSetupBox::heightInches() const { return m_height->text().toDouble(); }

std::optional<LabelSheet::Print> LabelSetupBox::readSheet() {
  LabelSheet::Print sheet;
  sheet.columns = columns();
  sheet.rows = rows();
  // The sheet's size is checked once, before anything is drawn.
  if (!LabelSheet::labelCount(sheet.columns, sheet.rows)) {
    m_s.dialogs.message(LabelSheet::tooManyLabelsMessage());
    return std::nullopt;
  }
  // Sizes are read as sizes and margins with readInches' default measure; the first group refused
  // stops the reading.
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
  // Pitch and orientation are added the same way as for the picture.
  completeSheet(sheet);
  return sheet;
}

// The same reading with no message, measured against the longer side of the page, for the picture
// that redraws at each change of text.
std::optional<LabelSheet::Print> LabelSetupBox::shownSheet() const {
  LabelSheet::Print sheet;
  sheet.columns = columns();
  sheet.rows = rows();
  if (!LabelSheet::labelCount(sheet.columns, sheet.rows))
    return std::nullopt;
  const double page = longerPageSideInches(m_s.canvas);
  using M = InchEntry::Measure;
  const auto width = InchEntry::readMeasure(m_width->text(), M::Size, page);
  const auto height = InchEntry::readMeasure(m_height->text(), M::Size, page);
  const auto top = InchEntry::readMeasure(m_top->text(), M::Margin, page);
  const auto left = InchEntry::readMeasure(m_left->text(), M::Margin, page);
  if (!width || !height || !top || !left)
    return std::nullopt;
  sheet.widthInches = *width;
  sheet.heightInches = *height;
  sheet.topInches = *top;
  sheet.leftInches = *left;
  completeSheet(sheet);
  return sheet;
}

// Example: a width and height that match a shipped stock take that stock's pitches; any other size
// keeps the Print's own pitch values.
void LabelSetupBox::completeSheet(LabelSheet::Print& sheet) const {
  // A sheet of a known stock prints at its maker's pitch; the user's own sheet has its
  // labels edge to edge, as it always had.
  if (const auto stock =
          LabelStock::withLabelSize(LabelStock::shipped(), sheet.widthInches, sheet.heightInches)) {
    sheet.horizontalPitchInches = stock->horizontalPitchInches;
    sheet.verticalPitchInches = stock->verticalPitchInches;
  }
  // Orientation comes from the stored setting the landscape box is bound to.
  sheet.landscape = m_s.settings.asBoolean(SettingsField::LabelLandscape);
}

void LabelSetupBox::chooseStock(int index) {
  const QList<LabelStock> stocks = LabelStock::shipped();
  // Index 0 is the prompt; it and any index beyond the list change nothing.
  if (index < 1 || index > stocks.size())
    return;
  const LabelStock& stock = stocks[index - 1];
  // The stock's margins run from the paper's edges, ours from the printable area's.
  const QPointF printable =
      m_s.canvas.printableAreaOffsetInches(stock.landscape ? PrinterCanvas::Orientation::Landscape
                                                           : PrinterCanvas::Orientation::Portrait);
  // Values are rounded to 1/10000 inch before shortestDecimal writes them out.
  const auto inches = [](double value) {
    return InchEntry::shortestDecimal(std::round(value * 10000) / 10000); // to 1/10000 inch
  };
  // Example: a stock top margin of 0.5 inch over a printable offset of 0.25 inch is stored as
  // 0.25.
  writeSettings(m_s.settings,
                {{SettingsField::InvEnvCols, stock.columns},
                 {SettingsField::InvEnvRows, stock.rows},
                 {SettingsField::InvEnvWidth, inches(stock.widthInches)},
                 {SettingsField::InvEnvHeight, inches(stock.heightInches)},
                 {SettingsField::LabelTopMargin, inches(stock.topInches - printable.y())},
                 {SettingsField::LabelLeftMargin, inches(stock.leftInches - printable.x())},
                 {SettingsField::LabelLandscape, stock.landscape}});
  // The form then lays the sheet out again with its labels emptied.
  Q_EMIT resetRequested();
}

void LabelSetupBox::showStockInUse() {
  // Returns early while any of the three widgets is not made yet.
  if (!m_stockBox || !m_width || !m_height)
    return;
  const QList<LabelStock> stocks = LabelStock::shipped();
  int index = 0;
  bool ok = false, okHeight = false;
  const double width = m_width->text().trimmed().toDouble(&ok);
  const double height = m_height->text().trimmed().toDouble(&okHeight);
  // Both boxes must read as numbers; otherwise the prompt is shown.
  if (ok && okHeight) {
    if (const auto stock = LabelStock::withLabelSize(stocks, width, height)) {
      // The matched stock is found again by name; the loop does not stop, so with repeated names
      // the last one is chosen.
      for (int i = 0; i < stocks.size(); ++i)
        if (stocks[i].name == stock->name)
          index = i + 1;
    }
  }
  // Index 0, the prompt, when no stock matches.
  m_stockBox->setCurrentIndex(index);
}
