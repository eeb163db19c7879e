// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/gueststationerypage.h"

#include "print/printercanvas.h"
#include "shell/guarded.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>

GuestStationeryPage::GuestStationeryPage(const StationeryServices& services, QWidget* parent)
    : QWidget(parent), m_s(services) {}

std::optional<StationeryPrint::Page> GuestStationeryPage::previewedPage() {
  return printedPage(m_preview->toPlainText());
}

void GuestStationeryPage::showGuest(const GuestAddress& address) {
  m_preview->setPlainText(guestText(address));
  alignPreviews();
}

bool GuestStationeryPage::autoIncrement() const { return m_autoIncrement->isChecked(); }

void GuestStationeryPage::setAddresseeOnly(bool on) {
  m_addressee->setChecked(on);
  if (on)
    m_title->setChecked(false);
  m_title->setEnabled(!on);
}

void GuestStationeryPage::resetNameSwitches() {
  m_addressee->setChecked(false);
  m_title->setEnabled(true);
}

GuestAddress::Choice GuestStationeryPage::nameChoice() const {
  return {m_addressee->isChecked(), m_title->isChecked()};
}

bool GuestStationeryPage::centred() const { return m_align->checkedId() == 1; }

void GuestStationeryPage::createNameSwitches(QWidget* box, const char* prefix, bool withBarcode) {
  const QString p = QLatin1String(prefix);
  m_title = namedCheckBox(p + QStringLiteral("TitleCheckBox"), QStringLiteral("Use Title"), box);
  m_addressee = namedCheckBox(p + QStringLiteral("AddresseeCheckBox"),
                              QStringLiteral("Use Only Addressee Data"), box);
  if (withBarcode) {
    m_barcode =
        namedCheckBox(p + QStringLiteral("BarCodeCheckBox"), QStringLiteral("Print Barcode"), box);
    m_deliveryPoint =
        namedCheckBox(p + QStringLiteral("DBPCCheckBox"), QStringLiteral("Include DBPC"), box);
  }
  m_autoIncrement =
      namedCheckBox(p + QStringLiteral("AutoIncCheckBox"), QStringLiteral("Auto Increment"), box);
  m_align = new QButtonGroup(box);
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
  center->setChecked(true);
  m_align->addButton(left, 0);
  m_align->addButton(center, 1);
  connectGuarded(m_s.dialogs, m_align, &QButtonGroup::idClicked, this,
                 &GuestStationeryPage::alignPreviews);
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
  connectGuarded(m_s.dialogs, button, &QPushButton::clicked, this, [this, fields, &font, shows] {
    if (chooseStationeryFont(m_s.dialogs, m_s.settings, fields, font, this))
      shows->setFont(font.font);
  });
  return button;
}

void GuestStationeryPage::alignText(QPlainTextEdit* edit, bool centred) {
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
  edit->document()->setDefaultTextOption(option);
}

StationeryPrint::Block GuestStationeryPage::textBlock(const QString& text,
                                                      const StationeryFont& font, bool centred,
                                                      double top, double left) {
  StationeryPrint::Block block;
  block.lines = StationeryPrint::linesOf(text);
  block.font = font.font;
  block.color = font.color;
  block.centred = centred;
  block.topInches = top;
  block.leftInches = left;
  return block;
}
