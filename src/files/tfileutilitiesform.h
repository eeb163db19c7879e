// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/backup.h"
#include "files/guestimport.h"
#include "shell/pagescreen.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class CalendarExportPanel;
class Clock;
class ContactImportPanel;
class Dialogs;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class Table;
class TextImportFile;
struct AppState;

// What the file utilities ask of the rest of the program, so that tests can stand in for it.
struct ProgramControl {
  std::function<void()> closingSave; // posts every pending edit
  std::function<void()> closeTables; // before restored files replace the open ones
  // Starts the program again in the data folder and ends this run.
  std::function<void(const QString& dataDirectory)> restart;
  QString programPath; // what "Backup Program Files" copies
};

// The "File Utilities" page: backup and restore with the exports of the guest list and of the
// calendar, the merge of guest lists through Merge.zip, and the import of guests from text
// and dBase files or from an address book's vCard file.
class TFileUtilitiesForm : public PageScreen {
  Q_OBJECT

public:
  enum SubPage { BackupPage, MergePage, ImportPage };
  // The tabs of the import page.
  enum ImportTab { TextImportTab, VCardImportTab };
  enum class ImportFormat { Text, DBase, FoxPro };

  // `clock` and `currencySymbol` are for the calendar's entries.
  TFileUtilitiesForm(const QString& dataDirectory, Table& settings, Table& guests, AppState& state,
                     Dialogs& dialogs, const Clock& clock, const QString& currencySymbol,
                     ProgramControl program, QWidget* parent = nullptr);
  ~TFileUtilitiesForm() override;

  void pageShown() override;

  // Backup / restore page.
  void BackupRestoreButtonClick();
  void BackupProgramButtonClick();
  void ExportButtonClick();
  // Merge page.
  void SaveMergeButtonClick();
  void SelectMergeButtonClick();
  void TestMergeButtonClick() { runMerge(true); }
  void MergeButtonClick() { runMerge(false); }
  // Import page.
  void SelectImportButtonClick();
  void NextButtonClick();
  void PreviousButtonClick();
  void LinkButtonClick(int link);
  void DoneButtonClick();

  int importRecord() const { return m_record; }

  // How long a run goes before its progress window with Cancel appears.
  void setProgressDelay(int milliseconds);

private:
  QWidget* createBackupPage(const Clock& clock, const QString& currencySymbol);
  QWidget* createMergePage();
  QWidget* createImportPage();
  QWidget* createTextImportPage();
  QLineEdit* createBackupPathBox(QWidget* parent, const QString& name);

  // The backup path when it is a folder here; otherwise the user is told and may choose one.
  QString backupFolder();
  // The open tables saved, then the backup folder (empty when there is none yet).
  QString savedAndBackupFolder();
  // Runs a step of the file utilities; a FilesError is shown under the caption: false.
  bool succeeds(const QString& caption, const std::function<void()>& work);
  void runMerge(bool testRun);
  void showImportRecord();
  // Chooses the file's separator and the note under the preview after a text is split.
  void showTextSplit();
  void SeparatorChoiceChanged(int index);
  void forgetImportFile(const QString& note);
  void showLink(int link);
  void subPageChanged(int index);

  QString m_dataDirectory;
  Table& m_settings;
  Table& m_guests;
  AppState& m_state;
  Dialogs& m_dialogs;
  ProgramControl m_program;

  QTabWidget* m_pages = nullptr;
  std::array<QRadioButton*, BackupChoiceCount> m_choices{};
  QLineEdit* m_exportFile = nullptr;
  CalendarExportPanel* m_calendar = nullptr;
  QPushButton* m_testMerge = nullptr;
  QPushButton* m_merge = nullptr;
  QLabel* m_mergePath = nullptr;
  QListWidget* m_added = nullptr;
  QListWidget* m_listed = nullptr;
  QString m_mergeFile;

  std::array<QRadioButton*, 3> m_formats{};
  QLabel* m_previewLabel = nullptr;
  QTableWidget* m_preview = nullptr;
  std::array<QPushButton*, ImportLinks::Count> m_links{};
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
  QComboBox* m_separator = nullptr;
  QLabel* m_previewNote = nullptr;
  ContactImportPanel* m_contacts = nullptr;
  std::unique_ptr<ImportSource> m_source;
  TextImportFile* m_textFile = nullptr; // m_source when it is a text file
  ImportLinks m_importLinks;
  int m_record = 0;
  int m_progressDelay = 500;
};
