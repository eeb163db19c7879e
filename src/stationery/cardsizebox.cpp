// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/cardsizebox.h"

#include "shell/dialogs.h"
#include "shell/guarded.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

CardSizeBox::CardSizeBox(Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Card Size"), parent), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("AutoMarginGroup"));
  auto* grid = new QGridLayout(this);
  // Each row gives its caption, the box's object name, its starting text and its unit; the card
  // starts as 6 by 9 inches folded in 2.
  const struct {
    const char* caption;
    const char* name;
    const char* start;
    const char* after;
  } rows[] = {{"Width", "WidthEdit", "6", "inches"},
              {"Height", "HeightEdit", "9", "inches"},
              {"Folded in", "FoldedEdit", "2", "Section(s)"}};
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(QString::fromLatin1(rows[row].caption), this);
    auto* box = new QLineEdit(QString::fromLatin1(rows[row].start), this);
    box->setObjectName(QString::fromLatin1(rows[row].name));
    box->setMaximumWidth(60);
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(rows[row].after), this), row, 2);
    (row == 0 ? m_width : row == 1 ? m_height : m_folded) = box;
  }
  grid->addWidget(new QLabel(QStringLiteral("(1 = not folded)"), this), 3, 0, 1, 3);
  auto* autoSet = new QPushButton(QStringLiteral("Auto Set Margins"), this);
  autoSet->setObjectName(QStringLiteral("AutoSetMarginsButton"));
  autoSet->setToolTip(QStringLiteral("Centre the text on the card (or on its printed section)"));
  grid->addWidget(autoSet, 4, 0, 1, 3);
  // The button only emits autoSetMarginsClicked through a guarded connection; this box works out
  // no margins itself.
  connectGuarded(m_dialogs, autoSet, &QPushButton::clicked, this,
                 &CardSizeBox::autoSetMarginsClicked);
}

std::optional<CardSizeBox::CardSize> CardSizeBox::readSize() {
  // A card's side is a size on the paper: "nan", "inf" or 0 would be written back as a
  // margin no print can use.
  const auto cardSide = [](const QLineEdit* box) -> std::optional<float> {
    bool ok = false;
    const float value = box->text().trimmed().toFloat(&ok);
    // toFloat reports "nan" and "inf" as ok, hence the isfinite check. Only sides above 0 and up
    // to 100 inches pass, so " 6.5 " passes after trimming, while "0" and "150" fail.
    if (!ok || !std::isfinite(value) || value <= 0 || value > 100)
      return std::nullopt;
    return value;
  };
  CardSize size;
  // The checks stop at the first bad box, in the order width, height, sections; each failure shows
  // its own message and takes focus.
  if (const std::optional<float> width = cardSide(m_width)) {
    size.width = *width;
  } else {
    m_dialogs.message(QStringLiteral("Invalid Width"));
    m_width->setFocus();
    return std::nullopt;
  }
  if (const std::optional<float> height = cardSide(m_height)) {
    size.height = *height;
  } else {
    m_dialogs.message(QStringLiteral("Invalid Height"));
    m_height->setFocus();
    return std::nullopt;
  }
  bool ok = false;
  // toInt rejects "2.5", so only whole section counts from 1 up pass.
  size.sections = m_folded->text().trimmed().toInt(&ok);
  if (!ok || size.sections < 1) {
    m_dialogs.message(QStringLiteral("Invalid Number of Sections\n\n\"Folded in\" takes a whole "
                                     "number: 1 for a card that is not folded, 2 or more for "
                                     "a card folded in that many sections."));
    m_folded->setFocus();
    return std::nullopt;
  }
  return size;
}
