// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the file utilities screen at a given size and saves a picture of each of its pages,
// for looking at the layout: filesscreen_shot <folder> [width height]
#include "files/tfileutilitiesform.h"
#include "guests/guesttables.h"
#include "shell/dialogs.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Dialogs that choose one file and answer every box with OK.
struct OneFile : Dialogs {
  QString file;
  Answer message(const QString&, const QString&, Buttons, Icon) override { return Answer::Ok; }
  std::optional<QFont> chooseFont(const QFont&, QWidget*) override { return {}; }
  QString openFileName(const QString&, const QString&, const QString&, QWidget*) override {
    return file;
  }
  QString saveFileName(const QString&, const QString&, const QString&, QWidget*) override {
    return {};
  }
  QString existingDirectory(const QString&, const QString&, QWidget*) override { return {}; }
  bool print(QPrinter&, QWidget*) override { return false; }
  bool printerSetup(QPrinter&, QWidget*) override { return false; }
  int exec(QDialog&) override { return 0; } // rejected
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  const int width = argc > 3 ? atoi(argv[2]) : 784;
  const int height = argc > 3 ? atoi(argv[3]) : 444;

  TestEnvironment env; // a temporary data folder and the program's context on it
  DataModule& module = env.data();
  module.settings.createTable({{QStringLiteral("BackupPath"), FieldType::Text, 64}});
  module.settings.open();
  module.settings.append();
  module.settings.setString(QStringLiteral("BackupPath"), QStringLiteral("A:"));
  module.settings.post();
  openOrCreateGuestTables(env.data(), env.state(), [](const QString&) {});

  QFile csv(QDir(env.path()).filePath(QStringLiteral("list.csv")));
  csv.open(QIODevice::WriteOnly);
  csv.write("\"Smith\",Ann,\"12 Elm Street\",,Boston,MA,02101,555-0100\r\n");
  csv.close();

  OneFile dialogs;
  dialogs.file = csv.fileName();
  TFileUtilitiesForm form(env.path(), module.settings, module.guests, env.state(), dialogs,
                          ProgramControl{});
  form.resize(width, height);
  form.show();
  form.pageShown();
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("FileUtilityPages"));
  const QStringList names{"backup", "merge", "import"};
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    if (page == TFileUtilitiesForm::ImportPage) {
      // A chosen file with two links made, as the user sees it while linking.
      form.SelectImportButtonClick();
      auto* preview = form.findChild<QTableWidget*>(QStringLiteral("PreviewGrid"));
      preview->selectRow(0);
      form.LinkButtonClick(1);
      preview->selectRow(1);
      form.LinkButtonClick(0);
    }
    app.processEvents();
    form.grab().save(QDir(folder).filePath(
        QStringLiteral("files-%1-%2x%3.png").arg(names.at(page)).arg(width).arg(height)));
  }
  return 0;
}
