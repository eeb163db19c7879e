// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/gueststationerypage.h"

#include "print/printercanvas.h"
#include "print/printnotes.h"
#include "shell/guarded.h"
#include "stationery/stocksizebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

// Only keeps the services. A subclass must build m_preview, the switches, the align group and the
// paper box before any method here dereferences them.
GuestStationeryPage::GuestStationeryPage(const StationeryServices& services, QWidget* parent)
    : QWidget(parent), m_s(services) {}

// Prints the preview's text as it stands, so whatever the user typed over the guest's text reaches
// the paper. Like printedPage, it yields nothing once a margin is refused.
std::optional<StationeryPrint::Page> GuestStationeryPage::previewedPage() {
  return printedPage(m_preview->toPlainText());
}

// When the chosen stock has a portrait paper size, its height bounds every margin. Otherwise the
// canvas's longer page side does.
double GuestStationeryPage::stockLengthInches() const {
  if (const auto paper = StockSizes::portraitPaper(m_stock->stock()))
    return paper->height();
  return longerPageSideInches(m_s.canvas);
}

std::optional<StationeryPrint::Page> GuestStationeryPage::printedPage(const QString& guestText) {
  // The margins come in marginBoxes order, which is the order pageWith expects. A box that fails
  // to read is reported through the dialogs, so the result is nothing.
  const auto margins = readInches(m_s.dialogs, stockLengthInches(), marginBoxes());
  if (!margins)
    return std::nullopt;
  return pageWith(guestText, *margins);
}

// Reads the margin boxes silently, with no dialog, because the picture calls this on every redraw.
// A single box that is not yet a measure makes the whole page nothing.
std::optional<StationeryPrint::Page> GuestStationeryPage::shownPage() const {
  QList<double> margins;
  for (QLineEdit* box : marginBoxes()) {
    const auto inches =
        InchEntry::readMeasure(box->text(), InchEntry::Measure::Margin, stockLengthInches());
    if (!inches)
      return std::nullopt;
    margins << *inches;
  }
  return pageWith(m_preview->toPlainText(), margins);
}

void GuestStationeryPage::screenShown() {
  // The stock is loaded again before the picture redraws, so the picture draws on the stock as
  // loaded.
  m_stock->load();
  m_paper->update();
}

// Sets m_stock and m_paper, so followInPicture's redraws and the font buttons depend on this
// having run. The picture asks pictureSheet for its sheet each time it draws, and a stock change
// redraws it.
QWidget* GuestStationeryPage::createPaperBox(const char* prefix, StockPiece piece,
                                             const QString& caption) {
  auto* box = new QGroupBox(caption, this);
  auto* column = new QVBoxLayout(box);
  m_stock = new StockSizeBox(prefix, piece, m_s.dialogs, m_s.dataDirectory, box);
  m_paper = new PaperPreview(caption + QStringLiteral(" as it prints"), box);
  m_paper->setObjectName(QLatin1String(prefix) + QStringLiteral("PaperPreview"));
  m_paper->setSource([this] { return pictureSheet(); });
  column->addWidget(m_stock);
  column->addWidget(m_paper, 1);
  connectGuarded(m_s.dialogs, m_stock, &StockSizeBox::stockChanged, m_paper,
                 [this] { m_paper->update(); });
  return box;
}

void GuestStationeryPage::followInPicture(const QList<QWidget*>& followed) {
  // m_paper is checked because the followed controls may be connected before the paper box exists.
  // Widgets that are neither a line edit, a plain text edit nor a button are left unconnected.
  const auto redraw = [this] {
    if (m_paper)
      m_paper->update();
  };
  for (QWidget* w : followed) {
    if (auto* edit = qobject_cast<QLineEdit*>(w))
      connect(edit, &QLineEdit::textChanged, this, redraw);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
      connect(memo, &QPlainTextEdit::textChanged, this, redraw);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      connect(button, &QAbstractButton::toggled, this, redraw);
  }
}

std::optional<PaperPreview::Sheet> GuestStationeryPage::pictureSheet() const {
  // Whatever a box holds while it is typed, the picture shows the stock; the text joins it
  // once every margin is a measure on it.
  const std::optional<StationeryPrint::Page> shown = shownPage();
  // One zero per margin box, for example {0, 0} for two boxes. This lets a blank page carry the
  // stock's size and orientation while a margin is still being typed.
  const QList<double> noMargins(marginBoxes().size(), 0.0);
  const StationeryPrint::Page page = shown ? *shown : pageWith(QString(), noMargins);
  PaperPreview::Sheet sheet;
  // A page that names no paper size takes the paper size of the canvas in inches.
  sheet.paperInches = page.paperInches.value_or(m_s.canvas.paperSize().size(QPageSize::Inch));
  sheet.orientation =
      page.landscape ? PrinterCanvas::Orientation::Landscape : PrinterCanvas::Orientation::Portrait;
  // The printable offset and the resolution follow the canvas for the orientation just chosen.
  sheet.printableOffsetInches = m_s.canvas.printableAreaOffsetInches(sheet.orientation);
  sheet.dotsPerInch = m_s.canvas.dotsPerInchY();
  // The draw step is set only when every margin read. The lambda holds its own copy of the page,
  // so later edits do not reach a sheet already handed over.
  if (shown)
    sheet.draw = [page = *shown](PrinterCanvas& canvas) {
      PrintNotes notes; // what the barcode leaves out shows as its absence
      StationeryPrint::drawPage(canvas, page, notes);
    };
  return sheet;
}

void GuestStationeryPage::showGuest(const GuestAddress& address) {
  // Replaces the whole preview, which discards any edits to the previous guest's text, then
  // realigns it to the current alignment choice.
  m_preview->setPlainText(guestText(address));
  alignPreviews();
}

bool GuestStationeryPage::autoIncrement() const { return m_autoIncrement->isChecked(); }

void GuestStationeryPage::setAddresseeOnly(bool on) {
  // Turning the switch on also clears the title. Turning it off leaves the title unchecked but
  // enabled again.
  m_addressee->setChecked(on);
  if (on)
    m_title->setChecked(false);
  m_title->setEnabled(!on);
}

void GuestStationeryPage::resetNameSwitches() {
  // The title keeps whatever checked state it has; only its enabled state is restored.
  m_addressee->setChecked(false);
  m_title->setEnabled(true);
}

GuestAddress::Choice GuestStationeryPage::nameChoice() const {
  // The order matches Choice: onlyAddressee first, useTitle second.
  return {m_addressee->isChecked(), m_title->isChecked()};
}

// Only id 1 (Center) counts as centred. Left, or no checked button (-1), gives left alignment.
bool GuestStationeryPage::centred() const { return m_align->checkedId() == 1; }

void GuestStationeryPage::createNameSwitches(QWidget* box, const char* prefix, bool withBarcode) {
  const QString p = QLatin1String(prefix);
  m_title = namedCheckBox(p + QStringLiteral("TitleCheckBox"), QStringLiteral("Use Title"), box);
  m_addressee = namedCheckBox(p + QStringLiteral("AddresseeCheckBox"),
                              QStringLiteral("Use Only Addressee Data"), box);
  // Without a barcode the barcode and delivery-point boxes stay null.
  if (withBarcode) {
    m_barcode =
        namedCheckBox(p + QStringLiteral("BarCodeCheckBox"), QStringLiteral("Print Barcode"), box);
    m_deliveryPoint =
        namedCheckBox(p + QStringLiteral("DBPCCheckBox"), QStringLiteral("Include DBPC"), box);
  }
  m_autoIncrement =
      namedCheckBox(p + QStringLiteral("AutoIncCheckBox"), QStringLiteral("Auto Increment"), box);
  // The group is created here because createAlignButtons adds its buttons to it, so this method
  // must run first.
  m_align = new QButtonGroup(box);
  // A title click only announces that the text changed. An addressee click forwards its checked
  // state through addresseeSwitched for the screen to act on.
  connectGuarded(m_s.dialogs, m_title, &QCheckBox::clicked, this,
                 &GuestStationeryPage::guestTextChanged);
  connectGuarded(m_s.dialogs, m_addressee, &QCheckBox::clicked, this,
                 &GuestStationeryPage::addresseeSwitched);
}

std::pair<QRadioButton*, QRadioButton*>
GuestStationeryPage::createAlignButtons(QWidget* box, const char* prefix) {
  const QString p = QLatin1String(prefix);
  auto* left = new QRadioButton(QStringLiteral("Left"), box);
  left->setObjectName(p + QStringLiteral("AlignLeft"));
  auto* center = new QRadioButton(QStringLiteral("Center"), box);
  center->setObjectName(p + QStringLiteral("AlignCenter"));
  // Center starts checked, so centred() is true until Left is clicked.
  center->setChecked(true);
  m_align->addButton(left, 0);
  m_align->addButton(center, 1);
  // A click realigns the previews and then redraws the picture, which reads centred() again.
  connectGuarded(m_s.dialogs, m_align, &QButtonGroup::idClicked, this, [this] {
    alignPreviews();
    if (m_paper)
      m_paper->update();
  });
  return {left, center};
}

QList<QPushButton*> GuestStationeryPage::addPrintButtons(QLayout* layout, const char* prefix) {
  const QString p = QLatin1String(prefix);
  auto* print = namedButton(p + QStringLiteral("PrintBitBtn"), QStringLiteral("Print"), this);
  auto* preview = namedButton(p + QStringLiteral("PreviewBitBtn"), QStringLiteral("Preview"), this);
  auto* all = namedButton(p + QStringLiteral("PrintAllBitBtn"), QStringLiteral("Print All"), this);
  all->setToolTip(QStringLiteral("One page for every guest shown in the list"));
  auto* setup =
      namedButton(p + QStringLiteral("PrintSetupBitBtn"), QStringLiteral("Printer Set&up"), this);
  auto* previewAll =
      namedButton(p + QStringLiteral("PreviewAllBitBtn"), QStringLiteral("Preview All"), this);
  // Each print button only emits a signal with its target; the screen does the printing.
  connectGuarded(m_s.dialogs, print, &QPushButton::clicked, this,
                 [this] { Q_EMIT printRequested(PrintTarget::Printer); });
  connectGuarded(m_s.dialogs, preview, &QPushButton::clicked, this,
                 [this] { Q_EMIT printRequested(PrintTarget::Preview); });
  connectGuarded(m_s.dialogs, all, &QPushButton::clicked, this,
                 [this] { Q_EMIT printAllRequested(PrintTarget::Printer); });
  connectGuarded(m_s.dialogs, previewAll, &QPushButton::clicked, this,
                 [this] { Q_EMIT printAllRequested(PrintTarget::Preview); });
  connectGuarded(m_s.dialogs, setup, &QPushButton::clicked, this,
                 [this] { m_s.canvas.printDialog(this); });
  // The layout order (Print, Preview, Print All, Preview All, Printer Setup) differs from the
  // order in which the buttons are created.
  QList<QPushButton*> buttons{print, preview, all, previewAll, setup};
  for (QPushButton* b : buttons)
    layout->addWidget(b);
  return buttons;
}

QPushButton* GuestStationeryPage::fontButton(const char* name, const QString& caption,
                                             QWidget* parent, const StoredFontFields& fields,
                                             StationeryFont& font, QPlainTextEdit* shows) {
  auto* button = namedButton(QLatin1String(name), caption, parent);
  shows->setFont(font.font);
  // The font is captured by reference and must outlive the button. A cancelled choice changes
  // nothing. A chosen font is shown on the text and the picture redraws, so the paper box must
  // exist before the button is clicked.
  connectGuarded(m_s.dialogs, button, &QPushButton::clicked, this, [this, fields, &font, shows] {
    if (chooseStationeryFont(m_s.dialogs, m_s.settings, fields, font, this)) {
      shows->setFont(font.font);
      m_paper->update();
    }
  });
  return button;
}

void GuestStationeryPage::alignText(QPlainTextEdit* edit, bool centred) {
  // Changes the document's default option, so it affects every paragraph that has no alignment of
  // its own.
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
  edit->document()->setDefaultTextOption(option);
}

StationeryPrint::Block GuestStationeryPage::textBlock(const QString& text,
                                                      const StationeryFont& font, bool centred,
                                                      double top, double left) {
  StationeryPrint::Block block;
  // The text is split by linesOf; the font and colour come from the stored font; top and left are
  // in inches.
  block.lines = StationeryPrint::linesOf(text);
  block.font = font.font;
  block.color = font.color;
  block.centred = centred;
  block.topInches = top;
  block.leftInches = left;
  return block;
}
