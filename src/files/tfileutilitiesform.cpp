// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/tfileutilitiesform.h"

#include "files/calendarexportpanel.h"
#include "files/contactimportpanel.h"
#include "files/dbasetable.h"
#include "files/fileserror.h"
#include "files/guestexport.h"
#include "files/guestmerge.h"
#include "files/mergearchive.h"
#include "files/progresswindow.h"
#include "files/textimport.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/settingsfields.h"
#include "shell/waitcursor.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// The settings field that holds the backup folder. The backup page path box, the merge page path
// box and backupFolder all read or write it.
const QString BackupPathField = SettingsField::BackupPath;
// Red marks the first two backup choices and Green the others (see createBackupPage).
const char* const Red = "color: rgb(255, 0, 0);";
const char* const Green = "color: rgb(0, 128, 0);";
// Maroon is used for the merge-save note and the preview note; Navy is used for the merge
// section's note.
const char* const Maroon = "color: rgb(128, 0, 0);";
const char* const Navy = "color: rgb(0, 0, 128);";
// Style sheet for a link button whose guest field is linked. showLink uses it and clears it with
// an empty style sheet otherwise.
const char* const LinkedColours = "background-color: yellow; color: black;";

// A field as the preview shows it: its start is enough to know it by, and laying out a field
// that a quote left open runs to the end of the file would hold the window for minutes.
QString previewText(const QString& field) {
  // A field longer than 300 characters becomes its first 300 characters plus an ellipsis, 301 in
  // all. A shorter field is returned unchanged.
  constexpr qsizetype Shown = 300;
  return field.size() <= Shown ? field : field.left(Shown) + QStringLiteral("\u2026");
}

// A word-wrapped label. `style` is read as Latin-1 style sheet text, and a null `style` leaves the
// default look.
QLabel* note(const QString& text, QWidget* parent, const char* style = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (style)
    label->setStyleSheet(QString::fromLatin1(style));
  return label;
}

// A push button with an object name, so that it can be found by that name.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

} // namespace

// Adds the three tabs in a fixed order. subPageChanged compares the tab index with BackupPage and
// MergePage, so this order and those constants must agree.
TFileUtilitiesForm::TFileUtilitiesForm(const QString& dataDirectory, Table& settings, Table& guests,
                                       AppState& state, Dialogs& dialogs, const Clock& clock,
                                       const QString& currencySymbol, ProgramControl program,
                                       QWidget* parent)
    : PageScreen(parent), m_dataDirectory(dataDirectory), m_settings(settings), m_guests(guests),
      m_state(state), m_dialogs(dialogs), m_program(std::move(program)) {
  setObjectName(QStringLiteral("TFileUtilitiesForm"));
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("FileUtilityPages"));
  m_pages->addTab(createBackupPage(clock, currencySymbol),
                  QStringLiteral("Backup/Restore Data Files and Export Data"));
  m_pages->addTab(createMergePage(), QStringLiteral("Merge Guest List Data"));
  m_pages->addTab(createImportPage(), QStringLiteral("Import Guest List"));
  // The signal is connected after the tabs are added. The currentChanged that Qt emits when the
  // first tab goes in therefore never reaches subPageChanged.
  connectGuarded(m_dialogs, m_pages, &QTabWidget::currentChanged, this,
                 &TFileUtilitiesForm::subPageChanged);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_pages);
}

TFileUtilitiesForm::~TFileUtilitiesForm() = default;

// createImportPage, called from the constructor, has already made m_contacts, so the contacts
// panel always receives the delay too.
void TFileUtilitiesForm::setProgressDelay(int milliseconds) {
  m_progressDelay = milliseconds;
  m_contacts->setProgressDelay(milliseconds);
}

// The backup page and the merge page each make a box this way, both bound to the same settings
// field. When the settings table is closed or lacks the field, the box is a plain, unbound edit
// limited to 64 characters.
QLineEdit* TFileUtilitiesForm::createBackupPathBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(64);
  if (m_settings.isOpen() && m_settings.hasField(BackupPathField))
    FieldBinding::bind(m_dialogs, box, m_settings, BackupPathField);
  return box;
}

// Builds backup/restore and export in one column capped at 900 pixels wide, with the calendar
// export as a second column beside it.
QWidget* TFileUtilitiesForm::createBackupPage(const Clock& clock, const QString& currencySymbol) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("BackupPage"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(6, 6, 6, 6);

  auto* backup = new QGroupBox(QStringLiteral("Backup/Restore Data Files"), page);
  backup->setObjectName(QStringLiteral("BackupRestoreSection"));
  auto* backupRow = new QHBoxLayout(backup);

  auto* left = new QVBoxLayout;
  auto* pathLabel = new QLabel(QStringLiteral("Backup to/Restore from Path"), backup);
  QLineEdit* path = createBackupPathBox(backup, QStringLiteral("BackupPathEdit"));
  pathLabel->setBuddy(path);
  left->addWidget(pathLabel);
  left->addWidget(path);
  auto* choices = new QGroupBox(QStringLiteral("Backup / Restore"), backup);
  choices->setObjectName(QStringLiteral("BackupRestoreGroup"));
  auto* choiceColumn = new QVBoxLayout(choices);
  choiceColumn->setSpacing(0);
  // The button group gives each radio its index as id and keeps exactly one choice checked.
  auto* choiceGroup = new QButtonGroup(choices);
  for (int i = 0; i < BackupChoiceCount; ++i) {
    auto* radio = new QRadioButton(backupChoiceCaption(BackupChoice(i)), choices);
    radio->setObjectName(QStringLiteral("BackupChoice%1").arg(i));
    // Choices 0 and 1 are red and the rest green.
    radio->setStyleSheet(QString::fromLatin1(i < 2 ? Red : Green));
    choiceGroup->addButton(radio, i);
    choiceColumn->addWidget(radio);
    m_choices[i] = radio;
  }
  // The first choice is checked at the start. BackupRestoreButtonClick also falls back to
  // BackupAll.
  m_choices[0]->setChecked(true);
  left->addWidget(choices);
  left->addStretch();
  backupRow->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  QPushButton* now = button(QStringLiteral("Backup / Restore Data Now"),
                            QStringLiteral("BackupRestoreButton"), backup);
  now->setStyleSheet(QStringLiteral("QPushButton { color: red; font-weight: bold; }"));
  connectGuarded(m_dialogs, now, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::BackupRestoreButtonClick);
  right->addWidget(now);
  for (const QString& text :
       {QStringLiteral("When you press the \"Backup/Restore Data Now\" button Vowcraft saves what "
                       "you typed and copies the data files to or from the folder above."),
        QStringLiteral("After the backup/restore Vowcraft will restart"),
        QStringLiteral("Use a folder on a USB stick or another disk, and keep it safe"),
        QStringLiteral("More details in Help")})
    right->addWidget(note(text, backup));
  right->addStretch();
  QPushButton* program = button(QStringLiteral("Backup Program Files To Selected Path"),
                                QStringLiteral("BackupProgramButton"), backup);
  connectGuarded(m_dialogs, program, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::BackupProgramButtonClick);
  right->addWidget(program);
  backupRow->addLayout(right, 1);
  column->addWidget(backup);

  auto* exportBox = new QGroupBox(
      QStringLiteral("Export Guest List Data to an ASCII comma-quote delimited file"), page);
  exportBox->setObjectName(QStringLiteral("ExportSection"));
  auto* exportGrid = new QGridLayout(exportBox);
  auto* hint = new QLabel(QStringLiteral("Enter Path and File Name, e.g., C:\\DATA\\VOWCRAFT.CSV"),
                          exportBox);
  // Starts as DefaultExportFileName. ExportButtonClick resolves a relative name against the data
  // directory.
  m_exportFile = new QLineEdit(DefaultExportFileName, exportBox);
  m_exportFile->setObjectName(QStringLiteral("ExportFileEdit"));
  hint->setBuddy(m_exportFile);
  QPushButton* exportButton =
      button(QStringLiteral("&Export Guest List Data"), QStringLiteral("ExportButton"), exportBox);
  connectGuarded(m_dialogs, exportButton, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::ExportButtonClick);
  exportGrid->addWidget(hint, 0, 0);
  exportGrid->addWidget(m_exportFile, 1, 0);
  exportGrid->addWidget(exportButton, 1, 1);
  exportGrid->addWidget(
      note(QStringLiteral("Note: Excel can directly import files with CSV extension"), exportBox),
      2, 0, 1, 2);
  exportGrid->setColumnStretch(0, 1);
  column->addWidget(exportBox);
  column->addStretch();
  // On a wide window the sections keep a readable width instead of spreading out.
  page->setMaximumWidth(900);
  // The holder puts the backup page and the calendar column side by side.
  auto* holder = new QWidget;
  auto* holderRow = new QHBoxLayout(holder);
  holderRow->setContentsMargins(0, 0, 0, 0);
  holderRow->addWidget(page);

  // The calendar is the other export: a column beside the backup, so that the page still
  // fits the program's smallest window.
  m_calendar = new CalendarExportPanel(m_dataDirectory, m_settings, clock, currencySymbol,
                                       m_dialogs, holder);
  // Before exporting, the calendar runs the program's closing save when one is set; when none is
  // set it does nothing.
  m_calendar->setSaveFirst([this] {
    if (m_program.closingSave)
      m_program.closingSave();
  });
  m_calendar->setMaximumWidth(420);
  auto* calendarColumn = new QVBoxLayout;
  calendarColumn->setContentsMargins(0, 6, 6, 6);
  calendarColumn->addWidget(m_calendar);
  calendarColumn->addStretch();
  // The calendar column takes the spare width up to its 420-pixel cap; the trailing stretch takes
  // the rest.
  holderRow->addLayout(calendarColumn, 1);
  holderRow->addStretch();
  return holder;
}

// Builds two sections: saving this program's merge archive, and merging one chosen from disk into
// the master list.
QWidget* TFileUtilitiesForm::createMergePage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("MergePage"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(6, 6, 6, 6);

  auto* give = new QGroupBox(page);
  give->setObjectName(QStringLiteral("SaveMergeSection"));
  auto* giveGrid = new QGridLayout(give);
  giveGrid->addWidget(note(QStringLiteral("This section is used to create the \"Merge.zip\" file "
                                          "which is given to the person maintaining the Master "
                                          "Guest List."),
                           give, Maroon),
                      0, 0, 1, 3);
  auto* pathLabel = new QLabel(QStringLiteral("Save Merge Data Path"), give);
  // Bound to the same backup path field as the box on the backup page, so a change in either one
  // is stored in the same place.
  QLineEdit* path = createBackupPathBox(give, QStringLiteral("MergeSavePathEdit"));
  pathLabel->setBuddy(path);
  QPushButton* save = button(QStringLiteral("S&ave Merge Data to Selected Path"),
                             QStringLiteral("SaveMergeButton"), give);
  connectGuarded(m_dialogs, save, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::SaveMergeButtonClick);
  giveGrid->addWidget(pathLabel, 1, 0);
  giveGrid->addWidget(path, 1, 1);
  giveGrid->addWidget(save, 1, 2);
  giveGrid->setColumnStretch(1, 1);
  column->addWidget(give);

  auto* take = new QGroupBox(page);
  take->setObjectName(QStringLiteral("MergeSection"));
  auto* takeColumn = new QVBoxLayout(take);
  takeColumn->addWidget(note(QStringLiteral("This section is used by the person maintaining the "
                                            "Master Guest List to merge guests from the "
                                            "\"Merge.zip\" file."),
                             take, Navy));
  auto* buttons = new QHBoxLayout;
  QPushButton* select =
      button(QStringLiteral("&Select Merge.zip File"), QStringLiteral("SelectMergeButton"), take);
  m_testMerge = button(QStringLiteral("&Test Run Merge"), QStringLiteral("TestMergeButton"), take);
  m_merge = button(QStringLiteral("&Merge Data"), QStringLiteral("MergeButton"), take);
  connectGuarded(m_dialogs, select, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::SelectMergeButtonClick);
  connectGuarded(m_dialogs, m_testMerge, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::TestMergeButtonClick);
  connectGuarded(m_dialogs, m_merge, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::MergeButtonClick);
  // Disabled until SelectMergeButtonClick chooses a file; subPageChanged disables them again each
  // time the page is shown.
  m_testMerge->setEnabled(false);
  m_merge->setEnabled(false);
  for (QPushButton* b : {select, m_testMerge, m_merge})
    buttons->addWidget(b);
  buttons->addStretch();
  takeColumn->addLayout(buttons);
  m_mergePath = new QLabel(QStringLiteral("Merge Path:"), take);
  m_mergePath->setObjectName(QStringLiteral("MergePathLabel"));
  m_mergePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  takeColumn->addWidget(m_mergePath);

  auto* lists = new QGridLayout;
  // Puts a caption label in row 0 and its list in row 1 of column `columnIndex`. The lambda
  // captures `lists` and `take` by reference and is used only within this function.
  auto makeList = [&](const QString& caption, const QString& name, int columnIndex) {
    auto* label = new QLabel(caption, take);
    auto* list = new QListWidget(take);
    list->setObjectName(name);
    list->setAccessibleName(caption);
    label->setBuddy(list);
    lists->addWidget(label, 0, columnIndex);
    lists->addWidget(list, 1, columnIndex);
    return list;
  };
  m_added = makeList(QStringLiteral("New Guests Added"), QStringLiteral("NewGuestsList"), 0);
  m_listed =
      makeList(QStringLiteral("Guests Already Listed"), QStringLiteral("ListedGuestsList"), 1);
  takeColumn->addLayout(lists, 1);
  column->addWidget(take, 1);
  return page;
}

QWidget* TFileUtilitiesForm::createImportPage() {
  // Two sources, each needing the whole page: a tab each.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ImportPage"));
  auto* sources = new QTabWidget(page);
  sources->setObjectName(QStringLiteral("ImportSources"));
  sources->addTab(createTextImportPage(), QStringLiteral("From a Text or dBase File"));
  // Created without a parent; addTab below makes the tab widget its parent.
  m_contacts = new ContactImportPanel(m_dataDirectory, m_guests, m_state, m_dialogs);
  // At this point m_progressDelay still holds its starting value; setProgressDelay passes later
  // changes on.
  m_contacts->setProgressDelay(m_progressDelay);
  sources->addTab(m_contacts, QStringLiteral("From an Address Book (vCard)"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(sources);
  return page;
}

// Builds the import steps: format and file, preview with separator, link buttons and Done.
QWidget* TFileUtilitiesForm::createTextImportPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TextImportPage"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(6, 6, 6, 6);

  auto* left = new QVBoxLayout;
  auto* formats = new QGroupBox(QStringLiteral("1. Select Database File Format"), page);
  formats->setObjectName(QStringLiteral("FormatGroup"));
  auto* formatColumn = new QVBoxLayout(formats);
  const QString formatCaptions[] = {QStringLiteral("ASCII/CSV comma/quote"),
                                    QStringLiteral("DBase"), QStringLiteral("FoxPro")};
  // Button i stands for ImportFormat(i), which SelectImportButtonClick reads back, so the captions
  // must keep the order of ImportFormat.
  for (int i = 0; i < 3; ++i) {
    m_formats[i] = new QRadioButton(formatCaptions[i], formats);
    m_formats[i]->setObjectName(QStringLiteral("FormatChoice%1").arg(i));
    formatColumn->addWidget(m_formats[i]);
  }
  m_formats[0]->setToolTip(QStringLiteral("Comma, Quote \" delimited, e.g., \"Smith\",\"Bob\""));
  m_formats[0]->setChecked(true);
  left->addWidget(formats);
  QPushButton* select = button(QStringLiteral("2. &Select Import Database File"),
                               QStringLiteral("SelectImportButton"), page);
  connectGuarded(m_dialogs, select, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::SelectImportButtonClick);
  left->addWidget(select);
  auto* moves = new QHBoxLayout;
  m_previous = button(QStringLiteral("&Previous"), QStringLiteral("PreviousButton"), page);
  m_previous->setToolTip(QStringLiteral("Move To Previous Record"));
  m_next = button(QStringLiteral("&Next"), QStringLiteral("NextButton"), page);
  m_next->setToolTip(QStringLiteral("Move To Next Record"));
  connectGuarded(m_dialogs, m_previous, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::PreviousButtonClick);
  connectGuarded(m_dialogs, m_next, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::NextButtonClick);
  // Hidden until a file is read; SelectImportButtonClick shows them and forgetImportFile hides
  // them.
  m_previous->hide();
  m_next->hide();
  moves->addWidget(m_previous);
  moves->addWidget(m_next);
  left->addLayout(moves);
  left->addStretch();
  row->addLayout(left);

  auto* middle = new QVBoxLayout;
  m_previewLabel =
      new QLabel(QStringLiteral("3. Click-on a Row to Select a Field (repeat 3 and 4)"), page);
  m_previewLabel->setWordWrap(true);
  // A text file's separator, found from its first lines; the user may choose another.
  auto* separatorRow = new QHBoxLayout;
  auto* separatorLabel = new QLabel(QStringLiteral("Fields separated by:"), page);
  m_separator = new QComboBox(page);
  m_separator->setObjectName(QStringLiteral("SeparatorChoice"));
  // Each item carries its separator as item data, for findData in showTextSplit and toChar in
  // SeparatorChoiceChanged.
  m_separator->addItem(QStringLiteral("Comma ( , )"), QChar(FieldSeparator::Comma));
  m_separator->addItem(QStringLiteral("Semicolon ( ; )"), QChar(FieldSeparator::Semicolon));
  m_separator->addItem(QStringLiteral("Tab"), QChar(FieldSeparator::Tab));
  m_separator->setAccessibleName(QStringLiteral("Fields separated by"));
  // Stays disabled until showTextSplit finds a text file.
  m_separator->setEnabled(false);
  separatorLabel->setBuddy(m_separator);
  // activated fires only on the user's choice, so setCurrentIndex in showTextSplit never starts
  // another split.
  connectGuarded(m_dialogs, m_separator, &QComboBox::activated, this,
                 &TFileUtilitiesForm::SeparatorChoiceChanged);
  separatorRow->addWidget(separatorLabel);
  separatorRow->addWidget(m_separator);
  separatorRow->addStretch();
  m_previewNote = new QLabel(page);
  m_previewNote->setObjectName(QStringLiteral("PreviewNote"));
  m_previewNote->setWordWrap(true);
  m_previewNote->setStyleSheet(QString::fromLatin1(Maroon));
  m_previewNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_previewNote->hide();
  // Column 0 holds the field number from 1, column 1 the text. One whole row is selected at a
  // time, and its index is the field number that LinkButtonClick links.
  m_preview = new QTableWidget(0, 2, page);
  m_preview->setObjectName(QStringLiteral("PreviewGrid"));
  m_preview->setAccessibleName(QStringLiteral("Import preview"));
  m_preview->horizontalHeader()->hide();
  m_preview->verticalHeader()->hide();
  m_preview->setColumnWidth(0, 30);
  m_preview->horizontalHeader()->setStretchLastSection(true);
  m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_preview->setSelectionMode(QAbstractItemView::SingleSelection);
  m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);
  m_previewLabel->setBuddy(m_preview);
  m_previewLabel->setEnabled(false);
  middle->addLayout(separatorRow);
  middle->addWidget(m_previewLabel);
  middle->addWidget(m_preview, 1);
  middle->addWidget(m_previewNote);
  row->addLayout(middle, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  right->addWidget(new QLabel(QStringLiteral("4. Click a Button to Make a Link"), page));
  // The lambda captures `link` by value, so each button toggles its own guest field. Buttons stay
  // disabled until a file is read.
  for (int link = 0; link < ImportLinks::Count; ++link) {
    m_links[link] = button(QString(), QStringLiteral("LinkButton%1").arg(link + 1), page);
    m_links[link]->setEnabled(false);
    connectGuarded(m_dialogs, m_links[link], &QPushButton::clicked, this,
                   [this, link] { LinkButtonClick(link); });
    showLink(link);
    right->addWidget(m_links[link]);
  }
  right->addSpacing(8);
  QPushButton* done =
      button(QStringLiteral("5. &Done - Import New Data"), QStringLiteral("DoneButton"), page);
  connectGuarded(m_dialogs, done, &QPushButton::clicked, this,
                 &TFileUtilitiesForm::DoneButtonClick);
  right->addWidget(done);
  right->addStretch();
  row->addLayout(right);
  return page;
}

// Showing the form again does not change the current tab, so no currentChanged arrives. This call
// reruns the tab's setup for the tab already shown.
void TFileUtilitiesForm::pageShown() { subPageChanged(m_pages->currentIndex()); }

// The backup tab refreshes the calendar's lists; the merge tab forgets the chosen merge file.
// Other tabs need nothing.
void TFileUtilitiesForm::subPageChanged(int index) {
  if (index == BackupPage)
    m_calendar->refreshLists(); // the events' captions may have changed elsewhere
  if (index != MergePage)
    return;
  // A merge file is chosen anew each time the page is shown.
  m_mergeFile.clear();
  // Test and merge stay disabled until a file is picked again.
  m_testMerge->setEnabled(false);
  m_merge->setEnabled(false);
}

// --- Backup and restore --------------------------------------------------------------------

QString TFileUtilitiesForm::backupFolder() {
  // Returns the absolute folder only when the stored path, trimmed, is an existing directory.
  // Otherwise it warns, offers a folder dialog, stores the choice, and still returns empty, so the
  // caller stops and the user presses the button again.
  const QString path =
      m_settings.isOpen() ? m_settings.asString(BackupPathField).trimmed() : QString();
  if (!path.isEmpty() && QFileInfo(path).isDir())
    return QFileInfo(path).absoluteFilePath();
  m_dialogs.message(notAFolderMessage(path), QStringLiteral("Backup Path"), Dialogs::Buttons::Ok,
                    Dialogs::Icon::Warning);
  const QString chosen = m_dialogs.existingDirectory(QStringLiteral("Backup to/Restore from Path"),
                                                     QDir::homePath(), this);
  // A cancelled dialog, or a settings table that is not open, leaves the stored path as it was.
  // The choice is stored with native separators.
  if (!chosen.isEmpty() && m_settings.isOpen()) {
    m_settings.edit();
    m_settings.setString(BackupPathField, QDir::toNativeSeparators(chosen));
    m_settings.post();
  }
  return QString();
}

// Every backup and merge save goes through here, so the open tables are saved before the folder is
// checked.
QString TFileUtilitiesForm::savedAndBackupFolder() {
  // What is copied is what is on disk: the open tables are saved first.
  if (m_program.closingSave)
    m_program.closingSave();
  return backupFolder();
}

// Runs `work` and reports a FilesError in a warning box under `caption`, returning false. Other
// exceptions go on to the caller.
bool TFileUtilitiesForm::succeeds(const QString& caption, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const FilesError& error) {
    m_dialogs.message(error.message(), caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return false;
  }
}

// Backs up or restores the data files with the chosen plan, then restarts the program.
void TFileUtilitiesForm::BackupRestoreButtonClick() {
  const QString folder = savedAndBackupFolder();
  if (folder.isEmpty())
    return;
  // Falls back to BackupAll if no choice is checked; the loop keeps the last checked index.
  BackupChoice choice = BackupChoice::BackupAll;
  for (int i = 0; i < BackupChoiceCount; ++i)
    if (m_choices[i]->isChecked())
      choice = BackupChoice(i);
  // A restore goes on only after an explicit Yes. Any other answer returns before anything is
  // copied.
  if (isRestore(choice) &&
      m_dialogs.message(QStringLiteral("Notice: You are about to overwrite existing data "
                                       "file(s)\n\nDo you want to continue?"),
                        QStringLiteral("Overwrite Existing File(s)"), Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
    return;

  // tablesClosed records whether the callback closed the program's tables. That happens only for a
  // restore with closeTables set, and after a failure it decides between going on working and
  // restarting.
  bool tablesClosed = false;
  // Set to the plan's item count before copying, so the success message reports how many items the
  // plan holds.
  qsizetype copied = 0;
  try {
    const BackupPlan plan = BackupPlan::make(choice, m_dataDirectory, folder);
    copied = plan.items().size();
    // Made inside the try, so the window is destroyed before the catch shows its message box.
    ProgressWindow progress(isRestore(choice) ? QStringLiteral("Restoring data files...")
                                              : QStringLiteral("Backing up data files..."),
                            m_progressDelay, this);
    // The callback closes the open tables for a restore and records that it did.
    const bool done = copyPlan(plan.items(), progress, [&] {
      if (isRestore(choice) && m_program.closeTables) {
        tablesClosed = true;
        m_program.closeTables();
      }
    });
    if (!done)
      return; // cancelled: nothing changed
  } catch (const FilesError& error) {
    m_dialogs.message(error.message(), backupChoiceCaption(choice), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
    if (!tablesClosed)
      return; // the old files are in place and still open; go on working
    // The tables are closed but the copy failed. There is no success message, and the restart
    // below reopens the program with the files now in place.
    copied = 0;
  }
  // Only a full backup reports a count. Every other choice goes straight to the restart.
  if (choice == BackupChoice::BackupAll && copied > 0)
    m_dialogs.message(backupDoneMessage(copied, folder), backupChoiceCaption(choice),
                      Dialogs::Buttons::Ok, Dialogs::Icon::Information);
  // Reached after every finished copy, and after a failed one once the tables are closed.
  if (m_program.restart)
    m_program.restart(m_dataDirectory);
}

// Copies the program's files to the backup folder and restarts only when the copy ran to the end.
void TFileUtilitiesForm::BackupProgramButtonClick() {
  const QString folder = savedAndBackupFolder();
  if (folder.isEmpty())
    return;
  bool copied = false;
  const bool ok = succeeds(QStringLiteral("Backup Program Files"), [&] {
    ProgressWindow progress(QStringLiteral("Copying the program files..."), m_progressDelay, this);
    // copyPlan returns false when the user stops it.
    copied = copyPlan(programFilesPlan(m_program.programPath, folder), progress);
  });
  if (!ok || !copied)
    return; // failed (and said so) or cancelled
  if (m_program.restart)
    m_program.restart(m_dataDirectory);
}

void TFileUtilitiesForm::ExportButtonClick() {
  // An empty or blank name does nothing, without a message.
  const QString name = m_exportFile->text().trimmed();
  if (name.isEmpty())
    return;
  // A relative name is taken from the data directory; `VOWCRAFT.CSV`, for example, becomes a file
  // in that directory. An absolute name such as C:\DATA\VOWCRAFT.CSV keeps its place.
  const QString path = QDir(m_dataDirectory).absoluteFilePath(QDir::fromNativeSeparators(name));
  // Asks only when the file exists. Any answer but Yes stops the export.
  if (QFileInfo::exists(path) &&
      m_dialogs.message(QStringLiteral("Overwrite Existing File?"),
                        QStringLiteral("Export Guest List"), Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  if (succeeds(QStringLiteral("Export Guest List"), [&] {
        WaitCursor wait;
        exportGuests(m_guests, path);
      }))
    m_dialogs.message(ExportCompleteMessage);
}

// --- Merge -----------------------------------------------------------------------------------

void TFileUtilitiesForm::SaveMergeButtonClick() {
  // Saves the open tables, then writes the merge archive into the backup folder. write returns the
  // archive's path, which the message shows.
  const QString folder = savedAndBackupFolder();
  if (folder.isEmpty())
    return;
  QString archive;
  if (succeeds(QStringLiteral("Merge Guest List Data"), [&] {
        WaitCursor wait;
        archive = mergearchive::write(m_guests.filePath(), folder);
      }))
    m_dialogs.message(
        QStringLiteral("Merge data saved to %1").arg(QDir::toNativeSeparators(archive)));
}

// Remembers the chosen archive as an absolute path and enables the test and merge buttons.
void TFileUtilitiesForm::SelectMergeButtonClick() {
  const QString file =
      m_dialogs.openFileName(QStringLiteral("Select Merge.zip File"), m_dataDirectory,
                             QStringLiteral("Merge.zip (*.zip *.ZIP)"), this);
  if (file.isEmpty())
    return;
  m_mergeFile = QFileInfo(file).absoluteFilePath();
  m_testMerge->setEnabled(true);
  m_merge->setEnabled(true);
  m_mergePath->setText(QStringLiteral("Merge Path: ") + QDir::toNativeSeparators(m_mergeFile));
}

// Runs a merge from the chosen archive, as a test when `testRun` is true, and fills the two lists
// from its outcome.
void TFileUtilitiesForm::runMerge(bool testRun) {
  // The lists are emptied first, so any stop below leaves them empty.
  m_added->clear();
  m_listed->clear();
  if (m_mergeFile.isEmpty()) {
    m_dialogs.message(NoMergeFileMessage);
    return;
  }
  const QString caption = QStringLiteral("Merge Guest List Data");
  // Extracts the archive's guest table into the data directory under MergeTableName; the Table
  // below opens it from there.
  if (!succeeds(caption, [&] {
        mergearchive::extractGuestTable(
            m_mergeFile, QDir(m_dataDirectory).filePath(mergearchive::MergeTableName));
      }))
    return;

  Table mergeTable;
  // Takes the guest table's date format for the merge table.
  mergeTable.setDateFormat(m_guests.dateFormat());
  mergeTable.setDatabaseName(m_dataDirectory);
  mergeTable.setTableName(mergearchive::MergeTableName);
  MergeOutcome outcome;
  {
    // This scope ends before any message box, so the busy guard and the wait cursor are released
    // first.
    BusyGuard busy(m_state); // change handlers of other screens stay out of the way
    WaitCursor wait;
    try {
      mergeTable.open();
      ProgressWindow progress(testRun ? QStringLiteral("Testing the merge...")
                                      : QStringLiteral("Merging guests..."),
                              m_progressDelay, this);
      // guestScroll is true only while mergeGuests runs; the catch sets it back to false as well.
      m_state.guestScroll = true;
      outcome = mergeGuests(
          m_guests, m_state, mergeTable, testRun, progress, [this](const QString& text) {
            return m_dialogs.message(text, IllegalCharacterCaption, Dialogs::Buttons::YesNo,
                                     Dialogs::Icon::Question) == Dialogs::Answer::Yes;
          });
      m_state.guestScroll = false;
    } catch (const StoreError& error) {
      m_state.guestScroll = false;
      mergeTable.close();
      m_dialogs.message(error.message(), caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      return;
    }
    // Closing here, and in the catch, leaves the merge table closed on both paths.
    mergeTable.close();
  }
  // The checks run in order: refused, too many guests, cancelled. The lists are filled only when
  // none of them applies.
  if (outcome.refused) {
    m_dialogs.message(IncompatibleMergeMessage);
    return;
  }
  if (outcome.tooManyGuests > 0) {
    m_dialogs.message(tooManyMergeGuestsMessage(m_mergeFile, outcome.tooManyGuests), caption,
                      Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  if (outcome.cancelled)
    return;
  m_added->addItems(outcome.added);
  m_listed->addItems(outcome.listed);
  m_dialogs.message(testRun ? QStringLiteral("Test Merge Complete")
                            : QStringLiteral("Merge Complete"));
}

// --- Import ----------------------------------------------------------------------------------

void TFileUtilitiesForm::showLink(int link) {
  QPushButton* b = m_links[link];
  b->setText(m_importLinks.caption(link));
  b->setAccessibleName(b->text());
  b->setStyleSheet(m_importLinks.isLinked(link) ? QString::fromLatin1(LinkedColours) : QString());
}

// Links and the record position are reset before the dialog opens. This holds even when the dialog
// is cancelled.
void TFileUtilitiesForm::SelectImportButtonClick() {
  m_importLinks.clear();
  for (int link = 0; link < ImportLinks::Count; ++link)
    showLink(link);
  m_record = 0;
  ImportFormat format = ImportFormat::Text;
  for (int i = 0; i < 3; ++i)
    if (m_formats[i]->isChecked())
      format = ImportFormat(i);
  // The Text filter lists all files first, since such files may have any extension. DBase and
  // FoxPro both filter *.dbf.
  const QString filter =
      format == ImportFormat::Text
          ? QStringLiteral("ASCII Quote-Comma Delimited (*.* *);;CSV files (*.csv *.CSV)")
      : format == ImportFormat::DBase ? QStringLiteral("DBase (*.dbf *.DBF)")
                                      : QStringLiteral("FoxPro (*.dbf *.DBF)");
  const QString file = m_dialogs.openFileName(QStringLiteral("2. Select Import Database File"),
                                              m_dataDirectory, filter, this);
  // The dialog returns an empty name when the user cancels it.
  if (file.isEmpty())
    return;
  const QString name = QDir::toNativeSeparators(file);
  try {
    if (format == ImportFormat::Text) {
      // A long file is read with the progress window, so it can be stopped.
      WaitCursor wait;
      ProgressWindow progress(QStringLiteral("Reading %1...").arg(QFileInfo(file).fileName()),
                              m_progressDelay, this);
      // Returns null when the user stops the reading. It throws FilesError when the file cannot be
      // read, is too large, or passes a record limit.
      std::unique_ptr<TextImportFile> text = TextImportFile::read(file, progress);
      if (!text) {
        forgetImportFile(QStringLiteral("Reading %1 was cancelled.").arg(name));
        return;
      }
      // The raw pointer is taken before the move. The object stays where it is, so m_textFile
      // equals m_source.get() for a text file and is null otherwise.
      m_textFile = text.get();
      m_source = std::move(text);
    } else {
      m_source = std::make_unique<DbaseTable>(file);
      m_textFile = nullptr;
    }
  } catch (const FilesError& error) {
    // An error drops any file shown before. The note stays empty because the message box reports
    // the error.
    forgetImportFile(QString());
    m_dialogs.message(error.message(), QStringLiteral("Import Guest List"), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
    return;
  }
  showTextSplit();
  showImportRecord();
  for (QPushButton* link : m_links)
    link->setEnabled(true);
  m_previewLabel->setEnabled(true);
  m_previous->show();
  m_next->show();
}

// Returns the import page to its state before any file was read. A non-empty `note` is shown under
// the preview.
void TFileUtilitiesForm::forgetImportFile(const QString& note) {
  m_source.reset();
  m_textFile = nullptr;
  m_preview->setRowCount(0);
  m_separator->setEnabled(false);
  for (QPushButton* link : m_links)
    link->setEnabled(false);
  m_previewLabel->setEnabled(false);
  m_previous->hide();
  m_next->hide();
  m_previewNote->setText(note);
  m_previewNote->setVisible(!note.isEmpty());
}

void TFileUtilitiesForm::showTextSplit() {
  m_separator->setEnabled(m_textFile != nullptr);
  QString note;
  if (m_textFile) {
    m_separator->setCurrentIndex(m_separator->findData(m_textFile->separator()));
    if (const qsizetype line = m_textFile->unclosedQuoteLine(); line > 0)
      note = QStringLiteral("A quote opened in line %1 is never closed, so everything from there "
                            "to the end of the file is read as one field. Correct the file in a "
                            "text editor and select it again.")
                 .arg(line);
  }
  m_previewNote->setText(note);
  m_previewNote->setVisible(!note.isEmpty());
}

void TFileUtilitiesForm::SeparatorChoiceChanged(int index) {
  if (!m_textFile)
    return;
  const QChar separator = m_separator->itemData(index).toChar();
  // The separator already in use needs no new split.
  if (separator == m_textFile->separator())
    return;
  bool split = false;
  QString refusal;
  {
    // This scope ends before any message box, so the wait cursor and the progress window are gone
    // first.
    WaitCursor wait;
    ProgressWindow progress(QStringLiteral("Reading the fields again..."), m_progressDelay, this);
    try {
      // Returns false when the user stops it and throws FilesError at a limit. Either way `split`
      // stays false and the records remain as they were.
      split = m_textFile->setSeparator(separator, progress);
    } catch (const FilesError& error) {
      refusal = error.message();
    }
  }
  if (!refusal.isEmpty())
    m_dialogs.message(refusal, QStringLiteral("Import Guest List"), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
  if (!split) {
    showTextSplit(); // stopped or refused: the fields stay as they were
    return;
  }
  // The field numbers mean other fields now.
  m_importLinks.clear();
  for (int link = 0; link < ImportLinks::Count; ++link)
    showLink(link);
  // The new split may hold fewer records. Record 40 of 10 becomes 9, and with no records std::max
  // keeps it at 0.
  m_record = std::clamp(m_record, 0, std::max(0, m_source->recordCount() - 1));
  showTextSplit();
  showImportRecord();
}

void TFileUtilitiesForm::showImportRecord() {
  const QStringList fields = m_source ? m_source->fields(m_record) : QStringList();
  // The row selected before is read first, because setRowCount can change it. It is selected again
  // when the new record has that many fields.
  const int selected = m_preview->currentRow();
  m_preview->setRowCount(int(fields.size()));
  for (int row = 0; row < fields.size(); ++row) {
    m_preview->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    m_preview->setItem(row, 1, new QTableWidgetItem(previewText(fields[row])));
  }
  if (selected >= 0 && selected < fields.size())
    m_preview->selectRow(selected);
}

void TFileUtilitiesForm::NextButtonClick() {
  if (!m_source)
    return;
  // Only a text file beeps at the last record; a dBase table stays on its last record silently.
  if (m_record + 1 < m_source->recordCount()) {
    ++m_record;
  } else if (m_textFile) {
    QApplication::beep(); // past the last line: stay on it
  }
  showImportRecord();
}

void TFileUtilitiesForm::PreviousButtonClick() {
  // Stops at record 0 without a beep.
  if (m_record > 0)
    --m_record;
  showImportRecord();
}

void TFileUtilitiesForm::LinkButtonClick(int link) {
  const QList<QTableWidgetItem*> selected = m_preview->selectedItems();
  const int row = selected.isEmpty() ? -1 : selected.first()->row();
  // Undoing a link needs no selection. Making one needs a selected row, and otherwise the button
  // only beeps.
  if (!m_importLinks.isLinked(link) && row < 0) {
    QApplication::beep(); // no field chosen in the preview
    return;
  }
  m_importLinks.toggle(link, row);
  showLink(link);
}

void TFileUtilitiesForm::DoneButtonClick() {
  // Nothing is imported without an open file and at least one linked guest field.
  if (!m_importLinks.anyLinked() || !m_source) {
    m_dialogs.message(NothingToLinkMessage);
    return;
  }
  ImportOutcome outcome;
  {
    // This scope ends before the messages, so the busy guard, the wait cursor and the progress
    // window are gone first.
    BusyGuard busy(m_state); // change handlers of other screens stay out of the way
    WaitCursor wait;
    try {
      ProgressWindow progress(QStringLiteral("Importing guests..."), m_progressDelay, this);
      // Every record of the source is added to `m_guests` through the links. A StoreError stops
      // the import and is reported in the catch.
      outcome = importGuests(m_guests, m_state, *m_source, m_importLinks, progress);
    } catch (const StoreError& error) {
      m_dialogs.message(error.message(), QStringLiteral("Import Guest List"), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Warning);
      return;
    }
  }
  // The completion message appears only when the user did not stop the import.
  if (!outcome.cancelled)
    m_dialogs.message(ImportCompleteMessage);
}
