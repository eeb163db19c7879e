// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the calendar export panel and the vCard import preview at a given size, with a small
// address book read in, and saves a picture of each, for looking at the layout:
// exchangepanels_shot <folder> [width height]
#include "files/calendarexportpanel.h"
#include "files/contactimportpanel.h"
#include "guests/guesttables.h"
#include "shell/settingsrecord.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The picture folder defaults to the system temp folder.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  // A size is taken only when both width and height are given; otherwise the panels are laid out
  // at 784 × 444.
  const int width = argc > 3 ? atoi(argv[2]) : 784;
  const int height = argc > 3 ? atoi(argv[3]) : 444;

  TestEnvironment env;
  Table& settings = env.data().settings;
  // The settings table gets one record with four event captions before the guest tables are
  // opened. The lambda passed to openOrCreateGuestTables discards any message it is given.
  settings.createTable(SettingsRecord::fieldDefs());
  settings.open();
  settings.append();
  const char* const captions[] = {"Ceremony/Reception", "Rehearsal", "Engagement Party",
                                  "Bridal Shower"};
  for (int event = 1; event <= 4; ++event)
    settings.setString(SettingsField::numbered(SettingsField::EventCaption, event),
                       QString::fromLatin1(captions[event - 1]));
  settings.post();
  openOrCreateGuestTables(env.data(), env.state(), [](const QString&) {});
  Table& guests = env.data().guests;
  // One listed guest, Zoë Müller, gives the preview a name for the cards to match against.
  guests.append();
  guests.setString(GuestField::FirstN, QStringLiteral("Zoë"));
  guests.setString(GuestField::LastN, QStringLiteral("Müller"));
  guests.post();

  QFile vcf(QDir(env.path()).filePath(QStringLiteral("contacts.vcf")));
  vcf.open(QIODevice::WriteOnly);
  // The cards span vCard 2.1, 3.0 and 4.0. The last two both name Johnny Appleseed, so under the
  // duplicate rule the second is marked as earlier in the file.
  vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Mueller;Zoe;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:MÜLLER;ZOË;;;\r\nTEL:+49 30 1234\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Sousa;Ana;;Dr.;\r\nADR;PREF=1:;3º Esq;Rua das "
            "Flores 7;Porto;;4050-262;Portugal\r\nTEL:+351 22 555 0100\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Appleseed;Johnny\r\nADR;HOME:;;1 Orchard "
            "Lane;Portland;OR;97201;USA\r\nTEL;CELL:(503) 555-0123\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Appleseed;Johnny\r\nEND:VCARD\r\n");
  vcf.close();
  // The file name is queued so that ImportVCardButtonClick reads the file without a real dialog.
  env.dialogs().fileNameNext(vcf.fileName());

  CalendarExportPanel calendar(env.path(), settings, env.clock(), env.currencySymbol(),
                               env.dialogs());
  // The calendar panel takes its height from its size hint and only the width from the arguments.
  calendar.resize(width, calendar.sizeHint().height());
  calendar.show();
  ContactImportPanel contacts(env.path(), guests, env.state(), env.dialogs());
  contacts.resize(width, height);
  contacts.show();
  contacts.ImportVCardButtonClick();
  // Pending events are handled once so the panels are laid out before they are grabbed.
  app.processEvents();
  calendar.grab().save(
      QDir(folder).filePath(QStringLiteral("calendar-%1x%2.png").arg(width).arg(height)));
  contacts.grab().save(
      QDir(folder).filePath(QStringLiteral("contacts-%1x%2.png").arg(width).arg(height)));
  return 0;
}
