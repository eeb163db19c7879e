// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "print/paintercanvas.h"
#include "seating/caterersheetdialog.h"
#include "seating/file/seatingfile.h"
#include "seating/notseatedpanel.h"
#include "seating/seatingmodule.h"
#include "seating/seatingtree.h"
#include "seating/seatrules.h"
#include "seating/seatrulespanel.h"
#include "seating/seattables.h"
#include "seatingscreenfixture.h"
#include "shell/appcontext.h"
#include "store/table.h"
#include "testenvironment.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One guest row for add(). menu and guestMenu are menu numbers: with the menus opened in SetUp, 1
// gives Beef, 2 gives Fish and 0 counts as "No choice" on the caterer's sheet. An empty guest name
// means the person comes without a guest.
struct Person {
  const char* first;
  const char* last;
  int menu = 1;
  bool kid = false;
  bool rsvp = true;
  const char* guest = "";
  int guestMenu = 0;
};

// The seating page with its rules, table sizes, arranger and panels.
class SeatingPanelsTest : public SeatingScreenTest {
protected:
  void SetUp() override {
    m_formSize = QSize(1000, 600);
    // The menu captions are given in order, so menu number 1 is "Beef" and 2 is "Fish". The seated
    // text "Mia Moss - Fish" for menu 2 shows this.
    openTables({QStringLiteral("Beef"), QStringLiteral("Fish")});
  }

  qint64 add(const Person& p) {
    guests().append();
    guests().setString(QStringLiteral("FirstN"), QString::fromLatin1(p.first));
    guests().setString(QStringLiteral("LastN"), QString::fromLatin1(p.last));
    guests().setString(QStringLiteral("Guest"), QString::fromLatin1(p.guest));
    guests().setInteger(QStringLiteral("FirstNMenu"), p.menu);
    guests().setInteger(QStringLiteral("GuestMenu"), p.guestMenu);
    guests().setBoolean(QStringLiteral("IsAKid"), p.kid);
    guests().setBoolean(QStringLiteral("RSVP_CkF1"), p.rsvp);
    // The guest's RSVP is set only when the host said yes and a guest name is given; *p.guest != 0
    // tests for a non-empty name. Returning recordId lets tests locate the record later, whatever
    // the sort order.
    guests().setBoolean(QStringLiteral("GuestRSVP_CkF1"), p.rsvp && *p.guest != 0);
    guests().post();
    return guests().recordId();
  }
  // "A00 Filler" ... people without rules, to fill tables.
  void addFillers(int count) {
    for (int i = 0; i < count; ++i) {
      // The index is zero-padded to two digits: for example, i = 3 gives "F03" and the node text
      // "F03 Filler". This keeps fillers in order by name. The QByteArray outlives the add() call,
      // which matters because Person holds only a const char*.
      const QByteArray first = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
      add({first.constData(), "Filler"});
    }
  }

  const SeatingPlan& plan() { return form().document().plan(); }

  // The node whose text starts with `text`, in either tree.
  NodePath pathOf(const QString& text) {
    // Walks nodesInOrder and returns the first node whose text starts with `text`. A prefix match
    // is needed because a seated person's text can carry a menu suffix. On no match it records a
    // test failure and returns an empty path, which tableOf checks with isValid.
    for (const NodePath& path : plan().nodesInOrder())
      if (plan().node(path).text.startsWith(text))
        return path;
    ADD_FAILURE() << "no node " << text.toStdString();
    return {};
  }
  // The table `text` sits at, by name.
  QString tableOf(const QString& text) {
    const NodePath path = pathOf(text);
    return path.isValid() ? plan().node(path.tablePath()).text : QString();
  }
  void clickNode(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) {
    // Scrolls the item into view before clicking, so the centre of visualItemRect lies inside the
    // viewport and the click lands on that item.
    const NodePath path = pathOf(text);
    SeatingTreeWidget* tree = form().tree(path.side);
    QTreeWidgetItem* item = tree->itemForPath(path);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), button, modifiers, tree->visualItemRect(item).center());
  }
  // Drops `mime` on the node `target` of its tree, as a drag from outside the tree does.
  void dropOn(const QMimeData* mime, const NodePath& target) {
    SeatingTreeWidget* tree = form().tree(target.side);
    QTreeWidgetItem* item = tree->itemForPath(target);
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QWidget* viewport = tree->viewport();
    // Enter, move and drop are sent in the order a real drag delivers them, so the tree's enter
    // and move handling runs before the drop. All three use CopyAction at the same point.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &dropped);
  }
  QStringList listTexts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
      texts << list->item(i)->text();
    return texts;
  }
  QList<SeatRule> storedRules() {
    // Reads the rules through a fresh table on the data folder, so checks see what was written to
    // the file rather than what the panel shows.
    Table rules;
    openSeatRules(rules, m_env.dir().path());
    return readSeatRules(rules);
  }
  QList<SeatTableEntry> storedTables() {
    // The same for the stored table sizes.
    Table tables;
    openSeatTables(tables, m_env.dir().path());
    return readSeatTables(tables);
  }
  int mark(qint64 recordId, const char* field) {
    // Unfilters before locating by RecordID, so guests who said no can still be found.
    guests().setFiltered(false);
    EXPECT_TRUE(guests().locate(QStringLiteral("RecordID"), recordId));
    return guests().asInteger(QString::fromLatin1(field));
  }
};

TEST_F(SeatingPanelsTest, RulesAreMadeListedRemovedAndAContradictionIsRefused) {
  add({"Ann", "Lee"});
  add({"Bob", "Roe"});
  add({"Cal", "Poe"});
  add({"Dee", "Kim"});
  create();
  QListWidget* rules = form().rulesPanel()->list();

  // One person is not a pair.
  clickNode(QStringLiteral("Ann Lee"));
  // With only Ann selected, the button shows a message and makes no rule.
  click("SitTogetherButton");
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_TRUE(m_dialogs.shown().first().text.startsWith("Choose two people"));
  EXPECT_EQ(rules->count(), 0);

  // Ctrl+click adds the second; the button makes the rule.
  clickNode(QStringLiteral("Bob Roe"), Qt::ControlModifier);
  click("SitTogetherButton");
  EXPECT_EQ(listTexts(rules), QStringList{"Ann Lee sits with Bob Roe"});

  // The context menu of a chosen person does the same.
  clickNode(QStringLiteral("Bob Roe"));
  clickNode(QStringLiteral("Cal Poe"), Qt::ControlModifier);
  const NodePath cal = pathOf(QStringLiteral("Cal Poe"));
  SeatingTreeWidget* tree = form().tree(cal.side);
  const QPoint at = tree->visualItemRect(tree->itemForPath(cal)).center();
  // Emits the context-menu signal directly at Cal's item centre instead of simulating a
  // right-click. The menu is then hidden by hand after its action is triggered.
  Q_EMIT tree->customContextMenuRequested(at);
  ASSERT_TRUE(form().ruleMenu()->isVisible());
  form().ruleMenu()->findChild<QAction*>(QStringLiteral("SitTogetherAction"))->trigger();
  form().ruleMenu()->hide();
  EXPECT_EQ(listTexts(rules),
            (QStringList{"Ann Lee sits with Bob Roe", "Bob Roe sits with Cal Poe"}));

  // Ann apart from Cal contradicts the chain; the message names it and nothing is stored.
  m_dialogs.clearShown();
  clickNode(QStringLiteral("Ann Lee"));
  clickNode(QStringLiteral("Cal Poe"), Qt::ControlModifier);
  // Ann with Bob and Bob with Cal already put Ann with Cal, so "apart" contradicts the chain. The
  // refusal names all three people, and both rule counts stay at 2.
  click("SitApartButton");
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown().first().caption, "Rule Refused");
  for (const char* name : {"Ann Lee", "Bob Roe", "Cal Poe"})
    EXPECT_TRUE(m_dialogs.shown().first().text.contains(name)) << name;
  EXPECT_EQ(rules->count(), 2);
  EXPECT_EQ(storedRules().size(), 2);

  // Removing the first rule leaves the second, on screen and in the file.
  rules->setCurrentRow(0);
  click("RemoveRuleButton");
  EXPECT_EQ(listTexts(rules), QStringList{"Bob Roe sits with Cal Poe"});
  ASSERT_EQ(storedRules().size(), 1);
  EXPECT_EQ(storedRules().first().kind, SeatRuleKind::Together);

  // A person added to the plan by hand is no guest a rule can name.
  m_dialogs.clearShown();
  clickNode(QStringLiteral("Dee Kim"));
  click("NewGuestButton");
  // Clears whatever the New Guest button showed, so the next check sees only the refusal.
  m_dialogs.clearShown();
  clickNode(QStringLiteral("Dee Kim"));
  clickNode(NewGuestText, Qt::ControlModifier);
  click("SitApartButton");
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_TRUE(m_dialogs.shown().first().text.startsWith("New Guest is not on the guest list"));
  EXPECT_EQ(storedRules().size(), 1);
}

TEST_F(SeatingPanelsTest, ArrangeAndReseatRunThroughTheButtonsAndUndoAsOneStep) {
  // Ann Aaa and Zed Zzz sort before and after nine fillers. Eleven people do not fit one table of
  // eight, so creating puts them at different tables; the assert checks this. The together rule
  // then gives the arranger something to change.
  const qint64 ann = add({"Ann", "Aaa"});
  addFillers(9);
  const qint64 zed = add({"Zed", "Zzz"});
  create();
  ASSERT_NE(tableOf(QStringLiteral("Ann Aaa")), tableOf(QStringLiteral("Zed Zzz")));
  clickNode(QStringLiteral("Ann Aaa"));
  clickNode(QStringLiteral("Zed Zzz"), Qt::ControlModifier);
  click("SitTogetherButton");
  // Snapshots of the plan and undo count, used later to check that each button is one undo step.
  const SeatingPlan created = plan();
  const int steps = form().document().undoStack().count();

  m_dialogs.clearShown();
  click("ArrangeSeatsButton");
  EXPECT_EQ(tableOf(QStringLiteral("Ann Aaa")), tableOf(QStringLiteral("Zed Zzz")));
  for (const NodePath& table : planTables(plan()))
    EXPECT_LE(plan().tree(table.side)[table.table].people.size(), 8);
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown().first().caption, "Arrange Seats");
  // Eleven people seated: Ann, Zed and the nine fillers.
  EXPECT_TRUE(m_dialogs.shown().first().text.startsWith("Seated 11 people."));
  // One step, and the plan written as Create Tree writes it.
  EXPECT_EQ(form().document().undoStack().count(), steps + 1);
  EXPECT_FALSE(form().isEdited());
  SeatingFileContents read;
  ASSERT_TRUE(readSeatingFile(form().seatingFilePath(), read).isComplete());
  EXPECT_EQ(read.plan, plan());
  const SeatingPlan arranged = plan();

  // A late yes and a late no: the newcomer sits down, the one who declined leaves.
  const qint64 late = add({"Lou", "Late"});
  ASSERT_TRUE(guests().locate(QStringLiteral("RecordID"), zed));
  guests().edit();
  guests().setBoolean(QStringLiteral("RSVP_CkF1"), false);
  guests().post();
  m_dialogs.clearShown();
  click("ReseatButton");
  EXPECT_TRUE(pathOf(QStringLiteral("Lou Late")).isValid());
  for (const NodePath& path : plan().nodesInOrder())
    EXPECT_FALSE(plan().node(path).text.startsWith("Zed Zzz"));
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown().first().caption, "Re-seat");
  EXPECT_TRUE(m_dialogs.shown().first().text.startsWith("Moved nobody who was already seated."))
      << m_dialogs.shown().first().text.toStdString();
  EXPECT_TRUE(m_dialogs.shown().first().text.contains("Newly seated: Lou Late."));
  EXPECT_EQ(mark(late, "SeatFirst"), 1);
  EXPECT_EQ(mark(zed, "SeatFirst"), 0);
  EXPECT_EQ(form().document().undoStack().count(), steps + 2);

  // Each run undoes in one step, marks with the plan.
  click("UndoBitBtn");
  EXPECT_EQ(plan(), arranged);
  EXPECT_EQ(mark(late, "SeatFirst"), 0);
  EXPECT_EQ(mark(zed, "SeatFirst"), 1);
  click("UndoBitBtn");
  EXPECT_EQ(plan(), created);
  EXPECT_EQ(mark(ann, "SeatFirst"), 1);
}

TEST_F(SeatingPanelsTest, ArrangeAsksAboutNamesTheGuestListDoesNotKnow) {
  addFillers(3);
  create();
  clickNode(QStringLiteral("F00 Filler"));
  click("NewGuestButton");
  // Cancel runs nothing; No keeps the stranger; Yes takes them out.
  const struct {
    Dialogs::Answer answer;
    bool kept;
    int steps;
  } cases[] = {{Dialogs::Answer::Cancel, true, 0},
               {Dialogs::Answer::No, true, 1},
               {Dialogs::Answer::Yes, false, 1}};
  for (const auto& c : cases) {
    const int before = form().document().undoStack().count();
    m_dialogs.clearShown();
    // Queues the answer for the next dialog, which is the question shown by the click below.
    m_dialogs.answerNext(c.answer);
    click("ArrangeSeatsButton");
    ASSERT_FALSE(m_dialogs.shown().isEmpty());
    EXPECT_TRUE(m_dialogs.shown().first().text.contains("\n\nNew Guest\n\n"));
    bool kept = false;
    for (const NodePath& path : plan().nodesInOrder())
      kept = kept || plan().node(path).text == NewGuestText;
    EXPECT_EQ(kept, c.kept);
    EXPECT_LE(form().document().undoStack().count() - before, c.steps);
  }
}

TEST_F(SeatingPanelsTest, NotSeatedPanelFollowsThePlanAndADragSeats) {
  addFillers(3);
  create();
  NotSeatedList* list = form().notSeatedPanel()->list();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(form().notSeatedPanel()->countLabel()->text(), "Everyone is seated.");

  // A guest added on the guest page shows when the page is shown again.
  const qint64 mia = add({"Mia", "Moss", 2, false, true, "Max Moss", 1});
  // Re-showing the page refreshes the list, so Mia and her guest Max show as not seated.
  form().pageShown();
  EXPECT_EQ(listTexts(list), (QStringList{"Mia Moss", "Max Moss"}));

  // Deleting a person from the plan lists them; undo takes them off again.
  clickNode(QStringLiteral("F01 Filler"));
  click("DeleteItemButton");
  EXPECT_TRUE(listTexts(list).contains("F01 Filler"));
  click("UndoBitBtn");
  EXPECT_FALSE(listTexts(list).contains("F01 Filler"));

  // Dragged onto a person, Mia sits at that person's table, her mark set.
  const std::unique_ptr<QMimeData> mime(list->mimeFor({list->item(0)}));
  const NodePath target = pathOf(QStringLiteral("F02 Filler"));
  dropOn(mime.get(), target);
  EXPECT_EQ(tableOf(QStringLiteral("Mia Moss")), plan().node(target.tablePath()).text);
  // Her menu 2 gives the "- Fish" suffix. Max was not dragged and stays listed.
  EXPECT_EQ(plan().node(pathOf(QStringLiteral("Mia Moss"))).text, "Mia Moss - Fish");
  EXPECT_EQ(listTexts(list), QStringList{"Max Moss"});
  EXPECT_EQ(mark(mia, "SeatFirst"), 1);
  // Dropping her again (a stale line) adds nobody.
  const int nodes = plan().nodeCount();
  // Mia is already seated, so the replayed line adds no node and the node count is unchanged.
  dropOn(mime.get(), target);
  EXPECT_EQ(plan().nodeCount(), nodes);

  click("UndoBitBtn");
  EXPECT_EQ(listTexts(list), (QStringList{"Mia Moss", "Max Moss"}));
  EXPECT_EQ(mark(mia, "SeatFirst"), 0);
}

TEST_F(SeatingPanelsTest, ATableOverItsSeatsShowsHowManyInRedAndItsSeatsFollowTheTable) {
  // Ten fillers make tables of 8 and 2. The note is people over seats, so "8/8" is not over.
  addFillers(10); // Table # 0 with 8, Table # 1 with 2
  create();
  SeatingTreeWidget* left = form().tree(PlanSide::Left);
  QTreeWidgetItem* table0 = left->topLevelItem(0);
  EXPECT_EQ(table0->data(0, SeatingTreeWidget::TableNoteRole).toString(), "8/8");
  EXPECT_FALSE(table0->data(0, SeatingTreeWidget::TableOverRole).toBool());

  QSpinBox* seats = find<QSpinBox>("SeatsSpinBox");
  EXPECT_FALSE(seats->isEnabled());
  // The spin box stays disabled and shows "-" until a table is chosen.
  EXPECT_EQ(seats->text(), "-");
  clickNode(QStringLiteral("Table # 0"));
  ASSERT_TRUE(seats->isEnabled());
  EXPECT_EQ(seats->value(), 8);
  seats->selectAll();
  QTest::keyClicks(seats, QStringLiteral("5"));
  QTest::keyClick(seats, Qt::Key_Return);
  // Eight people at five seats gives "8/5  3 over", and the table is flagged for red. After one
  // filler is deleted below, the note reads 7/5 with 2 over.
  EXPECT_EQ(table0->data(0, SeatingTreeWidget::TableNoteRole).toString(), "8/5  3 over");
  EXPECT_TRUE(table0->data(0, SeatingTreeWidget::TableOverRole).toBool());
  EXPECT_EQ(seatsOf(storedTables(), QStringLiteral("Table # 0"), 8), 5);
  // A person less, one over less.
  clickNode(QStringLiteral("F00 Filler"));
  click("DeleteItemButton");
  EXPECT_EQ(table0->data(0, SeatingTreeWidget::TableNoteRole).toString(), "7/5  2 over");

  // Renamed, the table keeps its seats; undone, the old name has them again.
  table0->setText(0, QStringLiteral("Head Table"));
  EXPECT_EQ(seatsOf(storedTables(), QStringLiteral("Head Table"), 8), 5);
  EXPECT_EQ(storedTables().size(), 1);
  click("UndoBitBtn");
  EXPECT_EQ(seatsOf(storedTables(), QStringLiteral("Table # 0"), 8), 5);
  EXPECT_EQ(storedTables().size(), 1);

  // Deleted, it forgets them; undone, it has them again.
  clickNode(QStringLiteral("Table # 0"));
  // Deleting the table removes its stored size, and undo restores both the size and the over flag.
  click("DeleteItemButton");
  EXPECT_TRUE(storedTables().isEmpty());
  click("UndoBitBtn");
  EXPECT_EQ(seatsOf(storedTables(), QStringLiteral("Table # 0"), 8), 5);
  EXPECT_TRUE(left->topLevelItem(0)->data(0, SeatingTreeWidget::TableOverRole).toBool());
}

TEST_F(SeatingPanelsTest, TheCaterersSheetShowsTheCountsAndPrintsToPdf) {
  // Looked up first, but the skip comes only after the PDF has been counted, so the sheet and
  // print are checked even when the tool is missing.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  add({"Ann", "Lee", 1, false, true, "Al Lee", 2});
  add({"Kit", "Lee", 0, true});
  add({"Bob", "Roe", 2});
  create();
  TempDataDir out;
  PainterCanvas printer(m_env.dialogs(), out.path());
  m_env.context().setPrinter(printer);
  QStringList total;
  QStringList headings;
  // The handler reads the headings and the last (totals) row, clicks Print, and closes the dialog
  // as rejected.
  m_dialogs.onDialog(QStringLiteral("CatererSheetDialog"), [&](QDialog& dialog) {
    auto& sheet = static_cast<CatererSheetDialog&>(dialog);
    QTableWidget* grid = sheet.grid();
    for (int c = 0; c < grid->columnCount(); ++c) {
      headings << grid->horizontalHeaderItem(c)->text();
      total << grid->item(grid->rowCount() - 1, c)->text();
    }
    QTest::mouseClick(sheet.printButton(), Qt::LeftButton);
    return int(QDialog::Rejected);
  });
  click("CatererSheetButton");
  EXPECT_EQ(m_dialogs.dialogsRun(QStringLiteral("CatererSheetDialog")), 1);
  EXPECT_EQ(headings,
            (QStringList{"Table", "Seats", "Guests", "Children", "Beef", "Fish", "No choice"}));
  // Guests 4: Ann, Al, Kit and Bob. Children 1: Kit. Beef 1: Ann's menu 1. Fish 2: Al's guest menu
  // 2 and Bob's menu 2. No choice 1: Kit's menu 0. The Seats total is blank.
  EXPECT_EQ(total, (QStringList{"Totals", "", "4", "1", "1", "2", "1"}));

  const QStringList pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")});
  ASSERT_EQ(pdfs.size(), 1);
  if (tool.isEmpty())
    GTEST_SKIP() << "pdftotext is not installed";
  QProcess run;
  // -layout keeps the columns on one line and "-" writes the text to standard output. The regex
  // below allows any run of spaces between the totals.
  run.start(tool, {QStringLiteral("-layout"), QDir(out.path()).filePath(pdfs.first()),
                   QStringLiteral("-")});
  ASSERT_TRUE(run.waitForFinished(30000));
  const QString text = QString::fromUtf8(run.readAllStandardOutput());
  EXPECT_TRUE(text.contains("Table # 0")) << text.toStdString();
  EXPECT_TRUE(text.contains("Fish"));
  EXPECT_TRUE(text.contains(QRegularExpression("Totals +4 +1 +1 +2 +1"))) << text.toStdString();
}

// Clearing a guest's guest on the guest page is their delete: their rules go when the seating
// page next looks, the host's stay.
TEST_F(SeatingPanelsTest, AGuestsGuestClearedTakesTheirRulesAlong) {
  const qint64 ann = add({"Ann", "Lee", 1, false, true, "Dan Lee"});
  const qint64 bob = add({"Bob", "Roe"});
  {
    Table rules;
    openSeatRules(rules, m_env.dir().path());
    for (bool plus : {true, false}) {
      // Two apart rules against Bob: one for Ann herself (plus false) and one for her guest Dan
      // (plus true). An empty string from addSeatRule means the rule was stored.
      SeatRule rule{0, {ann, plus}, {bob, false}, SeatRuleKind::Apart};
      ASSERT_TRUE(addSeatRule(rules, rule, [](const SeatPerson&) { return QString(); }).isEmpty());
    }
  }
  EXPECT_EQ(form().rulesPanel()->list()->count(), 2);
  ASSERT_TRUE(guests().locate(QStringLiteral("RecordID"), ann));
  guests().edit();
  guests().setString(QStringLiteral("Guest"), QString());
  guests().post();
  // Once the guest is cleared and the page is shown, only the plus-false rule for Ann remains, in
  // the panel and in the file.
  form().pageShown();
  EXPECT_EQ(listTexts(form().rulesPanel()->list()),
            QStringList{QStringLiteral("Ann Lee sits apart from Bob Roe")});
  ASSERT_EQ(storedRules().size(), 1);
  EXPECT_FALSE(storedRules()[0].a.plus);
}

TEST_F(SeatingPanelsTest, ADeletedGuestsRulesGoAndThePagesTablesAreListedForTheClosingSave) {
  // Registers the seating hooks on the context, so the guestDeleted, screens and openTables hooks
  // used below are filled in.
  registerSeating(m_env.context());
  const qint64 ann = add({"Ann", "Lee"});
  const qint64 bob = add({"Bob", "Roe"});
  const qint64 cal = add({"Cal", "Poe"});
  {
    // Before the page was ever shown, the file in the data folder loses the rules.
    Table rules;
    openSeatRules(rules, m_env.dir().path());
    for (qint64 other : {bob, cal}) {
      SeatRule rule{0, {ann, false}, {other, false}, SeatRuleKind::Apart};
      ASSERT_TRUE(addSeatRule(rules, rule, [](const SeatPerson&) { return QString(); }).isEmpty());
    }
    SeatRule rule{0, {bob, false}, {cal, false}, SeatRuleKind::Together};
    ASSERT_TRUE(addSeatRule(rules, rule, [](const SeatPerson&) { return QString(); }).isEmpty());
  }
  // Runs every guestDeleted hook for Ann before any seating page exists. Both of her apart rules
  // go, leaving only Bob with Cal.
  for (const auto& deleted : m_env.context().hooks().guestDeleted)
    deleted(ann);
  EXPECT_EQ(storedRules().size(), 1);

  std::unique_ptr<PageScreen> page(
      m_env.context().hooks().screens[int(Page::Seating)](m_env.context(), nullptr));
  page->pageShown();
  auto* screen = static_cast<SeatingForm*>(page.get());
  EXPECT_EQ(screen->rulesPanel()->list()->count(), 1);
  // Deleting Cal while the page is open takes the last rule from both the panel and the file.
  for (const auto& deleted : m_env.context().hooks().guestDeleted)
    deleted(cal);
  EXPECT_EQ(screen->rulesPanel()->list()->count(), 0);
  EXPECT_TRUE(storedRules().isEmpty());

  QStringList open;
  // Collects the names of every table the openTables hooks report; the seat rules and seat tables
  // files must both be among them.
  for (const auto& tables : m_env.context().hooks().openTables)
    for (Table* table : tables())
      open << table->tableName();
  EXPECT_TRUE(open.contains(SeatRulesFileName));
  EXPECT_TRUE(open.contains(SeatTablesFileName));
}

} // namespace
