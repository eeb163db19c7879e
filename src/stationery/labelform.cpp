// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/labelform.h"

#include "print/paperpreview.h"
#include "print/printercanvas.h"
#include "print/printnotes.h"
#include "print/printrun.h"
#include "seating/file/seatingfile.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/settingsfields.h"
#include "shell/stationeryfonts.h"
#include "stationery/labelsetupbox.h"
#include "stationery/labelsheetview.h"
#include "stationery/seatingplacecards.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

LabelForm::LabelForm(const StationeryServices& services, QWidget* parent)
    : QWidget(parent), m_s(services) {
  setObjectName(QStringLiteral("TLabelForm")); // the form's name as the program knows it
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* left = new QVBoxLayout;
  m_hint = new QLabel(QStringLiteral("Select a label - Select an Individual in Left Column"), this);
  m_hint->setObjectName(QStringLiteral("LabelHint"));
  left->addWidget(m_hint);
  m_sheet = new LabelSheetView(this);
  left->addWidget(m_sheet, 1);
  m_setupBox = new LabelSetupBox(m_s, this);
  // Reset lays the sheet out again with its labels emptied.
  connectGuarded(m_s.dialogs, m_setupBox, &LabelSetupBox::resetRequested, this,
                 [this] { layOutSheet(true); });
  // The sheet's picture sits beside its setup, which is shorter than the button column.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_setupBox, 1);
  bottom->addWidget(createSheetPicture());
  left->addLayout(bottom);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("TreeView1"));
  m_tree->setAccessibleName(QStringLiteral("Seating Tree"));
  m_tree->setHeaderHidden(true);
  m_tree->setMinimumWidth(200);
  // Shown only while the seating tree switch is on; see switchSeatingTree.
  m_tree->hide();
  // currentItemChanged fires only when the item changes, so itemClicked is connected too: clicking
  // the person who is already current fills the current label again.
  connectGuarded(m_s.dialogs, m_tree, &QTreeWidget::currentItemChanged, this,
                 &LabelForm::fillFromTreeItem);
  connectGuarded(m_s.dialogs, m_tree, &QTreeWidget::itemClicked, this,
                 &LabelForm::fillFromTreeItem);
  right->addWidget(m_tree, 1);
  right->addWidget(createSwitches());
  right->addWidget(createButtons());
  layout->addLayout(right);

  // The labels must exist before the font is applied and before the loop below reaches each of
  // them.
  m_sheet->createLabels();
  m_sheet->applyFont(m_s.fonts.label);
  const auto redraw = [this] { m_picture->update(); };
  // All MaxLabels labels are connected, not only those laid out now, so labels that appear after a
  // later layout also redraw the picture.
  for (int k = 0; k < LabelSheet::MaxLabels; ++k)
    connect(m_sheet->label(k), &QTextEdit::textChanged, this, redraw);
  connect(m_setupBox, &LabelSetupBox::sheetChanged, this, redraw);
  // These switches change what takeSheetOptions puts on the printed sheet, so the picture follows
  // them.
  for (QCheckBox* b : {m_placeBox, m_barcodeBox, m_dpbcBox})
    connect(b, &QCheckBox::toggled, this, redraw);
}

QWidget* LabelForm::createSheetPicture() {
  m_picture = new PaperPreview(QStringLiteral("Label sheet as it prints"), this);
  m_picture->setObjectName(QStringLiteral("LabelSheetPreview"));
  m_picture->setMinimumSize(120, 120);
  // Asked for each time the picture paints: shownSheet reads the setup without messages and gives
  // nothing while a field is not a usable number, and then no sheet is drawn.
  m_picture->setSource([this]() -> std::optional<PaperPreview::Sheet> {
    std::optional<LabelSheet::Print> sheet = m_setupBox->shownSheet();
    if (!sheet)
      return std::nullopt;
    takeSheetOptions(*sheet);
    PaperPreview::Sheet picture;
    picture.paperInches = m_s.canvas.paperSize().size(QPageSize::Inch);
    picture.orientation = sheet->landscape ? PrinterCanvas::Orientation::Landscape
                                           : PrinterCanvas::Orientation::Portrait;
    // The printable offset depends on the orientation, so it is asked for with the sheet's own.
    picture.printableOffsetInches = m_s.canvas.printableAreaOffsetInches(picture.orientation);
    picture.dotsPerInch = m_s.canvas.dotsPerInchY();
    // The init-capture copies the sheet, so the drawing does not depend on this call's local.
    picture.draw = [sheet = *sheet](PrinterCanvas& canvas) {
      LabelSheet::drawSheetPicture(canvas, sheet);
    };
    return picture;
  });
  return m_picture;
}

QWidget* LabelForm::createSwitches() {
  auto* box = new QGroupBox(QStringLiteral("Options"), this);
  auto* column = new QVBoxLayout(box);
  const auto checkBox = [box](const char* name, const char* caption) {
    return namedCheckBox(QLatin1String(name), QLatin1String(caption), box);
  };
  m_placeBox = checkBox("LabelMakePlaceCheckBox", "Make Place Card");
  m_seatingBox = checkBox("SeatingCheckBox", "Seating Tree");
  m_tableBox = checkBox("TableCheckBox", "Table Caption");
  m_menuBox = checkBox("MenuCheckBox", "Show Menu");
  m_addresseeBox = checkBox("LabelAddresseeCheckBox", "Use Only Addressee Data");
  m_titleBox = checkBox("LabelTitleCheckBox", "Use Title");
  m_barcodeBox = checkBox("LabelBarCodeCheckBox", "Print Barcode");
  m_dpbcBox = checkBox("LabelDBPCCheckBox", "Include DBPC");
  m_fitBox = checkBox("FixCheckBox", "Fit Labels Inside Window");
  m_hideSetupBox = checkBox("HideLabelSetupCheckBox", "Hide Setup");
  // Fitting is on from the start, so labels are sized to the window until the user turns it off.
  m_fitBox->setChecked(true);
  // Seating tree, table caption and menu stay greyed until place cards are switched on and a
  // seating file exists; see switchPlaceCards.
  for (QCheckBox* b : {m_tableBox, m_menuBox, m_seatingBox})
    b->setEnabled(false);
  for (QCheckBox* b : {m_placeBox, m_seatingBox, m_tableBox, m_menuBox, m_addresseeBox, m_titleBox,
                       m_barcodeBox, m_dpbcBox, m_fitBox, m_hideSetupBox})
    column->addWidget(b);

  connectGuarded(m_s.dialogs, m_placeBox, &QCheckBox::clicked, this, &LabelForm::switchPlaceCards);
  connectGuarded(m_s.dialogs, m_seatingBox, &QCheckBox::clicked, this,
                 &LabelForm::switchSeatingTree);
  connectGuarded(m_s.dialogs, m_addresseeBox, &QCheckBox::clicked, this,
                 &LabelForm::addresseeSwitched);
  // Switching the title refills the current label from the guest under the cursor.
  connectGuarded(m_s.dialogs, m_titleBox, &QCheckBox::clicked, this, &LabelForm::guestMoved);
  // Lays out again without emptying, so the typed labels keep their text.
  connectGuarded(m_s.dialogs, m_fitBox, &QCheckBox::clicked, this, [this] { layOutSheet(); });
  // Hiding the setup changes the room the sheet has, so it is laid out again.
  connectGuarded(m_s.dialogs, m_hideSetupBox, &QCheckBox::clicked, this, [this](bool hide) {
    m_setupBox->setVisible(!hide);
    layOutSheet();
  });
  return box;
}

QWidget* LabelForm::createButtons() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  const auto button = [box](const char* name, const char* caption) {
    return namedButton(QLatin1String(name), QLatin1String(caption), box);
  };
  auto* prior = button("PriorBitBtn", "Prior Label");
  auto* next = button("NextBitBtn", "Next Label");
  // Its caption is rewritten with the label count by screenShown, layOutSheet and fillNextLabels.
  m_fillNext = button("FillNextLabelsBitBtn", "Fill Next 6");
  auto* font = button("LabelFontBitBtn", "Label Font");
  auto* print = button("LabelPrintBitBtn", "Print");
  auto* preview = button("LabelPreviewBitBtn", "Preview");
  auto* printAll = button("PrintAllLabelsBitBtn", "Print All Labels");
  auto* setup = button("LabelPrintSetupBitBtn", "Printer Set&up");
  connectGuarded(m_s.dialogs, prior, &QPushButton::clicked, this, &LabelForm::moveToPriorLabel);
  connectGuarded(m_s.dialogs, next, &QPushButton::clicked, this, &LabelForm::moveToNextLabel);
  connectGuarded(m_s.dialogs, m_fillNext, &QPushButton::clicked, this, &LabelForm::fillNextLabels);
  connectGuarded(m_s.dialogs, font, &QPushButton::clicked, this, &LabelForm::chooseLabelFont);
  connectGuarded(m_s.dialogs, print, &QPushButton::clicked, this, &LabelForm::printSheet);
  connectGuarded(m_s.dialogs, preview, &QPushButton::clicked, this, &LabelForm::previewSheet);
  connectGuarded(m_s.dialogs, printAll, &QPushButton::clicked, this, &LabelForm::printAllGuests);
  // The printer chosen here is the one printSheet uses, since that job does not ask for one.
  connectGuarded(m_s.dialogs, setup, &QPushButton::clicked, this,
                 [this] { m_s.canvas.printDialog(this); });
  for (QPushButton* b : {prior, next, m_fillNext, font, print, preview, printAll, setup})
    column->addWidget(b);
  return box;
}

QTextEdit* LabelForm::label(int k) const { return m_sheet->label(k); }

int LabelForm::currentLabel() const { return m_sheet->current(); }

// Example: normalized stored counts of 3 columns and 10 rows read "Fill Next 30"; layOutSheet and
// fillNextLabels later write the count labelCount accepts into the same caption.
void LabelForm::screenShown() {
  m_sheet->setCurrent(-1);
  // In 64 bits: the stored counts may be anything, and their product must not wrap.
  const qint64 columns = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvCols));
  const qint64 rows = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvRows));
  m_fillNext->setText(QStringLiteral("Fill Next %1").arg(columns * rows));
  m_sheet->applyFont(m_s.fonts.label);
  m_picture->update();
}

// Refused when labelCount gives nothing for these counts: the too-many message is shown, and
// m_count and the laid-out labels stay as they were.
bool LabelForm::layOutSheet(bool reset) {
  const int columns = m_setupBox->columns();
  const int rows = m_setupBox->rows();
  const std::optional<int> count = LabelSheet::labelCount(columns, rows);
  if (!count) {
    m_s.dialogs.message(LabelSheet::tooManyLabelsMessage());
    return false;
  }
  m_count = *count;
  m_fillNext->setText(QStringLiteral("Fill Next %1").arg(m_count));
  QSize size;
  // Fitting sizes the labels from the viewport, less 20 pixels of height, the columns and rows and
  // the label font's line height as yy; without fitting, the label's inches are turned into pixels
  // at the screen's logical resolution.
  if (m_fitBox->isChecked()) {
    const int yy = QFontMetrics(m_sheet->label(0)->font()).height();
    size = LabelSheet::fittedLabelSize(m_sheet->viewport()->width(),
                                       m_sheet->viewport()->height() - 20, columns, rows, yy);
  } else {
    size = LabelSheet::trueLabelSize(m_setupBox->widthInches(), m_setupBox->heightInches(),
                                     logicalDpiX(), logicalDpiY());
  }
  // No label is made smaller than 20 x 20 pixels.
  m_sheet->layOut(columns, rows, m_count, size.expandedTo({20, 20}), reset);
  return true;
}

void LabelForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only a laid-out, fitted sheet follows the window; the current label is saved and set again
  // around the layout so filling continues where it was.
  if (m_count > 0 && m_fitBox->isChecked()) {
    const int current = m_sheet->current();
    layOutSheet();
    m_sheet->setCurrent(current);
  }
}

// Turning addressee-only on also clears the title; turning it off enables the title but leaves it
// unchecked.
void LabelForm::setAddresseeOnly(bool on) {
  m_addresseeBox->setChecked(on);
  if (on)
    m_titleBox->setChecked(false);
  m_titleBox->setEnabled(!on);
}

// Enables the title again without checking it.
void LabelForm::resetNameSwitches() {
  m_addresseeBox->setChecked(false);
  m_titleBox->setEnabled(true);
}

GuestAddress::Choice LabelForm::nameChoice() const {
  return {m_addresseeBox->isChecked(), m_titleBox->isChecked()};
}

// Empty when the guest table is closed or has no records; the place-card switch is passed on to
// labelText.
QString LabelForm::guestText() const {
  if (!m_s.guests.isOpen() || m_s.guests.isEmpty())
    return QString();
  return GuestAddress::fromRecord(m_s.guests).labelText(nameChoice(), m_placeBox->isChecked());
}

void LabelForm::guestMoved() {
  const int current = m_sheet->current();
  // Skipped while fillNextLabels writes the labels itself, while no label in range is current, and
  // in seating mode, where labels come from the tree instead.
  if (m_filling || current < 0 || current >= m_count || m_seatingBox->isChecked())
    return;
  m_sheet->fill(current, guestText(), false);
}

void LabelForm::moveToPriorLabel() {
  // Stops at the first label; with no current label (-1) nothing moves.
  if (m_sheet->current() > 0)
    m_sheet->setCurrent(m_sheet->current() - 1);
}

void LabelForm::moveToNextLabel() {
  const int current = m_sheet->current();
  // With 30 labels the last one reachable is 29; nothing moves while no label is current.
  if (current >= 0 && current < m_count - 1)
    m_sheet->setCurrent(current + 1);
}

// Tables and their people in the order shown, each table before its own people; the tree is built
// with only these two levels.
QList<QTreeWidgetItem*> LabelForm::treeNodes() const {
  QList<QTreeWidgetItem*> nodes;
  for (int t = 0; t < m_tree->topLevelItemCount(); ++t) {
    QTreeWidgetItem* table = m_tree->topLevelItem(t);
    nodes << table;
    for (int p = 0; p < table->childCount(); ++p)
      nodes << table->child(p);
  }
  return nodes;
}

void LabelForm::fillNextLabels() {
  // Empties the labels of the layout in force, then reads the count again from the stored columns
  // and rows; a count labelCount refuses keeps the old one.
  for (int k = 0; k < m_count; ++k)
    m_sheet->label(k)->clear();
  m_sheet->setCurrent(0);
  const int columns = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvCols));
  const int rows = LabelSheet::normalized(m_s.settings.asInteger(SettingsField::InvEnvRows));
  m_count = LabelSheet::labelCount(columns, rows).value_or(m_count);
  m_fillNext->setText(QStringLiteral("Fill Next %1").arg(m_count));

  // Place cards with the seating tree fill from the tree; otherwise the next guests of the open
  // list go one per label, only as many labels as takeNext returns.
  if (m_placeBox->isChecked() && m_seatingBox->isChecked()) {
    fillFromSeatingTree();
  } else if (m_s.guests.isOpen() && !m_s.guests.isEmpty()) {
    m_filling = true; // the labels are filled below, not as the cursor passes
    // The scope guard clears the flag however the block is left.
    const auto done = qScopeGuard([this] { m_filling = false; });
    const QList<GuestAddress> guests = GuestAddress::takeNext(m_s.guests, m_count);
    for (int k = 0; k < guests.size(); ++k)
      m_sheet->fill(k, guests[k].labelText(nameChoice(), m_placeBox->isChecked()), false);
  }
  m_sheet->setCurrent(0);
}

void LabelForm::fillFromSeatingTree() {
  // The tree's nodes in order, tables and people: filling continues after the selected node
  // (a selected table's own people come first), or after the first node when none is
  // selected, and passes over the tables.
  const QList<QTreeWidgetItem*> nodes = treeNodes();
  // indexOf gives -1 when nothing is current, which qMax raises to 0, so filling starts after the
  // first node. Example: nodes T1, A, B, T2, C with B current: next is 3, T2 is passed over and C
  // goes to label 0.
  qsizetype next = qMax<qsizetype>(0, nodes.indexOf(m_tree->currentItem())) + 1;
  for (int k = 0; k < m_count; ++k) {
    while (next < nodes.size() && !nodes[next]->parent())
      ++next;
    // Stops early when the tree runs out; the remaining labels stay empty.
    if (next >= nodes.size())
      break;
    m_sheet->setCurrent(k);
    m_tree->setCurrentItem(nodes[next++]); // fills the current label
  }
}

void LabelForm::switchPlaceCards() {
  // Place cards drop the barcode and delivery-point switches; with place cards off, seating mode
  // is left first, so the guest list returns before the tree switches are greyed.
  const bool place = m_placeBox->isChecked();
  if (place) {
    m_barcodeBox->setChecked(false);
    m_dpbcBox->setChecked(false);
    // The tree switches are offered only when the seating file exists in the data directory.
    const bool hasPlan = QFile::exists(QDir(m_s.dataDirectory).filePath(SeatingFileName));
    for (QCheckBox* b : {m_seatingBox, m_tableBox, m_menuBox})
      b->setEnabled(hasPlan);
  } else {
    if (m_seatingBox->isChecked()) {
      m_seatingBox->setChecked(false);
      switchSeatingTree();
    }
    for (QCheckBox* b : {m_seatingBox, m_tableBox, m_menuBox})
      b->setEnabled(false);
  }
  m_barcodeBox->setVisible(!place);
  m_dpbcBox->setVisible(!place);
  // The current label is refilled under the new switches.
  guestMoved();
}

bool LabelForm::loadSeatingTree() {
  QString error;
  const auto tables =
      readSeatingPlaceTables(QDir(m_s.dataDirectory).filePath(SeatingFileName), &error);
  // Nothing read with no error text means there is no seating plan to show; an error text is shown
  // as an error. Either way the tree keeps its old items.
  if (!tables) {
    if (error.isEmpty())
      m_s.dialogs.message(noSeatingTreeMessage());
    else
      m_s.dialogs.showError(error);
    return false;
  }
  // Tables become top-level items and their people children, all expanded so every person can be
  // clicked.
  m_tree->clear();
  for (const SeatingPlaceTable& table : *tables) {
    auto* tableItem = new QTreeWidgetItem(m_tree, {table.caption});
    for (const QString& person : table.people)
      new QTreeWidgetItem(tableItem, {person});
  }
  m_tree->expandAll();
  return true;
}

void LabelForm::switchSeatingTree() {
  bool on = m_seatingBox->isChecked();
  // A tree that cannot be loaded turns the switch back off, so the page stays in guest-list mode.
  if (on && !loadSeatingTree()) {
    m_seatingBox->setChecked(false);
    on = false;
  }
  m_tree->setVisible(on);
  layout()->activate(); // at once, so the tree is there to be clicked
  m_titleBox->setVisible(!on);
  // Barcode and delivery point show only outside seating mode and without place cards, the same
  // rule switchPlaceCards keeps.
  m_barcodeBox->setVisible(!on && !m_placeBox->isChecked());
  m_dpbcBox->setVisible(!on && !m_placeBox->isChecked());
  m_addresseeBox->setVisible(!on);
  m_hint->setText(
      on ? QStringLiteral("Select a Label/Place Card - Select an individual from the Seating Tree")
         : QStringLiteral("Select a label - Select an Individual in Left Column"));
  // Emits addresseeSwitched with false while the tree shows and true when it goes, then tells
  // listeners the tree and the guest list have traded places.
  Q_EMIT addresseeSwitched(!on);
  Q_EMIT seatingModeChanged(on);
}

void LabelForm::fillFromTreeItem(QTreeWidgetItem* item) {
  const int current = m_sheet->current();
  // A table item has no parent and fills nothing; nor does any item while no label in range is
  // current.
  if (!item || !item->parent() || current < 0 || current >= m_count)
    return;
  // The fill's third argument is set when a menu or a table caption goes on the card.
  const bool details = m_menuBox->isChecked() || m_tableBox->isChecked();
  m_sheet->fill(current,
                placeCardText(item->text(0), item->parent()->text(0), m_menuBox->isChecked(),
                              m_tableBox->isChecked()),
                details);
}

void LabelForm::chooseLabelFont() {
  // Only an accepted choice changes the labels and the picture.
  if (chooseStationeryFont(m_s.dialogs, m_s.settings, labelFontFields(), m_s.fonts.label, this)) {
    m_sheet->applyFont(m_s.fonts.label);
    m_picture->update();
  }
}

std::optional<LabelSheet::Print> LabelForm::readSheet() {
  // The setup is read with its messages; a refused field gives nothing and the options are not
  // added.
  std::optional<LabelSheet::Print> sheet = m_setupBox->readSheet();
  if (sheet)
    takeSheetOptions(*sheet);
  return sheet;
}

void LabelForm::takeSheetOptions(LabelSheet::Print& sheet) const {
  sheet.font = m_s.fonts.label.font;
  sheet.color = m_s.fonts.label.color;
  sheet.placeCards = m_placeBox->isChecked();
  // A barcode never prints on place cards, whatever its switch shows.
  sheet.barcode = m_barcodeBox->isChecked() && !sheet.placeCards;
  sheet.deliveryPoint = m_dpbcBox->isChecked();
  // Texts for every position of the sheet, columns times rows.
  sheet.labels = m_sheet->texts(sheet.columns * sheet.rows);
}

void LabelForm::printSheet() {
  // The wait cursor covers only the reading of the setup and is restored before the job starts or
  // the method returns.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto sheet = readSheet();
  QApplication::restoreOverrideCursor();
  if (!sheet)
    return;
  // Notes gathered while drawing are shown after the job, one information message each.
  PrintNotes notes;
  // Straight to the printer chosen with "Printer Setup".
  runPrintJob({m_s.canvas, m_s.dialogs}, PrintTarget::Printer, this,
              {.askPrinter = false, .draw = [&](PrinterCanvas& canvas) {
                 return LabelSheet::printSheet(canvas, *sheet, notes);
               }});
  showNotes(notes);
}

void LabelForm::showNotes(const PrintNotes& notes) {
  for (const QString& m : notes.messages())
    m_s.dialogs.message(m, QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Information);
}

void LabelForm::previewSheet() {
  const auto sheet = readSheet();
  if (!sheet)
    return;
  runPrintJob({m_s.canvas, m_s.dialogs}, PrintTarget::Preview, this,
              {.draw = [&](PrinterCanvas& canvas) {
                PrintNotes notes; // the preview itself shows what is left out
                return LabelSheet::printSheet(canvas, *sheet, notes);
              }});
}

void LabelForm::printAllGuests() {
  auto sheet = readSheet();
  // Nothing happens without a readable setup and an open guest list with records.
  if (!sheet || !m_s.guests.isOpen() || m_s.guests.isEmpty())
    return;
  QStringList texts;
  const auto read = [&] {
    // Every guest of the list first, then the sheets are laid out: the cursor stays put.
    for (const GuestAddress& guest : GuestAddress::readAll(m_s.guests)) {
      const QString text = guest.labelText(nameChoice(), m_placeBox->isChecked());
      // Guests whose label text is blank are left out, so they take no place on the sheets.
      if (!text.trimmed().isEmpty())
        texts << text;
    }
  };
  // Labels per page, from the sheet's columns and rows as readSheet checked them.
  const int perSheet = LabelSheet::labelCount(sheet->columns, sheet->rows).value_or(1);
  PrintNotes notes;
  const auto draw = [&](PrinterCanvas& canvas) {
    canvas.setOrientation(sheet->landscape ? PrinterCanvas::Orientation::Landscape
                                           : PrinterCanvas::Orientation::Portrait);
    // A document that cannot start ends the job with false.
    if (!canvas.beginDocument(QStringLiteral("Vowcraft")))
      return false;
    // Example: 70 texts at 30 per sheet print pages of 30, 30 and 10; each page after the first
    // starts with newPage.
    for (int first = 0; first < texts.size(); first += perSheet) {
      if (first > 0)
        canvas.newPage();
      sheet->labels = texts.mid(first, perSheet);
      LabelSheet::drawSheet(canvas, *sheet, notes);
    }
    canvas.endDocument();
    return true;
  };
  // Notes are shown only when the job reports success.
  if (runPrintJob({m_s.canvas, m_s.dialogs}, PrintTarget::Printer, this,
                  {.read = read, .draw = draw}))
    showNotes(notes);
}
