// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/fileutilitieskit.h"
#include "shell/pagescreen.h"

#include <QString>

class BackupPanel;
class CalendarExportPanel;
class Clock;
class ContactImportPanel;
class Dialogs;
class MergePanel;
class QTabWidget;
class Table;
class TextImportPanel;
struct AppState;

// The "File Utilities" page: backup and restore with the exports of the guest list and of the
// calendar, the merge of guest lists through Merge.zip, and the import of guests from text
// and dBase files or from an address book's vCard file.
class FileUtilitiesForm : public PageScreen {
  Q_OBJECT

public:
  enum SubPage { BackupPage, MergePage, ImportPage };
  // The tabs of the import page.
  enum ImportTab { TextImportTab, VCardImportTab };

  // `clock` and `currencySymbol` are for the calendar's entries.
  FileUtilitiesForm(const QString& dataDirectory, Table& settings, Table& guests, AppState& state,
                    Dialogs& dialogs, const Clock& clock, const QString& currencySymbol,
                    ProgramControl program, QWidget* parent = nullptr);
  ~FileUtilitiesForm() override;

  void pageShown() override;

  // How long a run goes before its progress window with Cancel appears.
  void setProgressDelay(int milliseconds);

private:
  QWidget* createBackupPage(Table& settings, Table& guests, const Clock& clock,
                            const QString& currencySymbol);
  QWidget* createImportPage(Table& guests, AppState& state);
  void subPageChanged(int index);

  QString m_dataDirectory;
  Dialogs& m_dialogs;
  ProgramControl m_program;

  QTabWidget* m_pages = nullptr;
  BackupPanel* m_backup = nullptr;
  CalendarExportPanel* m_calendar = nullptr;
  MergePanel* m_merge = nullptr;
  TextImportPanel* m_textImport = nullptr;
  ContactImportPanel* m_contacts = nullptr;
};
