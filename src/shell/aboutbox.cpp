// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/aboutbox.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds every label and the OK button into one centred column; nothing is kept as a member, so
// the folder shown is the one passed here and does not follow later changes.
AboutBox::AboutBox(const QString& dataFolder, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("  About Vowcraft"));
  // OK calls close(), which hides the box; no delete-on-close flag is set here, so closing does
  // not delete the object.
  setModal(false);
  // Without auto-fill, the Window colour set below would not be painted behind the labels.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black); // a white box reads black in a dark theme too
  setPalette(white);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 20, 28, 16);
  layout->setSpacing(4);

  auto* product = new QLabel(QStringLiteral("Vowcraft"), this);
  product->setObjectName(QStringLiteral("ProductName"));
  QFont big = product->font();
  // A font sized in pixels reports a point size of -1, which gives 7 points here.
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  product->setFont(big);
  layout->addWidget(product, 0, Qt::AlignHCenter);
  auto* subtitle = new QLabel(tr("Wedding Planner"), this);
  layout->addWidget(subtitle, 0, Qt::AlignHCenter);
  auto* version = new QLabel(QStringLiteral("Version 5.1.4"), this);
  version->setObjectName(QStringLiteral("Version"));
  layout->addWidget(version, 0, Qt::AlignHCenter);
  layout->addSpacing(10);
  // Native separators show the path as the platform writes it, e.g. "C:/Data" as "C:\Data" on
  // Windows.
  auto* folder = new QLabel(tr("Data folder: %1").arg(QDir::toNativeSeparators(dataFolder)), this);
  folder->setObjectName(QStringLiteral("DataFolder"));
  folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(folder, 0, Qt::AlignHCenter);
  layout->addSpacing(10);
  auto* licence = new QLabel(tr("Free software under the GNU GPL, version 3 or later "
                                "(GPL-3.0-or-later).\nIt comes with NO WARRANTY."),
                             this);
  licence->setObjectName(QStringLiteral("Licence"));
  licence->setAlignment(Qt::AlignHCenter);
  licence->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(licence, 0, Qt::AlignHCenter);
  layout->addSpacing(10);

  // The empty string becomes an empty label, a blank line between the address and the notes.
  const QStringList support = {
      tr("Write to support@vowcraft.example"),
      QStringLiteral("for prompt email product support."),
      QString(),
      QStringLiteral("Important: Include exact version # in email."),
      QStringLiteral("Please do not send attachments with email."),
      QStringLiteral("Large emails are rejected by our server."),
  };
  for (const QString& line : support) {
    auto* label = new QLabel(line, this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label, 0, Qt::AlignHCenter);
  }
  layout->addSpacing(14);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  // As the default button, OK is pressed by Enter.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // The height comes from the size hint and the width is at least 340: a 300×420 hint gives a
  // 340×420 box, which cannot be resized.
  setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}
