// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Puts a fixed program path in front of the given arguments, because CommandLine::parse takes the
// whole list with the program as its first entry. Each argument is decoded from UTF-8 on its way
// in.
CommandLine parse(std::initializer_list<const char*> arguments) {
  QStringList list{QStringLiteral("/usr/bin/vowcraft")};
  for (const char* argument : arguments)
    list.append(QString::fromUtf8(argument));
  return CommandLine::parse(list);
}

TEST(CommandLine, ActionsAndExitCodes) {
  struct Case {
    std::initializer_list<const char*> arguments;
    Action action;
    int exitCode;
    const char* dataFolder;
  };
  // Each case gives the arguments, the expected action, exit code and folder. For example, "-data
  // a --data b" gives "b": the single-dash spelling is accepted and a later option replaces an
  // earlier one. "-h --bogus" fails with 2 instead of showing help, and a missing or empty folder
  // value fails too.
  const Case cases[] = {
      {{}, Action::Run, 0, ""},
      {{"--data", "/srv/wedding"}, Action::Run, 0, "/srv/wedding"},
      {{"--data=rel/folder"}, Action::Run, 0, "rel/folder"},
      {{"-data", "a", "--data", "b"}, Action::Run, 0, "b"},
      // Qt's own options are the application object's, not errors.
      {{"-platform", "offscreen", "-style", "Fusion", "-reverse"}, Action::Run, 0, ""},
      {{"--version"}, Action::ShowVersion, 0, ""},
      {{"-v"}, Action::ShowVersion, 0, ""},
      {{"--help"}, Action::ShowHelp, 0, ""},
      {{"-h", "--bogus"}, Action::Fail, 2, ""}, // a wrong line is never half obeyed
      {{"--bogus"}, Action::Fail, 2, ""},
      {{"--data"}, Action::Fail, 2, ""},
      {{"--data", ""}, Action::Fail, 2, ""},
      {{"wedding.dat"}, Action::Fail, 2, ""},
  };
  for (const Case& c : cases) {
    QStringList shown;
    for (const char* a : c.arguments)
      shown << QString::fromUtf8(a);
    // Puts the joined arguments into the failure trace, so a failing expectation names its case.
    // The case with no arguments shows as an empty line.
    SCOPED_TRACE(shown.join(u' ').toStdString());
    const CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.exitCode(), c.exitCode);
    // An empty expected folder means the line named none.
    EXPECT_EQ(line.dataFolder, QString::fromUtf8(c.dataFolder));
  }
}

TEST(CommandLine, TextsNameTheProgramTheVersionAndTheFault) {
  // VOWCRAFT_VERSION_TEXT is joined with the literals around it at compile time, so the expected
  // text follows whatever version the build sets.
  EXPECT_EQ(parse({"--version"}).text, QStringLiteral("Vowcraft " VOWCRAFT_VERSION_TEXT "\n"));
  const QString help = parse({"--help"}).text;
  EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: vowcraft [--data DIR]\n")));
  EXPECT_TRUE(help.contains(QStringLiteral("VOWCRAFT_DATA")));
  EXPECT_FALSE(help.contains(QStringLiteral("platform"))) << "Qt's options stay out of the help";
  // The unknown option is quoted without its leading dashes, followed by a hint line.
  EXPECT_EQ(parse({"--bogus"}).text,
            QStringLiteral("vowcraft: Unknown option 'bogus'.\n"
                           "Try 'vowcraft --help' for more information.\n"));
  EXPECT_TRUE(
      parse({"notes.txt"}).text.contains(QStringLiteral("Unexpected argument 'notes.txt'")));
}

// A restart after a backup or restore starts a copy that waits for this one's folder.
TEST(CommandLine, ARestartNamesTheFolderAndSaysItIsARestart) {
  // Appends the arguments restartArguments builds to a program path and parses them again. This
  // round trip must give back the same folder with restarted set.
  QStringList line{QStringLiteral("/usr/bin/vowcraft")};
  line += CommandLine::restartArguments(QStringLiteral("/home/anna/Vowcraft"));
  const CommandLine restart = CommandLine::parse(line);
  EXPECT_EQ(restart.action, Action::Run);
  EXPECT_EQ(restart.dataFolder, QStringLiteral("/home/anna/Vowcraft"));
  EXPECT_TRUE(restart.restarted);
  EXPECT_FALSE(parse({}).restarted);
  EXPECT_FALSE(parse({"--help"}).text.contains(QStringLiteral("restarted")));
}

} // namespace
