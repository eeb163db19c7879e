// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/backup.h"
#include "files/fileutilitieskit.h"

#include <QWidget>

#include <array>

class Dialogs;
class QLineEdit;
class QRadioButton;
class Table;

// "Backup/Restore Data Files" with the backup path, the five choices (`BackupChoice0` ...)
// and "Backup / Restore Data Now" (`BackupRestoreButton`), "Backup Program Files"
// (`BackupProgramButton`), and the guest list's export (`ExportFileEdit`, `ExportButton`).
class BackupPanel : public QWidget {
  Q_OBJECT

public:
  BackupPanel(const QString& dataDirectory, Table& settings, Table& guests, Dialogs& dialogs,
              const ProgramControl& program, QWidget* parent = nullptr);

  // How long a run goes before its progress window with Cancel appears.
  void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

private:
  QWidget* createBackupSection();
  QWidget* createExportSection();

  // "Backup / Restore Data Now": the choice ticked, then the program starts again.
  void backupOrRestore();
  void backupProgramFiles();
  void exportGuestList();

  QString m_dataDirectory;
  Table& m_settings;
  Table& m_guests;
  Dialogs& m_dialogs;
  const ProgramControl& m_program;
  std::array<QRadioButton*, BackupChoiceCount> m_choices{};
  QLineEdit* m_exportFile = nullptr;
  int m_progressDelay = 500;
};
