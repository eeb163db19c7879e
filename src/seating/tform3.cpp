// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/tform3.h"

#include "print/printercanvas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The icons box starts checked and the one-page box unchecked; the screen keeps one dialog, so
// later uses show the last choices.
TForm3::TForm3(PrinterCanvas& canvas, QWidget* parent) : QDialog(parent), m_canvas(canvas) {
  setObjectName(QStringLiteral("TForm3"));
  setWindowTitle(QStringLiteral("Vowcraft"));

  m_icons = new QCheckBox(QStringLiteral("Print Icons"), this);
  m_icons->setObjectName(QStringLiteral("PrintIconsCheckBox"));
  m_icons->setChecked(true);
  m_onePage = new QCheckBox(QStringLiteral("Print One Page Per Table"), this);
  m_onePage->setObjectName(QStringLiteral("PrintOnePageCheckBox"));

  m_print = new QPushButton(QStringLiteral("&Print"), this);
  m_print->setObjectName(QStringLiteral("Button1"));
  m_print->setDefault(true);
  m_preview = new QPushButton(QStringLiteral("Pre&view"), this);
  m_preview->setObjectName(QStringLiteral("PreviewButton"));
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  connect(m_print, &QPushButton::clicked, this, &TForm3::Button1Click);
  // Preview and Cancel close the dialog with their Choice as its result; only Print goes through
  // the printer setup.
  connect(m_preview, &QPushButton::clicked, this, [this] { done(Preview); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_print);
  buttons->addWidget(m_preview);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_icons);
  layout->addWidget(m_onePage);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Fixed to the size the finished layout asks for, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

SeatingPrintOptions TForm3::options() const {
  return {m_icons->isChecked(), m_onePage->isChecked()};
}

// A cancelled printer setup closes the dialog as Cancelled, the same result as the Cancel button.
void TForm3::Button1Click() { done(m_canvas.printerSetupDialog(this) ? Print : Cancelled); }
