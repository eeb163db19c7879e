// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/calligrapherdialog.h"

#include "shell/dialogs.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds one boxed, tightly spaced column of six sample address lines. The dialog shows two of
// them side by side as the two-column sketch.
QFrame* sketchBlock(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(frame);
  layout->setSpacing(0);
  for (const char* line : {"Outer Addressee", "Title First Last", "Guest Name", "Address Line 1",
                           "Address Line 2", "City, State, Zip Country"})
    layout->addWidget(new QLabel(QLatin1String(line), frame));
  return frame;
}
} // namespace

CalligrapherDialog::CalligrapherDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CalligrapherDialog"));
  setWindowTitle(QStringLiteral(" "));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("You have selected the Outer Addressee field."), this));
  layout->addWidget(
      new QLabel(QStringLiteral("Would you prefer to print in this Calligrapher's format?"), this));
  auto* sketch = new QHBoxLayout;
  sketch->addWidget(sketchBlock(this));
  sketch->addWidget(sketchBlock(this));
  layout->addLayout(sketch);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Yes"), QDialogButtonBox::YesRole)
      ->setObjectName(QStringLiteral("YesButton"));
  buttons->addButton(QStringLiteral("No"), QDialogButtonBox::NoRole)
      ->setObjectName(QStringLiteral("NoButton"));
  // Yes ends the dialog as Accepted, and any other button ends it as Rejected.
  connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons](QAbstractButton* button) {
    done(buttons->buttonRole(button) == QDialogButtonBox::YesRole ? Accepted : Rejected);
  });
  layout->addWidget(buttons);
}

// The dialog lives on the stack and runs through the dialog service. Yes is chosen only when the
// service reports Accepted.
bool CalligrapherDialog::ask(Dialogs& dialogs, QWidget* parent) {
  CalligrapherDialog dialog(parent);
  return dialogs.exec(dialog) == Accepted;
}
