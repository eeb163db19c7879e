// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/tseatingform.h"

#include "print/printercanvas.h"
#include "print/printrun.h"
#include "seating/caterersheetdialog.h"
#include "seating/notseatedpanel.h"
#include "seating/seatingguests.h"
#include "seating/seatingicons.h"
#include "seating/seatingtree.h"
#include "seating/seatrulespanel.h"
#include "seating/tform3.h"
#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/waitcursor.h"
#include "shell/workingnotice.h"
#include "store/storeerror.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The picture buttons under the commands: small squares, "None" a little wider for its word.
constexpr int PictureButtonSide = 20;
// Wider than the picture squares so the word "None" fits.
constexpr int NoneButtonWidth = 30;

// The screen's long runs (creation, find-new, printing) let pending screen work run now and
// then, often enough for a responsive window, seldom enough not to slow the run.
class ScreenWork {
public:
  // Runs pending events on the first call, while the timer is invalid, and then only when 40 ms or
  // more have passed since the last run; with a step every 5 ms, events run about every eighth
  // step.
  void maybeRun() {
    if (!m_since.isValid() || m_since.elapsed() >= 40) {
      QCoreApplication::processEvents();
      m_since.start();
    }
  }

private:
  // Invalid until the first maybeRun.
  QElapsedTimer m_since;
};

// Creation and find-new walk every guest: the page is disabled under the wait cursor and the
// progress bar follows the walk; all of it comes back however the run ends.
class GuestWalkRun {
public:
  // The cursor and the disabled page are undone by the destructor, so they come back on an
  // exception as well as on a normal return.
  GuestWalkRun(QWidget& page, QProgressBar& bar) : m_page(page), m_bar(bar) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_page.setEnabled(false);
  }
  // Re-enables the page and empties the bar, then restores the cursor unless restoreCursor already
  // did.
  ~GuestWalkRun() {
    m_page.setEnabled(true);
    m_bar.reset();
    restoreCursor();
  }
  GuestWalkRun(const GuestWalkRun&) = delete;
  GuestWalkRun& operator=(const GuestWalkRun&) = delete;

  // Before a message of the run, so the user is not kept waiting at the box.
  void restoreCursor() {
    // exchange makes this run once: the override cursor is popped either early or in the
    // destructor, never twice, since a second pop would remove a cursor set by someone else.
    if (std::exchange(m_cursorSet, false))
      QApplication::restoreOverrideCursor();
  }

  // The walk calls start once with the number of steps, then step for each one.
  SeatingProgress progress() {
    SeatingProgress progress;
    progress.start = [this](int maximum) {
      // At least 1, so an empty walk does not get a 0..0 range, which QProgressBar shows as a busy
      // indicator.
      m_bar.setRange(0, std::max(1, maximum));
      m_bar.setValue(0);
    };
    progress.step = [this] {
      // One step a guest; screen work runs now and then so the bar repaints.
      m_bar.setValue(m_bar.value() + 1);
      m_work.maybeRun();
    };
    return progress;
  }

private:
  QWidget& m_page;
  QProgressBar& m_bar;
  ScreenWork m_work;
  // True because the constructor has just set the override cursor.
  bool m_cursorSet = true;
};

} // namespace

// The page is the command panel on the left and, on the right, the arrange row above a vertical
// splitter of the two trees and the tabbed side panels; all user signals reach their handlers
// through connectGuarded with the screen's dialogs.
TSeatingForm::TSeatingForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context) {
  setObjectName(QStringLiteral("TSeatingForm"));

  m_commandPanel = createCommandPanel();
  m_rightColumn = new QWidget(this);
  m_rightColumn->setObjectName(QStringLiteral("PlanColumn"));
  // The trees keep the whole width, so names with their menus show whole; the rules and the
  // people not seated share the height with them.
  m_splitter = new QSplitter(Qt::Vertical, m_rightColumn);
  m_splitter->setObjectName(QStringLiteral("PlanSplitter"));
  m_splitter->setChildrenCollapsible(false);
  m_treeArea = new QWidget(m_splitter);
  m_treeArea->setObjectName(QStringLiteral("TreeArea"));
  for (PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    auto* tree = new SeatingTreeWidget(side, m_treeArea);
    m_trees[int(side)] = tree;
    connectGuarded(dialogs(), tree, &QTreeWidget::itemSelectionChanged, this,
                   [this, side] { TreeView1Click(side); });
    // itemPressed also calls TreeView1Click, as a click on the node already selected changes no
    // selection but must still set the side and the seats box.
    connectGuarded(dialogs(), tree, &QTreeWidget::itemPressed, this,
                   [this, side] { TreeView1Click(side); });
    connectGuarded(dialogs(), tree, &SeatingTreeWidget::nodeDropped, this,
                   &TSeatingForm::nodeDropped);
    connectGuarded(dialogs(), tree, &SeatingTreeWidget::nodeRenamed, this,
                   &TSeatingForm::nodeRenamed);
    connectGuarded(dialogs(), tree, &SeatingTreeWidget::personDropped, this,
                   &TSeatingForm::personDropped);
    // Right-clicks go to showRuleMenu, which opens the rule menu only over a person.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connectGuarded(dialogs(), tree, &QWidget::customContextMenuRequested, this,
                   [this, side](const QPoint& point) { showRuleMenu(side, point); });
  }
  // The trees sit in the area without a layout; the filter catches the area's resizes so
  // layoutTrees can place them.
  m_treeArea->installEventFilter(this);
  m_splitter->addWidget(m_treeArea);
  m_splitter->addWidget(createSidePanels());
  // Extra height goes to the trees; the panels start at about 120 pixels against 300.
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  m_splitter->setSizes({300, 120});

  auto* column = new QVBoxLayout(m_rightColumn);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  column->addWidget(createArrangeRow());
  column->addWidget(m_splitter, 1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(6);
  // The panel takes what its controls need; the trees and the side panels share the rest.
  layout->addWidget(m_commandPanel);
  layout->addWidget(m_rightColumn, 1);

  // Made once, so the print options keep their state between prints.
  m_printOptions = new TForm3(m_context.printer(), this);
  applyTreeFont();
  // After the panels are built, as it connects the undo and redo buttons made there.
  connectDocument();

  // At start only opening and creating a plan make sense.
  for (QPushButton* button : {m_save, m_print, m_newTable, m_newGuest, m_delete, m_findFirst,
                              m_next, m_findNew, m_reseat, m_caterer})
    button->setEnabled(false);
  // The undo stack is clean at start, so the marker starts hidden.
  showEditedMarker();
}

QWidget* TSeatingForm::createArrangeRow() {
  auto* row = new QWidget(m_rightColumn);
  row->setObjectName(QStringLiteral("ArrangeRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // Arrange Seats and Re-seat share arrangeClick, with false and true for the re-seat flag.
  m_arrange = makeButton(ArrangeSeatsText, QStringLiteral("ArrangeSeatsButton"), row);
  m_arrange->setToolTip(QStringLiteral("Seat everyone anew, keeping every rule and table size"));
  m_reseat = makeButton(ReseatText, QStringLiteral("ReseatButton"), row);
  m_reseat->setToolTip(
      QStringLiteral("Seat newcomers, take out who no longer comes, mend broken rules, and move "
                     "as few people as possible"));
  m_caterer =
      makeButton(QStringLiteral("Caterer's Sheet"), QStringLiteral("CatererSheetButton"), row);
  connectGuarded(dialogs(), m_arrange, &QPushButton::clicked, this,
                 [this] { arrangeClick(false); });
  connectGuarded(dialogs(), m_reseat, &QPushButton::clicked, this, [this] { arrangeClick(true); });
  connectGuarded(dialogs(), m_caterer, &QPushButton::clicked, this,
                 [this] { catererSheetClick(); });
  auto* seatsLabel = new QLabel(QStringLiteral("S&eats at table"), row);
  seatsLabel->setObjectName(QStringLiteral("SeatsLabel"));
  m_seatsBox = new QSpinBox(row);
  m_seatsBox->setObjectName(QStringLiteral("SeatsSpinBox"));
  // 0 shows as "-" for "no table chosen"; refreshSeatsBox raises the minimum to 1 while a table is
  // chosen.
  m_seatsBox->setRange(0, 999);
  m_seatsBox->setSpecialValueText(QStringLiteral("-"));
  // valueChanged comes only when typing ends or an arrow is used, so typing "12" does not store 1
  // first.
  m_seatsBox->setKeyboardTracking(false);
  m_seatsBox->setToolTip(QStringLiteral("Seats at the selected table"));
  m_seatsBox->setAccessibleName(QStringLiteral("Seats at the selected table"));
  seatsLabel->setBuddy(m_seatsBox);
  // seatsChanged writes the new size to the table sizes file.
  connectGuarded(dialogs(), m_seatsBox, &QSpinBox::valueChanged, this, &TSeatingForm::seatsChanged);
  layout->addWidget(m_arrange);
  layout->addWidget(m_reseat);
  layout->addWidget(m_caterer);
  layout->addStretch();
  layout->addWidget(seatsLabel);
  layout->addWidget(m_seatsBox);
  return row;
}

QWidget* TSeatingForm::createSidePanels() {
  // Two tabs, rules and not seated; the rules panel's requests go to makeRule and removeRule.
  m_sidePanels = new QTabWidget(m_splitter);
  m_sidePanels->setObjectName(QStringLiteral("SeatingPanels"));
  m_sidePanels->setAccessibleName(QStringLiteral("Seating rules and people not seated"));
  m_rulesPanel = new SeatRulesPanel(m_sidePanels);
  m_notSeatedPanel = new NotSeatedPanel(m_sidePanels);
  m_sidePanels->addTab(m_rulesPanel, QStringLiteral("Rules"));
  m_sidePanels->addTab(m_notSeatedPanel, QStringLiteral("Not Seated"));
  connectGuarded(dialogs(), m_rulesPanel, &SeatRulesPanel::ruleRequested, this,
                 &TSeatingForm::makeRule);
  connectGuarded(dialogs(), m_rulesPanel, &SeatRulesPanel::removeRequested, this,
                 &TSeatingForm::removeRule);

  // One menu for both trees; its actions call makeRule just as the panel's buttons do.
  m_ruleMenu = new QMenu(this);
  m_ruleMenu->setObjectName(QStringLiteral("SeatRuleMenu"));
  m_togetherAction = m_ruleMenu->addAction(QStringLiteral("Sit &Together"));
  m_togetherAction->setObjectName(QStringLiteral("SitTogetherAction"));
  m_apartAction = m_ruleMenu->addAction(QStringLiteral("Sit &Apart"));
  m_apartAction->setObjectName(QStringLiteral("SitApartAction"));
  connectGuarded(dialogs(), m_togetherAction, &QAction::triggered, this,
                 [this] { makeRule(SeatRuleKind::Together); });
  connectGuarded(dialogs(), m_apartAction, &QAction::triggered, this,
                 [this] { makeRule(SeatRuleKind::Apart); });
  // Low under the trees; the splitter lets the user give it more.
  m_sidePanels->setMinimumHeight(96);
  return m_sidePanels;
}

// Built from the data directory at each call.
QString TSeatingForm::seatingFilePath() const {
  return QDir(m_context.dataDirectory()).filePath(SeatingFileName);
}

Table& TSeatingForm::guests() const { return m_context.data().guests; }

Table& TSeatingForm::settings() const { return m_context.data().settings; }

Dialogs& TSeatingForm::dialogs() const { return m_context.dialogs(); }

// Auto-default is off, so no button of the page turns into a default button for Enter.
QPushButton* TSeatingForm::makeButton(const QString& caption, const QString& name,
                                      QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QWidget* TSeatingForm::createCommandPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("CommandPanel"));
  // The panel keeps the width its controls need; the right column takes the rest.
  panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);

  m_create = makeButton(QStringLiteral("&Create Tree"), QStringLiteral("CreateButton"), panel);
  m_findNew =
      makeButton(QStringLiteral("Find Ne&w Guests"), QStringLiteral("FindNewGuestsBitBtn"), panel);
  connectGuarded(dialogs(), m_create, &QPushButton::clicked, this, [this] { CreateButtonClick(); });
  connectGuarded(dialogs(), m_findNew, &QPushButton::clicked, this,
                 [this] { FindNewGuestsBitBtnClick(); });
  grid->addWidget(m_create, 0, 0);
  grid->addWidget(m_findNew, 0, 1);

  auto* options = new QGroupBox(QStringLiteral("Options"), panel);
  options->setObjectName(QStringLiteral("OptionsGroup"));
  auto* optionGrid = new QGridLayout(options);
  optionGrid->setContentsMargins(6, 4, 6, 4);
  optionGrid->setVerticalSpacing(2);
  // Five option boxes, all starting checked, laid two a row by their place: at 3 goes to row 1
  // column 1, at 4 to row 2 column 0, and the Max row takes row 3.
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
    optionGrid->addWidget(*b.box, at / 2, at % 2);
    ++at;
  }
  auto* maxRow = new QHBoxLayout;
  auto* maxLabel = new QLabel(QStringLiteral("Max Per Table"), options);
  // Starts at 8; MaxEditExit checks the text each time editing ends.
  m_maxEdit = new QLineEdit(QStringLiteral("8"), options);
  m_maxEdit->setObjectName(QStringLiteral("MaxEdit"));
  m_maxEdit->setFixedWidth(36);
  maxLabel->setBuddy(m_maxEdit);
  m_maxEdit->setAccessibleName(maxLabel->text());
  // editingFinished fires on Return or when focus leaves the edit.
  connectGuarded(dialogs(), m_maxEdit, &QLineEdit::editingFinished, this,
                 &TSeatingForm::MaxEditExit);
  maxRow->addWidget(maxLabel);
  maxRow->addWidget(m_maxEdit);
  maxRow->addStretch();
  optionGrid->addLayout(maxRow, 3, 0, 1, 2);
  grid->addWidget(options, 1, 0, 1, 2);

  m_newTable = makeButton(QStringLiteral("New &Table"), QStringLiteral("NewTableButton"), panel);
  m_newGuest = makeButton(QStringLiteral("New &Guest"), QStringLiteral("NewGuestButton"), panel);
  m_delete = makeButton(QStringLiteral("&Delete Item"), QStringLiteral("DeleteItemButton"), panel);
  connectGuarded(dialogs(), m_newTable, &QPushButton::clicked, this,
                 [this] { NewTableButtonClick(); });
  connectGuarded(dialogs(), m_newGuest, &QPushButton::clicked, this,
                 [this] { NewGuestButtonClick(); });
  connectGuarded(dialogs(), m_delete, &QPushButton::clicked, this,
                 [this] { DeleteItemButtonClick(); });
  grid->addWidget(m_newTable, 2, 0);
  grid->addWidget(m_newGuest, 2, 1);
  grid->addWidget(m_delete, 3, 0);
  m_countLabel = new QLabel(panel);
  m_countLabel->setObjectName(QStringLiteral("CountLabel"));
  m_countLabel->setAccessibleName(QStringLiteral("Seated at the selected table"));
  m_countLabel->setAlignment(Qt::AlignCenter);
  grid->addWidget(m_countLabel, 3, 1);

  m_findEdit = new QLineEdit(panel);
  m_findEdit->setObjectName(QStringLiteral("FindEdit"));
  m_findEdit->setPlaceholderText(QStringLiteral("Name to find"));
  m_findEdit->setAccessibleName(QStringLiteral("Name to find"));
  grid->addWidget(m_findEdit, 4, 0, 1, 2);
  m_findFirst = makeButton(QStringLiteral("&Find First"), QStringLiteral("FindFirstBitBtn"), panel);
  m_next = makeButton(QStringLiteral("&Next"), QStringLiteral("NextBitBtn"), panel);
  connectGuarded(dialogs(), m_findFirst, &QPushButton::clicked, this,
                 [this] { FindFirstBitBtnClick(false); });
  connectGuarded(dialogs(), m_next, &QPushButton::clicked, this,
                 [this] { FindFirstBitBtnClick(true); });
  // Return acts as Next while a previous find left a position and as Find First otherwise, only
  // while the find buttons are on.
  connectGuarded(dialogs(), m_findEdit, &QLineEdit::returnPressed, this, [this] {
    if (m_findFirst->isEnabled())
      FindFirstBitBtnClick(m_searchPosition.isValid());
  });
  grid->addWidget(m_findFirst, 5, 0);
  grid->addWidget(m_next, 5, 1);

  m_save = makeButton(QStringLiteral("&Save Tree"), QStringLiteral("SaveButton"), panel);
  m_load = makeButton(QStringLiteral("&Open Tree"), QStringLiteral("LoadBitBtn"), panel);
  m_print = makeButton(QStringLiteral("&Print"), QStringLiteral("PrintBitBtn"), panel);
  connectGuarded(dialogs(), m_save, &QPushButton::clicked, this, [this] { SaveButtonClick(true); });
  connectGuarded(dialogs(), m_load, &QPushButton::clicked, this, [this] { LoadBitBtnClick(); });
  connectGuarded(dialogs(), m_print, &QPushButton::clicked, this, [this] { PrintBitBtnClick(); });
  grid->addWidget(m_save, 6, 0);
  grid->addWidget(m_load, 6, 1);

  m_undo = makeButton(QStringLiteral("&Undo"), QStringLiteral("UndoBitBtn"), panel);
  m_redo = makeButton(QStringLiteral("&Redo"), QStringLiteral("RedoBitBtn"), panel);
  m_undo->setToolTip(QStringLiteral("Undo the last change of the plan (Ctrl+Z)"));
  m_redo->setToolTip(QStringLiteral("Redo what was undone (Ctrl+Shift+Z)"));
  grid->addWidget(m_print, 7, 0, 1, 2);
  grid->addWidget(m_undo, 8, 0);
  grid->addWidget(m_redo, 8, 1);

  // Shown by showEditedMarker while the undo stack is not clean.
  m_editedLabel = new QLabel(QStringLiteral("  Edited  Save Tree?"), panel);
  m_editedLabel->setObjectName(QStringLiteral("EditedLabel"));
  QFont bold = m_editedLabel->font();
  bold.setBold(true);
  m_editedLabel->setFont(bold);
  m_editedLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
  m_editedLabel->setAlignment(Qt::AlignCenter);
  // Its place stays when hidden, so the picture buttons below do not jump at every edit.
  QSizePolicy keepPlace = m_editedLabel->sizePolicy();
  // The hidden label keeps its row, so the rows below stay put.
  keepPlace.setRetainSizeWhenHidden(true);
  m_editedLabel->setSizePolicy(keepPlace);
  grid->addWidget(m_editedLabel, 9, 0, 1, 2);

  // GuestWalkRun fills and resets this bar during creation and find-new.
  m_progress = new QProgressBar(panel);
  m_progress->setObjectName(QStringLiteral("ProgressBar"));
  m_progress->setAccessibleName(QStringLiteral("Progress"));
  m_progress->setTextVisible(false);
  m_progress->setFixedHeight(12);
  m_progress->setValue(0);
  grid->addWidget(m_progress, 10, 0, 1, 2);
  m_iconPanel = createIconPanel(panel);
  grid->addWidget(m_iconPanel, 11, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  // Row 12 takes the spare height, so the controls pack to the top.
  grid->setRowStretch(12, 1);

  // Both columns of buttons as wide as the widest button.
  int column = 0;
  // Accessible names are the captions without the '&' of their shortcut key. Print spans both
  // columns in row 7, so its width is left out of the widest-button width given to both columns.
  for (QPushButton* button : panel->findChildren<QPushButton*>()) {
    button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    if (button != m_print)
      column = std::max(column, button->sizeHint().width());
  }
  grid->setColumnMinimumWidth(0, column);
  grid->setColumnMinimumWidth(1, column);
  for (QCheckBox* box : panel->findChildren<QCheckBox*>())
    box->setAccessibleName(box->text());
  return panel;
}

// Who a person is on the first row (the state pictures), what they need on the two below
// (the image pictures); "None" leads each kind.
QWidget* TSeatingForm::createIconPanel(QWidget* parent) {
  // All buttons call NoneBitBtnClick with their kind and index, the "None" ones and the pictures
  // alike.
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("IconPanel"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 2, 0, 0);
  grid->setSpacing(1);
  const auto addButton = [&](SetIconCommand::Column column, int index, int row, int cell) {
    const bool state = column == SetIconCommand::Column::State;
    auto* button = new QToolButton(panel);
    button->setObjectName(
        (state ? QStringLiteral("StateBitBtn%1") : QStringLiteral("ImageBitBtn%1")).arg(index));
    const QString picture = state ? statePictureName(index) : imagePictureName(index);
    const QString hint = state ? stateIconHint(index) : imageIconHint(index);
    button->setIcon(seatingPictureIcon(picture));
    button->setIconSize(QSize(16, 16));
    // Index 0 is the "None" button, wider for its word.
    button->setFixedSize(index == 0 ? NoneButtonWidth : PictureButtonSide, PictureButtonSide);
    button->setAutoRaise(false);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    if (index == 0) {
      // The "None" pictures are blank; the button says what it does.
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      button->setText(QStringLiteral("None"));
      QFont small = button->font();
      // A smaller font, three quarters of the normal size, so "None" fits the button.
      small.setPointSizeF(small.pointSizeF() * 0.75);
      button->setFont(small);
    }
    connectGuarded(dialogs(), button, &QToolButton::clicked, this,
                   [this, column, index] { NoneBitBtnClick(column, index); });
    grid->addWidget(button, row, cell);
  };
  // State buttons 0 up to StateQuestion, exclusive, fill row 0; row 1 is a three-pixel gap.
  for (int state = 0; state < StateQuestion; ++state)
    addButton(SetIconCommand::Column::State, state, 0, state);
  grid->setRowMinimumHeight(1, 3);
  int at = 0;
  // ImagePrintableHappy gets no button. The first image placed sits in row 2 column 0; the rest go
  // six a row from column 1, so at 1..6 fill row 2 columns 1..6 and at 7 starts row 3 at column 1,
  // leaving column 0 under the first one empty.
  for (int image = 0; image < ImageIconCount; ++image) {
    if (image == ImagePrintableHappy)
      continue;
    addButton(SetIconCommand::Column::Image, image, at == 0 ? 2 : 2 + (at - 1) / 6,
              at == 0 ? 0 : 1 + (at - 1) % 6);
    ++at;
  }
  return panel;
}

// The document's signals mirror each edit into the trees piece by piece; only planReset refills
// them whole.
void TSeatingForm::connectDocument() {
  SeatingDocument& d = m_document;
  connect(&d, &SeatingDocument::planReset, this, [this] {
    for (PlanSide side : {PlanSide::Left, PlanSide::Right})
      tree(side)->fill(m_document.plan().tree(side));
    // A saved find position may point elsewhere in the new plan, so Next starts over.
    m_searchPosition = {};
    refreshCount();
    refreshPlanViews();
  });
  connect(&d, &SeatingDocument::tableInserted, this, [this](PlanSide side, int index) {
    tree(side)->insertTable(index, m_document.plan().tree(side)[index]);
  });
  connect(&d, &SeatingDocument::tableRemoved, this,
          [this](PlanSide side, int index) { tree(side)->removeTable(index); });
  connect(&d, &SeatingDocument::personInserted, this, [this](PlanSide side, int table, int index) {
    tree(side)->insertPerson(table, index, m_document.plan().tree(side)[table].people[index]);
  });
  connect(&d, &SeatingDocument::personRemoved, this,
          [this](PlanSide side, int table, int index) { tree(side)->removePerson(table, index); });
  connect(&d, &SeatingDocument::nodeChanged, this, [this](const NodePath& path) {
    // Only the changed node is redrawn in its tree.
    tree(path.side)->updateNode(path, m_document.plan().node(path));
    // A new name may make a stranger of someone, or name a table of another size.
    refreshPlanViews();
  });
  // After an edit moves nodes, paths may shift: the find position is dropped and the counts and
  // notes redone.
  connect(&d, &SeatingDocument::structureEdited, this, [this] {
    m_searchPosition = {};
    refreshCount();
    refreshPlanViews();
  });

  // The clean state of the stack drives the Edited marker; save marks it clean.
  QUndoStack& undo = d.undoStack();
  // Every edit, its undo and every save move the marker; undoing back to the saved plan
  // takes it away again.
  connect(&undo, &QUndoStack::cleanChanged, this, [this] { showEditedMarker(); });
  connect(m_undo, &QPushButton::clicked, &undo, &QUndoStack::undo);
  connect(m_redo, &QPushButton::clicked, &undo, &QUndoStack::redo);
  // Both buttons follow whether the stack can undo or redo and start off, as the stack is empty.
  connect(&undo, &QUndoStack::canUndoChanged, m_undo, &QPushButton::setEnabled);
  connect(&undo, &QUndoStack::canRedoChanged, m_redo, &QPushButton::setEnabled);
  m_undo->setEnabled(false);
  m_redo->setEnabled(false);
  auto* undoAction = new QAction(this);
  undoAction->setShortcut(QKeySequence::Undo);
  // The shortcut works only while focus is inside this page, so Ctrl+Z elsewhere does not reach
  // this stack.
  undoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(undoAction, &QAction::triggered, &undo, &QUndoStack::undo);
  auto* redoAction = new QAction(this);
  // Ctrl+Shift+Z as the tooltip says, plus the platform's standard redo key.
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
  redoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(redoAction, &QAction::triggered, &undo, &QUndoStack::redo);
  addAction(undoAction);
  addAction(redoAction);
}

// --- Showing and sizing ---------------------------------------------------------------------

void TSeatingForm::pageShown() {
  // Later showings only re-read replies, names and rules; FormShow runs on the first showing
  // alone.
  if (m_shown) {
    // Replies, names and rules may have changed on the other pages.
    runGuarded(dialogs(), [this] { refreshSituation(); });
    return;
  }
  m_shown = true;
  runGuarded(dialogs(), [this] { FormShow(); });
}

// The rule and size tables are opened before the situation is read, and the situation before the
// load, so the table notes of the loaded plan find their sizes.
void TSeatingForm::FormShow() {
  m_countLabel->clear();
  openSeatingTables();
  refreshSituation();
  // The first load finds an empty plan, so it asks no "Replace" question.
  if (QFileInfo::exists(seatingFilePath()))
    LoadBitBtnClick();
}

// The page's own resize places the trees again.
void TSeatingForm::resizeEvent(QResizeEvent* event) {
  PageScreen::resizeEvent(event);
  layoutTrees();
}

// Resizes of the tree area itself, as the splitter moves, also place the trees.
bool TSeatingForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_treeArea && event->type() == QEvent::Resize)
    layoutTrees();
  return PageScreen::eventFilter(watched, event);
}

// Each tree takes half the width between the panels; the right one is a pixel wider.
void TSeatingForm::layoutTrees() {
  const int width = m_treeArea->width();
  const int height = m_treeArea->height();
  // The left tree takes (width − 1) / 2 and the right one starts where it ends, one pixel wider:
  // width 601 gives 300 and 301 pixels; width 600 gives 299 and 300, leaving the last pixel free.
  const int left = (width - 1) / 2;
  tree(PlanSide::Left)->setGeometry(0, 0, left, height);
  tree(PlanSide::Right)->setGeometry(left, 0, left + 1, height);
}

void TSeatingForm::applyTreeFont() {
  // The point size is at least 1.
  QFont font(m_treeFont.name, std::max(1, m_treeFont.pointSize));
  // The plan's default face is rarely installed here; the faces of its width come before the
  // desktop's wider stand-in, so names with their menus fit the trees.
  if (m_treeFont.name == SeatingFont().name)
    font.setFamilies({m_treeFont.name, QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
  font.setBold(m_treeFont.bold);
  font.setItalic(m_treeFont.italic);
  // Both trees use the same font.
  for (SeatingTreeWidget* t : m_trees)
    t->setFont(font);
}

// --- Small helpers ---------------------------------------------------------------------------

void TSeatingForm::inform(const QString& text, const QString& caption) {
  // An Ok box with the information icon.
  dialogs().message(text, caption, Dialogs::Buttons::Ok, Dialogs::Icon::Information);
}

// Any answer but Ok counts as no.
bool TSeatingForm::askOk(const QString& text, const QString& caption) {
  return dialogs().message(text, caption, Dialogs::Buttons::OkCancel, Dialogs::Icon::Question) ==
         Dialogs::Answer::Ok;
}

// Read from the widgets at each call; text that does not parse as a number of seats falls back to
// DefaultMaxPerTable.
SeatingOptions TSeatingForm::readOptions() {
  SeatingOptions options;
  options.onlyRsvp = m_onlyRsvp->isChecked();
  options.titles = m_titles->isChecked();
  options.showMenus = m_showMenus->isChecked();
  options.useIcons = m_useIcons->isChecked();
  options.groupsTogether = m_groupsTogether->isChecked();
  options.maxPerTable = parseMaxPerTable(m_maxEdit->text()).value_or(DefaultMaxPerTable);
  return options;
}

// The first tree in m_trees with a valid selection wins when both trees have one.
NodePath TSeatingForm::selectedNode() const {
  for (SeatingTreeWidget* t : m_trees) {
    const NodePath path = t->selectedPath();
    if (path.isValid())
      return path;
  }
  return {};
}

// One node of the plan is selected at a time, in either tree.
void TSeatingForm::select(const NodePath& path) {
  tree(otherSide(path.side))->clearSelection();
  tree(path.side)->selectPath(path);
  m_currentSide = path.side;
}

// Unsaved edits are whatever the stack holds beyond its clean state.
bool TSeatingForm::isEdited() const { return !m_document.undoStack().isClean(); }

void TSeatingForm::showEditedMarker() { m_editedLabel->setVisible(isEdited()); }

// New Table, New Guest and Find New stay as they were: the first click in a tree turns on the two
// New buttons, and writePlan turns on Find New.
void TSeatingForm::enableAfterCreate() {
  for (QPushButton* button : {m_save, m_delete, m_findFirst, m_next, m_print, m_reseat, m_caterer})
    button->setEnabled(true);
}

// Used when a whole plan is on screen, read or arranged.
void TSeatingForm::enableAll() {
  for (QPushButton* button : {m_save, m_delete, m_findFirst, m_next, m_findNew, m_print, m_newTable,
                              m_newGuest, m_reseat, m_caterer})
    button->setEnabled(true);
}

// The Save button being on stands for "a plan is on screen"; without one, or with nothing
// selected, the label is blank.
void TSeatingForm::refreshCount() {
  const NodePath path = selectedNode();
  if (!m_save->isEnabled() || !path.isValid()) {
    m_countLabel->clear();
    return;
  }
  // A table shows its people count as "N Seated"; a person selected leaves the label blank.
  m_countLabel->setText(path.isTable()
                            ? QStringLiteral("%1 Seated")
                                  .arg(m_document.plan().tree(path.side)[path.table].people.size())
                            : QString());
}

// --- Trees -----------------------------------------------------------------------------------

void TSeatingForm::TreeView1Click(PlanSide side) {
  // The side and the seats box are updated even before a plan is on.
  m_currentSide = side;
  refreshSeatsBox();
  // Ctrl+click adds to the choice of people, across both trees.
  if (tree(side)->selectedPath().isValid() && !tree(side)->lastPressAdded()) {
    // A plain click empties the other tree; its signals are blocked so its own handler does not
    // run and take the side back.
    QSignalBlocker block(tree(otherSide(side)));
    tree(otherSide(side))->clearSelection();
  }
  // Without a plan on screen the count and the New buttons stay as they are.
  if (!m_save->isEnabled())
    return;
  refreshCount();
  m_newTable->setEnabled(true);
  m_newGuest->setEnabled(true);
}

void TSeatingForm::nodeDropped(const NodePath& dragged, PlanSide targetSide,
                               const NodePath& target) {
  // No steps means a refused drop and a beep; an empty list is a drop that changes nothing, which
  // adds no step to the history.
  const std::optional<QList<PlanStep>> steps =
      dropSteps(m_document.plan(), dragged, targetSide, target);
  if (!steps) {
    QApplication::beep();
    return;
  }
  if (steps->isEmpty())
    return;
  NodePath moved;
  // The first insertion among the steps is where the dragged node lands; it is selected after the
  // push, which applies the steps.
  for (const PlanStep& step : *steps)
    if (!moved.isValid() &&
        (step.kind == PlanStep::Kind::InsertTable || step.kind == PlanStep::Kind::InsertPerson))
      moved = step.path;
  m_document.undoStack().push(new DropNodeCommand(m_document, *steps));
  if (moved.isValid())
    select(moved);
}

// A path gone from the plan or unchanged text is ignored.
void TSeatingForm::nodeRenamed(const NodePath& path, const QString& text) {
  if (!m_document.plan().contains(path) || m_document.plan().node(path).text == text)
    return;
  // Only a table with a size record needs more than a rename; the record is looked up by the old
  // text, which the rename below replaces.
  const std::optional<SeatTableEntry> record =
      path.isTable() ? seatTableRecord(m_document.plan().node(path).text) : std::nullopt;
  if (!record) {
    m_document.undoStack().push(new RenameNodeCommand(m_document, path, text));
    return;
  }
  // The table keeps its seats under its new name.
  SeatTableEntry renamed = *record;
  renamed.name = text;
  QUndoStack& undo = m_document.undoStack();
  // Both steps go into one macro, so a single undo takes back the name and the record together.
  undo.beginMacro(QStringLiteral("Rename"));
  // The guard ends the macro even if a push throws, so the stack is never left inside an open
  // macro.
  const auto end = qScopeGuard([&undo] { undo.endMacro(); });
  undo.push(new RenameNodeCommand(m_document, path, text));
  undo.push(new SeatTableRecordCommand(m_seatTables, record, renamed));
}

// --- Buttons ---------------------------------------------------------------------------------

void TSeatingForm::MaxEditExit() {
  // Bad text beeps and is replaced by the default; creation, find-new and arranging call this
  // first, so a value still being typed counts.
  if (!parseMaxPerTable(m_maxEdit->text())) {
    QApplication::beep();
    m_maxEdit->setText(QString::number(DefaultMaxPerTable));
  }
  // Tables without seats of their own have "Max Per Table".
  m_situation.options.maxPerTable = readOptions().maxPerTable;
  refreshPlanViews();
}

// Nothing happens with at most one guest record; an existing plan or file asks to start over
// first.
void TSeatingForm::CreateButtonClick() {
  MaxEditExit();
  const SeatingOptions options = readOptions();
  if (guests().recordCount() <= 1) {
    inform(QStringLiteral("Nothing To Create"));
    return;
  }
  const bool fileExists = QFileInfo::exists(seatingFilePath());
  if (!m_document.plan().tree(PlanSide::Left).isEmpty() || fileExists) {
    QString question = QStringLiteral("Are You Sure You Want To Start Over?");
    if (fileExists)
      question += QStringLiteral("\n\nYour Existing Seating File Will Be Replaced");
    if (!askOk(question, QStringLiteral(" Notice: Tables Exist")))
      return;
  }
  if (options.useIcons)
    inform(QStringLiteral("Use Icons Checked: Attendant (black) Icon takes precedence."));

  WorkingNotice notice;
  notice.showNow();
  // Built on a copy of the plan; the document takes the copy only when creation found RSVP
  // records, so a failed run leaves the screen's plan as it was.
  GuestWalkRun run(*this, *m_progress);
  SeatingPlan plan = m_document.plan();
  const CreateOutcome outcome = createSeatingFromGuests(
      guests(), plan, options, seatingMenuCaptions(settings()), run.progress());
  if (outcome == CreateOutcome::NoRsvpRecords) {
    notice.hide();
    // The cursor comes back before the box, and the run's destructor gives back the page and the
    // bar on return.
    run.restoreCursor();
    inform(QStringLiteral("No RSVP Records Found"));
    return;
  }
  m_document.resetPlan(plan);
  // A fresh plan may be saved even after a partial load had forbidden it.
  m_planSavable = true;
  // Not on disk until the save below has written it.
  m_document.undoStack().resetClean();
  enableAfterCreate();
  m_progress->reset();
  notice.hide();
  // Written without the overwrite question, which the start-over question already covered; the
  // write marks the stack clean again.
  SaveButtonClick(false);
  run.restoreCursor();
  // The run object lives until the function ends, after the message, so the page is enabled here
  // by hand.
  setEnabled(true);
  inform(QStringLiteral("Seating Tree Created and Saved Successfully\n\nClick twice (slowly) on "
                        "Table Name to edit.\n\nRemember to \"Save Tree\" after any editing."));
  tree(PlanSide::Left)->setFocus();
}

// As Create Tree, on a copy of the plan, but with no confirmation: the copy is taken and saved
// only when new guests were found.
void TSeatingForm::FindNewGuestsBitBtnClick() {
  MaxEditExit();
  const SeatingOptions options = readOptions();
  if (options.useIcons)
    inform(QStringLiteral("Use Icons Checked: Attendant (black) Icon takes precedence."));
  GuestWalkRun run(*this, *m_progress);
  SeatingPlan plan = m_document.plan();
  const bool found = findNewGuestsFromGuests(guests(), plan, options,
                                             seatingMenuCaptions(settings()), run.progress());
  run.restoreCursor();
  if (!found) {
    inform(QStringLiteral("No new guests found under selected conditions"));
    return;
  }
  m_document.resetPlan(plan);
  m_document.undoStack().resetClean();
  SaveButtonClick(false);
  inform(QStringLiteral("Seating Tree Updated and Saved\n\nReminder: To change Table Names click "
                        "twice on Name (slowly)."));
}

void TSeatingForm::NewTableButtonClick() {
  // With no side chosen yet, the table goes to the left tree.
  const PlanSide side = m_currentSide.value_or(PlanSide::Left);
  m_document.undoStack().push(new AddTableCommand(m_document, side, NewTableText));
  // Selects the last table of that side, the one just added.
  select({side, int(m_document.plan().tree(side).size()) - 1, -1});
  inform(QStringLiteral("Reminder: Use the \"Save Tree\" button to make added tables permanent."));
}

void TSeatingForm::NewGuestButtonClick() {
  // A guest needs a table: without a selected node there is none to add to.
  const NodePath selected = selectedNode();
  if (!selected.isValid()) {
    inform(QStringLiteral("Please Select a Table or Guest"));
    return;
  }
  if (!askOk(QStringLiteral("New guest will not be added to database, just to the Seating "
                            "Tree.\n\nYou can add to the Guest List then use the \"Find New\" "
                            "button to\nupdate the Seating Tree.\n\nClick OK to add a new guest "
                            "just to the Seating Tree."),
             QStringLiteral("Notice: New guests are not added to Guest List database")))
    return;
  // A selected person stands for their table, so the guest joins it at the end.
  const NodePath table = selected.tablePath();
  m_document.undoStack().push(new AddGuestCommand(m_document, table, NewGuestText));
  select({table.side, table.table,
          int(m_document.plan().tree(table.side)[table.table].people.size()) - 1});
  refreshCount();
  inform(QStringLiteral("Reminder: Use the \"Save Tree\" button to make added guests permanent."));
}

// The seat marks to free are worked out before the delete, while the plan still holds the node.
void TSeatingForm::DeleteItemButtonClick() {
  const NodePath selected = selectedNode();
  if (!selected.isValid()) {
    inform(QStringLiteral("Nothing To Delete"));
    return;
  }
  if (!askOk(QStringLiteral("Are You Sure You Want To DELETE The Selected Item?"),
             QStringLiteral(" Warning!")))
    return;
  // The people deleted are no longer seated, so that "Find New Guests" offers them again.
  const QList<SeatMarkChange> freed =
      seatMarksFreedByDeletion(guests(), m_document.plan(), selected);
  // A table's seats go with it, unless another table of the plan has its name.
  std::optional<SeatTableEntry> record;
  // named counts the deleted table itself: with two "Table 1" nodes it is 2, and the record stays
  // for the other one.
  if (selected.isTable()) {
    const QString name = m_document.plan().node(selected).text;
    int named = 0;
    for (const NodePath& table : planTables(m_document.plan()))
      named += m_document.plan().node(table).text == name ? 1 : 0;
    if (named == 1)
      record = seatTableRecord(name);
  }
  QUndoStack& undo = m_document.undoStack();
  // Deletion, freed marks and size record form one undo step.
  undo.beginMacro(QStringLiteral("Delete"));
  {
    const auto end = qScopeGuard([&undo] { undo.endMacro(); });
    undo.push(new DeleteNodeCommand(m_document, selected));
    if (!freed.isEmpty())
      undo.push(new SeatMarksCommand(
          guests(), freed, [this](const QString& message) { dialogs().showError(message); }));
    if (record)
      undo.push(new SeatTableRecordCommand(m_seatTables, record, std::nullopt));
  }
  inform(QStringLiteral("Reminder: Use the \"Save Tree\" button to make deletion permanent."));
}

// Next searches on after the last find; a miss clears the position, so the next search starts
// over.
void TSeatingForm::FindFirstBitBtnClick(bool next) {
  const QString text = m_findEdit->text();
  const std::optional<NodePath> found =
      findNode(m_document.plan(), text, next ? m_searchPosition : NodePath());
  if (!found) {
    m_searchPosition = {};
    inform(QLatin1Char('"') + text + QStringLiteral("\" Not Found"));
    return;
  }
  m_searchPosition = *found;
  select(*found);
}

void TSeatingForm::NoneBitBtnClick(SetIconCommand::Column column, int index) {
  // Only the tree of the side last clicked is asked for its selection.
  const NodePath selected = m_currentSide ? tree(*m_currentSide)->selectedPath() : NodePath();
  if (!selected.isValid()) {
    inform(QStringLiteral("Please Select a Table or Guest"));
    return;
  }
  m_document.undoStack().push(new SetIconCommand(m_document, selected, column, index));
}

// The button asks before overwriting a file that exists and confirms the save; calls from other
// steps do neither.
void TSeatingForm::SaveButtonClick(bool fromButton) {
  const QString path = seatingFilePath();
  if (fromButton && QFileInfo::exists(path) &&
      dialogs().message(QStringLiteral("Overwrite Existing Seating.dat?"),
                        QStringLiteral("Saving Seating-Tree"), Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  writePlan();
  if (fromButton)
    inform(QStringLiteral("Seating Tree Saved"));
}

// Stands until a Create Tree, or a load read whole, sets m_planSavable again.
void TSeatingForm::requireSavablePlan() const {
  const QString path = seatingFilePath();
  if (!m_planSavable)
    throw SeatingFileError(
        QStringLiteral("The seating plan was not saved to %1: that file could not be read whole, "
                       "and saving the part that was read would lose the rest of it.\n\nUse "
                       "Create Tree to make the plan again, or restore Seating.dat from a backup "
                       "on the File Utilities page.")
            .arg(QDir::toNativeSeparators(path)));
}

// The box states, font and number are written along with the plan; the stack is then marked clean
// and Find New turned on, as a file now exists.
void TSeatingForm::writePlan() {
  requireSavablePlan();
  const QString path = seatingFilePath();
  SeatingFileContents contents;
  contents.useIcons = m_useIcons->isChecked();
  contents.onlyRsvp = m_onlyRsvp->isChecked();
  contents.font = m_treeFont;
  contents.keptNumber = m_keptNumber;
  contents.plan = m_document.plan();
  writeSeatingFile(path, contents);
  m_document.undoStack().setClean();
  m_findNew->setEnabled(true);
  recordSeatingCounter(settings(), guests().recordCount());
}

// Open editors are committed first, so a name still being typed becomes an undo step and counts as
// an edit.
void TSeatingForm::saveEditedPlan() {
  // A name still being typed in a tree is part of the plan the user sees.
  for (SeatingTreeWidget* t : m_trees)
    t->commitOpenEditor();
  if (isEdited())
    writePlan();
}

void TSeatingForm::LoadBitBtnClick() {
  const QString path = seatingFilePath();
  // Checked first, so that a missing file does not cost the plan on screen.
  if (!QFileInfo::exists(path)) {
    inform(QStringLiteral(
        "Seating.dat Not Found. Please use Create Tree button to create Seating Tree."));
    return;
  }
  if (!m_document.plan().tree(PlanSide::Left).isEmpty() &&
      !askOk(QStringLiteral("Replace Existing Tables?"),
             QStringLiteral(" Tables Currently Exist !")))
    return;
  // The read starts from the screen's box states, font and number, which are taken back from
  // contents afterwards.
  SeatingFileContents contents;
  contents.useIcons = m_useIcons->isChecked();
  contents.onlyRsvp = m_onlyRsvp->isChecked();
  contents.font = m_treeFont;
  contents.keptNumber = m_keptNumber;
  const SeatingFileRead read = readSeatingFile(path, contents);
  m_useIcons->setChecked(contents.useIcons);
  m_onlyRsvp->setChecked(contents.onlyRsvp);
  m_treeFont = contents.font;
  m_keptNumber = contents.keptNumber;
  applyTreeFont();
  m_document.resetPlan(contents.plan);
  // A partial read shows what was read but marks the plan unsavable, so requireSavablePlan stops
  // every later write.
  m_planSavable = read.isComplete();
  if (!read.isComplete()) {
    // Until the plan is made again or read whole, nothing may write this part over the file.
    m_save->setEnabled(false);
    m_findNew->setEnabled(false);
    QString message = read.error + QStringLiteral("\n\n");
    // The tables-read sentence appears only when the read part holds any tables.
    if (!contents.plan.isEmpty())
      message += QStringLiteral("The tables read before that line are shown; Save Tree and Find "
                                "New Guests stay off, so that the rest of the file is not lost. ");
    message += QStringLiteral("Use Create Tree to make the plan again from your guest list, or "
                              "restore Seating.dat from a backup on the File Utilities page.");
    dialogs().showError(message);
    return;
  }
  // A whole read turns every command on; a notice from the read shows as a warning.
  enableAll();
  if (!read.notice.isEmpty())
    dialogs().message(read.notice, QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

// --- Printing --------------------------------------------------------------------------------

void TSeatingForm::PrintBitBtnClick() {
  // Only the left tree is checked for an empty plan.
  if (m_document.plan().tree(PlanSide::Left).isEmpty()) {
    inform(QStringLiteral("Nothing To Print !"));
    return;
  }
  // The dialog's result is one of TForm3's Choice values.
  const int choice = dialogs().exec(*m_printOptions);
  if (choice == TForm3::Cancelled)
    return;
  printTo(choice == TForm3::Preview ? PrintTarget::Preview : PrintTarget::Printer,
          m_printOptions->options());
}

void TSeatingForm::printTo(PrintTarget target, const SeatingPrintOptions& options) {
  // A copy, as screen work runs during printing and an edit then must not change what is drawn.
  const SeatingPlan plan = m_document.plan();
  ScreenWork work;
  // The print options dialog has asked for the printer already.
  runPrintJob(PrintServices::of(m_context), target, this,
              {.askPrinter = false, .stopWindow = true, .draw = [&](PrinterCanvas& canvas) {
                 const PrintControl control = printControl(m_context);
                 // Each check runs screen work first, so the stop window can take its click.
                 const auto stopRequested = [&] {
                   work.maybeRun();
                   return control.stop.requested();
                 };
                 return printSeatingPlan(canvas, m_context.clock(), m_context.dateFormat(), plan,
                                         options, stopRequested);
               }});
}

// --- Rules, table sizes and the arranger ------------------------------------------------------

QList<Table*> TSeatingForm::openTables() {
  // Only the tables of the two that are open.
  QList<Table*> tables;
  for (Table* table : {&m_seatRules, &m_seatTables})
    if (table->isOpen())
      tables.append(table);
  return tables;
}

// A failure closes both tables, so either both are open or neither; the plan goes on working
// without them.
bool TSeatingForm::openSeatingTables() {
  try {
    openSeatRules(m_seatRules, m_context.dataDirectory());
    openSeatTables(m_seatTables, m_context.dataDirectory());
  } catch (const std::exception& error) {
    m_seatRules.close();
    m_seatTables.close();
    dialogs().showError(QString::fromUtf8(error.what()) +
                        QStringLiteral("\n\nThe seating rules and table sizes are off until the "
                                       "file can be opened; the plan itself works as before."));
    return false;
  }
  return true;
}

// Rules and sizes count as on only when both files are open.
bool TSeatingForm::seatingTablesOpen() const {
  return m_seatRules.isOpen() && m_seatTables.isOpen();
}

QString TSeatingForm::personName(const SeatPerson& person) const {
  return ::personName(m_people, person);
}

// Without both tables the rules panel and Arrange Seats are off; the seats box stays off until
// refreshSeatsBox finds a table, and nothing is read while the guest table is closed.
void TSeatingForm::refreshSituation() {
  m_rulesPanel->setEnabled(seatingTablesOpen());
  m_arrange->setEnabled(seatingTablesOpen());
  m_seatsBox->setEnabled(false);
  if (!seatingTablesOpen() || !guests().isOpen())
    return;
  m_situation = readSeatingSituation(guests(), m_seatRules, m_seatTables, readOptions(),
                                     seatingMenuCaptions(settings()));
  // A guest's guest cleared on the guest page (or by an import) takes their rules along.
  QSet<qint64> withoutTheirGuest;
  // Records whose guest text is blank after trimming lose their rules before the people are worked
  // out.
  for (const SeatingGuest& guest : std::as_const(m_situation.guests))
    if (guest.guest.trimmed().isEmpty())
      withoutTheirGuest.insert(guest.recordId);
  deleteSeatRulesOfGuestsGuests(m_seatRules, withoutTheirGuest);
  m_people = peopleOfGuests(m_situation.guests, m_situation.options);
  refreshRules();
  refreshPlanViews();
}

void TSeatingForm::refreshRules() {
  if (!seatingTablesOpen())
    return;
  // The rules are read again from the file, and the panel names people through m_people.
  m_situation.rules = readSeatRules(m_seatRules);
  m_rulesPanel->setRules(m_situation.rules,
                         [this](const SeatPerson& person) { return personName(person); });
}

void TSeatingForm::refreshPlanViews() {
  const SeatingPlan& plan = m_document.plan();
  m_notSeatedPanel->setPeople(notSeated(plan, m_people));
  const int maxPerTable = readOptions().maxPerTable;
  // Each table gets "people/seats" and, when full beyond its size, the over text and a mark: 9
  // people, no record and Max 8 give "9/8  1 over".
  for (const NodePath& path : planTables(plan)) {
    const SeatTable& table = plan.tree(path.side)[path.table];
    const int seats = seatsOf(m_situation.tableEntries, table.node.text, maxPerTable);
    const int people = int(table.people.size());
    const QString over = overSeatsText(people, seats);
    QString note = QStringLiteral("%1/%2").arg(people).arg(seats);
    if (!over.isEmpty())
      note += QStringLiteral("  ") + over;
    tree(path.side)->setTableNote(path.table, note, !over.isEmpty());
  }
  refreshSeatsBox();
}

void TSeatingForm::refreshSeatsBox() {
  const NodePath path = selectedNode();
  const bool table = seatingTablesOpen() && path.isValid() && m_document.plan().contains(path) &&
                     planTables(m_document.plan()).contains(path.tablePath());
  m_seatsBox->setEnabled(table);
  // Signals are blocked, so setting the value here does not reach seatsChanged and write a record.
  const QSignalBlocker quiet(m_seatsBox);
  // Without a table chosen the box shows a dash, not a size of no table.
  m_seatsBox->setMinimum(table ? 1 : 0);
  if (!table) {
    m_seatsBox->setValue(0);
    return;
  }
  m_seatsBox->setValue(seatsOf(m_situation.tableEntries,
                               m_document.plan().node(path.tablePath()).text,
                               readOptions().maxPerTable));
}

// Looks in the sizes read last, not in the file.
std::optional<SeatTableEntry> TSeatingForm::seatTableRecord(const QString& name) const {
  for (const SeatTableEntry& entry : m_situation.tableEntries)
    if (entry.name == name)
      return entry;
  return std::nullopt;
}

// 0, the dash, is never written.
void TSeatingForm::seatsChanged(int seats) {
  const NodePath path = selectedNode();
  if (seats < 1 || !seatingTablesOpen() || !path.isValid() || !m_document.plan().contains(path))
    return;
  const QString name = m_document.plan().node(path.tablePath()).text;
  // Returns early only when the value equals the shown size and a record already exists; choosing
  // the Max Per Table value for a table without a record still stores it, so the table keeps it
  // when Max Per Table changes.
  if (seatsOf(m_situation.tableEntries, name, readOptions().maxPerTable) == seats &&
      seatTableRecord(name))
    return;
  // Sizes are written straight to the file, outside the undo stack, then read back and shown.
  setTableSeats(m_seatTables, name, seats);
  m_situation.tableEntries = readSeatTables(m_seatTables);
  refreshPlanViews();
}

void TSeatingForm::showRuleMenu(PlanSide side, const QPoint& viewportPoint) {
  const NodePath at = tree(side)->targetAt(viewportPoint);
  // Only a person node opens the menu.
  if (!at.isPerson())
    return;
  m_ruleMenu->popup(tree(side)->viewport()->mapToGlobal(viewportPoint));
}

void TSeatingForm::makeRule(SeatRuleKind kind) {
  if (!seatingTablesOpen())
    return;
  // The people chosen: nodes of both trees known by the guest list, and lines of the
  // not-seated list.
  const PlanPlaces places = placesInPlan(m_document.plan(), m_people);
  QList<SeatPerson> chosen;
  QStringList strangers;
  for (SeatingTreeWidget* t : m_trees)
    for (const NodePath& path : t->selectedPaths()) {
      if (!path.isPerson())
        continue;
      const SeatPerson* person = nullptr;
      // The walk stops at the first entry whose node is that path.
      for (auto it = places.seated.cbegin(); it != places.seated.cend() && !person; ++it)
        if (it.value() == path)
          person = &it.key();
      if (person)
        chosen.append(*person);
      else
        strangers.append(m_document.plan().node(path).text);
    }
  // People chosen in the not-seated list join, each at most once.
  for (const SeatPerson& person : m_notSeatedPanel->list()->selectedPeople())
    if (!chosen.contains(person))
      chosen.append(person);
  // One unlisted person among the chosen refuses the whole rule.
  if (!strangers.isEmpty()) {
    inform(QStringLiteral("%1 is not on the guest list, so no rule can name them.\n\nAdd them to "
                          "the guest list and use \"Find New Guests\", or choose someone else.")
               .arg(strangers.join(QStringLiteral(", "))),
           QStringLiteral("Seating Rule"));
    return;
  }
  // Exactly two people: one or three are refused.
  if (chosen.size() != 2) {
    inform(QStringLiteral("Choose two people for a rule: click one, then Ctrl+click the other "
                          "(in either tree or in the \"Not Seated\" list)."),
           QStringLiteral("Seating Rule"));
    return;
  }
  SeatRule rule;
  rule.a = chosen[0];
  rule.b = chosen[1];
  rule.kind = kind;
  // addSeatRule returns an empty text on success and the reason otherwise.
  const QString refusal = addSeatRule(
      m_seatRules, rule, [this](const SeatPerson& person) { return personName(person); });
  if (!refusal.isEmpty()) {
    dialogs().message(refusal, QStringLiteral("Rule Refused"), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
    return;
  }
  refreshRules();
  // The rules tab is brought forward, so the new rule shows.
  m_sidePanels->setCurrentWidget(m_rulesPanel);
}

void TSeatingForm::removeRule(qint64 ruleId) {
  if (!seatingTablesOpen())
    return;
  // The rules are removed straight from the file, outside the undo stack.
  removeSeatRule(m_seatRules, ruleId);
  refreshRules();
}

void TSeatingForm::guestDeleted(qint64 recordId) {
  // With the tables closed, the rules are still removed, by way of the data directory.
  if (!seatingTablesOpen()) {
    deleteSeatRulesOf(m_context.dataDirectory(), recordId);
    return;
  }
  deleteSeatRulesOf(m_seatRules, recordId);
  refreshRules();
}

void TSeatingForm::personDropped(const SeatPerson& person, PlanSide side, const NodePath& target) {
  const NodePath table = target.tablePath();
  const SeatingPlan& plan = m_document.plan();
  const SeatingGuest* record = nullptr;
  // The dropped person is looked up by record number among the guests read last.
  for (const SeatingGuest& guest : m_situation.guests)
    if (guest.recordId == person.recordId)
      record = &guest;
  // A drop below the tables, on the empty tree or of someone seated meanwhile is refused.
  if (!record || !target.isValid() || target.side != side || !planTables(plan).contains(table) ||
      placesInPlan(plan, m_people).seated.contains(person)) {
    QApplication::beep();
    return;
  }
  // The node is built with the current options, the same way creation builds a guest's node.
  const SeatNode node =
      personNode(*record, person.plus, readOptions(), seatingMenuCaptions(settings()));
  PlanEditor editor(plan);
  // The person goes to the end of the target table.
  const NodePath seated{table.side, table.table,
                        int(plan.tree(table.side)[table.table].people.size())};
  editor.insertPerson(seated, node);
  // The plus one and the guest have separate seat marks.
  const int before = person.plus ? record->seatGuest : record->seatFirst;
  QUndoStack& undo = m_document.undoStack();
  undo.beginMacro(QStringLiteral("Seat %1").arg(personName(person)));
  {
    const auto end = qScopeGuard([&undo] { undo.endMacro(); });
    undo.push(new DropNodeCommand(m_document, editor.steps()));
    // A person not yet marked seated gets the mark in the same macro, so one undo takes back both
    // the seat and the mark.
    if (before == 0)
      undo.push(
          new SeatMarksCommand(guests(), {SeatMarkChange{person.recordId, person.plus, 0, 1}},
                               [this](const QString& message) { dialogs().showError(message); }));
  }
  select(seated);
}

void TSeatingForm::arrangeClick(bool reseat) {
  if (!seatingTablesOpen())
    return;
  // The savability check comes before any change, so a partial plan is never arranged and then
  // written.
  MaxEditExit();
  requireSavablePlan();
  const SeatingOptions options = readOptions();
  const QStringList menus = seatingMenuCaptions(settings());
  const QString caption = reseat ? ReseatText : ArrangeSeatsText;
  // Re-seating needs a plan with tables; Arrange Seats can start from none.
  if (reseat && planTables(m_document.plan()).isEmpty()) {
    inform(QStringLiteral("There is no plan to re-seat yet: use \"Arrange Seats\" or "
                          "\"Create Tree\" first."),
           caption);
    return;
  }
  // Read fresh, as the run works on the current guest list, rules and sizes.
  const SeatingSituation situation =
      readSeatingSituation(guests(), m_seatRules, m_seatTables, options, menus);
  SeatingRunOptions runOptions;
  const QStringList unlisted = unlistedInPlan(m_document.plan(), situation);
  if (!unlisted.isEmpty()) {
    const Dialogs::Answer answer = dialogs().message(
        QStringLiteral("The guest list does not name %1 in the plan:\n\n%2\n\nTake them out "
                       "of the plan? (No leaves them in their seats.)")
            .arg(unlisted.size() == 1 ? QStringLiteral("this person")
                                      : QStringLiteral("these %1 people").arg(unlisted.size()),
                 unlisted.join(QStringLiteral("\n"))),
        caption, Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
    // Cancel stops the run; Yes takes the unlisted people out and No leaves them seated.
    if (answer == Dialogs::Answer::Cancel)
      return;
    runOptions.removeUnlisted = answer == Dialogs::Answer::Yes;
  }
  SeatingChange change;
  {
    WaitCursor wait;
    change = runSeatingOnTables(m_document, guests(), m_seatRules, m_seatTables, options, menus,
                                reseat, runOptions);
    // Written as Create Tree writes it, so the file and the seated marks agree.
    if (!change.steps.isEmpty())
      writePlan();
  }
  enableAll();
  // The situation is read again after the run, so the notes and rules match it.
  refreshSituation();
  inform(change.report(reseat).join(QLatin1Char('\n')), caption);
}

void TSeatingForm::catererSheetClick() {
  if (!guests().isOpen())
    return;
  // Read fresh, so the sheet matches the current replies and menus.
  const SeatingSituation situation = readSeatingSituation(
      guests(), m_seatRules, m_seatTables, readOptions(), seatingMenuCaptions(settings()));
  const CatererSheet sheet = readCatererSheet(m_document.plan(), situation);
  CatererSheetDialog dialog(
      sheet, dialogs(), [this, sheet] { printCatererSheet(sheet); }, this);
  dialogs().exec(dialog);
}

void TSeatingForm::printCatererSheet(const CatererSheet& sheet) {
  // Always to the printer; the caterer sheet has no preview here.
  runPrintJob(PrintServices::of(m_context), PrintTarget::Printer, this,
              {.stopWindow = true, .draw = [&](PrinterCanvas& canvas) {
                 return drawCatererSheet(canvas, sheet, printControl(m_context));
               }});
}
