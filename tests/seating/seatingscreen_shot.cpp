// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a real seating plan from a sample guest list and saves pictures of the seating page:
//   seatingscreen_shot <folder> [width height]
// Shows the page at the main window's first page size unless a size is given.
#include "guests/guesttables.h"
#include "seating/seatingform.h"
#include "seating/seatingtree.h"
#include "seating/seatrules.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// One sample guest record. An empty string in title, guest or attendant leaves that field blank.
// Menu is the number of one of the three captions written to MenuItem1 to MenuItem3 below.
struct Sample {
  const char* title;
  const char* first;
  const char* last;
  const char* guest;
  const char* group;
  const char* attendant;
  bool kid;
  int menu;
};

// Twenty records are posted in this order, so ids[n] below is the record id of People[n]: ids[0]
// is James Whitaker and ids[3] is Robert Alvarez.
const Sample People[] = {
    {"Mr.", "James", "Whitaker", "Laura Whitaker", "Bride's Family", "", false, 1},
    {"Mrs.", "Helen", "Whitaker", "", "Bride's Family", "", false, 2},
    {"", "Sophie", "Whitaker", "", "Bride's Family", "Flower girl", true, 3},
    {"Dr.", "Robert", "Alvarez", "Maria Alvarez", "Groom's Family", "", false, 1},
    {"", "Daniel", "Alvarez", "", "Groom's Family", "Best man", false, 1},
    {"", "Lucas", "Alvarez", "", "Groom's Family", "", true, 3},
    {"Ms.", "Emily", "Chen", "", "Bride's coworkers", "Bridesmaid", false, 2},
    {"Mr.", "Oliver", "Grant", "Nina Patel", "Bride's coworkers", "", false, 1},
    {"", "Grace", "O'Neil", "", "Bride's coworkers", "", false, 1},
    {"Mr.", "Samuel", "Brooks", "Ava Brooks", " No Group", "", false, 1},
    {"Mrs.", "Clara", "Hughes", "", " No Group", "", false, 2},
    {"", "Ethan", "Fischer", "Mia Fischer", " No Group", "Usher", false, 1},
    {"Mr.", "Henry", "Moreau", "Julia Moreau", " No Group", "", false, 1},
    {"", "Isabel", "Santos", "", " No Group", "", false, 2},
    {"Mr.", "Victor", "Novak", "Elena Novak", " No Group", "", false, 1},
    {"", "Chloe", "Baker", "", " No Group", "", false, 1},
    {"Rev.", "Thomas", "Reed", "", " No Group", "", false, 1},
    {"", "Leo", "Hartman", "", " No Group", "", true, 3},
    {"Ms.", "Hannah", "Kowalski", "Mark Kowalski", " No Group", "", false, 2},
    {"Mr.", "Paul", "Duarte", "", " No Group", "", false, 1},
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  // Width and height are read only when both are given (argc > 3), so with a lone width the page
  // stays at 784 by 444. atoi gives 0 for text that is not a number.
  const int width = argc > 3 ? atoi(argv[2]) : 784;
  const int height = argc > 3 ? atoi(argv[3]) : 444;

  // A temporary data folder and the program's context on it; its scripted boxes all answer
  // OK or Yes, so the screen runs without a person.
  TestEnvironment env;
  DataModule& module = env.data();
  // The settings record needs SeatingCounter and eight text fields, MenuItem1 to MenuItem8, each
  // 34 wide; only the first three get captions.
  FieldDefs fields{{QStringLiteral("SeatingCounter"), FieldType::Integer, 0}};
  for (int n = 1; n <= 8; ++n)
    fields.append({numberedField(QStringLiteral("MenuItem"), n), FieldType::Text, 34});
  module.settings.createTable(fields);
  module.settings.open();
  module.settings.append();
  module.settings.setString(QStringLiteral("MenuItem1"), QStringLiteral("Chicken"));
  module.settings.setString(QStringLiteral("MenuItem2"), QStringLiteral("Vegetarian"));
  module.settings.setString(QStringLiteral("MenuItem3"), QStringLiteral("Child's Plate"));
  module.settings.post();

  // With the settings in place, the guest tables are opened or made. The record at the start of
  // the guest list is then deleted before the samples go in.
  openOrCreateGuestTables(module, env.state(), nullptr);
  Table& guests = module.guests;
  guests.first();
  guests.deleteRecord();
  QList<qint64> ids;
  for (const Sample& p : People) {
    guests.append();
    guests.setString(QStringLiteral("Title"), QString::fromUtf8(p.title));
    guests.setString(QStringLiteral("FirstN"), QString::fromUtf8(p.first));
    guests.setString(QStringLiteral("LastN"), QString::fromUtf8(p.last));
    guests.setString(QStringLiteral("Guest"), QString::fromUtf8(p.guest));
    guests.setString(QStringLiteral("Group"), QString::fromUtf8(p.group));
    guests.setString(QStringLiteral("FirstAttendant"), QString::fromUtf8(p.attendant));
    guests.setBoolean(QStringLiteral("IsAKid"), p.kid);
    guests.setInteger(QStringLiteral("FirstNMenu"), p.menu);
    // *p.guest is the first character of the guest name, so a guest menu and a guest reply are set
    // only when a guest is named; everyone on the list has replied.
    guests.setInteger(QStringLiteral("GuestMenu"), *p.guest ? 1 : 0);
    guests.setBoolean(QStringLiteral("RSVP_CkF1"), true);
    guests.setBoolean(QStringLiteral("GuestRSVP_CkF1"), *p.guest != 0);
    guests.post();
    ids.append(guests.recordId());
  }
  guests.first();

  SeatingForm form(env.context());
  form.resize(width, height);
  form.show();
  form.pageShown();
  // Clicking Create builds the plan from the list, and the environment's scripted boxes answer
  // whatever it asks.
  form.findChild<QPushButton*>(QStringLiteral("CreateButton"))->click();
  // A few marks a couple would add by hand.
  SeatingDocument& document = form.document();
  // A mark is pushed as an undoable SetIconCommand only when its path is in the plan, so a plan
  // laid out with fewer tables or seats simply skips it.
  const auto mark = [&](const NodePath& path, SetIconCommand::Column column, int index) {
    if (document.plan().contains(path))
      document.undoStack().push(new SetIconCommand(document, path, column, index));
  };
  // A NodePath is side, table index and person index: this is the second person at the first table
  // on the left.
  mark({PlanSide::Left, 0, 1}, SetIconCommand::Column::Image, ImageVegetarian);
  mark({PlanSide::Left, 0, 3}, SetIconCommand::Column::Image, ImageDisabled);
  mark({PlanSide::Right, 0, 2}, SetIconCommand::Column::Image, ImageHighchair);
  mark({PlanSide::Right, 1, 1}, SetIconCommand::Column::Image, ImageKosher);
  // This one uses the State column instead of the Image column, on the first person of the second
  // left table.
  mark({PlanSide::Left, 1, 0}, SetIconCommand::Column::State, StateHappy);
  // Two rules, and a late reply nobody has seated yet.
  {
    Table rules;
    openSeatRules(rules, env.dir().path());
    // The names only feed a refusal text, which is ignored here, so every name is empty.
    const auto name = [](const SeatPerson&) { return QString(); };
    // James Whitaker sits with Robert Alvarez, then Helen Whitaker apart from Emily Chen. The id
    // is 0 because the rule is not stored yet.
    SeatRule together{0, {ids[0], false}, {ids[3], false}, SeatRuleKind::Together};
    addSeatRule(rules, together, name);
    SeatRule apart{0, {ids[1], false}, {ids[6], false}, SeatRuleKind::Apart};
    addSeatRule(rules, apart, name);
  }
  // Lena Late is added after the plan was made, so neither she nor her guest is in it.
  guests.append();
  guests.setString(QStringLiteral("FirstN"), QStringLiteral("Lena"));
  guests.setString(QStringLiteral("LastN"), QStringLiteral("Late"));
  guests.setString(QStringLiteral("Guest"), QStringLiteral("Leo Late"));
  guests.setBoolean(QStringLiteral("RSVP_CkF1"), true);
  guests.setBoolean(QStringLiteral("GuestRSVP_CkF1"), true);
  guests.post();
  // pageShown runs again after the guests and rules changed under the open page.
  form.pageShown();
  form.tree(PlanSide::Left)->selectPath({PlanSide::Left, 0, 2});
  // Pending layout and paint events run before grab, so the picture shows the selection.
  app.processEvents();
  form.grab().save(
      QDir(folder).filePath(QStringLiteral("seating-%1x%2.png").arg(width).arg(height)));
  // The second tab of the panels is saved as the not-seated picture.
  form.findChild<QTabWidget*>(QStringLiteral("SeatingPanels"))->setCurrentIndex(1);
  app.processEvents();
  form.grab().save(
      QDir(folder).filePath(QStringLiteral("seating-notseated-%1x%2.png").arg(width).arg(height)));
  // SHOT_KEEP=<folder>: the data files are copied there, to open in the program.
  if (const QString keep = qEnvironmentVariable("SHOT_KEEP"); !keep.isEmpty()) {
    // The edited plan is saved first, so the copied files hold the marks made above.
    form.saveEditedPlan();
    QDir().mkpath(keep);
    // Only files are copied, and QFile::copy leaves a file already in the target folder as it is.
    for (const QString& name : QDir(env.path()).entryList(QDir::Files))
      QFile::copy(QDir(env.path()).filePath(name), QDir(keep).filePath(name));
  }
  if (qEnvironmentVariableIsSet("SHOT_STAY")) {
    // SHOT_STAY is the number of milliseconds to keep the window open; a value that is not a
    // number reads as 0 and quits at the first turn of the event loop. Without it, the program
    // ends with no event loop.
    QTimer::singleShot(qEnvironmentVariableIntValue("SHOT_STAY"), &app, &QApplication::quit);
    return app.exec();
  }
  return 0;
}
