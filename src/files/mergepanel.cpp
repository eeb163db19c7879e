// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/mergepanel.h"

#include "files/guestmerge.h"
#include "files/mergearchive.h"
#include "files/progresswindow.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/waitcursor.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace fileutilities;

// Both sections are built at once; the two merge buttons stay disabled until a file is chosen.
MergePanel::MergePanel(const QString& dataDirectory, Table& settings, Table& guests,
                       AppState& state, Dialogs& dialogs, const ProgramControl& program,
                       QWidget* parent)
    : QWidget(parent), m_dataDirectory(dataDirectory), m_settings(settings), m_guests(guests),
      m_state(state), m_dialogs(dialogs), m_program(program) {
  setObjectName(QStringLiteral("MergePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->addWidget(createSaveSection());
  // Stretch 1 gives the merge section, with its two lists, all spare height; the save section
  // keeps its natural size.
  column->addWidget(createMergeSection(), 1);
}

QWidget* MergePanel::createSaveSection() {
  auto* give = new QGroupBox(this);
  give->setObjectName(QStringLiteral("SaveMergeSection"));
  auto* giveGrid = new QGridLayout(give);
  // Row 0 is the note across all three columns. Row 1 holds the label, the path box and the
  // button, and only the path box column stretches.
  giveGrid->addWidget(note(QStringLiteral("This section is used to create the \"Merge.zip\" file "
                                          "which is given to the person maintaining the Master "
                                          "Guest List."),
                           give, Maroon),
                      0, 0, 1, 3);
  auto* pathLabel = new QLabel(QStringLiteral("Save Merge Data Path"), give);
  QLineEdit* path =
      createBackupPathBox(m_settings, m_dialogs, QStringLiteral("MergeSavePathEdit"), give);
  pathLabel->setBuddy(path);
  QPushButton* save = button(QStringLiteral("S&ave Merge Data to Selected Path"),
                             QStringLiteral("SaveMergeButton"), give);
  connectGuarded(m_dialogs, save, &QPushButton::clicked, this, &MergePanel::saveMergeData);
  giveGrid->addWidget(pathLabel, 1, 0);
  giveGrid->addWidget(path, 1, 1);
  giveGrid->addWidget(save, 1, 2);
  giveGrid->setColumnStretch(1, 1);
  return give;
}

QWidget* MergePanel::createMergeSection() {
  auto* take = new QGroupBox(this);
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
  connectGuarded(m_dialogs, select, &QPushButton::clicked, this, &MergePanel::selectMergeFile);
  // Test and real runs share runMerge; only the flag differs.
  connectGuarded(m_dialogs, m_testMerge, &QPushButton::clicked, this, [this] { runMerge(true); });
  connectGuarded(m_dialogs, m_merge, &QPushButton::clicked, this, [this] { runMerge(false); });
  // These stay disabled until selectMergeFile records a file; forgetMergeFile disables them again.
  m_testMerge->setEnabled(false);
  m_merge->setEnabled(false);
  for (QPushButton* b : {select, m_testMerge, m_merge})
    buttons->addWidget(b);
  buttons->addStretch();
  takeColumn->addLayout(buttons);
  m_mergePath = new QLabel(QStringLiteral("Merge Path:"), take);
  m_mergePath->setObjectName(QStringLiteral("MergePathLabel"));
  // The path can be selected and copied but not edited.
  m_mergePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  takeColumn->addWidget(m_mergePath);

  auto* lists = new QGridLayout;
  // Each list gets its caption in the label above it, in the same grid column, and again as its
  // accessible name.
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
  return take;
}

// Only the chosen file and the two buttons are reset. The path label and the lists keep their text
// until the next selection or run.
void MergePanel::forgetMergeFile() {
  m_mergeFile.clear();
  m_testMerge->setEnabled(false);
  m_merge->setEnabled(false);
}

void MergePanel::saveMergeData() {
  // An empty folder means none was chosen or accepted, and nothing is written.
  const QString folder = savedBackupFolder(m_program, m_settings, m_dialogs, this);
  if (folder.isEmpty())
    return;
  QString archive;
  // The message appears only when `succeeds` reports the write went through; `archive` then holds
  // the path that write returned.
  if (succeeds(m_dialogs, QStringLiteral("Merge Guest List Data"), [&] {
        // The wait cursor covers the copy and the zip, and ends with the lambda, before the
        // message box opens.
        WaitCursor wait;
        archive = mergearchive::write(m_guests.filePath(), folder);
      }))
    m_dialogs.message(
        QStringLiteral("Merge data saved to %1").arg(QDir::toNativeSeparators(archive)));
}

void MergePanel::selectMergeFile() {
  const QString file =
      m_dialogs.openFileName(QStringLiteral("Select Merge.zip File"), m_dataDirectory,
                             QStringLiteral("Merge.zip (*.zip *.ZIP)"), this);
  if (file.isEmpty())
    return;
  // Stored as an absolute path, so later runs do not depend on the working folder.
  m_mergeFile = QFileInfo(file).absoluteFilePath();
  m_testMerge->setEnabled(true);
  m_merge->setEnabled(true);
  m_mergePath->setText(QStringLiteral("Merge Path: ") + QDir::toNativeSeparators(m_mergeFile));
}

void MergePanel::runMerge(bool testRun) {
  // Both lists are cleared first, so a failed, refused or cancelled run never shows an earlier
  // run's guests.
  m_added->clear();
  m_listed->clear();
  // With no file chosen, a run only shows a message.
  if (m_mergeFile.isEmpty()) {
    m_dialogs.message(NoMergeFileMessage);
    return;
  }
  const QString caption = QStringLiteral("Merge Guest List Data");
  // The archive's guest table is unpacked into the data folder as MergeG.dat, replacing any
  // earlier one. On failure the error has been shown, and nothing is merged.
  if (!succeeds(m_dialogs, caption, [&] {
        mergearchive::extractGuestTable(
            m_mergeFile, QDir(m_dataDirectory).filePath(mergearchive::MergeTableName));
      }))
    return;

  // A second table on the unpacked file, given the guest list's date format so dates read the same
  // in both tables.
  Table mergeTable;
  mergeTable.setDateFormat(m_guests.dateFormat());
  mergeTable.setDatabaseName(m_dataDirectory);
  mergeTable.setTableName(mergearchive::MergeTableName);
  MergeOutcome outcome;
  {
    BusyGuard busy(m_state); // change handlers of other screens stay out of the way
    WaitCursor wait;
    try {
      // Both open and mergeGuests may throw StoreError. The table is closed on that path too
      // before the warning appears.
      mergeTable.open();
      // The progress window lives inside the try block, so it is gone before any message box
      // below.
      ProgressWindow progress(testRun ? QStringLiteral("Testing the merge...")
                                      : QStringLiteral("Merging guests..."),
                              m_progressDelay, this);
      outcome = mergeGuests(
          m_guests, m_state, mergeTable, testRun, progress, [this](const QString& text) {
            // The yes/no question about illegal characters returns true to mergeGuests only when
            // the answer is Yes.
            return m_dialogs.message(text, IllegalCharacterCaption, Dialogs::Buttons::YesNo,
                                     Dialogs::Icon::Question) == Dialogs::Answer::Yes;
          });
    } catch (const StoreError& error) {
      mergeTable.close();
      m_dialogs.message(error.message(), caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      return;
    }
    mergeTable.close();
  }
  // Outcomes are checked in order: refused, then too many guests, then cancelled. Only a run that
  // passes all three fills the lists and reports completion.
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
