// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/fileutilitieskit.h"

#include <QWidget>

class Dialogs;
class QLabel;
class QListWidget;
class QPushButton;
class Table;
struct AppState;

// The merge of guest lists: "Save Merge Data" (`SaveMergeButton`) writes Merge.zip for the
// keeper of the master list, who selects it (`SelectMergeButton`) and runs the merge, as a
// test (`TestMergeButton`) or for real (`MergeButton`); the guests it added and those already
// listed show in `NewGuestsList` and `ListedGuestsList`.
class MergePanel : public QWidget {
  Q_OBJECT

public:
  MergePanel(const QString& dataDirectory, Table& settings, Table& guests, AppState& state,
             Dialogs& dialogs, const ProgramControl& program, QWidget* parent = nullptr);

  // A merge file is chosen anew each time the page is shown.
  void forgetMergeFile();

  // How long a run goes before its progress window with Cancel appears.
  void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

private:
  QWidget* createSaveSection();
  QWidget* createMergeSection();

  void saveMergeData();
  void selectMergeFile();
  void runMerge(bool testRun);

  QString m_dataDirectory;
  Table& m_settings;
  Table& m_guests;
  AppState& m_state;
  Dialogs& m_dialogs;
  const ProgramControl& m_program;
  QPushButton* m_testMerge = nullptr;
  QPushButton* m_merge = nullptr;
  QLabel* m_mergePath = nullptr;
  QListWidget* m_added = nullptr;
  QListWidget* m_listed = nullptr;
  QString m_mergeFile;
  int m_progressDelay = 500;
};
