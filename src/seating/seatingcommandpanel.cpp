// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingcommandpanel.h"

#include "seating/seatingiconpanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUndoStack>

SeatingCommandPanel::SeatingCommandPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CommandPanel"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);

  // Every command button goes through addCommand, which records it in m_commands; the array starts
  // with null pointers, and the enabling loop at the end reads every entry, so each SeatingCommand
  // must be added before that loop.
  const auto add = [&](SeatingCommand command, const char* caption, const char* name, int row,
                       int column, int columnSpan = 1) {
    grid->addWidget(addCommand(command, QString::fromLatin1(caption), QString::fromLatin1(name)),
                    row, column, 1, columnSpan);
  };
  add(SeatingCommand::Create, "&Create Tree", "CreateButton", 0, 0);
  add(SeatingCommand::FindNewGuests, "Find Ne&w Guests", "FindNewGuestsBitBtn", 0, 1);
  // The options group spans both columns of row 1, between Create/Find New Guests and New
  // Table/New Guest.
  grid->addWidget(createOptions(), 1, 0, 1, 2);
  add(SeatingCommand::NewTable, "New &Table", "NewTableButton", 2, 0);
  add(SeatingCommand::NewGuest, "New &Guest", "NewGuestButton", 2, 1);
  add(SeatingCommand::DeleteItem, "&Delete Item", "DeleteItemButton", 3, 0);
  // The count takes the free cell beside Delete Item; setCountText fills it.
  m_countLabel = new QLabel(this);
  m_countLabel->setObjectName(QStringLiteral("CountLabel"));
  m_countLabel->setAccessibleName(QStringLiteral("Seated at the selected table"));
  m_countLabel->setAlignment(Qt::AlignCenter);
  grid->addWidget(m_countLabel, 3, 1);

  m_findEdit = new QLineEdit(this);
  m_findEdit->setObjectName(QStringLiteral("FindEdit"));
  m_findEdit->setPlaceholderText(QStringLiteral("Name to find"));
  m_findEdit->setAccessibleName(QStringLiteral("Name to find"));
  grid->addWidget(m_findEdit, 4, 0, 1, 2);
  add(SeatingCommand::FindFirst, "&Find First", "FindFirstBitBtn", 5, 0);
  add(SeatingCommand::Next, "&Next", "NextBitBtn", 5, 1);
  // Return in the find box asks for a search only while Find First is enabled, so it does nothing
  // while that command is off.
  connect(m_findEdit, &QLineEdit::returnPressed, this, [this] {
    if (isCommandEnabled(SeatingCommand::FindFirst))
      Q_EMIT findAgainRequested();
  });

  add(SeatingCommand::Save, "&Save Tree", "SaveButton", 6, 0);
  add(SeatingCommand::Open, "&Open Tree", "LoadBitBtn", 6, 1);
  add(SeatingCommand::Print, "&Print", "PrintBitBtn", 7, 0, 2);

  // Undo and Redo are not in m_commands: they start disabled and follow the history's canUndo and
  // canRedo once followHistory is called.
  m_undo = new QPushButton(QStringLiteral("&Undo"), this);
  m_undo->setObjectName(QStringLiteral("UndoBitBtn"));
  m_redo = new QPushButton(QStringLiteral("&Redo"), this);
  m_redo->setObjectName(QStringLiteral("RedoBitBtn"));
  m_undo->setToolTip(QStringLiteral("Undo the last change of the plan (Ctrl+Z)"));
  m_redo->setToolTip(QStringLiteral("Redo what was undone (Ctrl+Shift+Z)"));
  for (QPushButton* button : {m_undo, m_redo}) {
    button->setAutoDefault(false);
    button->setEnabled(false);
  }
  grid->addWidget(m_undo, 8, 0);
  grid->addWidget(m_redo, 8, 1);
  grid->addWidget(createEditedLabel(), 9, 0, 1, 2);

  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QStringLiteral("ProgressBar"));
  m_progress->setAccessibleName(QStringLiteral("Progress"));
  m_progress->setTextVisible(false);
  m_progress->setFixedHeight(12);
  m_progress->setValue(0);
  grid->addWidget(m_progress, 10, 0, 1, 2);
  auto* icons = new SeatingIconPanel(this);
  // The icon panel's choice is passed on unchanged as this panel's own iconChosen signal.
  connect(icons, &SeatingIconPanel::iconChosen, this, &SeatingCommandPanel::iconChosen);
  grid->addWidget(icons, 11, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  // Row 12 takes all spare height, so the rows above stay packed at the top.
  grid->setRowStretch(12, 1);

  // Both columns of buttons as wide as the widest button.
  int column = 0;
  // findChildren searches recursively, so any button under a child widget counts too. Print spans
  // both columns and is left out of the width: if the widest other button wants 110 px, both
  // columns get at least 110 px.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    if (button != m_commands[int(SeatingCommand::Print)])
      column = std::max(column, button->sizeHint().width());
  }
  grid->setColumnMinimumWidth(0, column);
  grid->setColumnMinimumWidth(1, column);
  // Check box captions have no '&', so the caption serves as the accessible name as it is.
  for (QCheckBox* box : findChildren<QCheckBox*>())
    box->setAccessibleName(box->text());

  // At start only opening and creating a plan make sense.
  for (int command = 0; command < SeatingCommandCount; ++command)
    m_commands[int(command)]->setEnabled(command == int(SeatingCommand::Create) ||
                                         command == int(SeatingCommand::Open));
}

QPushButton* SeatingCommandPanel::addCommand(SeatingCommand command, const QString& caption,
                                             const QString& name) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this,
          [this, command] { Q_EMIT commandRequested(command); });
  // The button is stored at the enum's index, which setCommandEnabled and isCommandEnabled use to
  // reach it.
  m_commands[int(command)] = button;
  return button;
}

QWidget* SeatingCommandPanel::createOptions() {
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  options->setObjectName(QStringLiteral("OptionsGroup"));
  auto* optionGrid = new QGridLayout(options);
  optionGrid->setContentsMargins(6, 4, 6, 4);
  optionGrid->setVerticalSpacing(2);
  // Each entry holds the address of the member that receives the box, with its caption and object
  // name; the loop creates every box checked.
  const struct {
    QCheckBox** box;
    const char* caption;
    const char* name;
  } boxes[] = {{&m_onlyRsvp, "w/Only RSVP", "OnlyRSVPCheckBox"},
               {&m_titles, "Use Titles", "TitlesCheckBox"},
               {&m_showMenus, "Menu Selection", "ShowMenusCheckBox"},
               {&m_useIcons, "Use Icons", "UseIconCheckBox"},
               {&m_groupsTogether, "Groups Together", "GroupsTogetherCheckBox"}};
  int at = 0;
  for (const auto& b : boxes) {
    *b.box = new QCheckBox(QString::fromLatin1(b.caption), options);
    (*b.box)->setObjectName(QString::fromLatin1(b.name));
    (*b.box)->setChecked(true);
    // Two boxes per row: at 0 to 4 gives the cells (0,0), (0,1), (1,0), (1,1) and (2,0), leaving
    // row 3 for Max Per Table.
    optionGrid->addWidget(*b.box, at / 2, at % 2);
    ++at;
  }
  auto* maxRow = new QHBoxLayout;
  auto* maxLabel = new QLabel(QStringLiteral("Max Per Table"), options);
  m_maxEdit = new QLineEdit(QStringLiteral("8"), options);
  m_maxEdit->setObjectName(QStringLiteral("MaxEdit"));
  m_maxEdit->setFixedWidth(36);
  maxLabel->setBuddy(m_maxEdit);
  m_maxEdit->setAccessibleName(maxLabel->text());
  // editingFinished fires on Return or when focus leaves. The text is not checked here; it is only
  // reported as maxPerTableEdited, and correctMaxPerTable does the check when it is called.
  connect(m_maxEdit, &QLineEdit::editingFinished, this, &SeatingCommandPanel::maxPerTableEdited);
  maxRow->addWidget(maxLabel);
  maxRow->addWidget(m_maxEdit);
  maxRow->addStretch();
  optionGrid->addLayout(maxRow, 3, 0, 1, 2);
  return options;
}

QLabel* SeatingCommandPanel::createEditedLabel() {
  m_editedLabel = new QLabel(QStringLiteral("  Edited  Save Tree?"), this);
  m_editedLabel->setObjectName(QStringLiteral("EditedLabel"));
  QFont bold = m_editedLabel->font();
  bold.setBold(true);
  m_editedLabel->setFont(bold);
  m_editedLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
  m_editedLabel->setAlignment(Qt::AlignCenter);
  // Its place stays when hidden, so the picture buttons below do not jump at every edit.
  QSizePolicy keepPlace = m_editedLabel->sizePolicy();
  // Retaining the size means the hidden label still takes its row in the grid.
  keepPlace.setRetainSizeWhenHidden(true);
  m_editedLabel->setSizePolicy(keepPlace);
  m_editedLabel->setVisible(false);
  return m_editedLabel;
}

void SeatingCommandPanel::setCommandEnabled(SeatingCommand command, bool enabled) {
  m_commands[int(command)]->setEnabled(enabled);
}

bool SeatingCommandPanel::isCommandEnabled(SeatingCommand command) const {
  return m_commands[int(command)]->isEnabled();
}

SeatingOptions SeatingCommandPanel::options() const {
  SeatingOptions options;
  options.onlyRsvp = m_onlyRsvp->isChecked();
  options.titles = m_titles->isChecked();
  options.showMenus = m_showMenus->isChecked();
  options.useIcons = m_useIcons->isChecked();
  options.groupsTogether = m_groupsTogether->isChecked();
  // Whenever parseMaxPerTable returns no value for the text, DefaultMaxPerTable is used, without
  // changing the box.
  options.maxPerTable = parseMaxPerTable(m_maxEdit->text()).value_or(DefaultMaxPerTable);
  return options;
}

void SeatingCommandPanel::correctMaxPerTable() {
  // Only text that parseMaxPerTable rejects is replaced; accepted text stays as typed.
  if (!parseMaxPerTable(m_maxEdit->text())) {
    QApplication::beep();
    m_maxEdit->setText(QString::number(DefaultMaxPerTable));
  }
}

bool SeatingCommandPanel::useIcons() const { return m_useIcons->isChecked(); }

bool SeatingCommandPanel::onlyRsvp() const { return m_onlyRsvp->isChecked(); }

// Only the two options a plan's file keeps are set; the other boxes keep their state.
void SeatingCommandPanel::setFileOptions(bool useIcons, bool onlyRsvp) {
  m_useIcons->setChecked(useIcons);
  m_onlyRsvp->setChecked(onlyRsvp);
}

QString SeatingCommandPanel::findText() const { return m_findEdit->text(); }

void SeatingCommandPanel::setCountText(const QString& text) { m_countLabel->setText(text); }

// Each call adds its connections anew, so it is meant to be called once for a given stack.
void SeatingCommandPanel::followHistory(QUndoStack& history) {
  // Every edit, its undo and every save move the marker; undoing back to the saved plan
  // takes it away again.
  connect(&history, &QUndoStack::cleanChanged, this,
          [this, &history] { m_editedLabel->setVisible(!history.isClean()); });
  // cleanChanged fires only on a change, so the marker is set here for a stack that is already not
  // clean.
  m_editedLabel->setVisible(!history.isClean());
  connect(m_undo, &QPushButton::clicked, &history, &QUndoStack::undo);
  connect(m_redo, &QPushButton::clicked, &history, &QUndoStack::redo);
  // These signals carry the new state, which goes straight into setEnabled.
  connect(&history, &QUndoStack::canUndoChanged, m_undo, &QPushButton::setEnabled);
  connect(&history, &QUndoStack::canRedoChanged, m_redo, &QPushButton::setEnabled);
}
