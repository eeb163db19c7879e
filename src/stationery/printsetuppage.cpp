// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/printsetuppage.h"

#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/installationfiles.h"
#include "shell/settingsfields.h"
#include "stationery/stationeryprint.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Web pages behind the page's buttons.
const char* const PaperSupplierUrl = "https://www.cjpaper.com/";
const char* const FreeFontsUrl = "https://fonts.google.com/?category=Handwriting";
} // namespace

// The note box takes all spare height. Below it is a grid of buttons whose column 2 stretches, so
// the buttons keep their own width.
PrintSetupPage::PrintSetupPage(const StationeryServices& services, QWidget* parent)
    : QWidget(parent), m_s(services) {
  setObjectName(QStringLiteral("SetupPage"));
  auto* layout = new QVBoxLayout(this);
  m_paperNote = namedMemo("PaperMemo", QStringLiteral("Paper notes"), this);
  m_paperNote->setReadOnly(true);
  m_paperNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(m_paperNote, 1);

  auto* grid = new QGridLayout;
  auto* supplier =
      namedButton(QStringLiteral("PaperSupplierBitBtn"), QStringLiteral("C && J Paper"), this);
  auto* supplierCaption =
      captionFor(QStringLiteral("Blank Paper stock available from C && J Paper"), supplier, this);
  supplierCaption->setTextFormat(Qt::PlainText);
  connectGuarded(m_s.dialogs, supplier, &QPushButton::clicked, this,
                 [] { QDesktopServices::openUrl(QUrl(QLatin1String(PaperSupplierUrl))); });
  auto* placeCards = namedButton(QStringLiteral("PlaceCardsCJBitBtn"),
                                 QStringLiteral("Set Place Cards to C && J"), this);
  placeCards->setToolTip(QStringLiteral("Standard C & J Dimensions"));
  connectGuarded(m_s.dialogs, placeCards, &QPushButton::clicked, this,
                 &PrintSetupPage::setPlaceCardSheet);
  auto* fonts =
      namedButton(QStringLiteral("FreeFontsBitBtn"), QStringLiteral("Click for Free Fonts"), this);
  connectGuarded(m_s.dialogs, fonts, &QPushButton::clicked, this,
                 [] { QDesktopServices::openUrl(QUrl(QLatin1String(FreeFontsUrl))); });
  auto* carrier = namedButton(QStringLiteral("CarrierBitBtn"),
                              QStringLiteral("Create Small Stock Carrier"), this);
  connectGuarded(m_s.dialogs, carrier, &QPushButton::clicked, this,
                 &PrintSetupPage::printCarrierSheet);
  grid->addWidget(supplierCaption, 0, 0);
  grid->addWidget(supplier, 0, 1);
  grid->addWidget(placeCards, 1, 1);
  grid->addWidget(fonts, 2, 1);
  grid->addWidget(carrier, 3, 1);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
}

void PrintSetupPage::showPaperNote() {
  // The note is paper.txt in the data directory.
  const QString paper = QDir(m_s.dataDirectory).filePath(QStringLiteral("paper.txt"));
  QString error;
  // A missing file gives an empty note, not an error. A read error replaces the note with the
  // error text.
  const QByteArray note =
      QFile::exists(paper) ? InstallationFiles::read(paper, error) : QByteArray();
  m_paperNote->setPlainText(error.isEmpty() ? QString::fromUtf8(note) : error);
}

void PrintSetupPage::setPlaceCardSheet() {
  // The sheet is set to landscape, 3 columns by 2 rows (6 cards a sheet), each 3.625 wide and
  // 3.125 high. The margins and sizes are written as decimal strings, the column and row counts as
  // integers.
  writeSettings(m_s.settings, {{SettingsField::LabelLandscape, true},
                               {SettingsField::LabelTopMargin, QStringLiteral("2.70")},
                               {SettingsField::LabelLeftMargin, QStringLiteral("0")},
                               {SettingsField::InvEnvCols, 3},
                               {SettingsField::InvEnvRows, 2},
                               {SettingsField::InvEnvHeight, QStringLiteral("3.125")},
                               {SettingsField::InvEnvWidth, QStringLiteral("3.625")}});
  // The signal goes out only after the settings are written, so a listener reads the new sheet.
  Q_EMIT placeCardSheetSet();
}

void PrintSetupPage::printCarrierSheet() {
  // The message is shown first. The sheet then goes straight to the printer through the shared
  // canvas, drawn by StationeryPrint.
  m_s.dialogs.message(StationeryPrint::carrierSheetMessage());
  runPrintJob(
      {m_s.canvas, m_s.dialogs}, PrintTarget::Printer, this,
      {.draw = [](PrinterCanvas& canvas) { return StationeryPrint::printCarrierSheet(canvas); }});
}
