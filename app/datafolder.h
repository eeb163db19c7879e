// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Which folder the program keeps its tables in. In order: the folder named by --data, the
// one named by VOWCRAFT_DATA, the working folder when it already holds Vowcraft's data (a
// start from a terminal in that folder), and otherwise ~/Vowcraft (a start from the menu,
// whose working folder is the home folder or /).
struct DataFolderChoice {
  enum class Source { Option, Environment, WorkingFolder, Default };

  QString path; // absolute and clean
  Source source = Source::Default;

  static DataFolderChoice choose(const QString& option, const QString& environment,
                                 const QString& workingFolder, const QString& home);
};

// True when `folder` holds the settings or guest table of a previous run.
bool holdsVowcraftData(const QString& folder);

// Creates the folder when it is missing and checks that tables can be written in it.
// Returns the message for the user, empty when the folder is fit to use.
QString prepareDataFolder(const QString& path);

// Whether the disk holding `folder` has no room left for the few bytes of a table's write.
bool isDiskFull(const QString& folder);
// The message of a start on a full disk.
QString diskFullMessage(const QString& folder);
