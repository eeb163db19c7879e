// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the guest screen at the main window's initial page size with a few guests and saves
// a picture of each detail page, for looking at the layout: guestscreen_shot <folder> [w h]
#include "guests/guestlistform.h"
#include "guests/guestsmodule.h"
#include "guests/guesttables.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// The program never calls app.exec(). Each picture is taken after processEvents() has run the
// pending layout and paint work, and the program ends once the last file is saved.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  // A size is read from the command line only when both width and height follow the folder. With
  // the folder alone, or with only one number after it, the size stays 784 × 444. atoi turns text
  // that is no number into 0.
  const int width = argc > 3 ? atoi(argv[2]) : 784;
  const int height = argc > 3 ? atoi(argv[3]) : 444;

  TestEnvironment env; // a temporary data folder and the program's context on it
  DataModule& module = env.data();
  // The settings table gets Event0 to Event9, GuestOf3 to GuestOf6 and MenuItem1 to MenuItem8, all
  // 34-character text fields. Only some of them are filled below; the rest stay empty.
  FieldDefs fields;
  for (int n = 0; n <= 9; ++n)
    fields.append({numberedField(QStringLiteral("Event"), n), FieldType::Text, 34});
  for (int n = 3; n <= 6; ++n)
    fields.append({numberedField(QStringLiteral("GuestOf"), n), FieldType::Text, 34});
  for (int n = 1; n <= 8; ++n)
    fields.append({numberedField(QStringLiteral("MenuItem"), n), FieldType::Text, 34});
  module.settings.createTable(fields);
  module.settings.open();
  // One settings record is appended. All the names are set on it and then stored with a single
  // post().
  module.settings.append();
  const char* events[] = {"Ceremony/Reception",   "Rehearsal",          "Engagement Party",
                          "Bridal Shower",        "Bachelorette Party", "Bachelor Party",
                          "Bridesmaids' Luncheon"};
  // events[n - 1] fills Event1 to Event7, so Event0, Event8 and Event9 stay empty.
  for (int n = 1; n <= 7; ++n)
    module.settings.setString(numberedField(QStringLiteral("Event"), n),
                              QString::fromLatin1(events[n - 1]));
  module.settings.setString(QStringLiteral("GuestOf3"), QStringLiteral("Bride's Family"));
  module.settings.setString(QStringLiteral("GuestOf4"), QStringLiteral("Groom's Family"));
  module.settings.setString(QStringLiteral("GuestOf5"), QStringLiteral("B-List"));
  module.settings.setString(QStringLiteral("MenuItem1"), QStringLiteral("Main Menu"));
  module.settings.setString(QStringLiteral("MenuItem2"), QStringLiteral("Vegetarian Menu"));
  module.settings.setString(QStringLiteral("MenuItem3"), QStringLiteral("Childs Menu"));
  module.settings.post();

  openGuestTables(env.context());
  Table& guests = module.guests;
  const char* people[][6] = {{"Mr.", "John", "Smith", "Jane Roe", "12 Elm Street", "Boston"},
                             {"Mrs.", "Mary", "Adams", "", "4 Oak Lane", "Salem"},
                             {"Dr.", "Peter", "O'Brien", "", "99 Harbor Road", "Portland"},
                             {"", "Lucy", "Chen", "", "7 Pine Court", "Albany"}};
  // A fresh guest list already holds one blank record. The first person is written into it, and
  // each later person goes into the record appended after the previous post.
  guests.first();
  guests.edit();
  for (const auto& p : people) {
    guests.setString(QStringLiteral("Title"), QString::fromLatin1(p[0]));
    guests.setString(QStringLiteral("FirstN"), QString::fromLatin1(p[1]));
    guests.setString(QStringLiteral("LastN"), QString::fromLatin1(p[2]));
    guests.setString(QStringLiteral("Guest"), QString::fromLatin1(p[3]));
    guests.setString(QStringLiteral("AddLine1"), QString::fromLatin1(p[4]));
    guests.setString(QStringLiteral("City"), QString::fromLatin1(p[5]));
    // Addressee joins title, first and last name with spaces. Lucy Chen has no title, so her
    // addressee starts with a space.
    guests.setString(QStringLiteral("Addressee"), QString::fromLatin1(p[0]) + QLatin1Char(' ') +
                                                      QString::fromLatin1(p[1]) + QLatin1Char(' ') +
                                                      QString::fromLatin1(p[2]));
    // Every person is ticked for the first event.
    guests.setBoolean(QStringLiteral("Event_CkF1"), true);
    guests.post();
    guests.append();
  }
  // The loop ends with an append, so the last, empty record is cancelled and four guests remain.
  guests.cancel();
  guests.first();

  env.state().guestPage = true;
  GuestListForm form(env.context());
  form.resize(width, height);
  form.show();
  form.pageShown();
  // The tab widget is found by its object name. The picture names below follow its tab order:
  // events, gifts, menu, lodgings.
  auto* pages = form.findChild<QTabWidget*>(QStringLiteral("DetailPages"));
  const QStringList names{"events", "gifts", "menu", "lodgings"};
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    // processEvents lets the newly chosen tab lay out and paint before grab() takes the picture.
    app.processEvents();
    form.grab().save(QDir(folder).filePath(
        QStringLiteral("guests-%1-%2x%3.png").arg(names.at(page)).arg(width).arg(height)));
  }
  // A guest who brings a guest shows the guest columns and the guest's menu.
  guests.locate(QStringLiteral("LastN"), QStringLiteral("Smith"));
  // Tabs 0 and 2 are the events and menu pages. Smith, the located record, is the only guest with
  // a Guest name.
  for (int page : {0, 2}) {
    pages->setCurrentIndex(page);
    app.processEvents();
    form.grab().save(QDir(folder).filePath(QStringLiteral("guests-%1-withguest-%2x%3.png")
                                               .arg(names.at(page))
                                               .arg(width)
                                               .arg(height)));
  }
  pages->setCurrentIndex(0);
  // The totals are opened while the events page is showing.
  form.findChild<QPushButton*>(QStringLiteral("QuickTotalsButton"))->click();
  app.processEvents();
  form.grab().save(
      QDir(folder).filePath(QStringLiteral("guests-totals-%1x%2.png").arg(width).arg(height)));
  form.findChild<QToolButton*>(QStringLiteral("EditGroupsButton"))->click();
  app.processEvents();
  // groupEditor() is checked before use, because after the click it may return no editor.
  if (form.groupEditor())
    form.groupEditor()->grab().save(QDir(folder).filePath(QStringLiteral("groups.png")));
  // Setting SHOT_SIZES prints the class, object name, minimum size hint and size hint of every
  // child widget that asks for more than 150 px across.
  if (qEnvironmentVariableIsSet("SHOT_SIZES"))
    for (QWidget* w : form.findChildren<QWidget*>())
      if (w->minimumSizeHint().width() > 150)
        qInfo() << w->metaObject()->className() << w->objectName() << w->minimumSizeHint()
                << w->sizeHint();
  return 0;
}
