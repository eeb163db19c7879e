// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDir Packaging(QStringLiteral(VOWCRAFT_PACKAGING_DIR));

// Runs a validator when it is installed (scripts/setup.sh installs both).
void expectValid(const QString& tool, const QStringList& arguments) {
  // findExecutable returns an empty string when the tool is not on the PATH. GTEST_SKIP then
  // records the test as skipped and returns only from this helper, and the callers do nothing
  // after the call.
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty())
    GTEST_SKIP() << tool.toStdString() << " is not installed";
  QProcess process;
  // Merging stderr into stdout lets the word scan below see messages from both channels.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(path, arguments);
  // The process gets 60 seconds to finish. A fatal assertion in a void helper ends only the
  // helper, which is enough here.
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(process.readAll());
  EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
  // A zero exit code is not enough: any "error" or "warning", in any case, anywhere in the output
  // fails the test. A tool that exits 0 but prints "Warning: ..." therefore fails.
  for (const char* word : {"error", "warning"})
    EXPECT_FALSE(output.contains(QString::fromLatin1(word), Qt::CaseInsensitive))
        << output.toStdString();
}

TEST(Packaging, DesktopEntryValidates) {
  expectValid(QStringLiteral("desktop-file-validate"),
              {Packaging.filePath(QStringLiteral("example.vowcraft.Vowcraft.desktop"))});
}

TEST(Packaging, AppStreamMetadataValidates) {
  // --no-net keeps the validation from reaching the network.
  expectValid(QStringLiteral("appstreamcli"),
              {QStringLiteral("validate"), QStringLiteral("--no-net"),
               Packaging.filePath(QStringLiteral("example.vowcraft.Vowcraft.metainfo.xml"))});
}

// The output of a program run to its end, or a failure of the test.
QString outputOf(const QString& program, const QStringList& arguments, QString* errors = nullptr) {
  QProcess process;
  process.start(program, arguments);
  // On a timeout or a nonzero exit, the test gets a non-fatal failure and the caller gets an empty
  // string, so the caller's own checks still run against empty text.
  if (!process.waitForFinished(120000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << process.readAllStandardError().toStdString();
    return QString();
  }
  // Standard error is handed back only on success; on failure it goes into the failure message
  // instead.
  if (errors)
    *errors = QString::fromLocal8Bit(process.readAllStandardError());
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString oneLine(QString text) {
  // Every run of whitespace, newlines included, becomes one space, so groff's line wrapping and
  // indentation do not matter: "NAME\n     vowcraft" becomes "NAME vowcraft".
  return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// The manual page is made from --help at build time (packaging/manpage.cmake): whatever the
// help says, the page says too, and the page is installed, compressed, among the manuals.
TEST(Packaging, TheManualPageSaysWhatTheHelpSaysAndIsInstalled) {
  const QString page = QStringLiteral(VOWCRAFT_BUILD_DIR "/packaging/vowcraft.1");
  ASSERT_TRUE(QFile::exists(page));
  const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
  if (groff.isEmpty())
    GTEST_SKIP() << "groff is not installed";
  QString warnings;
  // -Tascii with -P-cbou asks for plain ASCII with no overstriking or underlining, so the text can
  // be matched directly. -ww turns on all warnings, which land in warnings through standard error.
  const QString shown =
      oneLine(outputOf(groff, {"-man", "-Tascii", "-ww", "-P-cbou", page}, &warnings));
  EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();

  const QString help = outputOf(QStringLiteral(VOWCRAFT_PROGRAM), {QStringLiteral("--help")});
  const QStringList paragraphs = help.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
  // Blank lines separate the help's paragraphs, so exactly three must come out of the split.
  ASSERT_EQ(paragraphs.size(), 3) << help.toStdString(); // usage, options, the data folder
  const QStringList head = paragraphs[0].split(u'\n');
  ASSERT_EQ(head.size(), 2);
  // section(' ', 1) drops the usage line's first word. For a line "X vowcraft [options]", the page
  // must show "SYNOPSIS vowcraft [options]".
  EXPECT_TRUE(shown.contains(QStringLiteral("SYNOPSIS ") + head[0].section(u' ', 1)))
      << "synopsis of " << head[0].toStdString();
  // The description is the text after the first comma on the second line, trimmed, with its last
  // character dropped. "Vowcraft, plans things." gives "NAME vowcraft - plans things".
  EXPECT_TRUE(shown.contains(QStringLiteral("NAME vowcraft - ") +
                             head[1].section(u',', 1).trimmed().chopped(1)))
      << head[1].toStdString();
  const QStringList options = paragraphs[1].split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(options.first(), QStringLiteral("Options:"));
  // Requiring at least four lines means the heading plus at least three options.
  ASSERT_GE(options.size(), 4);
  for (const QString& option : options.mid(1)) {
    // Two or more spaces separate an option from its description. A description that holds a
    // double space itself splits into three parts and fails.
    const QStringList parts = option.trimmed().split(QRegularExpression(QStringLiteral(" {2,}")));
    ASSERT_EQ(parts.size(), 2) << option.toStdString();
    // The page prints each option and its description on one line, ending with a period.
    EXPECT_TRUE(shown.contains(parts[0] + u' ' + parts[1] + u'.')) << option.toStdString();
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("DATA FOLDER ") + oneLine(paragraphs[2])));

  QTemporaryDir prefix;
  // The install goes to a throwaway prefix. A failed install is reported by outputOf, and the
  // existence check below then stops the test.
  outputOf(QStringLiteral(VOWCRAFT_CMAKE),
           {"--install", QStringLiteral(VOWCRAFT_BUILD_DIR), "--prefix", prefix.path()});
  const QString installed = prefix.filePath(QStringLiteral("share/man/man1/vowcraft.1.gz"));
  ASSERT_TRUE(QFile::exists(installed));
  QFile built(page);
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  // The decompressed installed page must match the built page exactly.
  EXPECT_EQ(outputOf(QStringLiteral("gzip"), {"-dc", installed}).toUtf8(), built.readAll());
}

} // namespace
