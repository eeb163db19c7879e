// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the printing screen with a few guests, saves a picture of each of its pages and
// prints a label sheet and an A7 envelope into the folder, for looking at the layout and for
// the user guide's pictures: printing_shot <folder> [width height]
#include "guests/guesttables.h"
#include "print/paintercanvas.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "shell/stationeryfonts.h"
#include "stationery/printform.h"
#include "stationery/stocksizes.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // With no folder argument, the pictures and printouts go to the system temporary folder.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  // Width and height are read only when both are given (argc > 3), so "printing_shot out 900"
  // still opens the form at 784 x 444.
  const int width = argc > 3 ? atoi(argv[2]) : 784;
  const int height = argc > 3 ? atoi(argv[3]) : 444;

  // The data directory is temporary and is removed when data goes out of scope at the end of main.
  // writeMissing fills it before any table is opened on it.
  QTemporaryDir data;
  InstallationFiles::writeMissing(data.path());
  Table settings, guests;
  // Both tables get the m/d/yyyy date format before either is opened.
  for (Table* table : {&settings, &guests})
    table->setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
  AppState state;
  state.dataDirectory = data.path();
  StationeryFonts fonts;
  SettingsRecord::openOrCreate(settings, data.path(), state, fonts);
  // These fonts are set after openOrCreate, so they replace whatever that call put into fonts.
  fonts.envelopeGuest.font = QFont(QStringLiteral("Liberation Serif"), 14);
  fonts.label.font = QFont(QStringLiteral("Liberation Sans"), 10);
  // The label and return-address values are written as strings in one edit, between edit() and
  // post().
  settings.edit();
  settings.setString(QStringLiteral("AddMemo2"),
                     QStringLiteral("Kim Lee & Sam Park\n1 Oak Avenue\nPeoria, IL  61602"));
  settings.setString(QStringLiteral("InvEnvCols"), QStringLiteral("3"));
  settings.setString(QStringLiteral("InvEnvRows"), QStringLiteral("10"));
  settings.setString(QStringLiteral("InvEnvWidth"), QStringLiteral("2.625"));
  settings.setString(QStringLiteral("InvEnvHeight"), QStringLiteral("1"));
  settings.setString(QStringLiteral("LabelTopMargin"), QStringLiteral("0.25"));
  settings.setBoolean(QStringLiteral("LabelLandscape"), false);
  settings.post();
  guests.setDatabaseName(data.path());
  guests.setTableName(GuestFileName);
  // The guest table is created fresh in the temporary directory and ordered by LastN. After
  // first(), the cursor is therefore on Adams, whatever order the rows were appended in.
  guests.createTable(guestFieldDefs(), guestIndexDefs());
  guests.open();
  guests.setOrderByFields(QStringLiteral("LastN"));
  // Each row holds, in order, the addressee, first name, last name, street, city, state and ZIP
  // that the loop below writes.
  const char* people[][7] = {
      {"Mr. and Mrs. John Smith", "John", "Smith", "12 Elm Street", "Boston", "MA", "02108"},
      {"Ms. Mary Adams", "Mary", "Adams", "4 Oak Lane", "Salem", "MA", "01970"},
      {"Dr. Peter O'Brien", "Peter", "O'Brien", "99 Harbor Road", "Portland", "ME", "04101"},
      {"Ms. Lucy Chen", "Lucy", "Chen", "7 Pine Court", "Albany", "NY", "12207"},
      {"The Garcia Family", "Ana", "Garcia", "310 Mission St", "San Jose", "CA", "95112"}};
  for (const auto& p : people) {
    guests.append();
    // applyNewGuestDefaults runs before the fields are set, so the values from the table above are
    // the ones posted.
    applyNewGuestDefaults(guests, state);
    guests.setString(QStringLiteral("Addressee"), QString::fromLatin1(p[0]));
    guests.setString(QStringLiteral("FirstN"), QString::fromLatin1(p[1]));
    guests.setString(QStringLiteral("LastN"), QString::fromLatin1(p[2]));
    guests.setString(QStringLiteral("AddLine1"), QString::fromLatin1(p[3]));
    guests.setString(QStringLiteral("City"), QString::fromLatin1(p[4]));
    guests.setString(QStringLiteral("State"), QString::fromLatin1(p[5]));
    guests.setString(QStringLiteral("ZipCode"), QString::fromLatin1(p[6]));
    guests.post();
  }
  guests.first();

  SystemDialogs dialogs;
  PainterCanvas canvas(dialogs, folder);
  PrintForm form({{guests, settings, dialogs, canvas, state, fonts, data.path()}, {}, {}});
  form.resize(width, height);
  form.show();
  // pageShown runs before the first grab, and again after writeStock further down, before the A7
  // envelope picture is taken.
  form.pageShown();
  for (PrintForm::Tab tab :
       {PrintForm::Tab::Setup, PrintForm::Tab::Envelopes, PrintForm::Tab::Labels,
        PrintForm::Tab::ReplyEnvelopes, PrintForm::Tab::ReplyCards}) {
    form.showTab(tab);
    // processEvents lets the tab switch be laid out and painted before grab(), so each picture
    // shows the tab just chosen.
    QApplication::processEvents();
    // Each picture is named after the tab's numeric value, as page-<n>.png in the chosen folder.
    form.grab().save(QDir(folder).filePath(QStringLiteral("page-%1.png").arg(int(tab))));
  }
  form.showTab(PrintForm::Tab::Labels);
  // findChild looks widgets up by object name, so these strings must match the names the form
  // gives its controls.
  form.findChild<QCheckBox*>(QStringLiteral("LabelBarCodeCheckBox"))->setChecked(true);
  // Filling comes before printing, so the label sheet has guests on it when LabelPrintBitBtn is
  // pressed.
  form.findChild<QPushButton*>(QStringLiteral("FillNextLabelsBitBtn"))->click();
  form.findChild<QPushButton*>(QStringLiteral("LabelPrintBitBtn"))->click();
  // The envelope on an A7 envelope of its own, as the picture shows it and as it prints.
  writeStock(data.path(), StockPiece::Envelope, StockSizes::named(QStringLiteral("A7")));
  form.pageShown();
  form.showTab(PrintForm::Tab::Envelopes);
  form.findChild<QCheckBox*>(QStringLiteral("EnvBarCodeCheckBox"))->setChecked(true);
  QApplication::processEvents();
  form.grab().save(QDir(folder).filePath(QStringLiteral("page-2-a7.png")));
  form.findChild<QPushButton*>(QStringLiteral("EnvPrintBitBtn"))->click();
  // main returns without entering the event loop. Every step above runs in order, and the process
  // ends after the envelope is printed.
  return 0;
}
