// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QDir Packaging(QStringLiteral(VOWCRAFT_PACKAGING_DIR));

// Runs a validator when it is installed (scripts/setup.sh installs both).
void expectValid(const QString& tool, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty())
    GTEST_SKIP() << tool.toStdString() << " is not installed";
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(path, arguments);
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(process.readAll());
  EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
  for (const char* word : {"error", "warning"})
    EXPECT_FALSE(output.contains(QString::fromLatin1(word), Qt::CaseInsensitive))
        << output.toStdString();
}

TEST(Packaging, DesktopEntryValidates) {
  expectValid(QStringLiteral("desktop-file-validate"),
              {Packaging.filePath(QStringLiteral("example.vowcraft.Vowcraft.desktop"))});
}

TEST(Packaging, AppStreamMetadataValidates) {
  expectValid(QStringLiteral("appstreamcli"),
              {QStringLiteral("validate"), QStringLiteral("--no-net"),
               Packaging.filePath(QStringLiteral("example.vowcraft.Vowcraft.metainfo.xml"))});
}

} // namespace
