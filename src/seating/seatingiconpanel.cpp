// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingiconpanel.h"

#include "seating/seatingicons.h"
#include "seating/seatingtree.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

// Small squares, "None" a little wider for its word.
constexpr int PictureButtonSide = 20;
// The wider size goes only to the index-0 button of each kind, whose text replaces its blank
// picture.
constexpr int NoneButtonWidth = 30;

} // namespace

// The state buttons fill row 0 from cell 0; row 1 is a 3-pixel gap; the image buttons start on row
// 2. States from StateQuestion on get no button.
SeatingIconPanel::SeatingIconPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("IconPanel"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 2, 0, 0);
  grid->setSpacing(1);
  for (int state = 0; state < StateQuestion; ++state)
    addButton(SetIconCommand::Column::State, state, 0, state);
  grid->setRowMinimumHeight(1, 3);
  int at = 0;
  for (int image = 0; image < ImageIconCount; ++image) {
    if (image == ImagePrintableHappy)
      continue;
    // "None" (at 0) takes row 2, cell 0. The rest fill cells 1 to 6 six at a time: at 1 goes to
    // row 2 cell 1, at 6 to row 2 cell 6, and at 7 to row 3 cell 1. The skipped image does not
    // advance `at`, so no cell is left empty.
    addButton(SetIconCommand::Column::Image, image, at == 0 ? 2 : 2 + (at - 1) / 6,
              at == 0 ? 0 : 1 + (at - 1) % 6);
    ++at;
  }
}

void SeatingIconPanel::addButton(SetIconCommand::Column column, int index, int row, int cell) {
  const bool state = column == SetIconCommand::Column::State;
  auto* button = new QToolButton(this);
  button->setObjectName(
      (state ? QStringLiteral("StateBitBtn%1") : QStringLiteral("ImageBitBtn%1")).arg(index));
  const QString picture = state ? statePictureName(index) : imagePictureName(index);
  const QString hint = state ? stateIconHint(index) : imageIconHint(index);
  button->setIcon(seatingPictureIcon(picture));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(index == 0 ? NoneButtonWidth : PictureButtonSide, PictureButtonSide);
  button->setAutoRaise(false);
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  if (index == 0) {
    // The "None" pictures are blank; the button says what it does.
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setText(QStringLiteral("None"));
    QFont small = button->font();
    // The text is shrunk to three quarters so that "None" fits the 30-pixel button.
    small.setPointSizeF(small.pointSizeF() * 0.75);
    button->setFont(small);
  }
  connect(button, &QToolButton::clicked, this,
          [this, column, index] { Q_EMIT iconChosen(column, index); });
  // The constructor must install the QGridLayout before it calls addButton; this cast relies on
  // layout() being that grid.
  static_cast<QGridLayout*>(layout())->addWidget(button, row, cell);
}
