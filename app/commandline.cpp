// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

#ifndef VOWCRAFT_VERSION
// The build may define the version; when it does not, this value is what --version prints.
#define VOWCRAFT_VERSION "0"
#endif

namespace {

// Options the application object itself reads; they must not count as unknown here.
constexpr const char* QtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger", "name"};
// Qt's options that take no value are declared as plain flags, so a word that follows one is not
// taken as its value and is judged as an argument of its own.
constexpr const char* QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Shared by parse() and restartArguments(), so the flag a restart passes is the same one the new
// copy recognises.
const QString RestartedOption = QStringLiteral("restarted");

// Gives the last part of argv[0]'s path: "/usr/bin/vowcraft" gives "vowcraft" and "./vc" gives
// "vc". An empty list, or a first entry ending in a slash, gives "vowcraft".
QString programName(const QStringList& arguments) {
  const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
  return name.isEmpty() ? QStringLiteral("vowcraft") : name;
}

// %1 is the name from programName(), so the usage line shows the name the program was started
// under.
QString helpText(const QString& program) {
  return QStringLiteral(
             "Usage: %1 [--data DIR]\n"
             "Vowcraft, the wedding planner.\n"
             "\n"
             "Options:\n"
             "  --data DIR     keep the data in the folder DIR, creating it if needed\n"
             "  -h, --help     show this help and end\n"
             "  -v, --version  show the version and end\n"
             "\n"
             "The data folder is DIR when --data is given, otherwise the folder named by\n"
             "VOWCRAFT_DATA, otherwise the working folder when it already holds Vowcraft's\n"
             "data, otherwise ~/Vowcraft. One copy of the program at a time uses a folder.\n")
      .arg(program);
}

// The text reads, for example, "vowcraft: Unknown option 'x'." followed by "Try 'vowcraft --help'
// for more information."; finish() prints it to stderr and returns 2.
CommandLine failure(const QString& program, const QString& error) {
  CommandLine result;
  result.action = CommandLine::Action::Fail;
  result.text =
      QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, error);
  return result;
}

} // namespace

// Declares our options and Qt's, parses, then decides in this order: a parse error, help, version,
// stray arguments, --data. So "--help --bogus" fails as an unknown option, while "--help stray"
// still shows the help.
CommandLine CommandLine::parse(const QStringList& arguments) {
  const QString program = programName(arguments);
  QCommandLineParser parser;
  // Qt's options are single-dash words (-platform); ours work with one dash or two.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // Takes a value: a bare "--data" at the end makes parse() fail with the parser's missing-value
  // error.
  const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
  QCommandLineOption restarted(RestartedOption);
  restarted.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({help, version, data, restarted});
  // Qt's options are declared only so the parser accepts them. Their values are never read here;
  // the application object reads argv itself.
  for (const char* name : QtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : QtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  // The parser treats the first entry as the program and skips it, so an empty list is replaced by
  // the program name alone.
  if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments))
    return failure(program, parser.errorText());

  CommandLine result;
  if (parser.isSet(help)) {
    result.action = Action::ShowHelp;
    result.text = helpText(program);
    return result;
  }
  if (parser.isSet(version)) {
    result.action = Action::ShowVersion;
    result.text = QStringLiteral("Vowcraft %1\n").arg(QStringLiteral(VOWCRAFT_VERSION));
    return result;
  }
  // Reached only without help or version. The first stray word is named: "vowcraft notes.txt"
  // fails with Unexpected argument 'notes.txt'.
  if (!parser.positionalArguments().isEmpty())
    return failure(
        program,
        QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
  result.restarted = parser.isSet(restarted);
  if (parser.isSet(data)) {
    // When --data is given more than once, the last value wins: "--data a --data b" gives "b".
    result.dataFolder = parser.values(data).last();
    // A value made only of spaces is refused like an empty one; any other value is kept as typed,
    // untrimmed.
    if (result.dataFolder.trimmed().isEmpty())
      return failure(program, QStringLiteral("--data needs the name of a folder."));
  }
  return result;
}

// Uses the double-dash forms, which parse() accepts. The folder travels as an argument of its own,
// so spaces in it need no quoting.
QStringList CommandLine::restartArguments(const QString& dataFolder) {
  return {QStringLiteral("--data"), dataFolder, QStringLiteral("--") + RestartedOption};
}

// Each entry, argv[0] included, is decoded from the local 8-bit encoding before the list is
// parsed.
CommandLine CommandLine::parse(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.append(QString::fromLocal8Bit(argv[i]));
  return parse(arguments);
}

// Run also falls to 0.
int CommandLine::exitCode() const {
  switch (action) {
  case Action::Fail:
    return 2;
  default:
    return 0;
  }
}

// The text is encoded back to the local 8-bit form and flushed at once, before the exit code is
// handed back.
int CommandLine::finish() const {
  std::FILE* stream = action == Action::Fail ? stderr : stdout;
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
  return exitCode();
}
