// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Table;

// What the file utilities ask of the rest of the program, so that tests can stand in for it.
struct ProgramControl {
  std::function<void()> closingSave; // posts every pending edit
  std::function<void()> closeTables; // before restored files replace the open ones
  // Starts the program again in the data folder and ends this run.
  std::function<void(const QString& dataDirectory)> restart;
  QString programPath; // what "Backup Program Files" copies
};

// What the panels of the "File Utilities" page share.
namespace fileutilities {

inline const char* const Red = "color: rgb(255, 0, 0);";
inline const char* const Green = "color: rgb(0, 128, 0);";
inline const char* const Maroon = "color: rgb(128, 0, 0);";
inline const char* const Navy = "color: rgb(0, 0, 128);";

// A word-wrapped label, in `style` when given.
QLabel* note(const QString& text, QWidget* parent, const char* style = nullptr);
QPushButton* button(const QString& text, const QString& objectName, QWidget* parent);

// The settings' backup path in a box, bound to the settings when they hold it.
QLineEdit* createBackupPathBox(Table& settings, Dialogs& dialogs, const QString& objectName,
                               QWidget* parent);

// The open tables saved (what is copied is what is on disk), then the backup path when it is
// a folder here. Otherwise the user is told and may choose a folder for the next time: empty.
QString savedBackupFolder(const ProgramControl& program, Table& settings, Dialogs& dialogs,
                          QWidget* parent);

// Runs a step of the file utilities; a FilesError is told under `caption`: false.
bool succeeds(Dialogs& dialogs, const QString& caption, const std::function<void()>& work);

} // namespace fileutilities
