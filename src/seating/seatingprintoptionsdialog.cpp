// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingprintoptionsdialog.h"

#include "print/printercanvas.h"
#include "shell/dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<SeatingPrintChoice> SeatingPrintOptionsDialog::ask(Dialogs& dialogs,
                                                                 PrinterCanvas& canvas,
                                                                 SeatingPrintOptions& remembered,
                                                                 QWidget* parent) {
  // The boxes start as `remembered` has them.
  SeatingPrintOptionsDialog dialog(canvas, remembered, parent);
  const int choice = dialogs.exec(dialog);
  // The boxes are copied back before the answer is tested, so a cancel keeps the user's changes
  // for the next print as well.
  remembered = dialog.options();
  // Print only comes back after the printer setup was accepted, and Preview comes straight from
  // its button. Any other result, such as Cancelled or a window closed from its frame, gives
  // nothing.
  if (choice != Print && choice != Preview)
    return std::nullopt;
  return SeatingPrintChoice{choice == Preview ? PrintTarget::Preview : PrintTarget::Printer,
                            remembered};
}

SeatingPrintOptionsDialog::SeatingPrintOptionsDialog(PrinterCanvas& canvas,
                                                     const SeatingPrintOptions& options,
                                                     QWidget* parent)
    : QDialog(parent), m_canvas(canvas) {
  // The name scripts and the help know the dialog by.
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(QStringLiteral("Vowcraft"));

  m_icons = new QCheckBox(QStringLiteral("Print Icons"), this);
  m_icons->setObjectName(QStringLiteral("PrintIconsCheckBox"));
  m_icons->setChecked(options.icons);
  m_onePage = new QCheckBox(QStringLiteral("Print One Page Per Table"), this);
  m_onePage->setObjectName(QStringLiteral("PrintOnePageCheckBox"));
  m_onePage->setChecked(options.onePagePerTable);

  auto* print = new QPushButton(QStringLiteral("&Print"), this);
  print->setObjectName(QStringLiteral("Button1"));
  // As the default button, Print also takes the Enter key, so Enter goes through the printer setup
  // too.
  print->setDefault(true);
  auto* preview = new QPushButton(QStringLiteral("Pre&view"), this);
  preview->setObjectName(QStringLiteral("PreviewButton"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  // Print does not close the dialog at once: setUpPrinter decides between Print and Cancelled
  // after the setup dialog.
  connect(print, &QPushButton::clicked, this, &SeatingPrintOptionsDialog::setUpPrinter);
  connect(preview, &QPushButton::clicked, this, [this] { done(Preview); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(preview);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_icons);
  layout->addWidget(m_onePage);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The size is fixed to the laid-out size, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

SeatingPrintOptions SeatingPrintOptionsDialog::options() const {
  // The values follow the field order of SeatingPrintOptions: icons first, then one page per
  // table.
  return {m_icons->isChecked(), m_onePage->isChecked()};
}

void SeatingPrintOptionsDialog::setUpPrinter() {
  // A rejected printer setup ends the dialog as Cancelled, so ask returns nothing for it.
  done(m_canvas.printerSetupDialog(this) ? Print : Cancelled);
}
