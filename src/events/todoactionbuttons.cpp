// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todoactionbuttons.h"

#include <QGridLayout>
#include <QPushButton>

// Builds six buttons in a grid and re-emits their clicks as this widget's own signals, so the page
// connects to the signals and not to the buttons. The list and worksheet pairs each share one
// signal and differ only in the PrintTarget they pass. showFilterOn and showDoubleLines change
// only captions and colour; the state they report is kept by the caller.
ToDoActionButtons::ToDoActionButtons(QWidget* parent) : QWidget(parent) {
  m_doubleLinesButton = new QPushButton(QStringLiteral("&Double Lines"), this);
  m_doubleLinesButton->setObjectName(QStringLiteral("ToDoDoubleLinesBtn"));
  connect(m_doubleLinesButton, &QPushButton::clicked, this, &ToDoActionButtons::doubleLinesClicked);
  m_filterButton = new QPushButton(QStringLiteral("&Show/Print Only - Off"), this);
  m_filterButton->setObjectName(QStringLiteral("ShowButton"));
  connect(m_filterButton, &QPushButton::clicked, this, &ToDoActionButtons::filterClicked);

  // The member-signal pointer and the target are captured by value, so each button always emits
  // its own fixed target; the worksheet's Preview, for example, emits
  // printWorksheetClicked(Preview).
  const auto printButton = [this](const QString& text, const char* name, auto signal,
                                  PrintTarget target) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    connect(button, &QPushButton::clicked, this, [this, signal, target] {
      Q_EMIT(this->*signal)(target);
    });
    return button;
  };
  QPushButton* print = printButton(QStringLiteral("&Print"), "ToDoPrintBtn",
                                   &ToDoActionButtons::printListClicked, PrintTarget::Printer);
  QPushButton* preview = printButton(QStringLiteral("Preview"), "ToDoPreviewBtn",
                                     &ToDoActionButtons::printListClicked, PrintTarget::Preview);
  QPushButton* worksheet =
      printButton(QStringLiteral("Changes Worksheet - Print"), "BitBtn1",
                  &ToDoActionButtons::printWorksheetClicked, PrintTarget::Printer);
  QPushButton* worksheetPreview =
      printButton(QStringLiteral("Preview"), "WorksheetPreviewBtn",
                  &ToDoActionButtons::printWorksheetClicked, PrintTarget::Preview);

  // Rows hold filter and spacing, list print and preview, worksheet print and preview; the stretch
  // in the empty third column keeps the buttons packed left at their natural width.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(m_filterButton, 0, 0);
  layout->addWidget(m_doubleLinesButton, 0, 1);
  layout->addWidget(print, 1, 0);
  layout->addWidget(preview, 1, 1);
  layout->addWidget(worksheet, 2, 0);
  layout->addWidget(worksheetPreview, 2, 1);
  layout->setColumnStretch(2, 1);
}

void ToDoActionButtons::showFilterOn(bool on) {
  m_filterButton->setText(on ? QStringLiteral("&Show/Print Only - ON")
                             : QStringLiteral("&Show/Print Only - Off"));
  // An empty style sheet returns the button to its normal look.
  m_filterButton->setStyleSheet(on ? QStringLiteral("color: black; background-color: yellow;")
                                   : QString());
}

void ToDoActionButtons::showDoubleLines(bool on) {
  // The caption names the spacing a click switches to, so while double lines are on it offers
  // single lines.
  m_doubleLinesButton->setText(on ? QStringLiteral("&Single Lines")
                                  : QStringLiteral("&Double Lines"));
}
