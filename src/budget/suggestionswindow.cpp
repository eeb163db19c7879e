// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/suggestionswindow.h"

#include "budget/suggestionsprinter.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Which column of the window each group stands in, top to bottom.
const char* const kColumns[3][5] = {
    {"Total", "Planning", "Printing", "Bride's Attire", "Miscellaneous"},
    {"Ceremony Location", "Catering", "Photography and Videography", "Transportation", nullptr},
    {"Beauty Services", "Music and Flowers", "Wedding Rings", "Favors - Gifts", nullptr}};
} // namespace

// All groups are created first, from kColumns, so that the expense rows below can find their box
// by group name. Every expense's group must be named in kColumns; otherwise the lookup yields a
// null box.
SuggestionsWindow::SuggestionsWindow(Dialogs& dialogs, PrinterCanvas& printer,
                                     QString currencySymbol, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_printer(printer),
      m_currencySymbol(std::move(currencySymbol)) {
  setObjectName(QStringLiteral("TSuggestBudgetForm"));
  setWindowTitle(QStringLiteral(" Wedding Budget Suggestions"));
  // Built on the dialog, this becomes the dialog's own layout, the one layout() returns at the
  // end.
  auto* columns = new QHBoxLayout(this);
  columns->setSpacing(10);

  // The three column stacks are kept by index: the first gets the hint, the second a stretch and
  // the third the buttons.
  QList<QVBoxLayout*> stacks;
  for (const auto& column : kColumns) {
    auto* stack = new QVBoxLayout;
    stack->setSpacing(6);
    for (const char* title : column)
      if (title)
        stack->addWidget(createGroup(QString::fromUtf8(title)));
    stacks << stack;
    columns->addLayout(stack);
  }

  // One row per expense in its group: the check box and the suggested amount.
  const auto& expenses = Suggestions::expenses();
  for (int i = 0; i < Suggestions::Count; ++i) {
    QGroupBox* box = m_groups.value(QString::fromUtf8(expenses[i].group));
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Each expense is added below the rows already in its group, so rows appear in table order.
    const int row = grid->rowCount();
    m_checks[i] = new QCheckBox(QString::fromUtf8(expenses[i].caption), box);
    m_checks[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i));
    m_checks[i]->setChecked(true);
    m_results[i] = new QLineEdit(box);
    m_results[i]->setObjectName(QStringLiteral("Memo%1").arg(i));
    // The result fields are read-only and never take focus; only calculate writes them.
    m_results[i]->setReadOnly(true);
    m_results[i]->setFocusPolicy(Qt::NoFocus);
    m_results[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_results[i]->setFixedWidth(90);
    grid->addWidget(m_checks[i], row, 0);
    grid->addWidget(m_results[i], row, 1);
  }

  // No expense belongs to "Total" or "Miscellaneous", so row 0 of those two grids is free for the
  // total and misc fields. Clearing the title leaves the total box as a bare frame.
  QGroupBox* totalBox = m_groups.value(QStringLiteral("Total"));
  totalBox->setTitle(QString());
  auto* totalGrid = static_cast<QGridLayout*>(totalBox->layout());
  totalGrid->addWidget(new QLabel(QStringLiteral("Total amount you can spend:"), totalBox), 0, 0);
  m_total = new QLineEdit(totalBox);
  m_total->setObjectName(QStringLiteral("TotalMemo"));
  m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_total->setFixedWidth(90);
  totalGrid->addWidget(m_total, 0, 1);

  QGroupBox* miscBox = m_groups.value(QStringLiteral("Miscellaneous"));
  auto* miscGrid = static_cast<QGridLayout*>(miscBox->layout());
  m_miscCheck = new QCheckBox(QStringLiteral("Misc.:"), miscBox);
  m_miscCheck->setObjectName(QStringLiteral("MiscCheckBox"));
  m_miscCheck->setChecked(true);
  m_misc = new QLineEdit(miscBox);
  m_misc->setObjectName(QStringLiteral("MiscMemo"));
  m_misc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_misc->setFixedWidth(90);
  miscGrid->addWidget(m_miscCheck, 0, 0);
  miscGrid->addWidget(m_misc, 0, 1);

  auto* hint = new QLabel(QStringLiteral("Un-check any items that do not apply"), this);
  hint->setWordWrap(true);
  stacks[0]->addWidget(hint);
  // The stretch after the hint takes up the first column's spare height below it.
  stacks[0]->addStretch();

  auto* calculate = new QPushButton(QStringLiteral("Calculate"), this);
  calculate->setObjectName(QStringLiteral("CalculateButton"));
  // As the default button, Calculate runs when Enter is pressed in a text field.
  calculate->setDefault(true);
  connectGuarded(m_dialogs, calculate, &QPushButton::clicked, this, &SuggestionsWindow::calculate);
  auto* print = new QPushButton(QStringLiteral("Print"), this);
  print->setObjectName(QStringLiteral("PrintButton"));
  connectGuarded(m_dialogs, print, &QPushButton::clicked, this,
                 [this] { printResults(PrintTarget::Printer); });
  auto* preview = new QPushButton(QStringLiteral("Preview"), this);
  preview->setObjectName(QStringLiteral("PreviewButton"));
  connectGuarded(m_dialogs, preview, &QPushButton::clicked, this,
                 [this] { printResults(PrintTarget::Preview); });
  auto* done = new QPushButton(QStringLiteral("Done"), this);
  done->setObjectName(QStringLiteral("DoneButton"));
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  // The stretch placed before the buttons pushes them to the bottom of the third column.
  stacks[2]->addStretch();
  for (QPushButton* button : {calculate, print, preview, done})
    stacks[2]->addWidget(button);
  stacks[1]->addStretch();
  // The window takes its layout's size and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Registers the box under its title for later lookups. Column 0 stretches, so the fixed-width
// amount field stays at the box's right edge.
QGroupBox* SuggestionsWindow::createGroup(const QString& title) {
  auto* box = new QGroupBox(title, this);
  box->setObjectName(QStringLiteral("Group ") + title);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(0, 1);
  m_groups.insert(title, box);
  return box;
}

// Gives nullptr for a title that no group has.
QGroupBox* SuggestionsWindow::group(const QString& title) const { return m_groups.value(title); }

void SuggestionsWindow::showModal() {
  // The size is settled first, then the window is moved, so it opens at the top-left of the
  // available screen area.
  adjustSize();
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().topLeft());
  m_dialogs.exec(*this);
}

// Copies the boxes into an Input and writes every result field. For example, with a total of
// "12,000", misc "2000" ticked and all expenses ticked, 10000 is split and Consultant shows the
// symbol before 800 as display formats it.
void SuggestionsWindow::calculate() {
  Suggestions::Input input;
  input.total = m_total->text();
  for (int i = 0; i < Suggestions::Count; ++i)
    input.checked[i] = m_checks[i]->isChecked();
  input.miscChecked = m_miscCheck->isChecked();
  input.misc = m_misc->text();
  const auto results = Suggestions::calculate(input);
  if (!results)
    return; // nothing to go on: the previous results stay
  for (int i = 0; i < Suggestions::Count; ++i)
    m_results[i]->setText(Suggestions::display((*results)[i], m_currencySymbol));
}

// Takes a snapshot of what the window shows. The results are printed as their fields' text, so the
// printout shows the last Calculate even if boxes changed since.
void SuggestionsWindow::printResults(PrintTarget target) {
  SuggestionsPage page;
  page.total = m_total->text();
  page.miscChecked = m_miscCheck->isChecked();
  page.misc = m_misc->text();
  for (int i = 0; i < Suggestions::Count; ++i) {
    page.checked[i] = m_checks[i]->isChecked();
    page.results[i] = m_results[i]->text();
  }
  runPrintJob({m_printer, m_dialogs}, target, this,
              {.draw = [&](PrinterCanvas& canvas) { return printSuggestions(canvas, page); }});
}
