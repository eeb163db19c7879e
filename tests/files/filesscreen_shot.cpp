// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the file utilities screen at a given size and saves a picture of each of its pages and of
// the address book's import with a few contacts read in, for looking at the layout:
// filesscreen_shot <folder> [width height]
#include "files/fileutilitiesform.h"
#include "guests/guesttables.h"
#include "shell/dialogs.h"
#include "shell/settingsrecord.h"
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
  module.settings.createTable(SettingsRecord::fieldDefs());
  module.settings.open();
  module.settings.append();
  module.settings.setString(QStringLiteral("BackupPath"), QStringLiteral("A:"));
  // Captions as long as users type them: the calendar's list chooser shows them.
  const char* const captions[] = {"Ceremony/Reception", "Rehearsal Dinner at the Boathouse",
                                  "Engagement Party"};
  for (int event = 1; event <= 3; ++event)
    module.settings.setString(SettingsField::numbered(SettingsField::EventCaption, event),
                              QString::fromLatin1(captions[event - 1]));
  module.settings.post();
  openOrCreateGuestTables(env.data(), env.state(), [](const QString&) {});
  module.guests.append();
  module.guests.setString(GuestField::FirstN, QStringLiteral("Zoë"));
  module.guests.setString(GuestField::LastN, QStringLiteral("Müller"));
  module.guests.post();

  QFile csv(QDir(env.path()).filePath(QStringLiteral("list.csv")));
  csv.open(QIODevice::WriteOnly);
  csv.write("\"Smith\",Ann,\"12 Elm Street\",,Boston,MA,02101,555-0100\r\n");
  csv.close();
  QFile vcf(QDir(env.path()).filePath(QStringLiteral("contacts.vcf")));
  vcf.open(QIODevice::WriteOnly);
  vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Mueller;Zoe;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Sousa;Ana;;Dr.;\r\nADR;PREF=1:;3º Esq;Rua das "
            "Flores 7;Porto;;4050-262;Portugal\r\nTEL:+351 22 555 0100\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Appleseed;Johnny\r\nADR;HOME:;;1 Orchard "
            "Lane;Portland;OR;97201;USA\r\nTEL;CELL:(503) 555-0123\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Appleseed;Johnny\r\nEND:VCARD\r\n");
  vcf.close();

  OneFile dialogs;
  dialogs.file = csv.fileName();
  FileUtilitiesForm form(env.path(), module.settings, module.guests, env.state(), dialogs,
                         env.clock(), env.currencySymbol(), ProgramControl{});
  form.resize(width, height);
  form.show();
  form.pageShown();
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("FileUtilityPages"));
  const QStringList names{"backup", "merge", "import"};
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    if (page == FileUtilitiesForm::ImportPage) {
      // A chosen file with two links made, as the user sees it while linking.
      auto press = [&](const char* name) {
        form.findChild<QPushButton*>(QString::fromLatin1(name))->click();
      };
      press("SelectImportButton");
      auto* preview = form.findChild<QTableWidget*>(QStringLiteral("PreviewGrid"));
      preview->selectRow(0);
      press("LinkButton2");
      preview->selectRow(1);
      press("LinkButton1");
    }
    app.processEvents();
    form.grab().save(QDir(folder).filePath(
        QStringLiteral("files-%1-%2x%3.png").arg(names.at(page)).arg(width).arg(height)));
  }
  // The address book's tab with a small file read in.
  pages->setCurrentIndex(FileUtilitiesForm::ImportPage);
  form.findChild<QTabWidget*>(QStringLiteral("ImportSources"))
      ->setCurrentIndex(FileUtilitiesForm::VCardImportTab);
  dialogs.file = vcf.fileName();
  form.findChild<QPushButton*>(QStringLiteral("ImportVCardButton"))->click();
  app.processEvents();
  form.grab().save(
      QDir(folder).filePath(QStringLiteral("files-vcard-%1x%2.png").arg(width).arg(height)));
  return 0;
}
