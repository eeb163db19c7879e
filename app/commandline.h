// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. It is read before the windowing system starts, so that
// --help and --version work without a display; Qt's own options (-platform, -style ...)
// are let through for the application object to take.
struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Fail };

  Action action = Action::Run;
  QString dataFolder; // --data DIR as given; empty when absent
  QString text;       // the help, the version or the error to print
  // Started by a copy that is ending (after a backup or restore), which may still hold the
  // data folder for a moment: --restarted, left out of the help.
  bool restarted = false;

  // The arguments that start the program again in `dataFolder` as a restarted copy.
  static QStringList restartArguments(const QString& dataFolder);

  // `arguments` starts with the program's name, as argv does.
  static CommandLine parse(const QStringList& arguments);
  static CommandLine parse(int argc, char** argv);

  // 0 for help and version, 2 for a wrong command line (the usual usage error).
  int exitCode() const;
  // Prints the text (help and version to stdout, errors to stderr) and returns exitCode().
  int finish() const;
};
