// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backuppanel.h"

#include "files/fileserror.h"
#include "files/guestexport.h"
#include "files/progresswindow.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/waitcursor.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace fileutilities;

// Builds the page top to bottom: the backup section, then the export section, then a stretch that
// takes the spare height so both boxes keep their natural size.
BackupPanel::BackupPanel(const QString& dataDirectory, Table& settings, Table& guests,
                         Dialogs& dialogs, const ProgramControl& program, QWidget* parent)
    : QWidget(parent), m_dataDirectory(dataDirectory), m_settings(settings), m_guests(guests),
      m_dialogs(dialogs), m_program(program) {
  setObjectName(QStringLiteral("BackupPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->addWidget(createBackupSection());
  column->addWidget(createExportSection());
  column->addStretch();
}

QWidget* BackupPanel::createBackupSection() {
  auto* backup = new QGroupBox(QStringLiteral("Backup/Restore Data Files"), this);
  backup->setObjectName(QStringLiteral("BackupRestoreSection"));
  auto* backupRow = new QHBoxLayout(backup);

  auto* left = new QVBoxLayout;
  auto* pathLabel = new QLabel(QStringLiteral("Backup to/Restore from Path"), backup);
  QLineEdit* path =
      createBackupPathBox(m_settings, m_dialogs, QStringLiteral("BackupPathEdit"), backup);
  pathLabel->setBuddy(path);
  left->addWidget(pathLabel);
  left->addWidget(path);
  auto* choices = new QGroupBox(QStringLiteral("Backup / Restore"), backup);
  choices->setObjectName(QStringLiteral("BackupRestoreGroup"));
  auto* choiceColumn = new QVBoxLayout(choices);
  choiceColumn->setSpacing(0);
  auto* choiceGroup = new QButtonGroup(choices);
  for (int i = 0; i < BackupChoiceCount; ++i) {
    auto* radio = new QRadioButton(backupChoiceCaption(BackupChoice(i)), choices);
    radio->setObjectName(QStringLiteral("BackupChoice%1").arg(i));
    // The first two choices (BackupAll and RestoreAll) get the Red style and the five single-part
    // restores get Green, following the enum order that backupChoiceCaption and the loop index
    // share.
    radio->setStyleSheet(QString::fromLatin1(i < 2 ? Red : Green));
    choiceGroup->addButton(radio, i);
    choiceColumn->addWidget(radio);
    // m_choices keeps the buttons by index so backupOrRestore can read the ticked one back as a
    // BackupChoice without going through the button group.
    m_choices[i] = radio;
  }
  // BackupAll is ticked at start, so a press with no other choice made takes a backup and never
  // overwrites data.
  m_choices[0]->setChecked(true);
  left->addWidget(choices);
  left->addStretch();
  backupRow->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  QPushButton* now = button(QStringLiteral("Backup / Restore Data Now"),
                            QStringLiteral("BackupRestoreButton"), backup);
  now->setStyleSheet(QStringLiteral("QPushButton { color: red; font-weight: bold; }"));
  connectGuarded(m_dialogs, now, &QPushButton::clicked, this, &BackupPanel::backupOrRestore);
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
  connectGuarded(m_dialogs, program, &QPushButton::clicked, this, &BackupPanel::backupProgramFiles);
  right->addWidget(program);
  backupRow->addLayout(right, 1);
  return backup;
}

QWidget* BackupPanel::createExportSection() {
  auto* exportBox = new QGroupBox(
      QStringLiteral("Export Guest List Data to an ASCII comma-quote delimited file"), this);
  exportBox->setObjectName(QStringLiteral("ExportSection"));
  auto* exportGrid = new QGridLayout(exportBox);
  auto* hint = new QLabel(QStringLiteral("Enter Path and File Name, e.g., C:\\DATA\\VOWCRAFT.CSV"),
                          exportBox);
  m_exportFile = new QLineEdit(DefaultExportFileName, exportBox);
  m_exportFile->setObjectName(QStringLiteral("ExportFileEdit"));
  hint->setBuddy(m_exportFile);
  QPushButton* exportButton =
      button(QStringLiteral("&Export Guest List Data"), QStringLiteral("ExportButton"), exportBox);
  connectGuarded(m_dialogs, exportButton, &QPushButton::clicked, this,
                 &BackupPanel::exportGuestList);
  exportGrid->addWidget(hint, 0, 0);
  exportGrid->addWidget(m_exportFile, 1, 0);
  exportGrid->addWidget(exportButton, 1, 1);
  exportGrid->addWidget(
      note(QStringLiteral("Note: Excel can directly import files with CSV extension"), exportBox),
      2, 0, 1, 2);
  exportGrid->setColumnStretch(0, 1);
  return exportBox;
}

void BackupPanel::backupOrRestore() {
  // An empty folder means savedBackupFolder gave no usable folder, and the run stops before any
  // question is asked.
  const QString folder = savedBackupFolder(m_program, m_settings, m_dialogs, this);
  if (folder.isEmpty())
    return;
  BackupChoice choice = BackupChoice::BackupAll;
  // The button group allows one tick, so at most one index matches; BackupAll stays as the
  // fallback if none is checked.
  for (int i = 0; i < BackupChoiceCount; ++i)
    if (m_choices[i]->isChecked())
      choice = BackupChoice(i);
  // Only restores overwrite the data folder, so only they ask; anything but Yes, including closing
  // the box, ends the run.
  if (isRestore(choice) &&
      m_dialogs.message(QStringLiteral("Notice: You are about to overwrite existing data "
                                       "file(s)\n\nDo you want to continue?"),
                        QStringLiteral("Overwrite Existing File(s)"), Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Warning) != Dialogs::Answer::Yes)
    return;

  // Set only inside beforeSwap, it tells the error handler whether the program's tables have
  // already been closed, because then the program cannot simply carry on.
  bool tablesClosed = false;
  qsizetype copied = 0;
  try {
    const BackupPlan plan = BackupPlan::make(choice, m_dataDirectory, folder);
    // The plan's size is the count reported once copyPlan returns true, since a true return means
    // every item was copied.
    copied = plan.items().size();
    ProgressWindow progress(isRestore(choice) ? QStringLiteral("Restoring data files...")
                                              : QStringLiteral("Backing up data files..."),
                            m_progressDelay, this);
    // copyPlan runs this after all files are staged and before the swap, so the tables are closed
    // only when the restore is about to replace their files; a backup never closes them.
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
    // The tables are closed, so the panel falls through to the restart; a zero count keeps the
    // success message from appearing after a failure.
    copied = 0;
  }
  // Only a backup reports its count; a restore is followed straight by the restart.
  if (choice == BackupChoice::BackupAll && copied > 0)
    m_dialogs.message(backupDoneMessage(copied, folder), backupChoiceCaption(choice),
                      Dialogs::Buttons::Ok, Dialogs::Icon::Information);
  // Both a finished backup and a restore, even a failed restore whose tables were closed, end here
  // with a restart when the program supplies one.
  if (m_program.restart)
    m_program.restart(m_dataDirectory);
}

void BackupPanel::backupProgramFiles() {
  const QString folder = savedBackupFolder(m_program, m_settings, m_dialogs, this);
  if (folder.isEmpty())
    return;
  // Stays false on Cancel, since copyPlan then returns false without throwing; `ok` covers the
  // thrown failures that succeeds reports.
  bool copied = false;
  const bool ok = succeeds(m_dialogs, QStringLiteral("Backup Program Files"), [&] {
    ProgressWindow progress(QStringLiteral("Copying the program files..."), m_progressDelay, this);
    copied = copyPlan(programFilesPlan(m_program.programPath, folder), progress);
  });
  if (!ok || !copied)
    return; // failed (and said so) or cancelled
  if (m_program.restart)
    m_program.restart(m_dataDirectory);
}

void BackupPanel::exportGuestList() {
  const QString name = m_exportFile->text().trimmed();
  if (name.isEmpty())
    return;
  // Backslashes become slashes, then a relative name is resolved against the data folder while an
  // absolute one is kept; for example "VOWCRAFT.CSV" becomes "<data folder>/VOWCRAFT.CSV".
  const QString path = QDir(m_dataDirectory).absoluteFilePath(QDir::fromNativeSeparators(name));
  // Asks only when the file already exists; a No leaves the old file untouched.
  if (QFileInfo::exists(path) &&
      m_dialogs.message(QStringLiteral("Overwrite Existing File?"),
                        QStringLiteral("Export Guest List"), Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  // The completion message is shown only when the export ran without an error.
  if (succeeds(m_dialogs, QStringLiteral("Export Guest List"), [&] {
        WaitCursor wait;
        exportGuests(m_guests, path);
      }))
    m_dialogs.message(ExportCompleteMessage);
}
