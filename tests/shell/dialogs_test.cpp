// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/dialogs.h"

#include "printers.h"
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The family the real font dialog shows when it opens on `initial`; the dialog is then
// cancelled as a user would.
QString familyTheFontDialogOpensOn(const QFont& initial) {
  QString shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
      shown = dialog->currentFont().family();
      dialog->reject();
    }
  });
  poll.start(10);
  SystemDialogs dialogs;
  EXPECT_EQ(dialogs.chooseFont(initial, nullptr), std::nullopt);
  return shown;
}

// Which family an alias stands for is the machine's font configuration (Liberation Mono for
// Courier here, Nimbus Mono where the URW fonts are installed): what matters is that the dialog
// gets an installed family, the one the alias draws with, and keeps one that is installed.
QString familyDrawnFor(const QString& alias) {
  QString family = QFontInfo(QFont(alias, 10)).family();
  EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
  return family;
}

TEST(Dialogs, TheFontDialogOpensOnTheFamilyAnAliasStandsFor) {
  for (const QString& alias : {QStringLiteral("Arial"), QStringLiteral("Courier")})
    EXPECT_EQ(familyTheFontDialogOpensOn(QFont(alias, 10)), familyDrawnFor(alias))
        << alias.toStdString();
  EXPECT_EQ(familyTheFontDialogOpensOn(QFont("Liberation Serif", 10)),
            QStringLiteral("Liberation Serif"));
}

TEST(Dialogs, InstalledFontKeepsEverythingButAnAliasName) {
  QFont asked("Courier", 12);
  asked.setBold(true);
  asked.setItalic(true);
  const QFont installed = Dialogs::installedFont(asked);
  EXPECT_EQ(installed.family(), familyDrawnFor(QStringLiteral("Courier")));
  EXPECT_EQ(installed.pointSize(), 12);
  EXPECT_TRUE(installed.bold());
  EXPECT_TRUE(installed.italic());
  EXPECT_EQ(Dialogs::installedFont(QFont("DejaVu Sans")).family(), QStringLiteral("DejaVu Sans"));
}

} // namespace
