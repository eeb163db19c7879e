// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class AppContext;
class MainWindow;
class SplashWindow;

// The program's start: date format, data folder, installation files, main window,
// settings record and cover names, in that order.
class Startup {
public:
  // The working directory as an absolute path; empty when it cannot be read.
  static QString workingDataDirectory();

  // Starts the program on `dataDirectory` (empty: the folder could not be read, which is
  // reported and ends the start). Returns the shown main window, or nullptr. Store and file
  // errors are thrown to the caller, which reports them and ends.
  static std::unique_ptr<MainWindow> run(AppContext& context, const QString& dataDirectory,
                                         SplashWindow* splash = nullptr);
};
