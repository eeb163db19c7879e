// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetsidepanel.h"

#include "budget/budgetprinter.h"
#include "budget/budgettables.h"
#include "shell/fieldbinding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BudgetSidePanel::BudgetSidePanel(Dialogs& dialogs, Table& categories, QWidget* parent)
    : QWidget(parent) {
  // The fixed width keeps the column the same size whatever the notes or category name hold.
  setFixedWidth(146);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  auto* caption = new QLabel(QStringLiteral("Vendor notes for"), this);
  caption->setAlignment(Qt::AlignCenter);
  m_categoryName = new QLabel(this);
  m_categoryName->setObjectName(QStringLiteral("CategoryNameLabel"));
  m_categoryName->setAlignment(Qt::AlignCenter);
  QFont bold = m_categoryName->font();
  bold.setBold(true);
  m_categoryName->setFont(bold);
  auto* notes = new QPlainTextEdit(this);
  notes->setObjectName(QStringLiteral("CategoryNotes"));
  notes->setAccessibleName(QStringLiteral("Category notes"));
  // FieldBinding ties the notes editor to the Notes of whichever category record is current, so
  // the panel itself never reads or writes them.
  FieldBinding::bind(dialogs, notes, categories, CategoryField::Notes);
  column->addWidget(caption);
  column->addWidget(m_categoryName);
  // A stretch of 1 gives the notes all the height the other rows leave over.
  column->addWidget(notes, 1);

  auto* options = new QGroupBox(QStringLiteral("Print Options"), this);
  options->setObjectName(QStringLiteral("PrintOptionsGroup"));
  auto* optionRows = new QVBoxLayout(options);
  optionRows->setContentsMargins(4, 2, 2, 4);
  optionRows->setSpacing(1);
  m_allRows = new QRadioButton(QStringLiteral("Print All Rows"), options);
  m_allRows->setObjectName(QStringLiteral("PrintAllRowsRadio"));
  // This radio button is not kept as a member: radio buttons sharing a parent exclude each other,
  // so "Just Selected Row" is read as m_allRows being unchecked.
  auto* selectedRow = new QRadioButton(QStringLiteral("Just Selected Row"), options);
  selectedRow->setObjectName(QStringLiteral("JustSelectedRowRadio"));
  // Printing just the selected row, with notes and items, is the starting choice.
  selectedRow->setChecked(true);
  m_printNotes = new QCheckBox(QStringLiteral("Print Notes"), options);
  m_printNotes->setObjectName(QStringLiteral("PrintNotesCheck"));
  m_printNotes->setChecked(true);
  m_printItems = new QCheckBox(QStringLiteral("Items (bottom)"), options);
  m_printItems->setObjectName(QStringLiteral("ItemsBottomCheck"));
  m_printItems->setChecked(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_allRows, selectedRow, m_printNotes, m_printItems})
    optionRows->addWidget(w);
  auto* print = new QPushButton(QStringLiteral("Print Budget"), options);
  print->setObjectName(QStringLiteral("PrintBudgetButton"));
  // The buttons only forward their clicks as signals; the panel neither prints nor opens the setup
  // dialog itself.
  connect(print, &QPushButton::clicked, this, &BudgetSidePanel::printRequested);
  auto* preview = new QPushButton(QStringLiteral("Preview"), options);
  preview->setObjectName(QStringLiteral("PreviewBudgetButton"));
  connect(preview, &QPushButton::clicked, this, &BudgetSidePanel::previewRequested);
  optionRows->addWidget(print);
  optionRows->addWidget(preview);
  column->addWidget(options);

  auto* setup = new QPushButton(QStringLiteral("Setup/Suggestions"), this);
  setup->setObjectName(QStringLiteral("SetupSuggestionsButton"));
  connect(setup, &QPushButton::clicked, this, &BudgetSidePanel::setupRequested);
  column->addWidget(setup);
}

void BudgetSidePanel::showCategoryName(const QString& name) { m_categoryName->setText(name); }

// Only the three print fields are set; any other field of options keeps the value the caller gave
// it.
void BudgetSidePanel::readPrintChoices(BudgetPrintOptions& options) const {
  options.allRows = m_allRows->isChecked();
  options.notes = m_printNotes->isChecked();
  options.items = m_printItems->isChecked();
}
